#pragma once
// Region fill under (or above) a drawn graph: on "PontosDaFuncao" it builds one quad per
// segment between the graph and a far edge, joining consecutive polylines across their gaps,
// and hands the mesh to a Fnc_PlanoDetalhado. The vertices are world positions used as the
// mesh's local coordinates, so the fill object stands at the world origin like the plane.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/types/Value.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace tomo {

class Fnc_PlanoDetalhado : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_PlanoDetalhado)

    eng::Ref<eng::SceneObject> objetoAlvo;
    bool limpar = true;

    // Replaces the mesh data; an absent list leaves that stream alone.
    void AtualizarMatriz(const std::vector<eng::Vector3>* pontos, const std::vector<eng::Vector3>* normais,
                         const std::vector<eng::Vector2>* mapeamento, const std::vector<int>* triangulos);
    void AtualizarPontos(const std::vector<eng::Vector3>& p) { AtualizarMatriz(&p, nullptr, nullptr, nullptr); }
    void AtualizarNormais(const std::vector<eng::Vector3>& n) { AtualizarMatriz(nullptr, &n, nullptr, nullptr); }
    void AtualizarMapeamento(const std::vector<eng::Vector2>& m) { AtualizarMatriz(nullptr, nullptr, &m, nullptr); }
    void AtualizarTriangulos(const std::vector<int>& t) { AtualizarMatriz(nullptr, nullptr, nullptr, &t); }
    // AtualizarMatriz with vertices, texture coordinates and triangles handed over, no normals.
    void Substituir(std::vector<eng::Vector3> pontos, std::vector<eng::Vector2> mapeamento, std::vector<int> triangulos);
    const eng::Mesh* mesh() const { return meshAlvo.get(); }

protected:
    void Start() override { Preparar(); }

private:
    void Preparar();
    std::shared_ptr<eng::Mesh> meshAlvo;
};

class Fnc_PlanoLimitante : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_PlanoLimitante)

    bool superior = true;
    float infinito = 5;

    void PontosDaFuncao(const eng::Value& polilinhas);
    // The quads of the last fill.
    int quads() const { return quads_; }

protected:
    void Start() override { Detalhado(); }

private:
    Fnc_PlanoDetalhado* Detalhado();
    eng::Ref<Fnc_PlanoDetalhado> planoDetalhado;
    int quads_ = 0;
};

}  // namespace tomo
