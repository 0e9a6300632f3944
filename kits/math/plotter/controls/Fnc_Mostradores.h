#pragma once
// Senders, displays and small helpers around plotter functions: function values and parameters
// sent as engine messages, a kept value, a table of values in text widgets, an object shown
// while a value lies in a range, a slider put on a value, a random parameter and the camera's
// projection.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "kits/math/plotter/model/Fnc_Funcao.h"

namespace tomo {

class Fnc_EnviarValor : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_EnviarValor)
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    std::vector<eng::Ref<eng::SceneObject>> listaDeOuvintes;
    std::string mensagem = "ValorFuncao";
    std::string mensagemErro = "FuncaoErro";
    float xAlvo = 0;
    bool continuo = false;
    bool inverterXY = false;
    bool apenasY = false;
    bool automatico = true;

    void AtualizarValor(bool forcarEnvio);
    void Atualizar() { AtualizarValor(true); }
    void ForceUpdate() { AtualizarValor(true); }

protected:
    void Update() override {
        if (automatico) AtualizarValor(continuo);
    }

private:
    void Enviar(const std::string& nome, const eng::Value& argumento) const;
    float ultimoValor = 0;
    float ultimoX = 0;
};

class Fnc_EnviarParametro : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_EnviarParametro)
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    eng::Ref<eng::SceneObject> objetoAlvo;
    std::string parametro;
    std::string mensagem;

protected:
    void Update() override;
};

class Fnc_Mostrador : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_Mostrador)
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    float valorX = 0;
    float valorFinal = 0;
    bool valido = true;

protected:
    void Start() override;
    void Update() override;
};

class Fnc_MostradorValoresFuncaoUIText : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_MostradorValoresFuncaoUIText)

    struct PontoImpressaoUI {
        TOMO_RECORD(PontoImpressaoUI)
        float valorAlvo = 0;
        eng::Ref<eng::Text> textoX;
        eng::Ref<eng::Text> textoY;
        eng::Ref<Fnc_Funcao> funcaoEspecifica;
    };

    std::vector<PontoImpressaoUI> pontos;
    float numeroMaximo = 999;
    std::string mascaNumero = "0.0";
    eng::Ref<Fnc_Funcao> funcaoAlvo;

    // ">999", "<-999", or the number in the mask with a trailing ",0" cut and ',' as decimal
    // separator; a negative number that shows as zero is written "0", never "-0".
    std::string Texto(float n) const;

protected:
    void LateUpdate() override;

private:
    std::string ultimoCodigoFuncao;
};

class Fnc_AtivarPorValor : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_AtivarPorValor)
    eng::Ref<eng::SceneObject> aAtivar;
    float valorMinimo = 0;
    float valorMaximo = 0;
    bool inverter = false;
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    float valorATestar = 0;

protected:
    void Update() override;
};

class Fnc_ColocarBarraNoValor : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_ColocarBarraNoValor)
    eng::Ref<eng::Slider> barraAlvo;
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    float valorAlvo = 0;
    bool onEnable = true;

    void AtualizarValor();

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool iniciado_ = false;
};

class Fnc_AleatorizadorDeParametro : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_AleatorizadorDeParametro)

    struct Intervalo {
        TOMO_RECORD(Intervalo)
        float comeco = 0;
        bool comecoAberto = false;
        float fim = 0;
        bool fimAberto = false;
        bool Contem(float numero) const;
    };

    float minimo = -1;
    float maximo = 1;
    float delta = 0.01f;
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    std::string parametro;
    bool onEnable = false;
    // Kept for scenes; the draw does not consult it.
    std::vector<Intervalo> intervalorInvalidos;

    void Aleatorizar();
    // A multiple of `delta` above `minimo` (any number of the range when `delta` is 0).
    float GerarNumero() const;
    // The same from a given uniform draw r in 0 .. maximo − minimo.
    float NumeroDe(float r) const;

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool inicializado = false;
};

class Fnc_AjustarCamera : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_AjustarCamera)
    eng::Ref<eng::Camera> cameraAlvo;
    bool ortogonal = false;

protected:
    void OnEnable() override;
};

}  // namespace tomo
