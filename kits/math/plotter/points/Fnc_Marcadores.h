#pragma once
// Components that keep scene objects on the plotter's graphs and grid: a point held on a
// function's graph, the straight line through two dragged objects, an x marker with its bar,
// and the snap of an object to the plane's grid.
#include <algorithm>
#include <string>

#include "annotation/QorSerial.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "kits/math/plotter/model/Fnc_FPolinomio.h"
#include "kits/math/plotter/model/Fnc_Funcao.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"
#include "kits/math/plotter/points/Fnc_Ponto.h"

namespace tomo {

class Fnc_PontoNaFuncao : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_PontoNaFuncao)

    eng::Ref<Fnc_Ponto> ponto;
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    float xAlvo = 0;
    bool desativarNulo = true;
    bool autoX = false;
    bool atualizacaoManual = false;
    bool apenasMoverY = false;
    bool pontoRelativo = false;
    float minX = 0;
    float maxX = 0;
    // A drag (the relayed "ForceUpdate") and `TrazerParaVista` keep the point where the pupil sees
    // it: at the x nearest its own whose point on the graph is in view (Fnc_NaVista). A zoom or a
    // written x leaves it where its coordinates put it.
    bool manterNaVista = false;

    void VerificarPosicao(bool forcar);
    void AtualizarValorX(float x);
    void AtualizarValorX(eng::Vector3 valor) { AtualizarValorX(valor.x); }
    void Desativar();
    void Atualizar() { Recolocar(false); }
    void ForceUpdate() { Recolocar(manterNaVista); }
    // With `manterNaVista`, brings the point into view on its next frame (a step showing it was
    // entered: by then the point has its coordinates and the screen its layout).
    void TrazerParaVista() { trazerParaVista_ = manterNaVista; }
    // The x nearest `x` (inside minX..maxX when set) whose point on the graph is in view; `x`
    // itself when that point is in view or none is.
    float XNaVista(float x) const;

protected:
    void Start() override { inicializado = true; }
    void OnEnable() override;
    void Update() override { Passo(); }

private:
    void Passo();
    // Atualizar, keeping the point in view when asked.
    void Recolocar(bool naVista);
    float Limitado(float x) const { return minX < maxX ? std::clamp(x, minX, maxX) : x; }
    bool Visto(float x) const;
    float ultimoX = 0;
    float ultimoValor = 0;
    bool inicializado = false;
    bool trazerParaVista_ = false;
};

class Fnc_PontoReta : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_PontoReta)

    eng::Ref<Fnc_Plano> plano;
    eng::Ref<Fnc_FPolinomio> polinomio;
    eng::Ref<eng::Transform> divisor;
    eng::Ref<eng::Transform> P1;
    eng::Ref<eng::Transform> P2;
    float a = 0;
    float b = 0;
    bool autoAtualizar = true;
    int truncarCasasDecimais = -1;

    void Atualizar();
    // False while the two points share their x (the polynomial is then inactive).
    bool Vertical() const;

protected:
    void Start() override;
    void Update() override;
};

// The saved state of an x marker (its x) and of a grid-held object (its plane coordinates).
struct Fnc_MarcadorXYSS {
    TOMO_RECORD(Fnc_MarcadorXYSS)
    float x = 0;
};
struct Fnc_ManterDentroDaGradeSS {
    TOMO_RECORD(Fnc_ManterDentroDaGradeSS)
    eng::Vector3 coordenadas;
};

// The x marker and the grid-held object are participants of the scene's saved state (a class
// file, a scene loaded again), named by their object's path; leaving the scene does not record
// them.
class Fnc_MarcadorXY : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(Fnc_MarcadorXY)

    eng::Ref<eng::Transform> marcador;
    eng::Ref<eng::Transform> marcadorY;
    eng::Ref<eng::Transform> marcadorX;
    eng::Ref<eng::Transform> barraDeArraste;
    eng::Ref<Fnc_Plano> plano;
    eng::Ref<Fnc_Funcao> funcao;

    void RedefinirX();
    void RecolocarArraste();
    void RecolocarMarcador();
    void Atualizar() { RecolocarMarcador(); }
    void WasDragged() { sendoArrastado = true; }
    void DragEnd();
    float ValorX() const { return valorXAlvo; }

    std::string Serialize() override;
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

protected:
    void Start() override;
    void Update() override;

private:
    std::string ultimoEstadoPlano;
    float valorXAlvo = 0;
    bool sendoArrastado = false;
};

class Fnc_ManterDentroDaGrade : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(Fnc_ManterDentroDaGrade)

    eng::Ref<Fnc_Plano> plano;
    float granularidade = 1;

    // Rounds the object's plane x and y to the nearest grid cell (half away from zero); a
    // granularity of 0 or not a number leaves the object where it is.
    void AtualizarPosicao();
    void Atualizar() { AtualizarPosicao(); }
    void WasDragged() { AtualizarPosicao(); }

    std::string Serialize() override;
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

protected:
    void Start() override;
    void Update() override { AtualizarPosicao(); }
};

}  // namespace tomo
