#pragma once
// Functions applied to the value u of a base function (of x itself without a base).
#include <string>

#include "kits/math/plotter/model/Fnc_Funcao.h"

namespace tomo {

enum class FuncaoTrigonometricas { Cos = 0, Sen = 1, Tan = 2, ArcCos = 3, ArcSen = 4, ArcTan = 5 };
TOMO_ENUM(FuncaoTrigonometricas, Cos, Sen, Tan, ArcCos, ArcSen, ArcTan)

// The function of p in radians; 0 for a number outside the enumeration.
float AplicarTrigonometrica(FuncaoTrigonometricas f, float p);
// "Cos", "Sen"... ("" outside the enumeration).
const char* NomeTrigonometrica(FuncaoTrigonometricas f);

class Fnc_FCExpoente : public Fnc_FuncaoComposta {
    TOMO_COMPONENT(Fnc_FCExpoente)
    float expoente = 1;
    Valor CalcularComposta(float u) override;
    std::string CodigoDeModificacao() override { return Texto(expoente) + "|" + CodigoDeFuncao(); }
    void MudarParametro(float valor, const std::string&) override { expoente = valor; }
    float PegarParametro(const std::string&) override { return expoente; }
};

class Fnc_FCExponencial : public Fnc_FuncaoComposta {
    TOMO_COMPONENT(Fnc_FCExponencial)
    float exponenciado = 2;
    Valor CalcularComposta(float u) override;
    std::string CodigoDeModificacao() override { return Texto(exponenciado) + "|" + CodigoDeFuncao(); }
    void MudarParametro(float valor, const std::string&) override { exponenciado = valor; }
    float PegarParametro(const std::string&) override { return exponenciado; }
};

// Logarithm of u in base `baseLog`; a base ≤ 0 or equal to 1 gives no value.
class Fnc_FCLog : public Fnc_FuncaoComposta {
    TOMO_COMPONENT(Fnc_FCLog)
    float baseLog = 0;
    Valor CalcularComposta(float u) override;
    std::string CodigoDeModificacao() override { return Texto(baseLog) + "|" + CodigoDeFuncao(); }
    void MudarParametro(float valor, const std::string&) override { baseLog = valor; }
    float PegarParametro(const std::string&) override { return baseLog; }
};

class Fnc_FCModulo : public Fnc_FuncaoComposta {
    TOMO_COMPONENT(Fnc_FCModulo)
    Valor CalcularComposta(float u) override;
};

class Fnc_FCProduto : public Fnc_FuncaoComposta {
    TOMO_COMPONENT(Fnc_FCProduto)
    float coeficiente = 1;
    Valor CalcularComposta(float u) override { return coeficiente * u; }
    std::string CodigoDeModificacao() override { return Texto(coeficiente) + "|" + CodigoDeFuncao(); }
    void MudarParametro(float valor, const std::string&) override { coeficiente = valor; }
    float PegarParametro(const std::string&) override { return coeficiente; }
};

// 1 strictly between `min` and `max`, otherwise 0.
class Fnc_FCStep : public Fnc_FuncaoComposta {
    TOMO_COMPONENT(Fnc_FCStep)
    float min = 0;
    float max = 0;
    Valor CalcularComposta(float u) override { return min < u && u < max ? 1.0f : 0.0f; }
    std::string CodigoDeModificacao() override { return CodigoDeFuncao() + "|" + Texto(min) + " " + Texto(max); }
};

class Fnc_FCTrigonometrico : public Fnc_FuncaoComposta {
    TOMO_COMPONENT(Fnc_FCTrigonometrico)
    FuncaoTrigonometricas funcaoAlvo = FuncaoTrigonometricas::Cos;
    Valor CalcularComposta(float u) override { return AplicarTrigonometrica(funcaoAlvo, u); }
    std::string CodigoDeModificacao() override { return std::string(NomeTrigonometrica(funcaoAlvo)) + "|" + CodigoDeFuncao(); }
    // Takes a number from 0 to 5 inclusive, truncated; others change nothing.
    void MudarParametro(float valor, const std::string&) override;
    float PegarParametro(const std::string&) override { return static_cast<float>(funcaoAlvo); }
};

}  // namespace tomo
