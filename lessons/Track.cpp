/*
 * Builds the tree of lessons, parts and steps and moves the current step through it. The
 * step-adding forms of Track end in AddStepTo, which picks the part, makes the id unique and
 * enters the same step object in the tree, stepsList_ and stepsId_. Selection works on positions
 * in stepsList_; an id is first turned into such a position. Lessons have to be added before their
 * parts, and parts before their steps, because an element whose container is absent is dropped
 * without a message.
 */
#include "lessons/Track.h"

#include <algorithm>
#include <cstdio>

#include "engine/text/Strings.h"
#include "shell/language/LanguageManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

std::string TrackSceneOrActive(std::string_view scene) {
    return scene.empty() ? QorSceneManager::loadedLevelName() : std::string(scene);
}

std::string TrackDisplayName(const std::string& id, const std::string& sceneId) {
    return LanguageManager::GetMessage("TrackNames" + sceneId, id, "Translation");
}

// ---- TrackStep

TrackStep::TrackStep(std::string id, const TrackPartPtr& parent, std::string_view scene)
    : id_(std::move(id)), sceneId_(TrackSceneOrActive(scene)), parentPart_(parent) {}

std::string TrackStep::displayName() const { return TrackDisplayName(id_, sceneId_); }

// ---- TrackPart

TrackPart::TrackPart(std::string id, const TrackLessonPtr& parent, std::string_view scene)
    : id_(std::move(id)), sceneId_(TrackSceneOrActive(scene)), parentLesson_(parent) {}

std::string TrackPart::displayName() const { return TrackDisplayName(id_, sceneId_); }

TrackStepPtr TrackPart::AddStep(std::string_view stepId, std::string_view scene) {
    // weak_from_this().lock() gives a null parent when no shared pointer owns this part, where
    // shared_from_this() would throw.
    auto step = std::make_shared<TrackStep>(std::string(stepId), weak_from_this().lock(), scene);
    steps_.push_back(step);
    return step;
}

void TrackPart::AddStep(TrackStepPtr step) {
    if (step) steps_.push_back(std::move(step));
}

// ---- TrackLesson

TrackLesson::TrackLesson(std::string id, const TrackPtr& parent, std::string_view scene)
    : id_(std::move(id)), sceneId_(TrackSceneOrActive(scene)), parentTrack_(parent) {}

std::string TrackLesson::displayName() const { return TrackDisplayName(id_, sceneId_); }

TrackPartPtr TrackLesson::AddPart(std::string_view partId, std::string_view scene) {
    auto part = std::make_shared<TrackPart>(std::string(partId), weak_from_this().lock(), scene);
    parts_.push_back(part);
    return part;
}

void TrackLesson::AddPart(TrackPartPtr part) {
    if (part) parts_.push_back(std::move(part));
}

TrackPartPtr TrackLesson::FindPart(std::string_view partId) const {
    auto it = std::find_if(parts_.begin(), parts_.end(),
                           [&](const TrackPartPtr& p) { return p->Id() == partId; });
    return it == parts_.end() ? nullptr : *it;
}

TrackStepPtr TrackLesson::AddStep(std::string_view stepId, std::string_view scene) {
    return parts_.empty() ? nullptr : parts_.back()->AddStep(stepId, scene);
}

TrackStepPtr TrackLesson::AddStep(std::string_view stepId, std::string_view partId,
                                  std::string_view scene) {
    auto part = FindPart(partId);
    return part ? part->AddStep(stepId, scene) : nullptr;
}

TrackStepPtr TrackLesson::AddStep(std::string_view stepId, int partIndex, std::string_view scene) {
    if (partIndex < 0 || partIndex >= static_cast<int>(parts_.size())) return nullptr;
    return parts_[partIndex]->AddStep(stepId, scene);
}

// ---- Track: building

Track::Track(std::string id) : id_(std::move(id)) {}

void Track::AddLesson(std::string_view lessonId, std::string_view scene) {
    lessons_.push_back(
        std::make_shared<TrackLesson>(eng::strings::Trim(lessonId), weak_from_this().lock(), scene));
}

void Track::AddLesson(TrackLessonPtr lesson) {
    // Steps already inside the lesson stay out of stepsList_ and stepsId_, which AddStepTo alone
    // fills, so selection doesn't reach them.
    if (lesson) lessons_.push_back(std::move(lesson));
}

void Track::AddPart(std::string_view partId, std::string_view scene) {
    if (!lessons_.empty()) lessons_.back()->AddPart(eng::strings::Trim(partId), scene);
}

void Track::AddPart(std::string_view partId, int lessonIndex, std::string_view scene) {
    if (lessonIndex < 0 || lessonIndex >= static_cast<int>(lessons_.size())) return;
    lessons_[lessonIndex]->AddPart(eng::strings::Trim(partId), scene);
}

void Track::AddPart(std::string_view partId, std::string_view lessonId, std::string_view scene) {
    for (auto& lesson : lessons_)
        if (lesson->Id() == lessonId) lesson->AddPart(eng::strings::Trim(partId), scene);
}

void Track::AddStep(std::string_view stepId, std::string_view scene) {
    // Without lessons the index becomes -1, which the general form turns away. The -1 and "" at
    // the end choose the lesson's last part.
    AddStep(stepId, static_cast<int>(lessons_.size()) - 1, scene, -1, "");
}

