/*
 * Passes values from sliders, callers or other functions on to plotted functions, polynomials and
 * points. A controller's ControlSlider and Controle both go through the virtual EnviarValor, where
 * each subclass truncates the value and writes it to its target, and then notify the listeners;
 * PegarValor reads the target back. The Fnc_MudarParametro classes write directly and notify
 * nobody from here. When a target reference is empty, writes are skipped and reads give 0.
 */
#include "kits/math/plotter/controls/Fnc_Controlador.h"

#include <cmath>

#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"

namespace tomo {

TOMO_REGISTER(Fnc_Controlador, eng::Behaviour,
              fields(minimo, maximo, epsilon, truncarCasaDecimais, enviarAtualizacao, mesagemDeAtualizacao, codigoHtml,
                     codigoBarra, voltarValor, lerValor, transbordar, mascara),
              methods(ControlSlider, Controle, EnviarMensagens, ComecarALer, PararDeLer))
TOMO_REGISTER(Fnc_ControladorFuncaoBasica, Fnc_Controlador, fields(funcaoAlvo, codigoParametro))
TOMO_REGISTER(Fnc_ControladorPolinomio, Fnc_Controlador, fields(polinomio, termo))
TOMO_REGISTER(Fnc_ControladorPonto, Fnc_Controlador, fields(pontoAlvo, eixoAlvo))
TOMO_REGISTER(Fnc_MudarParametro, eng::Behaviour, fields(funcaoAlvo, parametro, truncar), methods(MudarParametro))
TOMO_REGISTER(Fnc_MudarParametroPoli, eng::Behaviour, fields(funcaoAlvo, termo, mudarExpoente, truncar),
              methods(MudarParametro))
TOMO_REGISTER(Fnc_MudarParametroPorFuncao, eng::Behaviour, fields(funcaoALer, valorAlvo, valorNulo, parametroAlvo),
              methods(MudarParametro))

float Coordenada(eng::Vector3 v, Fnc_Eixo eixo) {
    switch (eixo) {
        case Fnc_Eixo::X: return v.x;
        case Fnc_Eixo::Y: return v.y;
        case Fnc_Eixo::Z: return v.z;
    }
    return 0;
}

// The base class has no target, yet ControlSlider and Controle on it still send the message.
void Fnc_Controlador::EnviarValor(float) {}
float Fnc_Controlador::PegarValor() { return 0; }

void Fnc_Controlador::ControlSlider(const std::string& proporcao) {
    if (proporcao.empty()) return;
    std::optional<double> p = eng::ParseDouble(proporcao);
    if (!p) return;
    // The proportion is not clamped, so text beyond 0 to 1 gives a value outside minimo to maximo.
    // With the default limits "0.75" gives 0.5.
    float v = minimo + static_cast<float>(*p) * (maximo - minimo);
    // A value within epsilon of zero becomes the middle of the range: with the default limits
    // "0.51" gives 0.02, which becomes 0.
    if (std::fabs(v) <= epsilon) v = minimo + 0.5f * (maximo - minimo);
    EnviarValor(v);
    EnviarMensagens();
}

void Fnc_Controlador::Controle(float valor) {
    EnviarValor(valor);
    EnviarMensagens();
}

void Fnc_Controlador::EnviarMensagens() {
    // An empty message name switches notification off; listeners whose reference is empty are
    // passed over.
    if (mesagemDeAtualizacao.empty()) return;
    for (const auto& ref : enviarAtualizacao)
        if (eng::SceneObject* o = ref.get()) o->SendMessage(mesagemDeAtualizacao, {}, false);
}

float Fnc_Controlador::Truncar(float valor) const {
    // Written as a negation so that NaN, like a negative count, leaves the value uncut.
    if (!(truncarCasaDecimais >= 0)) return valor;
    // A fractional count of places is itself cut, so 1.9 works as 1. With one place 0.37 becomes
    // 3.7, then 3, then 0.3, and -0.37 becomes -0.3.
    const double a = std::pow(10.0, std::trunc(static_cast<double>(truncarCasaDecimais)));
    const double x = a * static_cast<double>(valor);
    const double passo = std::round(x);
    // Float noise below a ten-thousandth of a step does not cut a whole step away.
    const double cortado = std::fabs(x - passo) < 1e-4 ? passo : std::trunc(x);
    return static_cast<float>(cortado / a);
}

void Fnc_ControladorFuncaoBasica::EnviarValor(float v) {
    if (Fnc_Funcao* f = funcaoAlvo.get()) f->MudarParametro(Truncar(v), codigoParametro);
}

float Fnc_ControladorFuncaoBasica::PegarValor() {
    Fnc_Funcao* f = funcaoAlvo.get();
    return f ? f->PegarParametro(codigoParametro) : 0;
}

void Fnc_ControladorPolinomio::EnviarValor(float v) {
    if (Fnc_FPolinomio* p = polinomio.get()) p->ModificarTermo(termo, Truncar(v));
}

float Fnc_ControladorPolinomio::PegarValor() {
    const Fnc_FPolinomio* p = polinomio.get();
    return p ? p->Coeficiente(termo) : 0;
}

void Fnc_ControladorPonto::EnviarValor(float v) {
    Fnc_Ponto* p = pontoAlvo.get();
    if (!p) return;
    // All three coordinates are read and written back together, so the two that are not controlled
    // keep their values. An axis outside the enumeration changes none.
    eng::Vector3 c = p->Coordenadas();
    const float t = Truncar(v);
    switch (eixoAlvo) {
        case Fnc_Eixo::X: c.x = t; break;
        case Fnc_Eixo::Y: c.y = t; break;
        case Fnc_Eixo::Z: c.z = t; break;
    }
    p->ColocarCoordenadas(c);
}

float Fnc_ControladorPonto::PegarValor() {
    const Fnc_Ponto* p = pontoAlvo.get();
    return p ? Coordenada(p->Coordenadas(), eixoAlvo) : 0;
}

void Fnc_MudarParametro::MudarParametro(float valor) {
    if (Fnc_Funcao* f = funcaoAlvo.get())
        f->MudarParametro(Fnc_Utilidades::Truncar(valor, static_cast<float>(truncar)), parametro);
}

void Fnc_MudarParametroPoli::MudarParametro(float valor) {
    Fnc_FPolinomio* p = funcaoAlvo.get();
    // The index is checked before the term's coefficient and exponent are read; one out of range
    // changes nothing.
    if (!p || termo < 0 || termo >= static_cast<int>(p->termos.size())) return;
    // ModificarTermo takes both numbers, so both are read first and the new value then replaces
    // just the one mudarExpoente selects.
    float c = p->Coeficiente(termo), e = p->Expoente(termo);
    (mudarExpoente ? e : c) = Fnc_Utilidades::Truncar(valor, static_cast<float>(truncar));
    p->ModificarTermo(termo, c, e, true);
}

void Fnc_MudarParametroPorFuncao::MudarParametro() {
    Fnc_Funcao* f = funcaoALer.get();
    Fnc_MudarParametro* alvo = parametroAlvo.get();
    if (!f || !alvo) return;
    float y = 0;
    // When the function reports no value at valorAlvo, valorNulo replaces whatever y holds. The
    // result goes through the target's own MudarParametro, so its truncation applies to the
    // substitute as well.
    if (!f->PegarValor(valorAlvo, y)) y = valorNulo;
    alvo->MudarParametro(y);
}

}  // namespace tomo
