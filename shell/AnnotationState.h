#pragma once
// Whether an annotation is being edited, and the few annotation actions and questions the
// libraries below the annotations start: the flag is the engine's (false at start), set by the
// annotation manager; the actions are registered once by the annotation library when it is linked in.
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace tomo::annotation_state {

using Action = void (*)();
using StepAction = void (*)(const std::string& stepId);
using AreasQuery = std::vector<eng::Rect> (*)();

// True while an annotation is edited; camera and drag input stand still meanwhile.
bool& editing();

struct Actions {
    Action endEdit = nullptr;       // ends the edit in progress
    StepAction showStep = nullptr;  // shows only the anchors of a step
    Action saveToFile = nullptr;    // asks where to save the class file
    Action loadFromFile = nullptr;  // asks which class file to load
    AreasQuery shownNoteAreas = nullptr;  // the screen boxes of the text notes shown
};
void Register(const Actions& actions);

// Each runs the registered action; without one, EndEdit clears the flag and the others do nothing.
void EndEdit();
void ShowStep(const std::string& stepId);
void SaveToFile();
void LoadFromFile();
// The screen boxes (pixels from the bottom left) of the text notes shown; none without the query.
std::vector<eng::Rect> ShownNoteAreas();

}  // namespace tomo::annotation_state
