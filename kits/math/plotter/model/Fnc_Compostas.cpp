/*
 * Supplies the outer step of composed functions: the base is evaluated first, and CalcularComposta
 * receives its value only if that gave no error. Inputs outside a function's domain, such as the
 * arc cosine of 2, come back as NaN without an error text, and PegarValor turns them away by its
 * finiteness test.
 */
#include "kits/math/plotter/model/Fnc_Compostas.h"

#include <cmath>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(Fnc_FCExpoente, Fnc_FuncaoComposta, fields(expoente))
TOMO_REGISTER(Fnc_FCExponencial, Fnc_FuncaoComposta, fields(exponenciado))
TOMO_REGISTER(Fnc_FCLog, Fnc_FuncaoComposta, fields(baseLog))
TOMO_REGISTER(Fnc_FCModulo, Fnc_FuncaoComposta)
TOMO_REGISTER(Fnc_FCProduto, Fnc_FuncaoComposta, fields(coeficiente))
TOMO_REGISTER(Fnc_FCStep, Fnc_FuncaoComposta, fields(min, max))
TOMO_REGISTER(Fnc_FCTrigonometrico, Fnc_FuncaoComposta, fields(funcaoAlvo))

namespace {

struct Trigonometrica {
    const char* nome;
    float (*f)(float);
};

// Kept in the order of the enumeration, because Achar uses its number as the index: ArcCos = 3
// must stay the fourth entry. A new function also needs the bounds in Achar and MudarParametro
// raised.
const Trigonometrica kTrigonometricas[] = {
    {"Cos", [](float p) { return std::cos(p); }},   {"Sen", [](float p) { return std::sin(p); }},
    {"Tan", [](float p) { return std::tan(p); }},   {"ArcCos", [](float p) { return std::acos(p); }},
    {"ArcSen", [](float p) { return std::asin(p); }}, {"ArcTan", [](float p) { return std::atan(p); }},
};

const Trigonometrica* Achar(FuncaoTrigonometricas f) {
    const int i = static_cast<int>(f);
    return i >= 0 && i < 6 ? &kTrigonometricas[i] : nullptr;
}

}  // namespace

float AplicarTrigonometrica(FuncaoTrigonometricas f, float p) {
    const Trigonometrica* t = Achar(f);
    return t ? t->f(p) : 0.0f;
}

const char* NomeTrigonometrica(FuncaoTrigonometricas f) {
    const Trigonometrica* t = Achar(f);
    return t ? t->nome : "";
}

Valor Fnc_FCExpoente::CalcularComposta(float u) { return std::pow(u, expoente); }
Valor Fnc_FCExponencial::CalcularComposta(float u) { return std::pow(exponenciado, u); }
Valor Fnc_FCModulo::CalcularComposta(float u) { return std::fabs(u); }

Valor Fnc_FCLog::CalcularComposta(float u) {
    // The negated comparison also catches a NaN base, and base 1 would divide by log 1 = 0.
    if (!(baseLog > 0) || baseLog == 1) return std::nanf("");
    return std::log(u) / std::log(baseLog);
}

void Fnc_FCTrigonometrico::MudarParametro(float valor, const std::string&) {
    // The range is tested before the cast, since converting an out-of-range float or NaN to int is
    // undefined. 3.7 selects ArcCos.
    if (valor >= 0 && valor <= 5) funcaoAlvo = static_cast<FuncaoTrigonometricas>(static_cast<int>(valor));
}

}  // namespace tomo
