#pragma once
// The common part of every track mark: the span of frames it covers and, for a part mark, the
// animation part within which it applies. Each track's own mark derives from it.
#include <string>

#include "engine/core/types/Type.h"

namespace tomo {

struct TweenMark {
    TOMO_RECORD(TweenMark)

    // Empty for a mark over the whole timeline; otherwise the part it belongs to.
    std::string targetAnimation;
    float startTime = 0;  // frames
    float endTime = 0;

    bool partMark() const { return !targetAnimation.empty(); }
};

}  // namespace tomo
