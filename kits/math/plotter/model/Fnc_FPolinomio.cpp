/*
 * Evaluates sums of power terms, and reuses the same term arithmetic for a polynomial derived from
 * another one and for an exponential. An error from a term is returned unchanged by whatever
 * evaluates it. The modifier writes its result into a separate polynomial component and reads that
 * through Avaliar and LerCodigo, so the inner polynomial's steps count towards the same guarded
 * walk.
 */
#include "kits/math/plotter/model/Fnc_FPolinomio.h"

#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Ascii.h"
#include "engine/text/Culture.h"
#include "engine/text/Strings.h"

namespace tomo {

TOMO_REGISTER(Fnc_FPolinomio::TermoPolinomio, void, fields(coeficiente, expoente))
TOMO_REGISTER(Fnc_FPolinomio, Fnc_Funcao, fields(termos, moduloExpoenteNaoInteiro, permitirVazio))
TOMO_REGISTER(Fnc_FModificadorPolinomio, Fnc_Funcao, fields(termosDeModificacao, polinomioAlvo, polinomioFinal),
              methods(Atualizar))
TOMO_REGISTER(Fnc_FExponencial, Fnc_Funcao, fields(exponenciado, coeficiente, constante, expoente, modular))

Valor Fnc_FPolinomio::TermoPolinomio::Calcular(float x, bool modular) const {
    const float e = expoente;
    // An integral exponent is real for negative x too: (-2)^3 = -8. With x = -4 and exponent 0.5
    // the term is an error, or coeficiente × 2 when modular is set.
    if (x > 0 || e == std::trunc(e)) return coeficiente * std::pow(x, e);
    if (!modular) return Valor::Erro("Valor nao real");
    return coeficiente * std::pow(std::fabs(x), e);
}

std::string Fnc_FPolinomio::TermoPolinomio::CodigoDeModificacao() const {
    return Texto(coeficiente) + "x^" + Texto(expoente) + ";";
}

Valor Fnc_FPolinomio::Calcular(float x) {
    // With permitirVazio set, an empty list falls through to the sum and gives 0.
    if (termos.empty() && !permitirVazio) return Valor::Erro("PolinomioVazio");
    float soma = 0;
    for (const TermoPolinomio& t : termos) {
        Valor v = t.Calcular(x, moduloExpoenteNaoInteiro);
        // One term without a real value leaves the whole sum without one.
        if (!v.ok()) return v;
        soma += v.v;
    }
    return soma;
}

std::string Fnc_FPolinomio::CodigoDeModificacao() {
    // The flag leads the code because it changes results for non-positive x. Terms 2x^3 and 1x^0
    // give "False2x^3;1x^0;".
    std::string code = moduloExpoenteNaoInteiro ? "True" : "False";
    for (const TermoPolinomio& t : termos) code += t.CodigoDeModificacao();
    return code;
}

// "1:Expoente" yields the address of the second term's exponent. The pointer goes into the
// vector's storage, so it must be used before termos is resized, as both callers do.
float* Fnc_FPolinomio::Campo(const std::string& codigo) {
    std::vector<std::string> parts = eng::strings::Split(codigo, ":");
    if (parts.size() < 2) return nullptr;
    std::optional<int> index = eng::ParseInt(parts[0]);
    if (!index || *index < 0 || *index >= static_cast<int>(termos.size())) return nullptr;
    const std::string field = eng::strings::AsciiLower(parts[1]);
    TermoPolinomio& t = termos[static_cast<size_t>(*index)];
    if (field == "coeficiente") return &t.coeficiente;
    if (field == "expoente") return &t.expoente;
    return nullptr;
}

void Fnc_FPolinomio::MudarParametro(float valor, const std::string& codigo) {
    if (float* f = Campo(codigo)) *f = valor;
}

float Fnc_FPolinomio::PegarParametro(const std::string& codigo) {
    float* f = Campo(codigo);
    return f ? *f : 0;
}

void Fnc_FPolinomio::ModificarTermo(int termo, float coeficiente, float expoente, bool usarExpoente) {
    if (termo < 0 || termo >= static_cast<int>(termos.size())) return;
    TermoPolinomio& t = termos[static_cast<size_t>(termo)];
    t.coeficiente = coeficiente;
    if (usarExpoente) t.expoente = expoente;
}

float Fnc_FPolinomio::Coeficiente(int termo) const {
    if (termo < 0 || termo >= static_cast<int>(termos.size())) return 0;
    return termos[static_cast<size_t>(termo)].coeficiente;
}

float Fnc_FPolinomio::Expoente(int termo) const {
    if (termo < 0 || termo >= static_cast<int>(termos.size())) return 0;
    return termos[static_cast<size_t>(termo)].expoente;
}

void Fnc_FModificadorPolinomio::Start() { Final(); }

Fnc_FPolinomio* Fnc_FModificadorPolinomio::Final() {
    // Created on first need, not just in Start, so an evaluation or change code that comes earlier
    // also has a polynomial to fill. One already assigned is kept.
    if (!polinomioFinal.get()) polinomioFinal = eng::Ref<Fnc_FPolinomio>(gameObject()->AddComponent<Fnc_FPolinomio>());
    return polinomioFinal.get();
}

void Fnc_FModificadorPolinomio::Reconstruir() {
    Fnc_FPolinomio* alvo = polinomioAlvo.get();
    Fnc_FPolinomio* final = Final();
    if (!alvo || !final) return;
    // Only indexes present in both lists are written. A target term 3x^2 with a modifier term 2x^1
    // becomes 6x^1: coefficients multiply, while the exponent is the modifier's own.
    const size_t n = std::min(termosDeModificacao.size(), alvo->termos.size());
    while (final->termos.size() < n) final->termos.push_back({});
    for (size_t i = 0; i < n; ++i) {
        final->termos[i].coeficiente = alvo->termos[i].coeficiente * termosDeModificacao[i].coeficiente;
        final->termos[i].expoente = termosDeModificacao[i].expoente;
    }
}

Valor Fnc_FModificadorPolinomio::Calcular(float x) {
    // Rebuilding on every read picks up changes to the target's terms without any notification
    // from it; the change code does the same for its observers.
    Reconstruir();
    Fnc_FPolinomio* final = polinomioFinal.get();
    return final ? final->Avaliar(x) : Valor(std::nanf(""));
}

std::string Fnc_FModificadorPolinomio::CodigoDeModificacao() {
    Reconstruir();
    Fnc_FPolinomio* final = polinomioFinal.get();
    return final ? final->LerCodigo() : std::string();
}

void Fnc_FExponencial::Start() { basePolinomio.coeficiente = coeficiente; }

Valor Fnc_FExponencial::Calcular(float x) {
    Valor e = expoente.Calcular(x, modular);
    if (!e.ok()) return e;
    // The exponent's value becomes the power of the private term, which is then evaluated at
    // exponenciado. With exponenciado 2, coeficiente 3, constante 1 and exponent term 1x^2, x = 2
    // gives power 4, then 3 × 16 + 1 = 49. A non-positive exponenciado with a fractional power is
    // an error unless modular is set.
    basePolinomio.expoente = e.v;
    Valor v = basePolinomio.Calcular(exponenciado, modular);
    if (!v.ok()) return v;
    return v.v + constante;
}

std::string Fnc_FExponencial::CodigoDeModificacao() {
    return Texto(exponenciado) + "|" + Texto(coeficiente) + "|" + Texto(constante) + "|" + expoente.CodigoDeModificacao();
}

}  // namespace tomo
