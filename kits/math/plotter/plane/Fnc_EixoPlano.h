#pragma once
// One drawn axis of the plotter plane: switches between sets of axis objects made for
// different zoom ranges, stretching the chosen set's transforms along their local x by the zoom.
#include <map>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace tomo {

class Fnc_EixoPlano : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_EixoPlano)

    struct ListaEscalas {
        TOMO_RECORD(ListaEscalas)
        std::vector<eng::Ref<eng::SceneObject>> aAtivar;
        std::vector<eng::Ref<eng::Transform>> aEscalar;
        float escalaMaxima = 1;

        // Local x scales recorded at start, by transform.
        std::vector<std::pair<eng::Ref<eng::Transform>, float>> tamanhosOriginais;
        void GuardarTamanhos();
        float TamanhoOriginal(const eng::Transform* t) const;
        void Mostrar(bool visivel) const;
    };

    std::vector<ListaEscalas> objetosEEscalas;

    // Chooses the first set whose `escalaMaxima` covers the zoom; hides the others.
    void VerificarEscala(float escala);

protected:
    void Start() override;

private:
    float ultimaEscala = 0;
};

}  // namespace tomo
