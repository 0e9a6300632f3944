/*
 * Builds tick marks and numbers once, then redraws their lines every frame from stored points.
 * CriaPontos makes the two line renderers and then the markers in positive and negative pairs;
 * MarcadorEscala appends the strokes to `pontosEixo` and `pontosGrade` in the builder's local
 * space. Long markers go on through Numerar to the numeral maker. LateUpdate turns the stored
 * points into world positions, so moving or stretching the builder shows at once, while changing
 * the tick settings after Awake does not rebuild anything.
 */
#include "kits/math/plotter/plane/Fnc_ConstrutorDeGradacao.h"

#include <algorithm>
#include <cmath>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/text/Culture.h"
#include "kits/math/plotter/follow/Follower.h"

namespace tomo {

TOMO_REGISTER(Fnc_CriadorDeNumerais, eng::Behaviour,
              fields(modelo0, modelo1, modelo2, modelo3, modelo4, modelo5, modelo6, modelo7, modelo8, modelo9, modeloMenos,
                     modeloVirgula))
TOMO_REGISTER(Fnc_ConstrutorDeGradacao, eng::Behaviour,
              fields(totalDeMarcadores, marcadoresNumeradosACada, escala, tamanho, comprimentoP, comprimentoG, largura,
                     materialLinha, materialGrade, ancoraNumeros, numerosEmCima, desenharGrade, plano, numerais),
              caps((totalDeMarcadores, kMaxMarcadores)))

const eng::Ref<eng::Transform>* Fnc_CriadorDeNumerais::Modelo(char c) const {
    // Pointers to the members, not copies, so the one returned stays valid after this local array
    // is gone.
    const eng::Ref<eng::Transform>* digitos[] = {&modelo0, &modelo1, &modelo2, &modelo3, &modelo4,
                                                 &modelo5, &modelo6, &modelo7, &modelo8, &modelo9};
    if (c >= '0' && c <= '9') return digitos[c - '0'];
    if (c == '-') return &modeloMenos;
    if (c == '.') return &modeloVirgula;
    return nullptr;
}

eng::Transform* Fnc_CriadorDeNumerais::CriarCaracter(char caracter) {
    const eng::Ref<eng::Transform>* modelo = Modelo(caracter);
    const eng::Transform* original = modelo ? modelo->get() : nullptr;
    if (!original) return nullptr;
    eng::SceneObject* copia = eng::Instantiate(original->gameObject());
    if (!copia) return nullptr;
    // Lets the models themselves be kept inactive in the scene.
    copia->SetActive(true);
    return copia->transform();
}

eng::Transform* Fnc_CriadorDeNumerais::GerarNumerais(const std::string& numero) {
    eng::SceneObject* objeto = eng::SceneObject::Create(numero);
    if (!objeto) return nullptr;
    float x = 0;
    for (auto it = numero.rbegin(); it != numero.rend(); ++it) {
        eng::Transform* c = CriarCaracter(*it);
        // A character without a model takes no room, because x moves only after a copy is placed.
        if (!c) continue;
        c->SetParent(objeto->transform(), false);
        c->SetLocalPosition({x, 0, 0});
        // For "-15" the 5 sits at 0, the 1 at -0.03 and the minus at -0.06, so numbers of
        // different lengths line up on their last character.
        x -= kPasso;
    }
    return objeto->transform();
}

// Makes a child object holding one line. Null when the object cannot be made, which Desenhar
// accepts; without a material the renderer keeps its own.
eng::LineRenderer* Fnc_ConstrutorDeGradacao::Linha(const char* nome, const std::shared_ptr<eng::Material>& material) {
    eng::SceneObject* o = eng::SceneObject::Create(nome, gameObject());
    if (!o) return nullptr;
    o->layer = gameObject()->layer;
    auto* linha = o->AddComponent<eng::LineRenderer>();
    if (material) linha->SetSharedMaterial(material);
    linha->SetWidth(largura, largura);
    return linha;
}

void Fnc_ConstrutorDeGradacao::CriaPontos() {
    grade = eng::Ref<eng::LineRenderer>(Linha("DesenhadorDeGrade", materialGrade));
    eixo = eng::Ref<eng::LineRenderer>(Linha("DesenhadorDeEixo", materialLinha));
    pontosEixo.clear();
    pontosGrade.clear();
    // The argument order matters: std::min returns its first argument when the comparison fails,
    // so a NaN stays NaN instead of becoming kMaxMarcadores.
    const float total = std::min(totalDeMarcadores, kMaxMarcadores);  // NaN makes none
    for (int k = 1; static_cast<float>(k) <= total; ++k) {
        // With 5, the markers 5, 10, 15 and so on are long. With 0, fmod gives NaN, so none is
        // long or numbered.
        const bool longo = std::fmod(static_cast<float>(k), marcadoresNumeradosACada) == 0;
        if (!MarcadorEscala(longo, static_cast<float>(k) * escala)) break;
        if (!MarcadorEscala(longo, -static_cast<float>(k) * escala)) break;
    }
    DesenharGrade();
}

void Fnc_ConstrutorDeGradacao::Numerar(eng::Transform* ancora, float valor) {
    Fnc_CriadorDeNumerais* criador = numerais.get();
    if (!criador) return;
    eng::Transform* numero = criador->GerarNumerais(eng::FormatFloat(valor));
    if (!numero) return;
    // The number is parented away from its marker, and the Follower ties its position to the
    // anchor instead.
    if (eng::Transform* destino = ancoraNumeros.get()) numero->SetParent(destino, false);
    numero->gameObject()->layer = gameObject()->layer;
    auto* seguidor = numero->gameObject()->AddComponent<Follower>();
    seguidor->instant = true;
    seguidor->target = eng::Ref<eng::Transform>(ancora);
    auto* link = ancora->gameObject()->AddComponent<ActiveObjectLink>();
    // The number is not a child of its anchor, so the link keeps the association between the two.
    link->objects.emplace_back(numero->gameObject());
}

bool Fnc_ConstrutorDeGradacao::MarcadorEscala(bool longo, float valor) {
    eng::SceneObject* marcador = eng::SceneObject::Create("Marcador_" + std::to_string(contadorGrade), gameObject());
    if (!marcador) return false;
    marcador->layer = gameObject()->layer;
    eng::Transform* m = marcador->transform();
    m->SetLocalRotation(eng::Quaternion::identity);
    // Spreads the markers over `tamanho`: with the defaults, valor 5 lands at 10 * 5 / 20 = 2.5
    // and the last, 20, at 10. The divisor cannot be zero, since the loop in CriaPontos runs only
    // for a total of at least 1.
    m->SetLocalPosition({tamanho * valor / totalDeMarcadores, 0, 0});
    float L = comprimentoP / 100;
    if (longo) {
        L = comprimentoG / 100;
        if (eng::SceneObject* ancora = eng::SceneObject::Create("AncoraNumero", marcador)) {
            ancora->layer = gameObject()->layer;
            ancora->transform()->SetLocalRotation(eng::Quaternion::identity);
            // Farther out than the tick's end, so the number clears it: for a comprimentoG of 0.7
            // this is 0.0175, against 0.0077 for the tick.
            const float y = comprimentoG * 0.025f;
            ancora->transform()->SetLocalPosition({0, numerosEmCima ? y : -y, 0});
            Numerar(ancora->transform(), valor);
        }
    }
    eng::Transform* eu = transform();
    // One polyline joins the strokes of all markers, so their points must share the builder's
    // space instead of each marker's own.
    auto local = [&](float y, float z) { return eu->InverseTransformPoint(m->TransformPoint({0, y, z})); };
    // The stroke starts and ends at y = 0, so the segment leading to the next marker runs along
    // the axis and draws it.
    for (float y : {0.0f, 1.1f * L, L, -1.1f * L, -0.1f * L, 0.0f}) pontosEixo.push_back(local(y, 0.001f));
    if (!desenharGrade) return true;
    float G = comprimentoG;
    // Alternates the direction: one stroke ends on the side where the next begins, so the joining
    // segment follows the edge of the grid instead of crossing it diagonally. With G = 0.7 the
    // first runs from -0.77 to 0.77 and the second back.
    if (contadorGrade % 2 == 0) G = -G;
    ++contadorGrade;
    for (float y : {1.1f * G, G, -G, -1.1f * G}) pontosGrade.push_back(local(y, 0.002f));
    return true;
}

void Fnc_ConstrutorDeGradacao::Desenhar(eng::LineRenderer* linha, const std::vector<eng::Vector3>& pontos) const {
    if (!linha) return;
    // One matrix for every point, written over the line's own points (no allocation a frame).
    const eng::Matrix4x4 m = transform()->localToWorldMatrix();
    std::vector<eng::Vector3>& mundo = linha->positions;
    // Matches the line to the stored list, so an empty list leaves a line without points.
    mundo.resize(pontos.size());
    for (size_t i = 0; i < pontos.size(); ++i) mundo[i] = m.MultiplyPoint3x4(pontos[i]);
}

void Fnc_ConstrutorDeGradacao::LateUpdate() {
    DesenharEixos();
    DesenharGrade();
}

}  // namespace tomo
