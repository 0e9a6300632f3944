/*
 * Shows polylines with a set of line renderers that is built once and reused. DesenharLinhas calls
 * Criar itself, so a drawing may arrive before Start. The file also unpacks the polyline record
 * that travels inside an engine message.
 */
#include "kits/math/plotter/draw/Fnc_GeradorDeLinhas.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/text/Culture.h"
#include "kits/math/plotter/draw/Fnc_Polilinhas.h"

namespace tomo {

TOMO_REGISTER(Fnc_Polilinhas, void)
TOMO_REGISTER(Fnc_GeradorDeLinhas, eng::Behaviour, fields(materialLinha, largura, tamanhoDaColecao),
              caps((tamanhoDaColecao, kMaxLinhas)))

const Fnc_Polilinhas* Fnc_Polilinhas::De(const eng::Value& v) {
    // The record's type is compared before the cast, because data carries no type of its own;
    // another kind of value, or an empty record, yields null.
    const auto* r = v.Get<eng::RecordValue>();
    if (!r || r->type != &eng::TypeOf<Fnc_Polilinhas>() || !r->data) return nullptr;
    return static_cast<const Fnc_Polilinhas*>(r->data.get());
}

void Fnc_GeradorDeLinhas::Criar() {
    if (criada_) return;
    // Set before building, so a pool cut short or of size 0 is not tried again, and later changes
    // to tamanhoDaColecao have no effect.
    criada_ = true;
    const int tamanho = std::clamp(tamanhoDaColecao, 0, kMaxLinhas);
    for (int i = 0; i < tamanho; ++i) {
        eng::SceneObject* o = eng::SceneObject::Create("Linha_" + eng::FormatNumber(i, "00"), gameObject());
        if (!o) break;  // the engine makes no more objects: the pool stays this size
        o->layer = gameObject()->layer;
        auto* line = o->AddComponent<eng::LineRenderer>();
        if (materialLinha) line->SetSharedMaterial(materialLinha);
        line->SetWidth(largura, largura);
        colecaoDeLinhas.emplace_back(line);
    }
}

void Fnc_GeradorDeLinhas::DesenharLinhas(const std::vector<std::vector<eng::Vector3>>& listas) {
    Criar();
    size_t next = 0;
    for (const auto& lista : listas) {
        if (lista.size() < 2) continue;
        if (next >= colecaoDeLinhas.size()) break;
        if (eng::LineRenderer* line = colecaoDeLinhas[next].get()) line->SetPositions(lista);
        ++next;
    }
    for (; next < colecaoDeLinhas.size(); ++next)
        if (eng::LineRenderer* line = colecaoDeLinhas[next].get()) line->SetPositions({});
}

}  // namespace tomo
