#pragma once
// The track model: a track is a tree of lessons, parts and steps plus the flat list of its steps
// in reading order and the index of the current step.
//
// Ownership: a track owns its lessons, a lesson its parts, a part its steps, all through shared
// pointers; the flat list and the id map share the same step objects. Parents are weak back
// references, so a step kept by someone after its track was replaced stays valid and its
// parent() simply reads null once the old tree is gone. Make tracks, lessons and parts with
// std::make_shared (Track::Create): elements added to an object that no shared pointer owns get
// no parent.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tomo {

class Track;
class TrackLesson;
class TrackPart;
class TrackStep;

using TrackPtr = std::shared_ptr<Track>;
using TrackLessonPtr = std::shared_ptr<TrackLesson>;
using TrackPartPtr = std::shared_ptr<TrackPart>;
using TrackStepPtr = std::shared_ptr<TrackStep>;

// The scene an element lives in: the given name, or the active scene's when it is "".
std::string TrackSceneOrActive(std::string_view scene);

// The translated name of a track element: message `id` of the file "TrackNames" + sceneId.
std::string TrackDisplayName(const std::string& id, const std::string& sceneId);

class TrackStep {
public:
    TrackStep(std::string id, const TrackPartPtr& parent, std::string_view scene);

    const std::string& Id() const { return id_; }
    const std::string& SceneId() const { return sceneId_; }
    TrackPartPtr parent() const { return parentPart_.lock(); }
    std::string displayName() const;

private:
    std::string id_;
    std::string sceneId_;
    std::weak_ptr<TrackPart> parentPart_;
};

class TrackPart : public std::enable_shared_from_this<TrackPart> {
public:
    TrackPart(std::string id, const TrackLessonPtr& parent, std::string_view scene);

    const std::string& Id() const { return id_; }
    const std::string& SceneId() const { return sceneId_; }
    TrackLessonPtr parent() const { return parentLesson_.lock(); }
    std::string displayName() const;
    // A copy of the list of steps.
    std::vector<TrackStepPtr> steps() const { return steps_; }

    // Appends and returns a new step (the id is used as given).
    TrackStepPtr AddStep(std::string_view stepId, std::string_view scene);
    void AddStep(TrackStepPtr step);

private:
    std::string id_;
    std::string sceneId_;
    std::weak_ptr<TrackLesson> parentLesson_;
    std::vector<TrackStepPtr> steps_;
};

class TrackLesson : public std::enable_shared_from_this<TrackLesson> {
public:
    TrackLesson(std::string id, const TrackPtr& parent, std::string_view scene);

    const std::string& Id() const { return id_; }
    const std::string& SceneId() const { return sceneId_; }
    TrackPtr parent() const { return parentTrack_.lock(); }
    std::string displayName() const;
    // A copy of the list of parts.
    std::vector<TrackPartPtr> parts() const { return parts_; }

    // Appends and returns a new part.
    TrackPartPtr AddPart(std::string_view partId, std::string_view scene);
    void AddPart(TrackPartPtr part);
    // Adds a step to the last part / the first part with that id / the part at that index;
    // null when there is no such part. These do not register the step in a track's lists.
    TrackStepPtr AddStep(std::string_view stepId, std::string_view scene);
    TrackStepPtr AddStep(std::string_view stepId, std::string_view partId, std::string_view scene);
    TrackStepPtr AddStep(std::string_view stepId, int partIndex, std::string_view scene);

    TrackPartPtr FindPart(std::string_view partId) const;

private:
    std::string id_;
    std::string sceneId_;
    std::weak_ptr<Track> parentTrack_;
    std::vector<TrackPartPtr> parts_;
};

class Track : public std::enable_shared_from_this<Track> {
public:
    // Separator of the suffix given to repeated step identifiers ("a", "a@01", "a@02").
    static inline const std::string repetSmb = "@";

    explicit Track(std::string id);
    static TrackPtr Create(std::string id) { return std::make_shared<Track>(std::move(id)); }

    const std::string& Id() const { return id_; }
    // A copy of the list of lessons.
    std::vector<TrackLessonPtr> lessons() const { return lessons_; }

    // The version of the file the track came from; -1 until the reader sets it.
    int version = -1;
    // Index into the step list of the current step; -1 while nothing is selected.
    int currentStep = -1;

    // Building.
    void AddLesson(std::string_view lessonId, std::string_view scene);
    void AddLesson(TrackLessonPtr lesson);
    void AddPart(std::string_view partId, std::string_view scene);
    void AddPart(std::string_view partId, int lessonIndex, std::string_view scene);
    void AddPart(std::string_view partId, std::string_view lessonId, std::string_view scene);
    void AddStep(std::string_view stepId, std::string_view scene);
    // General form: the part is the lesson's first part with partId when partId is not "",
    // else the part at partIndex when it is 0 or more, else the lesson's last part.
    void AddStep(std::string_view stepId, int lessonIndex, std::string_view scene, int partIndex,
                 std::string_view partId);
    void AddStep(std::string_view stepId, std::string_view lessonId, std::string_view scene,
                 std::string_view partId);

    // Reading and selecting. The step forms give null for a track without steps.
    TrackStepPtr SelectStep(std::string_view stepId, bool select);
    TrackStepPtr SelectStep(int index, bool select);
    TrackStepPtr NextStep(bool select) { return SelectStep(currentStep + 1, select); }
    TrackStepPtr PrevStep(bool select) { return SelectStep(currentStep - 1, select); }
    void ResetCurrent() { currentStep = -1; }
    TrackStepPtr Current() const;
    std::string CurrentStepIDIncludingInit() const;
    TrackStepPtr PeekNext(std::string_view stepId) const;
    // Position in the step list; 0 when the track has no such id.
    int GetIndex(std::string_view stepId) const;
    // Built on the first call and cached: steps added later are not in it.
    const std::vector<std::string>& GetAllStepIds() const;
    const std::vector<TrackStepPtr>& GetAllSteps() const { return stepsList_; }
    bool HasStep(std::string_view stepId) const;
    TrackStepPtr FindStep(std::string_view stepId) const;
    std::string GetStartingScene() const;

private:
    TrackStepPtr StepAt(int index) const;
    void AddStepTo(const TrackLessonPtr& lesson, std::string_view stepId, std::string_view scene,
                   int partIndex, std::string_view partId);
    std::string UniqueStepId(std::string_view stepId);

    std::string id_;
    std::vector<TrackLessonPtr> lessons_;
    std::vector<TrackStepPtr> stepsList_;
    std::map<std::string, TrackStepPtr, std::less<>> stepsId_;
    std::map<std::string, long, std::less<>> repeatCounters_;
    mutable std::vector<std::string> ids_;
    mutable bool idsBuilt_ = false;
};

// Tracks by identifier.
using TrackTable = std::map<std::string, TrackPtr, std::less<>>;

}  // namespace tomo
