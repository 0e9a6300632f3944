#pragma once
// A hand-testing aid for the file browser: while left Shift is held, O opens the load browser,
// S the plain save browser (asking for a name, at the base folder) and P the class-file save
// browser; the choices and cancels are written to the log. Developer keys: development runs
// only, and not while a text field has the keyboard.
#include "engine/core/objects/Component.h"

namespace tomo {

class FileBrowserUser : public eng::Behaviour {
    TOMO_COMPONENT(FileBrowserUser)

protected:
    void Update() override;
};

}  // namespace tomo
