/*
 * Derives a font size from a height and writes it to a text. Each calculation first makes sure
 * there is a text, taking the one on the same object if none was set, and disables the behaviour
 * when there is none.
 */
#include "panels/widgets/controls/CopyFontSize.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"

namespace tomo {

TOMO_REGISTER(CopyFontSize, eng::Behaviour, fields(referenceHeight, myText, maxSize, multiply), methods(CalculateSize))

bool CopyFontSize::Init() {
    if (myText) return true;
    if (auto* text = gameObject()->GetComponent<eng::Text>()) {
        myText = text;
        return true;
    }
    eng::Log::Error("Improper setup of CopyFontSize on " + gameObject()->name);
    SetEnabled(false);
    return false;
}

int CopyFontSize::Size() const {
    const float height = referenceHeight ? referenceHeight->rect().height : static_cast<float>(eng::Screen::height());
    // The cast drops the fraction: a height of 50.5 times 0.5 is 25.25 and gives 25.
    const int size = static_cast<int>(height * multiply);
    return maxSize >= 1 ? std::min(size, maxSize) : size;
}

void CopyFontSize::CalculateSize() {
    if (!Init()) return;
    myText->fontSize = Size();
}

}  // namespace tomo
