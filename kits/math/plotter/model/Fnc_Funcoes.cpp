/*
 * Works out function values for the plotter: some from x, some by combining other functions, and
 * some from a point, a position or a controller, where x is ignored. Kinds that combine functions
 * call Avaliar on their references and pass a missing value on instead of calculating with it. A
 * required reference left empty gives no value, while empty entries in a list of terms are
 * skipped. CodigoDeModificacao puts settings or current readings into text, so that a change can
 * be noticed by comparing strings.
 */
#include "kits/math/plotter/model/Fnc_Funcoes.h"

#include <cmath>

#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"

namespace tomo {

TOMO_REGISTER(Fnc_FConstante, Fnc_Funcao, fields(valor))
TOMO_REGISTER(Fnc_FLog, Fnc_Funcao, fields(baseLog))
TOMO_REGISTER(Fnc_FTrigonometrico, Fnc_Funcao, fields(expoenteFuncao, expoenteParametro, coeficiente, constante, funcaoAlvo))
TOMO_REGISTER(Fnc_FSomatorio, Fnc_Funcao, fields(termos))
TOMO_REGISTER(Fnc_FProdutorio, Fnc_Funcao, fields(termos))
TOMO_REGISTER(Fnc_FMarcadorDeParametro, Fnc_Funcao, fields(funcaoAlvo, parametro))
TOMO_REGISTER(Fnc_FValorControlador, Fnc_Funcao, fields(controlador))
TOMO_REGISTER(Fnc_FEvalConstante, Fnc_Funcao, fields(funcaoAlvo, valorAlvo))
TOMO_REGISTER(Fnc_FEvalPonto, Fnc_Funcao, fields(funcaoAlvo, pontoAlvo, eixoAlvo))
TOMO_REGISTER(Fnc_FConstantePorPonto, Fnc_Funcao, fields(pontoAlvo, eixoAlvo))
TOMO_REGISTER(Fnc_FConstantePorPosicao, Fnc_Funcao, fields(pontoAlvo, planoAlvo, constante, coeficiente, eixoAlvo))
TOMO_REGISTER(Fnc_VerificarParametrosEspelhos, Fnc_Funcao, fields(funcaoA1, funcaoA2, funcaoB1, funcaoB2))

namespace {

// A required reference left empty: no value rather than a made-up one.
Valor SemValor() { return std::nanf(""); }

}  // namespace

Valor Fnc_FLog::Calcular(float x) {
    // Written as a negation so that a NaN base is refused too; base 1 has logarithm 0 and would
    // divide by zero.
    if (!(baseLog > 0) || baseLog == 1) return SemValor();
    // Change of base: x = 8 in base 2 gives 2.079 / 0.693 = 3. A negative x gives NaN and x = 0 an
    // infinity.
    return std::log(x) / std::log(baseLog);
}

Valor Fnc_FTrigonometrico::Calcular(float x) {
    // The exponent is a whole number, so a negative x keeps a real power: -2 with exponent 3 gives
    // -8, where a fractional exponent would give NaN.
    const float p = std::pow(x, static_cast<float>(expoenteParametro));
    const float t = AplicarTrigonometrica(funcaoAlvo, p);
    // The power comes before scaling and shifting: t = 0.5 with exponent 2, coeficiente 4 and
    // constante 1 gives 0.25 * 4 + 1 = 2.
    return std::pow(t, static_cast<float>(expoenteFuncao)) * coeficiente + constante;
}

std::string Fnc_FTrigonometrico::CodigoDeModificacao() {
    // The bars keep neighbouring numbers apart: exponents 1 and 12 would otherwise read the same
    // as 11 and 2.
    return std::to_string(expoenteFuncao) + "|" + std::to_string(expoenteParametro) + "|" + Texto(coeficiente) + "|" +
           Texto(constante) + "|" + NomeTrigonometrica(funcaoAlvo);
}

Valor Fnc_FSomatorio::Calcular(float x) {
    float soma = 0;
    for (const auto& ref : termos)
        if (Fnc_Funcao* f = ref.get()) {
            Valor v = f->Avaliar(x);
            // One term without a value leaves the whole sum without one; a list with no usable
            // terms gives 0.
            if (!v.ok()) return v;
            soma += v.v;
        }
    return soma;
}

std::string Fnc_FSomatorio::CodigoDeModificacao() {
    std::string codigo;
    for (const auto& ref : termos)
        if (Fnc_Funcao* f = ref.get()) codigo += f->LerCodigo() + ";";
    return codigo;
}

Valor Fnc_FProdutorio::Calcular(float x) {
    // Starts at 1, the neutral factor, which is also the result for an empty list. A zero factor
    // does not end the loop, so a later term without a value still decides the result.
    float produto = 1;
    for (const auto& ref : termos)
        if (Fnc_Funcao* f = ref.get()) {
            Valor v = f->Avaliar(x);
            if (!v.ok()) return v;
            produto *= v.v;
        }
    return produto;
}

std::string Fnc_FProdutorio::CodigoDeModificacao() {
    std::string codigo;
    for (const auto& ref : termos)
        if (Fnc_Funcao* f = ref.get()) codigo += f->LerCodigo() + ";";
    return codigo;
}

Valor Fnc_FMarcadorDeParametro::Calcular(float) {
    Fnc_Funcao* f = funcaoAlvo.get();
    // Reads a setting of the target without evaluating it, so the result is the same for every x.
    return f ? Valor(f->PegarParametro(parametro)) : SemValor();
}

std::string Fnc_FMarcadorDeParametro::CodigoDeModificacao() {
    Fnc_Funcao* f = funcaoAlvo.get();
    return f ? f->LerCodigo() : std::string();
}

Valor Fnc_FValorControlador::Calcular(float) {
    Fnc_Controlador* c = controlador.get();
    return c ? Valor(c->PegarValor()) : SemValor();
}

std::string Fnc_FValorControlador::CodigoDeModificacao() {
    Fnc_Controlador* c = controlador.get();
    return c ? Texto(c->PegarValor()) : std::string();
}

Valor Fnc_FEvalConstante::Calcular(float) {
    Fnc_Funcao* f = funcaoAlvo.get();
    // The target is evaluated at valorAlvo whatever x is asked for, which makes a constant of one
    // of its values.
    return f ? f->Avaliar(valorAlvo) : SemValor();
}

Valor Fnc_FEvalPonto::Calcular(float) {
    Fnc_Funcao* f = funcaoAlvo.get();
    const Fnc_Ponto* p = pontoAlvo.get();
    if (!f || !p) return SemValor();
    return f->Avaliar(Coordenada(p->CoordenadasAbsolutas(), eixoAlvo));
}

void Fnc_FEvalPonto::MudarParametro(float v, const std::string&) {
    // The range is checked before the cast because converting NaN or a huge float to int is
    // undefined. 1.9 selects axis 1, while 2.1 is refused.
    if (v >= 0 && v <= 2) eixoAlvo = static_cast<eixo>(static_cast<int>(v));
}

Valor Fnc_FConstantePorPonto::Calcular(float) {
    const Fnc_Ponto* p = pontoAlvo.get();
    return p ? Valor(Coordenada(p->Coordenadas(), eixoAlvo)) : SemValor();
}

std::string Fnc_FConstantePorPonto::CodigoDeModificacao() {
    // The argument is arbitrary, since Calcular ignores it. Three decimals make tiny movements
    // invisible here: 1.2341 and 1.2344 give the same text.
    Valor v = Calcular(0);
    return eng::FormatNumber(v.v, "0.000");
}

Valor Fnc_FConstantePorPosicao::Calcular(float) {
    const eng::Transform* t = pontoAlvo.get();
    const Fnc_Plano* p = planoAlvo.get();
    if (!t || !p) return SemValor();
    // The world position becomes plane coordinates first, then is scaled and shifted. With x = 4,
    // ampliacao 2, escala 1, coeficiente 3 and constante 1, the X result is 4 / 2 * 3 + 1 = 7.
    return Coordenada(p->PlanoPonto(t->position()) * coeficiente + eng::Vector3::one * constante, eixoAlvo);
}

void Fnc_FConstantePorPosicao::MudarParametro(float v, const std::string& codigo) {
    if (codigo == "constante") constante = v;
    if (codigo == "coeficiente") coeficiente = v;
}

float Fnc_FConstantePorPosicao::PegarParametro(const std::string& codigo) {
    if (codigo == "constante") return constante;
    if (codigo == "coeficiente") return coeficiente;
    // An unknown name reads as 0, which a caller cannot tell from a real 0; MudarParametro ignores
    // such names.
    return 0;
}

Valor Fnc_VerificarParametrosEspelhos::Calcular(float) {
    auto ler = [](const eng::Ref<Fnc_Funcao>& r) {
        Fnc_Funcao* f = r.get();
        return f ? f->PegarParametro("") : 0.0f;
    };
    const float a1 = ler(funcaoA1), a2 = ler(funcaoA2), b1 = ler(funcaoB1), b2 = ler(funcaoB2);
    // Both pairs must agree in the same way: 2, 2 with 3, 3 or 2, -2 with 3, -3 gives 0, but 2, 2
    // with 3, -3 gives 1. An empty reference counts as 0.
    const bool iguais = std::fabs(a1 - a2) < epsilon && std::fabs(b1 - b2) < epsilon;
    const bool opostos = std::fabs(a1 + a2) < epsilon && std::fabs(b1 + b2) < epsilon;
    return iguais || opostos ? 0.0f : 1.0f;
}

}  // namespace tomo
