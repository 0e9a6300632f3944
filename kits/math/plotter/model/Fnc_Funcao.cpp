#include "kits/math/plotter/model/Fnc_Funcao.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"

namespace tomo {

TOMO_REGISTER(Fnc_Funcao, eng::Behaviour, fields(ativa))
TOMO_REGISTER(Fnc_FuncaoComposta, Fnc_Funcao, fields(funcaoBase))
TOMO_REGISTER(Fnc_Utilidades, eng::Behaviour)

Valor Fnc_Funcao::Calcular(float x) { return x; }
Valor Fnc_Funcao::Calcular(float x, float /*y*/) { return Calcular(x); }
std::string Fnc_Funcao::CodigoDeModificacao() { return CodigoDoQuadro(); }
void Fnc_Funcao::MudarParametro(float /*valor*/, const std::string& /*codigo*/) {}
float Fnc_Funcao::PegarParametro(const std::string& /*codigo*/) { return 0; }

namespace {

// The walk through the function graph of one evaluation or one change code: it starts at the
// first guarded entry and ends when that entry returns.
struct Percurso {
    int profundidade = 0;
    int64_t passos = 0;
    int64_t limite = Fnc_Funcao::kMaxTrabalho;
    bool excedido = false;  // the walk ran out of steps: every further entry stops at once
    Fnc_Funcao* raiz = nullptr;
    OrcamentoDeTrabalho* orcamento = nullptr;  // the drawing the next walk spends from, or null
    std::set<std::pair<uint32_t, uint32_t>> avisadas;  // functions whose walk ran out, told once

    void Comecar(Fnc_Funcao& f) {
        passos = 0;
        excedido = false;
        raiz = &f;
        limite = orcamento ? std::min(Fnc_Funcao::kMaxTrabalho, orcamento->restante) : Fnc_Funcao::kMaxTrabalho;
    }
};

void AvisarTrabalhoExcedido(Percurso& p) {
    const eng::ObjectId id = p.raiz->id();
    if (!p.avisadas.insert({id.index, id.generation}).second) return;
    const eng::SceneObject* o = p.raiz->gameObject();
    const std::string funcao = "Function " + p.raiz->GetType().name() + " on \"" + (o ? o->name : std::string()) + "\"";
    if (p.limite < Fnc_Funcao::kMaxTrabalho)
        eng::Log::Warning(funcao + " visits more than " + std::to_string(p.orcamento->total) +
                          " functions and terms in one drawing of its graph: the drawing ends at this value");
    else
        eng::Log::Warning(funcao + " visits more than " + std::to_string(Fnc_Funcao::kMaxTrabalho) +
                          " functions and terms in one walk: its value is not defined");
}

// One guarded entry into a function, for the length of the entry. The entry's own steps are
// counted before it does them.
class Passo {
public:
    Passo(Fnc_Funcao& f, int& reentradas) : p_(eng::Subsystem<Percurso>()), reentradas_(reentradas) {
        if (p_.profundidade == 0) p_.Comecar(f);
        ++p_.profundidade;
        ++reentradas_;
        if (reentradas_ > Fnc_Funcao::kMaxReentradas) {
            erro_ = "ProfundidadeExcedida";
        } else if (p_.excedido || (p_.passos += f.Trabalho()) > p_.limite) {
            erro_ = "TrabalhoExcedido";
            if (!p_.excedido) AvisarTrabalhoExcedido(p_);
            p_.excedido = true;
        }
    }
    ~Passo() {
        --reentradas_;
        if (--p_.profundidade == 0) p_.raiz = nullptr;
    }
    Passo(const Passo&) = delete;
    Passo& operator=(const Passo&) = delete;

