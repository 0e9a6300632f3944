/*
 * Picks one set of axis objects for the current zoom and stretches it. Start records the original
 * x scales, which VerificarEscala later multiplies by the zoom.
 */
#include "kits/math/plotter/plane/Fnc_EixoPlano.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(Fnc_EixoPlano::ListaEscalas, void, fields(aAtivar, aEscalar, escalaMaxima))
TOMO_REGISTER(Fnc_EixoPlano, eng::Behaviour, fields(objetosEEscalas), methods(VerificarEscala))

void Fnc_EixoPlano::ListaEscalas::GuardarTamanhos() {
    tamanhosOriginais.clear();
    for (const auto& ref : aEscalar)
        if (eng::Transform* t = ref.get()) tamanhosOriginais.emplace_back(ref, t->localScale().x);
}

float Fnc_EixoPlano::ListaEscalas::TamanhoOriginal(const eng::Transform* t) const {
    for (const auto& [ref, x] : tamanhosOriginais)
        if (ref.get() == t) return x;
    // A transform with no recorded size is treated as having scale 1.
    return 1;
}

void Fnc_EixoPlano::ListaEscalas::Mostrar(bool visivel) const {
    for (const auto& ref : aAtivar)
        if (eng::SceneObject* o = ref.get()) o->SetActive(visivel);
}

void Fnc_EixoPlano::Start() {
    for (ListaEscalas& lista : objetosEEscalas) lista.GuardarTamanhos();
}

void Fnc_EixoPlano::VerificarEscala(float escala) {
    if (escala == ultimaEscala) return;
    bool escolhida = false;
    for (ListaEscalas& lista : objetosEEscalas) {
        // List order decides: with maxima 1, 5 and 20, zoom 3 picks the second set. The maxima
        // must therefore rise, and a zoom above them all hides every set.
        if (escolhida || lista.escalaMaxima < escala) {
            lista.Mostrar(false);
            continue;
        }
        escolhida = true;
        for (const auto& ref : lista.aEscalar) {
            eng::Transform* t = ref.get();
            if (!t) continue;
            eng::Vector3 s = t->localScale();
            // Starts from the recorded size, not the current one, so repeated zooms do not
            // multiply up: original 2 at zoom 3 gives 6.
            s.x = lista.TamanhoOriginal(t) * escala;
            t->SetLocalScale(s);
        }
        lista.Mostrar(true);
    }
    ultimaEscala = escala;
}

}  // namespace tomo
