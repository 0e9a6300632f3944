/*
 * Places registered objects by plane coordinates and moves them when the zoom changes. The
 * interface's zoom listener calls AmpliacaoGeralProp, which bends the proportion into a zoom and
 * lets AmpliacaoGeral store it in `ampliacao`. Nothing moves at that moment: Update compares
 * `ampliacao` with the last applied value, then repositions the points and rescales the axes.
 * Saving and restoring go through the interface's zoom instead of `ampliacao`.
 */
#include "kits/math/plotter/plane/Fnc_Plano.h"

#include <algorithm>
#include <cmath>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"
#include "shell/interface/InterfaceHooks.h"

namespace tomo {

TOMO_REGISTER(Fnc_PlanoSS, void, fields(zoom))
TOMO_REGISTER(Fnc_Plano, eng::Behaviour,
              fields(escala, expGeral, geralMinimo, geralMaximo, ampliacao, ampliacaoGeralInicial, eixoX, eixoY, eixoZ,
                     mensagemDeAtualizacao, addZoomListener),
              methods(AmpliacaoGeralProp, AmpliacaoGeral, VerificarAmpliacao))

Fnc_Plano::Conversao Fnc_Plano::Conversor() const {
    return {transform()->localToWorldMatrix(), ampliacao, escala};
}

eng::Vector3 Fnc_Plano::PontoPlano(eng::Vector3 p) const { return Conversor()(p); }

eng::Vector3 Fnc_Plano::PlanoPonto(eng::Vector3 w) const {
    // Zoom is divided out per axis before applying `escala`: w.x = 6 with zoom 2 and escala 10
    // gives 30. No component of `ampliacao` may be zero.
    return eng::Vector3{w.x / ampliacao.x, w.y / ampliacao.y, w.z / ampliacao.z} * escala;
}

// The pointer refers into `pontos` and is good only until an entry is added or removed.
Fnc_Plano::Registro* Fnc_Plano::Achar(const eng::Transform* objeto) {
    for (Registro& r : pontos)
        if (r.objeto.get() == objeto) return &r;
    return nullptr;
}

// Drops entries whose object is gone before adding one. It does not look for duplicates, so
// callers must try Achar first; the returned reference lasts until `pontos` changes again.
Fnc_Plano::Registro& Fnc_Plano::Registrar(eng::Transform* objeto, eng::Vector3 coordenadas) {
    std::erase_if(pontos, [](const Registro& r) { return !r.objeto.get(); });
    pontos.push_back({eng::Ref<eng::Transform>(objeto), coordenadas});
    return pontos.back();
}

void Fnc_Plano::Colocar(const Registro& r, bool enviarMensagem) const {
    eng::Transform* t = r.objeto.get();
    if (!t) return;
    // Moved before the message goes out, so receivers find the object at its new place.
    t->SetPosition(PontoPlano(r.coordenadas));
    if (enviarMensagem && !mensagemDeAtualizacao.empty())
        t->gameObject()->SendMessage(mensagemDeAtualizacao, {}, false);
}

void Fnc_Plano::AdicionarPonto(eng::Transform* objeto) { AdicionarPonto(objeto, eng::Vector3::zero); }

void Fnc_Plano::AdicionarPonto(eng::Transform* objeto, eng::Vector3 coordenadas) {
    // An object already registered keeps its coordinates and is not moved; AtualizarPosicao is the
    // way to change them.
    if (!objeto || Achar(objeto)) return;
    Colocar(Registrar(objeto, coordenadas), false);
}

void Fnc_Plano::AtualizarPosicao(eng::Transform* objeto, eng::Vector3 coordenadas, bool enviarMensagem) {
    if (!objeto) return;
    Registro* r = Achar(objeto);
    if (!r) r = &Registrar(objeto, coordenadas);
    r->coordenadas = coordenadas;
    Colocar(*r, enviarMensagem);
}

void Fnc_Plano::AtualizarPosicao(eng::Transform* objeto, bool enviarMensagem) {
    if (!objeto) return;
    Registro* r = Achar(objeto);
    // Places the object again at its remembered coordinates, or registers it at the origin if it
    // is new.
    AtualizarPosicao(objeto, r ? r->coordenadas : eng::Vector3::zero, enviarMensagem);
}

void Fnc_Plano::AtualizarTodasPosicoes(bool enviarMensagem) {
    // A snapshot: receivers of the message may register further points.
    std::vector<Registro> copia = pontos;
    for (const Registro& r : copia) Colocar(r, enviarMensagem);
}

void Fnc_Plano::VerificarAmpliacao() {
    // The squared length is compared, so changes shorter than 0.00001 count as none.
    if ((ampliacao - ultimaApliacao).sqrMagnitude() < 1e-10f) return;
    // Stored before the messages are sent, so a receiver that calls back here returns at once
    // instead of starting another round.
    ultimaApliacao = ampliacao;
    AtualizarTodasPosicoes(true);
    if (auto* e = eixoX.get()) e->VerificarEscala(ampliacao.x);
    if (auto* e = eixoY.get()) e->VerificarEscala(ampliacao.y);
    if (auto* e = eixoZ.get()) e->VerificarEscala(ampliacao.z);
}

std::string Fnc_Plano::CodigoDeModificacao() const {
    return eng::FormatFloat(escala) + "|" + eng::FormatFloat(ampliacao.x) + "|" + eng::FormatFloat(ampliacao.y) + "|" +
           eng::FormatFloat(ampliacao.z);
}

float Fnc_Plano::PropParaAmpl(float v) const {
    const float e = expGeral;
    // Exponent 1 would change nothing, and the negated test also turns away zero, negative and NaN
    // exponents.
    if (e == 1 || !(e > 0)) return v;
    const float lo = std::pow(geralMinimo, e), hi = std::pow(geralMaximo, e);
    // A zero-width range would divide by zero: the zoom is then the range's one value.
    if (hi == lo) return geralMinimo;
    // Bends the scale but keeps its ends: for a range of 1 to 3 and exponent 2, v = 2 gives 1 + (4
    // - 1) / (9 - 1) * 2 = 1.75.
    return geralMinimo + (std::pow(v, e) - lo) / (hi - lo) * (geralMaximo - geralMinimo);
}

void Fnc_Plano::AmpliacaoGeralProp(float prop) {
    // Values outside 0 to 1 are pulled to the nearest end, so the interpolation stays within the
    // range.
    const float p = std::clamp(prop, 0.0f, 1.0f);
    AmpliacaoGeral(PropParaAmpl(geralMinimo + (geralMaximo - geralMinimo) * p));
}

// Sets one zoom for all three axes. The negated comparison also replaces a NaN with the minimum.
void Fnc_Plano::AmpliacaoGeral(float z) {
    // A zoom range starting at 0 would put every point at infinity: the zoom stays positive.
    if (!(z >= kAmpliacaoMinima)) z = kAmpliacaoMinima;
    if (AnnotationManagerMk2* m = AnnotationManagerMk2::instance()) m->SetZoom(z);
    ampliacao = {z, z, z};
}

// Without the listener option or an interface, ZoomInicial does not run either, so this method
// then leaves the plane unregistered for persistence.
void Fnc_Plano::Start() {
    if (!addZoomListener) return;
    if (!interface_hooks::HasInstance()) {
        eng::Log::Warning("Zoom failed to initilize");
        return;
    }
    interface_hooks::Instance()->AddZoomListener(this, [this](float p) { AmpliacaoGeralProp(p); });
    StartRoutine(ZoomInicial());
}

eng::Routine Fnc_Plano::ZoomInicial() {
    co_await eng::NextFrame();
    // Checked again because the interface may have gone during the frame of waiting.
    if (!interface_hooks::HasInstance()) co_return;
    interface_hooks::Instance()->SetZoom(ampliacaoGeralInicial, true);
    // After the initial zoom: a waiting state then wins over it.
    PersistenceManager::Register(this, PersistenceManager::PathIdentifier("Fnc_Plano", *gameObject()));
}

std::string Fnc_Plano::Serialize() {
    Fnc_PlanoSS state;
    // Takes the interface's own zoom, the quantity that Restore hands back to SetZoom. Without an
    // interface the default of the state object is written.
    if (LessonInterface* i = interface_hooks::Instance()) state.zoom = i->GetZoom();
    return XmlManipulator::SerializeObject(state);
}

bool Fnc_Plano::Restore(const std::string& serial) {
    auto state = XmlManipulator::DeserializeObject<Fnc_PlanoSS>(serial);
    LessonInterface* i = interface_hooks::Instance();
    // Reports failure without changing anything when the text cannot be read or there is no
    // interface.
    if (!state || !i) return false;
    i->SetZoom(state->zoom, true);
    return true;
}

// Checking every frame also catches code that writes `ampliacao` directly.
void Fnc_Plano::Update() { VerificarAmpliacao(); }

}  // namespace tomo
