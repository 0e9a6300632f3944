#pragma once
// The plotter's functions of one real variable: scene components configured by their fields and
// combined by referencing one another. Observers read a function through PegarValor (value and
// validity at x), CodigoDeModificacao (a text that changes when anything affecting the results
// changes) and MudarParametro/PegarParametro (a parameter named by a code text).
//
// An evaluation that has no real result is a return value (Valor with an error), never an
// exception: a graph samples up to 20,000 points a frame. Every walk of the function graph (an
// evaluation through Avaliar, a change code through LerCodigo) is guarded: a cycle of function
// references ends at a nesting limit ("ProfundidadeExcedida"), and one walk does at most
// kMaxTrabalho steps of work, a step for each function it enters and for each term a polynomial,
// sum or product goes through ("TrabalhoExcedido", logged once per function), so neither members
// shared many times over nor long term lists can make one value cost more than that. A drawing
// spends its values' steps from one budget (OrcamentoDeTrabalho) and ends when that runs out.
#include <cstdint>
#include <string>

#include "engine/core/objects/Component.h"

namespace tomo {

// The result of one evaluation: a number, or the reason it has none.
struct Valor {
    float v = 0;
    const char* erro = nullptr;  // "Valor nao real", "PolinomioVazio", "ProfundidadeExcedida", "TrabalhoExcedido"

    Valor(float value) : v(value) {}  // NOLINT: a number converts to a result
    static Valor Erro(const char* why) {
        Valor r(0);
        r.erro = why;
        return r;
    }
    bool ok() const { return erro == nullptr; }
};

// The steps of work the values of one drawing may take together. Each value's walk may take no
// more than is left, and takes what it used.
struct OrcamentoDeTrabalho {
    explicit OrcamentoDeTrabalho(int64_t passos) : total(passos), restante(passos) {}
    int64_t total;
    int64_t restante;
    bool esgotado = false;  // a walk ran out of steps: no further value is taken from this budget
};

class Fnc_Funcao : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_Funcao)

    // How deep one function may be re-entered within one evaluation (only a cycle does that).
    static constexpr int kMaxReentradas = 32;
    // How many steps of work one walk (one value, one change code) may do.
    static constexpr int64_t kMaxTrabalho = 10000;

    bool ativa = true;

    virtual Valor Calcular(float x);
    virtual Valor Calcular(float x, float y);
    virtual std::string CodigoDeModificacao();
    virtual void MudarParametro(float valor, const std::string& codigo);
    virtual float PegarParametro(const std::string& codigo);
    // The steps of one entry besides the functions it enters: 1, and 1 for each term of its own
    // that the entry goes through.
    virtual int64_t Trabalho() const { return 1; }

    // The raw evaluation with the cycle guard: members of a combination call this on their
    // members (never PegarValor), so an error anywhere propagates outwards and a member's
    // `ativa` has no effect on the combination.
    Valor Avaliar(float x);
    Valor Avaliar(float x, float y);
    // The change code under the same guards; combinations read their members' codes through it,
    // and so do observers. A walk stopped by a guard gives the guard's name as the code.
    std::string LerCodigo();

    // True, with y set, when the function is active and gives a finite real number; y keeps
    // its content when there is no evaluation result at all.
    bool PegarValor(float x, float& y);
    // The same with the walk's steps taken from `orcamento`; false without a walk once it is
    // spent. Inside a walk under way the steps are that walk's, and the budget is left alone.
    bool PegarValor(float x, float& y, OrcamentoDeTrabalho& orcamento);

    // Text of a number inside change codes (shortest float text, invariant).
    static std::string Texto(float v);
    // The engine's frame time as text: kinds whose results cannot be watched change every frame.
    static std::string CodigoDoQuadro();

private:
    int reentradas_ = 0;
};

class Fnc_FuncaoComposta : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FuncaoComposta)

    eng::Ref<Fnc_Funcao> funcaoBase;

    virtual Valor CalcularComposta(float x);
    virtual Valor CalcularComposta(float x, float y);
    Valor Calcular(float x) override;
    Valor Calcular(float x, float y) override;
    // The base's change code, "" without a base.
    std::string CodigoDeFuncao();
};

// The rounding shared by parameter setters and points.
class Fnc_Utilidades : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_Utilidades)

    // Halves round away from zero (nothing in the system turns it off).
    static constexpr bool arredondar = true;

    // Rounds to the whole part of `truncarCasasDecimais` decimals; a first decimal digit s of
    // it then rounds to a step of s tenths (0.5: halves). Negative or NaN leaves the value, and so
    // does a precision past what a float holds (10^places or the scaled value overflows).
    static float Truncar(float valor, float truncarCasasDecimais);
    static eng::Vector3 Truncar(eng::Vector3 valor, float truncarCasasDecimais);
};

}  // namespace tomo
