#pragma once
// The dialog driver: on start it selects the dialog style "Style-Test" and walks the dialogs A to
// F, each button logging its text and opening the next dialog of the cycle (DialogTable).
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"

namespace tomo {

class UIMTest : public eng::Behaviour {
    TOMO_COMPONENT(UIMTest)

    static constexpr const char* kStyle = "Style-Test";

    enum class Kind { OkCancel, Message, Alert };
    // One dialog: its kind and texts, and for each button the line it logs and the dialog it
    // opens next (-1: the cycle ends).
    struct Dialog {
        char id;
        Kind kind;
        bool block;
        std::string title, body, okText, cancelText;
        std::string okLog, cancelLog;
        int okNext = -1, cancelNext = -1;
    };
    static const std::vector<Dialog>& DialogTable();

    // Shows dialog `index` of the table (0 is A); the dialog object, or null.
    eng::SceneObject* Open(int index);

protected:
    void Start() override;
};

}  // namespace tomo
