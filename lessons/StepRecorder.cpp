/*
 * Counts step entries per scene and carries the totals from run to run. GetRecorder makes the
 * recorder, connects it to the track manager's enter event and merges the saved file; from then on
 * entered steps raise viewCount, and the quit and focus-loss handlers write it back. Names are
 * escaped on writing and decoded after the text has been split, so a separator inside a name does
 * not break the format.
 */
#include "lessons/StepRecorder.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/text/Strings.h"
#include "lessons/TrackFile.h"
#include "lessons/TrackManager.h"

namespace tomo {

TOMO_REGISTER(StepRecorderCallerOnDestroy, eng::Behaviour)

namespace {

std::unique_ptr<StepRecorder>& Holder() { return eng::Subsystem<StepRecorder::Owner>().recorder; }

// The separators and the escape character itself are written as "%" + two hex digits.
constexpr std::string_view kEscaped = "%#@:";

// "a@01" becomes "a%4001": '@' is 0x40, so the digits 4 and 0 follow the percent sign.
std::string Encode(std::string_view name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : name) {
        if (kEscaped.find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        out += '%';
        out += hex[u >> 4];
        out += hex[u & 0xF];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes "%XX"; any other "%" is kept as written (files of older versions).
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Decoding goes once from left to right and does not look again at what it wrote, so
        // "%2540" gives "%40", not "@". A percent sign with fewer than two characters after it is
        // kept.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

// ---- Lifetime

StepRecorder& StepRecorder::GetRecorder() {
    // Steps entered before the first call are not counted, as the recorder does not listen until
    // then.
    auto& recorder = Holder();
    if (!recorder) {
        // The constructor is private, which rules out std::make_unique.
        recorder.reset(new StepRecorder());
        StepRecorder* self = recorder.get();
        recorder->enterListener_ =
            TrackManager::instance().onEnterStep.Connect([self](const TrackStepPtr& step) { self->AddView(step); });
        recorder->RestoreUse();
    }
    return *recorder;
}


// ---- Counts

void StepRecorder::AddView(const TrackStepPtr& step) {
    if (step) AddView(step->Id(), step->SceneId());
}

void StepRecorder::AddView(const std::string& stepId, const std::string& scene) {
    ++viewCount[scene][stepId];
}

int StepRecorder::GetView(const std::string& stepId, const std::string& scene) const {
    // Looked up with find, because operator[] would add empty entries for steps that were merely
    // asked about, and those would be written to the file.
    auto sceneIt = viewCount.find(scene);
    if (sceneIt == viewCount.end()) return 0;
    auto stepIt = sceneIt->second.find(stepId);
    return stepIt == sceneIt->second.end() ? 0 : stepIt->second;
}

// A step whose id contains "OrvQuiz" also needs a count for its id with "Answer" appended. A part
// with no steps counts as viewed.
bool StepRecorder::IsPartViewed(const TrackPart& part) const {
    for (const auto& step : part.steps()) {
        if (GetView(step->Id(), part.SceneId()) <= 0) return false;
        const bool quiz = step->Id().find("OrvQuiz") != std::string::npos;
        if (quiz && GetView(step->Id() + "Answer", part.SceneId()) <= 0) return false;
    }
    return true;
}

// ---- The record file

std::string StepRecorder::Serialize() const {
    std::string text;
    for (const auto& [scene, steps] : viewCount) {
        text += trackDiv + Encode(scene);
        for (const auto& [step, count] : steps)
            text += stepDiv + Encode(step) + countDiv + std::to_string(count);
    }
    return text;
}

void StepRecorder::Restore(std::string_view text) {
    for (const auto& piece : eng::strings::Split(text, trackDiv, true)) {
        auto elements = eng::strings::Split(piece, stepDiv, true);
        if (elements.empty()) continue;
        auto& steps = viewCount[Decode(elements.front())];
        // The scene name is the first element and passes through this loop too; having no ":", it
        // is skipped. "Cell@s1:3" splits into "Cell" and "s1:3".
        for (const auto& element : elements) {
            auto parts = eng::strings::Split(element, countDiv);
            if (parts.size() < 2) continue;
            // The count is set, not added, so restoring the same text twice gives the same result
            // as once.
            if (auto count = TrackFile::ParseInt32(parts[1])) steps[Decode(parts[0])] = *count;
        }
    }
}

std::filesystem::path StepRecorder::FilePath() {
    const auto folder = eng::Paths::persistentDataPath();
    return eng::Files::SafeJoin(folder, persistFile).value_or(folder / "stepRecord.txt");
}

void StepRecorder::RestoreUse() {
    const auto path = FilePath();
    std::error_code error;
    auto text = eng::Files::ReadText(path, error);
    if (text) {
        Restore(*text);
    } else if (error == std::errc::no_such_file_or_directory) {
        // A missing file is what a first run finds; unreadFile_ stays false, so StoreUse can still
        // create it.
        eng::Log::Warning("Fail to Restore Step Records could not read " + path.string());
    } else {
        // The counts of earlier runs are there: this run's counts never replace them.
        unreadFile_ = true;
        eng::Log::Error("Fail to Restore Step Records could not read " + path.string() + " (" + error.message() +
                        "): it is kept as it is and this run's views are not stored");
    }
}

bool StepRecorder::StoreUse() const {
    if (unreadFile_) return false;
    if (eng::Files::WriteText(FilePath(), Serialize())) return true;
    eng::Log::Warning("Fail to Store Step Records could not write " + FilePath().string());
    return false;
}

// ---- StepRecorderCallerOnDestroy

void StepRecorderCallerOnDestroy::OnApplicationQuit() { StepRecorder::GetRecorder().StoreUse(); }

void StepRecorderCallerOnDestroy::OnApplicationFocus(bool focus) {
    // Saving here keeps the counts even when no quit call follows the loss of focus.
    if (!focus) StepRecorder::GetRecorder().StoreUse();
}

}  // namespace tomo
