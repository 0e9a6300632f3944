#pragma once
// Counts per scene how many times each step has been entered and keeps the counts between runs
// in "stepRecord.txt" in the persistent data folder. One line of text: for each scene "#" + the
// scene name, then for each of its steps "@" + step id + ":" + count, for example
// "#Cell@s1:3@s2:1#Lab@x:2". Names containing "#", "@", ":" or "%" (repeated steps are named
// "a@01") are written with those characters as %23, %40, %3A and %25 so they read back whole.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/routines/Event.h"
#include "lessons/Track.h"

namespace tomo {

class StepRecorder {
public:
    static inline const std::string persistFile = "stepRecord.txt";
    static inline const std::string trackDiv = "#";
    static inline const std::string stepDiv = "@";
    static inline const std::string countDiv = ":";

    // The recorder of the engine; the first call makes it, listens to the track manager's enter
    // event and reads the file. It survives scene loads and goes with the engine.
    static StepRecorder& GetRecorder();
    // The engine's state that owns the recorder.
    struct Owner {
        std::unique_ptr<StepRecorder> recorder;
    };

    void AddView(const TrackStepPtr& step);
    void AddView(const std::string& stepId, const std::string& scene);
    int GetView(const std::string& stepId, const std::string& scene) const;
    bool IsPartViewed(const TrackPart& part) const;

    std::string Serialize() const;
    // Merges a file text into the counts; malformed elements are skipped.
    void Restore(std::string_view text);
    // Writes Serialize() to the record file, atomically; false when writing failed, or when the
    // file was there at the start but did not read (it is kept, never replaced by this run's counts).
    bool StoreUse() const;
    bool KeepOnSceneChange() const { return true; }

    // The record file's path.
    static std::filesystem::path FilePath();

    std::map<std::string, std::map<std::string, int>> viewCount;

private:
    StepRecorder() = default;
    void RestoreUse();
    bool unreadFile_ = false;  // the record file was there but did not read

    eng::ScopedConnection enterListener_;  // the view count of entered steps
};

// Writes the step records when the application quits or loses focus.
class StepRecorderCallerOnDestroy : public eng::Behaviour {
    TOMO_COMPONENT(StepRecorderCallerOnDestroy)
protected:
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focus) override;
};

}  // namespace tomo
