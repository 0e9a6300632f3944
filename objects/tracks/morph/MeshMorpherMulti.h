#pragma once
// A mesh morpher whose frames count from restart frames: each step works with the frames since
// the latest restart.
#include <vector>

#include "objects/tracks/morph/MeshMorpher.h"

namespace tomo {

class MeshMorpherMulti : public MeshMorpher {
    TOMO_COMPONENT(MeshMorpherMulti)

    std::vector<float> restartTimes;  // frames

protected:
    bool Prepare() override;
};

}  // namespace tomo