    // The guard that stops this entry, or null.
    const char* erro() const { return erro_; }

private:
    Percurso& p_;
    int& reentradas_;
    const char* erro_ = nullptr;
};

// Ties a budget to the one walk of a value read outside any walk, and charges the walk's steps.
class Gasto {
public:
    Gasto(Percurso& p, OrcamentoDeTrabalho& o) : p_(p), o_(o) {
        p_.orcamento = &o_;
        p_.passos = 0;  // an inactive function makes no walk
        p_.excedido = false;
    }
    ~Gasto() {
        p_.orcamento = nullptr;
        o_.restante -= std::min(p_.passos, o_.restante);
        if (p_.excedido) o_.esgotado = true;
    }
    Gasto(const Gasto&) = delete;
    Gasto& operator=(const Gasto&) = delete;

private:
    Percurso& p_;
    OrcamentoDeTrabalho& o_;
};

}  // namespace

Valor Fnc_Funcao::Avaliar(float x) {
    Passo passo(*this, reentradas_);
    return passo.erro() ? Valor::Erro(passo.erro()) : Calcular(x);
}

Valor Fnc_Funcao::Avaliar(float x, float y) {
    Passo passo(*this, reentradas_);
    return passo.erro() ? Valor::Erro(passo.erro()) : Calcular(x, y);
}

std::string Fnc_Funcao::LerCodigo() {
    Passo passo(*this, reentradas_);
    return passo.erro() ? std::string(passo.erro()) : CodigoDeModificacao();
}

bool Fnc_Funcao::PegarValor(float x, float& y) {
    if (!ativa) return false;
    Valor r = Avaliar(x);
    if (!r.ok()) return false;
    y = r.v;
    return std::isfinite(r.v);
}

bool Fnc_Funcao::PegarValor(float x, float& y, OrcamentoDeTrabalho& orcamento) {
    if (orcamento.esgotado) return false;
    Percurso& p = eng::Subsystem<Percurso>();
    if (p.profundidade > 0) return PegarValor(x, y);
    Gasto gasto(p, orcamento);
    return PegarValor(x, y);
}

std::string Fnc_Funcao::Texto(float v) { return eng::FormatFloat(v); }

std::string Fnc_Funcao::CodigoDoQuadro() { return Texto(eng::Time::time()) + "@" + std::to_string(eng::Time::frameCount()); }

Valor Fnc_FuncaoComposta::CalcularComposta(float x) { return x; }
Valor Fnc_FuncaoComposta::CalcularComposta(float x, float /*y*/) { return x; }

Valor Fnc_FuncaoComposta::Calcular(float x) {
    Fnc_Funcao* base = funcaoBase.get();
    if (!base) return CalcularComposta(x);
    Valor u = base->Avaliar(x);
    return u.ok() ? CalcularComposta(u.v) : u;
}

Valor Fnc_FuncaoComposta::Calcular(float x, float y) {
    Fnc_Funcao* base = funcaoBase.get();
    if (!base) return CalcularComposta(x, y);
    Valor u = base->Avaliar(x, y);
    return u.ok() ? CalcularComposta(u.v) : u;
}

std::string Fnc_FuncaoComposta::CodigoDeFuncao() {
    Fnc_Funcao* base = funcaoBase.get();
    return base ? base->LerCodigo() : std::string();
}

float Fnc_Utilidades::Truncar(float valor, float d) {
    if (!(d >= 0)) return valor;  // negative or NaN
    const float n = std::trunc(d);
    const float a = std::pow(10.0f, n);
    float b = valor * a;
    if (!std::isfinite(a) || !std::isfinite(b)) return valor;  // more places than a float holds
    if (arredondar) b += b > 0 ? 0.5f : (b < 0 ? -0.5f : 0.0f);
    // Truncated in floating point: large values stay defined where an integer cast would not.
    const float r = std::trunc(b) / a;
    const float s = (d - n) * 10;
    if (s == 0) return r;
    const float e = (valor - r) * 10;
    if (e == 0) return r;
    const float k = std::trunc(e > 0 ? (e + s / 2) / s : (e - s / 2) / s);
    return r + std::trunc(s * k) / 10;
}

eng::Vector3 Fnc_Utilidades::Truncar(eng::Vector3 v, float d) {
    return {Truncar(v.x, d), Truncar(v.y, d), Truncar(v.z, d)};
}

}  // namespace tomo
