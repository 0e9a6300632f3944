#pragma once
// A fresh engine with helpers to make plotter objects: a plane at the world origin that does not
// listen to a zoom slider, and polynomials from (coefficient, exponent) pairs.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "kits/math/plotter/model/Fnc_FPolinomio.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class PlotterTest : public eng::test::EngineTest {
protected:
    static eng::SceneObject* Objeto(const std::string& name, eng::SceneObject* parent = nullptr) {
        return eng::SceneObject::Create(name, parent);
    }
    Fnc_Plano* NovoPlano() {
        auto* p = Objeto("Plano")->AddComponent<Fnc_Plano>();
        p->addZoomListener = false;
        return p;
    }
    static Fnc_FPolinomio* Polinomio(eng::SceneObject* o, std::vector<std::pair<float, float>> termos) {
        auto* p = o->AddComponent<Fnc_FPolinomio>();
        for (auto [c, e] : termos) p->termos.push_back({c, e});
        return p;
    }
    static Fnc_FPolinomio* Polinomio(std::vector<std::pair<float, float>> termos) {
        return Polinomio(Objeto("Polinomio"), std::move(termos));
    }
};

}  // namespace tomo::test
