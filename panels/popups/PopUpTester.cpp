/*
 * Hands each string of its list, in order, to the linked window as a separate untitled text.
 */
#include "panels/popups/PopUpTester.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(PopUpTester, eng::Behaviour, fields(texts, puh))

void PopUpTester::Start() {
    if (PopUpHandler* window = puh.get())
        for (const std::string& text : texts) window->LoadText("", text, "", "", "");
}

}  // namespace tomo
