/*
 * Fills the area above or below a drawn graph with a mesh. PontosDaFuncao receives the polylines
 * as a message, turns them into a strip of quads reaching to a far edge, and passes the arrays to
 * the Fnc_PlanoDetalhado on the same object, which owns the mesh and is added on first use.
 */
#include "kits/math/plotter/draw/Fnc_PlanoLimitante.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/plotter/draw/Fnc_Polilinhas.h"

namespace tomo {

TOMO_REGISTER(Fnc_PlanoDetalhado, eng::Behaviour, fields(objetoAlvo, limpar))
TOMO_REGISTER(Fnc_PlanoLimitante, eng::Behaviour, fields(superior, infinito), methods(PontosDaFuncao))

void Fnc_PlanoDetalhado::Preparar() {
    // A mesh already made marks the setup as done, so objetoAlvo is read just once and must be set
    // before the first update.
    if (meshAlvo) return;
    if (!objetoAlvo.get()) objetoAlvo = eng::Ref<eng::SceneObject>(gameObject());
    eng::SceneObject* alvo = objetoAlvo.get();
    auto* filtro = alvo->GetComponent<eng::MeshFilter>();
    if (!filtro) filtro = alvo->AddComponent<eng::MeshFilter>();
    meshAlvo = std::make_shared<eng::Mesh>();
    filtro->SetMesh(meshAlvo);
}

void Fnc_PlanoDetalhado::AtualizarMatriz(const std::vector<eng::Vector3>* pontos, const std::vector<eng::Vector3>* normais,
                                         const std::vector<eng::Vector2>* mapeamento, const std::vector<int>* triangulos) {
    Preparar();
    if (limpar) meshAlvo->Clear();
    // A null argument leaves its array out of the update, so a caller can change vertices alone
    // when limpar is off.
    if (pontos) meshAlvo->SetVertices(*pontos);
    if (normais) meshAlvo->SetNormals(*normais);
    if (mapeamento) meshAlvo->SetUVs(*mapeamento);
    if (triangulos) meshAlvo->SetTriangles(*triangulos);
}

void Fnc_PlanoDetalhado::Substituir(std::vector<eng::Vector3> pontos, std::vector<eng::Vector2> mapeamento,
                                    std::vector<int> triangulos) {
    Preparar();
    if (limpar) meshAlvo->Clear();
    meshAlvo->SetVertices(std::move(pontos));
    meshAlvo->SetUVs(std::move(mapeamento));
    meshAlvo->SetTriangles(std::move(triangulos));
}

Fnc_PlanoDetalhado* Fnc_PlanoLimitante::Detalhado() {
    if (!planoDetalhado.get()) {
        auto* d = gameObject()->GetComponent<Fnc_PlanoDetalhado>();
        planoDetalhado = eng::Ref<Fnc_PlanoDetalhado>(d ? d : gameObject()->AddComponent<Fnc_PlanoDetalhado>());
    }
    return planoDetalhado.get();
}

void Fnc_PlanoLimitante::PontosDaFuncao(const eng::Value& argumento) {
    const Fnc_Polilinhas* polilinhas = Fnc_Polilinhas::De(argumento);
    if (!polilinhas) return;
    const float E = superior ? infinito : -infinito;
    std::vector<eng::Vector3> vertices;
    std::vector<eng::Vector2> uv;
    std::vector<int> triangulos;
    // One quad per point plus the closing one on the right: three points give 4 quads, 16 vertices
    // and 24 indices.
    size_t pontos = 1;
    for (const auto& linha : polilinhas->linhas) pontos += linha.size();
    vertices.reserve(4 * pontos);
    uv.reserve(4 * pontos);
    triangulos.reserve(6 * pontos);
    auto vertice = [&](float x, float y) {
        vertices.push_back({x, y, 0});
        uv.push_back({x, y});
    };
    auto quad = [&](eng::Vector3 p, eng::Vector3 q) {
        const int c = static_cast<int>(vertices.size());
        vertice(p.x, E);
        vertice(p.x, p.y);
        vertice(q.x, q.y);
        vertice(q.x, E);
        // With the far edge above, the four corners run round the other way, so the indices are
        // reversed to keep both variants facing the same side.
        if (superior)
            triangulos.insert(triangulos.end(), {c + 2, c + 1, c, c + 3, c + 2, c});
        else
            triangulos.insert(triangulos.end(), {c, c + 1, c + 2, c, c + 2, c + 3});
    };
    eng::Vector3 p1{0, 0, 0};
    for (const auto& linha : polilinhas->linhas)
        for (eng::Vector3 p2 : linha) {
            // The first point gets a flat strip from the far left at its own height. Later p1
            // carries over from one polyline to the next, so gaps between them are bridged. Points
            // (0, 1) and (2, 3) give three quads: left, middle and right.
            quad(vertices.empty() ? eng::Vector3{-infinito, p2.y, 0} : p1, p2);
            p1 = p2;
        }
    quad(p1, {infinito, p1.y, 0});
    quads_ = static_cast<int>(vertices.size() / 4);
    if (Fnc_PlanoDetalhado* d = Detalhado()) d->Substituir(std::move(vertices), std::move(uv), std::move(triangulos));
}

}  // namespace tomo
