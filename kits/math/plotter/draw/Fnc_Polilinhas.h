#pragma once
// The argument of "PontosDaFuncao": the polylines a drawer drew, each a list of world positions
// in drawing order. Built once per drawing and shared by every listener (a record in a value
// holds its data by shared pointer).
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/core/types/Value.h"
#include "engine/math/Vector3.h"

namespace tomo {

struct Fnc_Polilinhas {
    TOMO_RECORD(Fnc_Polilinhas)
    std::vector<std::vector<eng::Vector3>> linhas;

    // The polylines a value carries (null for another value), without copying them.
    static const Fnc_Polilinhas* De(const eng::Value& v);
};

}  // namespace tomo
