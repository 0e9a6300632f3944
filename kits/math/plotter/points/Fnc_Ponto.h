#pragma once
// Plotter points: scene objects held at plane coordinates of a plotter plane, possibly relative
// to another point, re-placed when their coordinates change and read back after a drag.
#include <string>
#include <vector>

#include "annotation/QorSerial.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"

namespace tomo {

// The base that lets a point tell other objects about its changes.
class Fnc_EnviarMensagens : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_EnviarMensagens)

    std::string mensagem;
    std::vector<eng::Ref<eng::SceneObject>> objetosAlvo;

    // `mensagem` without argument to every object of `objetosAlvo` (nothing for an empty name).
    void EnviarMensagens();
};

// A point's saved state: its own coordinates.
struct Fnc_PontoSS {
    TOMO_RECORD(Fnc_PontoSS)
    eng::Vector3 coordenadas;
};

// A point is a participant of the scene's saved state (a class file, a scene loaded again), named
// by its object's path; leaving the scene does not record it.
class Fnc_Ponto : public Fnc_EnviarMensagens, public QorSerial {
    TOMO_COMPONENT(Fnc_Ponto)

    // How many `relativoA` links a chain follows: a loop of references ends there.
    static constexpr int kMaxCadeia = 64;

    eng::Vector3 coordenadasIniciais;
    eng::Ref<Fnc_Ponto> relativoA;
    eng::Ref<Fnc_Plano> plano;
    eng::Ref<eng::Transform> objetoAlvo;
    bool atualizarArraste = true;
    bool autoAtualizar = true;
    std::vector<eng::Ref<Fnc_Ponto>> atualizarDependentes;
    float truncarCasasDecimais = -1;

    eng::Vector3 Coordenadas() const { return _coordenadas; }
    eng::Vector3 CoordenadasAbsolutas() const;
    void ColocarCoordenadas(eng::Vector3 coordAlvo);
    void ColocarX(float valorAlvo);
    void ColocarY(float valorAlvo);
    void ColocarZ(float valorAlvo);
    void ColocarCoordenadasAbsolutas(eng::Vector3 coordAlvo);
    void AtualizarPosicao();
    void CoordenadasPorPosicao();
    std::string Codigo() const;
    void WasDragged();

    // The transform that shows the point: `objetoAlvo`, else the own one.
    eng::Transform* Alvo() const;

    std::string Serialize() override;
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    eng::Vector3 Absolutas(int profundidade) const;
    std::string Codigo(int profundidade) const;

    eng::Vector3 _coordenadas;
    std::string ultimoCodigo;
    bool colocando_ = false;
};

// Places a point at another point's own coordinates plus an offset (bound to interface controls).
class Fnc_ControladorPontoRelativo : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_ControladorPontoRelativo)

    eng::Ref<Fnc_Ponto> pontoAlvo;
    eng::Ref<Fnc_Ponto> pontoBase;

    void Colocar(eng::Vector3 coordenadas);
    void ColocarX(float coordenada);
    void ColocarY(float coordenada);
    void ColocarZ(float coordenada);

protected:
    void Awake() override;
};

}  // namespace tomo
