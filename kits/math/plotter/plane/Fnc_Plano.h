#pragma once
// The Cartesian plane of the function plotter: converts between plane coordinates and world
// positions, follows the lesson's zoom slider, keeps the registered point objects at their plane
// coordinates when the zoom changes and then sends them "Atualizar". The plane object stands at
// the world origin, unrotated and with unit scale.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "annotation/QorSerial.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "kits/math/plotter/plane/Fnc_EixoPlano.h"

namespace tomo {

// A plane's saved state: the zoom slider's value it follows.
struct Fnc_PlanoSS {
    TOMO_RECORD(Fnc_PlanoSS)
    float zoom = 0;
};

// A plane that follows the zoom slider is a participant of the scene's saved state (a class
// file, a scene loaded again) once its initial zoom is set, named by its object's path; leaving
// the scene does not record it.
class Fnc_Plano : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(Fnc_Plano)

    float escala = 10;
    float expGeral = 3;
    float geralMinimo = 0.2f;
    float geralMaximo = 5;
    eng::Vector3 ampliacao = eng::Vector3::one;
    float ampliacaoGeralInicial = 0.8f;
    eng::Ref<Fnc_EixoPlano> eixoX;
    eng::Ref<Fnc_EixoPlano> eixoY;
    eng::Ref<Fnc_EixoPlano> eixoZ;
    std::string mensagemDeAtualizacao = "Atualizar";
    bool addZoomListener = true;

    static constexpr float _infinito = 5000;
    static constexpr float _limites = 5;
    // The smallest zoom set through the slider (a range starting at 0 is allowed).
    static constexpr float kAmpliacaoMinima = 0.01f;

    // PontoPlano with the plane's transform and zoom taken once, for many points in a row.
    struct Conversao {
        eng::Matrix4x4 paraMundo;
        eng::Vector3 ampliacao;
        float escala;
        eng::Vector3 operator()(eng::Vector3 p) const {
            const eng::Vector3 local = eng::Vector3{p.x * ampliacao.x, p.y * ampliacao.y, p.z * ampliacao.z} / escala;
            const eng::Vector3 w = paraMundo.MultiplyPoint3x4(local);
            // Capped from above only: far points stay drawable without overflowing the line buffers.
            return {std::min(w.x, _infinito), std::min(w.y, _infinito), std::min(w.z, _infinito)};
        }
    };
    Conversao Conversor() const;

    eng::Vector3 PontoPlano(eng::Vector3 ponto) const;
    eng::Vector3 PlanoPonto(eng::Vector3 ponto) const;
    static bool PontoContidoNaTela(eng::Vector3 w) { return std::fabs(w.x) <= _limites && std::fabs(w.y) <= _limites; }

    void AdicionarPonto(eng::Transform* objeto);
    void AdicionarPonto(eng::Transform* objeto, eng::Vector3 coordenadas);
    void AtualizarPosicao(eng::Transform* objeto, eng::Vector3 coordenadas, bool enviarMensagem);
    void AtualizarPosicao(eng::Transform* objeto, bool enviarMensagem);
    void AtualizarTodasPosicoes() { AtualizarTodasPosicoes(false); }
    void AtualizarTodasPosicoes(bool enviarMensagem);
    void VerificarAmpliacao();
    std::string CodigoDeModificacao() const;

    // The zoom slider's listener (a proportion) and the zoom from a value of the zoom range.
    void AmpliacaoGeralProp(float prop);
    void AmpliacaoGeral(float valor);
    float PropParaAmpl(float v) const;

    // The registered point objects still alive, in registration order, with their coordinates.
    struct Registro {
        eng::Ref<eng::Transform> objeto;
        eng::Vector3 coordenadas;
    };
    const std::vector<Registro>& Pontos() const { return pontos; }

    std::string Serialize() override;
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

protected:
    void Start() override;
    void Update() override;

private:
    Registro* Achar(const eng::Transform* objeto);
    Registro& Registrar(eng::Transform* objeto, eng::Vector3 coordenadas);
    void Colocar(const Registro& r, bool enviarMensagem) const;
    eng::Routine ZoomInicial();

    eng::Vector3 ultimaApliacao{-1, -1, -1};
    // Held by weak handle: a destroyed point object is skipped and dropped.
    std::vector<Registro> pontos;
};

}  // namespace tomo
