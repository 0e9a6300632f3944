#pragma once
// Polynomials of real exponents, the rebuilt polynomial of a modifier and the exponential of a
// polynomial term.
#include <cstdint>
#include <string>
#include <vector>

#include "kits/math/plotter/model/Fnc_Funcao.h"

namespace tomo {

class Fnc_FPolinomio : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FPolinomio)

    // One term c·x^e.
    struct TermoPolinomio {
        TOMO_RECORD(TermoPolinomio)
        float coeficiente = 0;
        float expoente = 0;

        // c·x^e; a non-positive x with a non-integral exponent has no real value unless
        // `modular`, which takes |x|.
        Valor Calcular(float x, bool modular) const;
        std::string CodigoDeModificacao() const;
    };

    std::vector<TermoPolinomio> termos;
    bool moduloExpoenteNaoInteiro = false;
    bool permitirVazio = true;

    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
    // Codes "INDEX:coeficiente" or "INDEX:expoente" (field name in any case); others address nothing.
    void MudarParametro(float valor, const std::string& codigo) override;
    float PegarParametro(const std::string& codigo) override;
    int64_t Trabalho() const override { return 1 + static_cast<int64_t>(termos.size()); }

    // By 0-based term index; an index outside the list writes nothing and reads 0.
    void ModificarTermo(int termo, float coeficiente, float expoente, bool usarExpoente);
    void ModificarTermo(int termo, float coeficiente, float expoente) { ModificarTermo(termo, coeficiente, expoente, true); }
    void ModificarTermo(int termo, float coeficiente) { ModificarTermo(termo, coeficiente, 0, false); }
    float Coeficiente(int termo) const;
    float Expoente(int termo) const;

private:
    // The term's field a code addresses, or null.
    float* Campo(const std::string& codigo);
};

// Rebuilds `polinomioFinal` from a target polynomial's coefficients times its own terms'
// coefficients, with its own terms' exponents, before every evaluation and change code (and on
// the plane's "Atualizar").
class Fnc_FModificadorPolinomio : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FModificadorPolinomio)

    std::vector<Fnc_FPolinomio::TermoPolinomio> termosDeModificacao;
    eng::Ref<Fnc_FPolinomio> polinomioAlvo;
    eng::Ref<Fnc_FPolinomio> polinomioFinal;

    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;
    void Reconstruir();
    void Atualizar() { Reconstruir(); }
    // The rebuild goes through at most its own terms; the final polynomial counts its own.
    int64_t Trabalho() const override { return 1 + static_cast<int64_t>(termosDeModificacao.size()); }

protected:
    void Start() override;

private:
    Fnc_FPolinomio* Final();
};

// coeficiente × exponenciado^(a·x^b) + constante, with (a, b) the term `expoente`. The
// coefficient is copied into the private base term once, at start: a later change of
// `coeficiente` changes the change code, not the value.
class Fnc_FExponencial : public Fnc_Funcao {
    TOMO_COMPONENT(Fnc_FExponencial)

    float exponenciado = 1;
    float coeficiente = 1;
    float constante = 0;
    Fnc_FPolinomio::TermoPolinomio expoente;
    bool modular = false;

    Valor Calcular(float x) override;
    std::string CodigoDeModificacao() override;

protected:
    void Start() override;

private:
    Fnc_FPolinomio::TermoPolinomio basePolinomio;
};

}  // namespace tomo
