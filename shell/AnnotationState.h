#pragma once
// Whether an annotation is being edited, and the few annotation actions the libraries below the
// annotations start: the flag is the engine's (false at start), set by the annotation manager; the
// actions are registered once by the annotation library when it is linked in.
#include <string>

namespace tomo::annotation_state {

using Action = void (*)();
using StepAction = void (*)(const std::string& stepId);

// True while an annotation is edited; camera and drag input stand still meanwhile.
bool& editing();

struct Actions {
    Action endEdit = nullptr;       // ends the edit in progress
    StepAction showStep = nullptr;  // shows only the anchors of a step
    Action saveToFile = nullptr;    // asks where to save the class file
    Action loadFromFile = nullptr;  // asks which class file to load
};
void Register(const Actions& actions);

// Each runs the registered action; without one, EndEdit clears the flag and the others do nothing.
void EndEdit();
void ShowStep(const std::string& stepId);
void SaveToFile();
void LoadFromFile();

}  // namespace tomo::annotation_state