void Track::AddStep(std::string_view stepId, int lessonIndex, std::string_view scene, int partIndex,
                    std::string_view partId) {
    if (lessonIndex < 0 || lessonIndex >= static_cast<int>(lessons_.size())) return;
    AddStepTo(lessons_[lessonIndex], stepId, scene, partIndex, partId);
}

void Track::AddStep(std::string_view stepId, std::string_view lessonId, std::string_view scene,
                    std::string_view partId) {
    // Copied: a lesson list is never walked while it could change.
    auto lessons = lessons_;
    for (auto& lesson : lessons)
        if (lesson->Id() == lessonId) AddStepTo(lesson, stepId, scene, -1, partId);
}

// Starts from the trimmed id and adds suffixes until one is free. For three steps named "a", the
// first finds it free, the second moves the counter to 1 and gives "a@01", the third moves it to 2
// and gives "a@02". The id is taken only once AddStepTo enters it in stepsId_.
std::string Track::UniqueStepId(std::string_view stepId) {
    std::string trimmed = eng::strings::Trim(stepId);
    std::string candidate = trimmed;
    // Every suffix below the last one given for this id is still taken (steps are never
    // removed), so the search resumes there instead of starting again at 1.
    long& counter = repeatCounters_[trimmed];
    // One pass may not be enough: if a step was added as "a@01" by name, a repeated "a" goes on to
    // "a@02".
    while (stepsId_.count(candidate) != 0) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%02ld", ++counter);
        candidate = trimmed + repetSmb + digits;
    }
    return candidate;
}

void Track::AddStepTo(const TrackLessonPtr& lesson, std::string_view stepId, std::string_view scene,
                      int partIndex, std::string_view partId) {
    TrackPartPtr part;
    auto parts = lesson->parts();
    // A partId that matches nothing leaves part null; it doesn't fall back on partIndex or the
    // last part.
    if (!partId.empty())
        part = lesson->FindPart(partId);
    else if (partIndex >= 0)
        part = partIndex < static_cast<int>(parts.size()) ? parts[partIndex] : nullptr;
    else if (!parts.empty())
        part = parts.back();
    // Returns before UniqueStepId runs, so a dropped step uses up no suffix.
    if (!part) return;
    // The part gets the unique id, so tree, list and map agree on it. stepsList_ grows in call
    // order, which NextStep follows.
    auto step = part->AddStep(UniqueStepId(stepId), scene);
    stepsList_.push_back(step);
    stepsId_.emplace(step->Id(), step);
}

// ---- Track: reading and selecting

TrackStepPtr Track::StepAt(int index) const {
    if (stepsList_.empty()) return nullptr;
    // Turns -1, the value for nothing selected, into the first step, so Current() gives a step
    // even before any selection. With 5 steps, index 7 gives the one at 4.
    index = std::clamp(index, 0, static_cast<int>(stepsList_.size()) - 1);
    return stepsList_[index];
}

TrackStepPtr Track::SelectStep(std::string_view stepId, bool select) {
    // GetIndex gives 0 for an unknown id, so without this test a wrong id would select the first
    // step.
    if (!HasStep(stepId)) return nullptr;
    return SelectStep(GetIndex(stepId), select);
}

TrackStepPtr Track::SelectStep(int index, bool select) {
    if (stepsList_.empty()) return nullptr;
    // Clamped before it is stored, so NextStep stays on the last step and PrevStep on the first.
    // From -1 both lead to step 0.
    index = std::clamp(index, 0, static_cast<int>(stepsList_.size()) - 1);
    if (select) currentStep = index;
    return stepsList_[index];
}

TrackStepPtr Track::Current() const { return StepAt(currentStep); }

std::string Track::CurrentStepIDIncludingInit() const {
    // Tested before Current(), which would clamp -1 to the first step and hide that nothing is
    // selected.
    if (currentStep == -1) return "init";
    auto step = Current();
    return step ? step->Id() : "init";
}

TrackStepPtr Track::PeekNext(std::string_view stepId) const { return StepAt(GetIndex(stepId) + 1); }

int Track::GetIndex(std::string_view stepId) const {
    auto found = FindStep(stepId);
    if (!found) return 0;
    // Compares pointers, not ids: map and list share their step objects and are filled together,
    // so a step found in the map is in the list.
    auto it = std::find(stepsList_.begin(), stepsList_.end(), found);
    return static_cast<int>(it - stepsList_.begin());
}

const std::vector<std::string>& Track::GetAllStepIds() const {
    // A flag rather than a test for an empty ids_, so a call on a track without steps fixes the
    // result too.
    if (!idsBuilt_) {
        for (const auto& step : stepsList_) ids_.push_back(step->Id());
        idsBuilt_ = true;
    }
    return ids_;
}

bool Track::HasStep(std::string_view stepId) const { return stepsId_.find(stepId) != stepsId_.end(); }

TrackStepPtr Track::FindStep(std::string_view stepId) const {
    auto it = stepsId_.find(stepId);
    return it == stepsId_.end() ? nullptr : it->second;
}

std::string Track::GetStartingScene() const {
    return stepsList_.empty() ? std::string() : stepsList_.front()->SceneId();
}

}  // namespace tomo
