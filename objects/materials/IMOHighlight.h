#pragma once
// The contract of the model-object highlighters; step set-ups find them among an object's menu
// behaviours.
#include <string>

#include "engine/math/Color.h"

namespace tomo {

class IMOHighlight {
public:
    virtual ~IMOHighlight() = default;
    // Highlights in `c`, or removes the highlight when it is on in exactly that colour.
    virtual void Highlight(eng::Color c) = 0;
    // "RRGGBB" or "RRGGBBAA", "#" anywhere and either case allowed; six digits keep the alpha of
    // the last highlight colour.
    virtual void HighlightWithHex(const std::string& hex) = 0;
    virtual void Unhighlight() = 0;
    // Removes the highlight when on, else highlights again in the last colour.
    virtual void ToggleHighlight() = 0;
};

}  // namespace tomo
