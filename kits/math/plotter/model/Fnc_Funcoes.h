/*
 * Declares classes that share the Fnc_Funcao interface, so that one function can hold another by
 * reference without knowing its kind. Calcular gives the value for an x, and kinds with adjustable
 * settings also answer MudarParametro and PegarParametro. The public fields configure a function,
 * and Calcular reads them on each call. References are eng::Ref handles that may be empty, which
 * the implementations check before use.
 */
#pragma once
// The function kinds that stand alone or combine other functions, and those that read plotter
// points, the plane or a controller.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/objects/Transform.h"
#include "kits/math/plotter/controls/Fnc_Controlador.h"
#include "kits/math/plotter/model/Fnc_Compostas.h"
#include "kits/math/plotter/model/Fnc_Funcao.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"
#include "kits/math/plotter/points/Fnc_Ponto.h"

namespace tomo {

// The same value for every x. The parameter name is ignored, so any name reads or writes `valor`.
class Fnc_FConstante : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FConstante)
    float valor = 0;
    Valor Calcular(float) override { return valor; }
    std::string CodigoDeModificacao() override { return Texto(valor); }
    void MudarParametro(float v, const std::string&) override { valor = v; }
    float PegarParametro(const std::string&) override { return valor; }
};

// Logarithm of x in base `baseLog`; a base ≤ 0 or equal to 1 gives no value.
class Fnc_FLog : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FLog)
    float baseLog = 2;
    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override { return Texto(baseLog); }
};

// Computes coeficiente * f(x^expoenteParametro)^expoenteFuncao + constante, with f chosen by
// `funcaoAlvo`. The defaults leave the plain cosine of x.
class Fnc_FTrigonometrico : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FTrigonometrico)
    int expoenteFuncao = 1;
    int expoenteParametro = 1;
    float coeficiente = 1;
    float constante = 0;
    FuncaoTrigonometricas funcaoAlvo = FuncaoTrigonometricas::Cos;
    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
};

// Adds the values of its terms at the same x. A term may be another sum or product, so expressions
// can be nested.
class Fnc_FSomatorio : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FSomatorio)
    std::vector<eng::Ref<Fnc_Funcao>> termos;
    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
    // One unit for the sum itself and one per list entry, empty references included: three entries
    // give 4. Nested terms are not opened to count their own work.
    int64_t Trabalho() const override { return 1 + static_cast<int64_t>(termos.size()); }
};

// The multiplying counterpart of Fnc_FSomatorio, with the same handling of empty and failing
// terms.
class Fnc_FProdutorio : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FProdutorio)
    std::vector<eng::Ref<Fnc_Funcao>> termos;
    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
    int64_t Trabalho() const override { return 1 + static_cast<int64_t>(termos.size()); }
};

class Fnc_FMarcadorDeParametro : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FMarcadorDeParametro)
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    // Handed unchanged to the target's PegarParametro, so it must be a name that the target's kind
    // understands.
    std::string parametro;
    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
};

// Makes a controller's current value usable wherever a function is expected, for instance as a
// term of a sum.
class Fnc_FValorControlador : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FValorControlador)
    eng::Ref<Fnc_Controlador> controlador;
    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
};

// The adjustable parameter is the place where the target is evaluated, not the result: setting it
// to 3 makes this function return the target's value at 3.
class Fnc_FEvalConstante : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FEvalConstante)
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    float valorAlvo = 0;
    Valor Calcular(float x) override;
    void MudarParametro(float v, const std::string&) override { valorAlvo = v; }
    float PegarParametro(const std::string&) override { return valorAlvo; }
};

// Evaluates a function at one coordinate of a point, so the result changes as the point moves
// along that axis.
class Fnc_FEvalPonto : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FEvalPonto)
    using eixo = Fnc_Eixo;
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    eng::Ref<Fnc_Ponto> pontoAlvo;
    eixo eixoAlvo = eixo::X;
    Valor Calcular(float x) override;
    // Takes a number from 0 to 2 inclusive, truncated; others change nothing.
    void MudarParametro(float v, const std::string&) override;
    // The axis as its underlying number, the same numbering that MudarParametro casts from.
    float PegarParametro(const std::string&) override { return static_cast<float>(eixoAlvo); }
};

class Fnc_FConstantePorPonto : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FConstantePorPonto)
    using eixo = Fnc_Eixo;
    eng::Ref<Fnc_Ponto> pontoAlvo;
    eixo eixoAlvo = eixo::X;
    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
};

// Reads an arbitrary transform rather than a Fnc_Ponto, which is why it needs the plane to convert
// the position. The defaults of `constante` and `coeficiente` leave the converted coordinate
// unchanged.
class Fnc_FConstantePorPosicao : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FConstantePorPosicao)
    using eixo = Fnc_Eixo;
    eng::Ref<eng::Transform> pontoAlvo;
    eng::Ref<Fnc_Plano> planoAlvo;
    float constante = 0;
    float coeficiente = 1;
    eixo eixoAlvo = eixo::X;
    Valor Calcular(float x) override;
    void MudarParametro(float v, const std::string& codigo) override;
    float PegarParametro(const std::string& codigo) override;
};

// 0 when the parameters of A1 and A2, and of B1 and B2, are pairwise equal or pairwise
// opposite (within a thousandth), 1 otherwise.
class Fnc_VerificarParametrosEspelhos : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_VerificarParametrosEspelhos)
    eng::Ref<Fnc_Funcao> funcaoA1, funcaoA2, funcaoB1, funcaoB2;
    Valor Calcular(float x) override;

private:
    // The comparison is strict, so a difference must stay below this value to count as equal or
    // opposite.
    float epsilon = 0.001f;
};

}  // namespace tomo
