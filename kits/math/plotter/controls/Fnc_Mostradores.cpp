/*
 * Reads plotter functions at a chosen x and passes the result to messages, texts, an object's
 * active state or a slider, and writes random values into a parameter. The components do not call
 * one another; what they share is Fnc_Funcao, whose PegarValor fills y and returns false when
 * there is no value to use. Senders and displays poll once per frame, while the slider and the
 * random parameter act in Start and again in OnEnable. For those two, a flag set in Start holds
 * OnEnable back until missing references have been looked up on the component's own object.
 */
#include "kits/math/plotter/controls/Fnc_Mostradores.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"

namespace tomo {

TOMO_REGISTER(Fnc_EnviarValor, eng::Behaviour,
              fields(funcaoAlvo, listaDeOuvintes, mensagem, mensagemErro, xAlvo, continuo, inverterXY, apenasY, automatico),
              methods(AtualizarValor, Atualizar, ForceUpdate))
TOMO_REGISTER(Fnc_EnviarParametro, eng::Behaviour, fields(funcaoAlvo, objetoAlvo, parametro, mensagem))
TOMO_REGISTER(Fnc_Mostrador, eng::Behaviour, fields(funcaoAlvo, valorX, valorFinal, valido))
TOMO_REGISTER(Fnc_MostradorValoresFuncaoUIText::PontoImpressaoUI, void, fields(valorAlvo, textoX, textoY, funcaoEspecifica))
TOMO_REGISTER(Fnc_MostradorValoresFuncaoUIText, eng::Behaviour, fields(pontos, numeroMaximo, mascaNumero, funcaoAlvo))
TOMO_REGISTER(Fnc_AtivarPorValor, eng::Behaviour, fields(aAtivar, valorMinimo, valorMaximo, inverter, funcaoAlvo, valorATestar))
TOMO_REGISTER(Fnc_ColocarBarraNoValor, eng::Behaviour, fields(barraAlvo, funcaoAlvo, valorAlvo, onEnable),
              methods(AtualizarValor))
TOMO_REGISTER(Fnc_AleatorizadorDeParametro::Intervalo, void, fields(comeco, comecoAberto, fim, fimAberto))
TOMO_REGISTER(Fnc_AleatorizadorDeParametro, eng::Behaviour,
              fields(minimo, maximo, delta, funcaoAlvo, parametro, onEnable, intervalorInvalidos), methods(Aleatorizar))
TOMO_REGISTER(Fnc_AjustarCamera, eng::Behaviour, fields(cameraAlvo, ortogonal))

// --- value and parameter senders ------------------------------------------------------------

void Fnc_EnviarValor::Enviar(const std::string& nome, const eng::Value& argumento) const {
    if (nome.empty()) return;
    for (const auto& ref : listaDeOuvintes)
        if (eng::SceneObject* o = ref.get()) o->SendMessage(nome, argumento, false);
}

// A good value is sent when x or y differs from the last pair seen, or regardless of that when
// forcarEnvio is set. The error message has no such filter and goes out on each failing call.
void Fnc_EnviarValor::AtualizarValor(bool forcarEnvio) {
    Fnc_Funcao* f = funcaoAlvo.get();
    if (!f) return;
    float y = 0;
    if (!f->PegarValor(xAlvo, y)) {
        Enviar(mensagemErro, {});
        return;
    }
    if (forcarEnvio || xAlvo != ultimoX || y != ultimoValor) {
        // The swap comes first and apenasY then takes the second coordinate: with x 2 and y 5 it
        // sends 5, or 2 when inverterXY is set.
        const eng::Vector3 v = inverterXY ? eng::Vector3{y, xAlvo, 0} : eng::Vector3{xAlvo, y, 0};
        Enviar(mensagem, apenasY ? eng::Value(v.y) : eng::Value(v));
    }
    ultimoValor = y;
    ultimoX = xAlvo;
}

void Fnc_EnviarParametro::Update() {
    Fnc_Funcao* f = funcaoAlvo.get();
    eng::SceneObject* o = objetoAlvo.get();
    if (f && o && !mensagem.empty()) o->SendMessage(mensagem, f->PegarParametro(parametro), false);
}

// --- displays -------------------------------------------------------------------------------

void Fnc_Mostrador::Start() {
    if (!funcaoAlvo.get()) funcaoAlvo = eng::Ref<Fnc_Funcao>(gameObject()->GetComponent<Fnc_Funcao>());
}

void Fnc_Mostrador::Update() {
    Fnc_Funcao* f = funcaoAlvo.get();
    float y = 0;
    // A failed read puts valorFinal back to 0, so readers must check valido to tell a real 0 from
    // no value.
    valido = f && f->PegarValor(valorX, y);
    valorFinal = valido ? y : 0;
}

std::string Fnc_MostradorValoresFuncaoUIText::Texto(float n) const {
    const std::string maximo = eng::FormatNumber(numeroMaximo, "0");
    if (n > numeroMaximo) return ">" + maximo;
    if (n < -numeroMaximo) return "<-" + maximo;
    std::string s = eng::FormatNumber(n, mascaNumero);
    // The cut looks for '.', so it must run before the swap to ','. It handles a single zero:
    // "3.0" becomes "3", while "3.00" keeps both. The "-0" test follows because "-0.0" is first
    // cut to "-0".
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// Joins each point's x and function code with the shared function's code, and rewrites the texts
// only when that string changes. A new input that should refresh the texts has to enter the
// string.
void Fnc_MostradorValoresFuncaoUIText::LateUpdate() {
    std::string codigo;
    for (const PontoImpressaoUI& p : pontos) {
        codigo += eng::FormatFloat(p.valorAlvo) + ":";
        if (Fnc_Funcao* f = p.funcaoEspecifica.get()) codigo += f->LerCodigo();
        codigo += ";";
    }
    if (Fnc_Funcao* f = funcaoAlvo.get()) codigo += f->LerCodigo();
    if (codigo == ultimoCodigoFuncao) return;
    ultimoCodigoFuncao = codigo;
    for (const PontoImpressaoUI& p : pontos) {
        Fnc_Funcao* f = p.funcaoEspecifica.get();
        if (!f) f = funcaoAlvo.get();
        if (eng::Text* t = p.textoX.get()) t->SetText(Texto(p.valorAlvo));
        if (eng::Text* t = p.textoY.get()) {
            float y = 0;
            t->SetText(f && f->PegarValor(p.valorAlvo, y) ? Texto(y) : "--");
        }
    }
}

// --- helpers --------------------------------------------------------------------------------

void Fnc_AtivarPorValor::Update() {
    eng::SceneObject* o = aAtivar.get();
    if (!o) return;
    Fnc_Funcao* f = funcaoAlvo.get();
    float y = 0;
    // Both ends count as inside, so the default range 0 to 0 passes just y = 0. A missing function
    // or value fails the test, and with inverter set that shows the object.
    const bool teste = f && f->PegarValor(valorATestar, y) && valorMinimo <= y && y <= valorMaximo;
    const bool mostrar = inverter ? !teste : teste;
    if (o->activeSelf() != mostrar) o->SetActive(mostrar);
}

void Fnc_ColocarBarraNoValor::Start() {
    if (!barraAlvo.get()) barraAlvo = eng::Ref<eng::Slider>(gameObject()->GetComponent<eng::Slider>());
    if (!funcaoAlvo.get()) funcaoAlvo = eng::Ref<Fnc_Funcao>(gameObject()->GetComponent<Fnc_Funcao>());
    iniciado_ = true;
    AtualizarValor();
}

void Fnc_ColocarBarraNoValor::OnEnable() {
    if (iniciado_ && onEnable) AtualizarValor();
}

void Fnc_ColocarBarraNoValor::AtualizarValor() {
    eng::Slider* s = barraAlvo.get();
    Fnc_Funcao* f = funcaoAlvo.get();
    if (!s || !f) return;
    float y = 0;
    f->PegarValor(valorAlvo, y);
    // Keeps the slider off both ends: on a range from 0 to 1, a value of 1.7 becomes 0.999 and 0
    // becomes 0.001.
    if (y <= s->minValue) y = s->minValue + 0.001f;
    if (y >= s->maxValue) y = s->maxValue - 0.001f;
    s->SetValue(y);
}

bool Fnc_AleatorizadorDeParametro::Intervalo::Contem(float numero) const {
    if (numero < comeco || (comecoAberto && numero == comeco)) return false;
    if (numero > fim || (fimAberto && numero == fim)) return false;
    return true;
}

float Fnc_AleatorizadorDeParametro::NumeroDe(float r) const {
    // A step of 0 would divide by zero: the draw is then taken as it is.
    if (delta == 0 || !std::isfinite(delta)) return minimo + r;
    // Truncation snaps the draw down to a step: with minimo -1, delta 0.5 and r 1.3, the quotient
    // 2.6 becomes 2 and the result is 0.
    return minimo + delta * std::trunc(r / delta);
}

float Fnc_AleatorizadorDeParametro::GerarNumero() const { return NumeroDe(eng::Random::Range(0.0f, maximo - minimo)); }

void Fnc_AleatorizadorDeParametro::Aleatorizar() {
    if (Fnc_Funcao* f = funcaoAlvo.get()) f->MudarParametro(GerarNumero(), parametro);
}

void Fnc_AleatorizadorDeParametro::Start() {
    if (!funcaoAlvo.get()) funcaoAlvo = eng::Ref<Fnc_Funcao>(gameObject()->GetComponent<Fnc_Funcao>());
    Aleatorizar();
    inicializado = true;
}

void Fnc_AleatorizadorDeParametro::OnEnable() {
    if (inicializado && onEnable) Aleatorizar();
}

void Fnc_AjustarCamera::OnEnable() {
    if (eng::Camera* c = cameraAlvo.get()) c->orthographic = ortogonal;
}

}  // namespace tomo
