#pragma once
// The graduation of one plotter axis, built once when its object is created: tick markers on
// both sides of the origin along the builder's local x (every n-th one long and numbered), one
// polyline for the axis with its ticks and optionally one for the grid lines. The numbers live
// under a separate anchor and follow their markers, so the axis scale sets stretch the axis
// without stretching the digits.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"

namespace tomo {

// Builds numbers from copies of digit, minus and decimal-separator models.
class Fnc_CriadorDeNumerais : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_CriadorDeNumerais)

    static constexpr float kPasso = 0.03f;  // the room one character takes

    eng::Ref<eng::Transform> modelo0, modelo1, modelo2, modelo3, modelo4, modelo5, modelo6, modelo7, modelo8, modelo9;
    eng::Ref<eng::Transform> modeloMenos;
    eng::Ref<eng::Transform> modeloVirgula;

    // An object named with the text, its characters laid from right to left, the last at its origin.
    eng::Transform* GerarNumerais(const std::string& numero);
    // A copy of the model for the character, or null (other characters, empty models).
    eng::Transform* CriarCaracter(char caracter);

private:
    const eng::Ref<eng::Transform>* Modelo(char caracter) const;
};

class Fnc_ConstrutorDeGradacao : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_ConstrutorDeGradacao)

    // The most markers on each side of the origin (each makes a few objects).
    static constexpr float kMaxMarcadores = 1000;

    float totalDeMarcadores = 20;  // at most kMaxMarcadores
    float marcadoresNumeradosACada = 5;
    float escala = 1;
    float tamanho = 10;
    float comprimentoP = 0.5f;
    float comprimentoG = 0.7f;
    float largura = 0.05f;
    std::shared_ptr<eng::Material> materialLinha;
    std::shared_ptr<eng::Material> materialGrade;
    eng::Ref<eng::Transform> ancoraNumeros;
    bool numerosEmCima = false;
    bool desenharGrade = true;
    // Set by scenes; the graduation follows the plane through the axis scale sets instead.
    eng::Ref<Fnc_Plano> plano;
    eng::Ref<Fnc_CriadorDeNumerais> numerais;

    const std::vector<eng::Vector3>& PontosEixo() const { return pontosEixo; }
    const std::vector<eng::Vector3>& PontosGrade() const { return pontosGrade; }
    eng::LineRenderer* Eixo() const { return eixo.get(); }
    eng::LineRenderer* Grade() const { return grade.get(); }

protected:
    void Awake() override { CriaPontos(); }
    void LateUpdate() override;

private:
    void CriaPontos();
    bool MarcadorEscala(bool longo, float valor);  // false when no marker could be made
    void Numerar(eng::Transform* ancora, float valor);
    eng::LineRenderer* Linha(const char* nome, const std::shared_ptr<eng::Material>& material);
    void Desenhar(eng::LineRenderer* linha, const std::vector<eng::Vector3>& pontos) const;
    void DesenharGrade() { Desenhar(grade.get(), pontosGrade); }
    void DesenharEixos() { Desenhar(eixo.get(), pontosEixo); }

    eng::Ref<eng::LineRenderer> grade;
    eng::Ref<eng::LineRenderer> eixo;
    std::vector<eng::Vector3> pontosEixo;
    std::vector<eng::Vector3> pontosGrade;
    int contadorGrade = 0;
};

}  // namespace tomo
