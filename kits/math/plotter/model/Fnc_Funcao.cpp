#include "kits/math/plotter/model/Fnc_Funcao.h"

#include <cmath>

#include "engine/core/Engine.h"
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

// Counts one entry into a function for the length of an evaluation.
class Reentrada {
public:
    explicit Reentrada(int& n) : n_(n) { ++n_; }
    ~Reentrada() { --n_; }
    Reentrada(const Reentrada&) = delete;
    Reentrada& operator=(const Reentrada&) = delete;

private:
    int& n_;
};

}  // namespace

Valor Fnc_Funcao::Avaliar(float x) {
    if (reentradas_ >= kMaxReentradas) return Valor::Erro("ProfundidadeExcedida");
    Reentrada guard(reentradas_);
    return Calcular(x);
}

Valor Fnc_Funcao::Avaliar(float x, float y) {
    if (reentradas_ >= kMaxReentradas) return Valor::Erro("ProfundidadeExcedida");
    Reentrada guard(reentradas_);
    return Calcular(x, y);
}

bool Fnc_Funcao::PegarValor(float x, float& y) {
    if (!ativa) return false;
    Valor r = Avaliar(x);
    if (!r.ok()) return false;
    y = r.v;
    return std::isfinite(r.v);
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
    return base ? base->CodigoDeModificacao() : std::string();
}

float Fnc_Utilidades::Truncar(float valor, float d) {
    if (!(d >= 0)) return valor;  // negative or NaN
    const float n = std::trunc(d);
    const float a = std::pow(10.0f, n);
    float b = valor * a;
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
