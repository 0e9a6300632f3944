#pragma once
// Controllers turn a slider proportion or a value into a function parameter, a polynomial
// coefficient or a point coordinate, and tell listeners; parameter setters do the same for
// values from sliders or from another function.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "kits/math/plotter/model/Fnc_FPolinomio.h"
#include "kits/math/plotter/model/Fnc_Funcao.h"
#include "kits/math/plotter/points/Fnc_Ponto.h"

namespace tomo {

enum class Fnc_Eixo { X = 0, Y = 1, Z = 2 };
TOMO_ENUM(Fnc_Eixo, X, Y, Z)

// The coordinate an axis names (0 for a number outside the enumeration).
float Coordenada(eng::Vector3 v, Fnc_Eixo eixo);

class Fnc_Controlador : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_Controlador)

    float minimo = -1;
    float maximo = 1;
    float epsilon = 0.05f;
    float truncarCasaDecimais = 1;
    std::vector<eng::Ref<eng::SceneObject>> enviarAtualizacao;
    std::string mesagemDeAtualizacao = "ControladorAtualizado";
    std::string codigoHtml;
    std::string codigoBarra;
    bool voltarValor = false;
    bool lerValor = false;
    float transbordar = 1;
    std::string mascara = "0.00";

    virtual void EnviarValor(float valor);
    virtual float PegarValor();

    // A slider proportion as text, read with a decimal point in every language; an empty text
    // or one that is no number does nothing.
    void ControlSlider(const std::string& proporcao);
    void Controle(float valor);
    float Valor(float proporcao) const { return minimo + (maximo - minimo) * proporcao; }
    float Proporcao(float valor) const { return (valor - minimo) / (maximo - minimo); }
    void EnviarMensagens();
    void ComecarALer() { lerValor = true; }
    void PararDeLer() { lerValor = false; }

    // Cuts toward zero to `truncarCasaDecimais` places; a value within rounding noise of a
    // step (0.3 computed as 0.29999998) counts as that step.
    float Truncar(float valor) const;
};

class Fnc_ControladorFuncaoBasica : public Fnc_Controlador {
    TOMO_COMPONENT(Fnc_ControladorFuncaoBasica)
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    std::string codigoParametro;
    void EnviarValor(float v) override;
    float PegarValor() override;
};

class Fnc_ControladorPolinomio : public Fnc_Controlador {
    TOMO_COMPONENT(Fnc_ControladorPolinomio)
    eng::Ref<Fnc_FPolinomio> polinomio;
    int termo = 0;
    void EnviarValor(float v) override;
    float PegarValor() override;
};

class Fnc_ControladorPonto : public Fnc_Controlador {
    TOMO_COMPONENT(Fnc_ControladorPonto)
    eng::Ref<Fnc_Ponto> pontoAlvo;
    Fnc_Eixo eixoAlvo = Fnc_Eixo::X;
    void EnviarValor(float v) override;
    float PegarValor() override;
};

class Fnc_MudarParametro : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_MudarParametro)
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    std::string parametro;
    int truncar = -1;
    virtual void MudarParametro(float valor);
};

class Fnc_MudarParametroPoli : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_MudarParametroPoli)
    eng::Ref<Fnc_FPolinomio> funcaoAlvo;
    int termo = 0;
    bool mudarExpoente = false;
    int truncar = -1;
    void MudarParametro(float valor);
};

class Fnc_MudarParametroPorFuncao : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_MudarParametroPorFuncao)
    eng::Ref<Fnc_Funcao> funcaoALer;
    float valorAlvo = 0;
    float valorNulo = 1000000;
    eng::Ref<Fnc_MudarParametro> parametroAlvo;
    void MudarParametro();
};

}  // namespace tomo
