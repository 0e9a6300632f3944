#pragma once
// A fixed pool of line renderers, children "Linha_00" ... of its object, that shows polylines
// of world positions. Drawing never creates scene objects after the pool is made.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class Fnc_GeradorDeLinhas : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_GeradorDeLinhas)

    // The most lines of a pool: a drawing has at most Fnc_DesenhadorDeFuncao::resolucaoMaxima
    // samples, and far fewer separate pieces in any graph a book shows.
    static constexpr int kMaxLinhas = 1000;

    std::shared_ptr<eng::Material> materialLinha;
    float largura = 0.01f;
    int tamanhoDaColecao = 100;  // 0 to kMaxLinhas

    // Each polyline of two points or more takes the next line; the rest of the pool is emptied
    // and polylines beyond the pool are not shown.
    void DesenharLinhas(const std::vector<std::vector<eng::Vector3>>& listas);
    // Makes the pool now when it is not made yet.
    void Criar();
    const std::vector<eng::Ref<eng::LineRenderer>>& Linhas() const { return colecaoDeLinhas; }

protected:
    void Start() override { Criar(); }

private:
    std::vector<eng::Ref<eng::LineRenderer>> colecaoDeLinhas;
    bool criada_ = false;
};

}  // namespace tomo
