/*
 * Holds points at plane coordinates that may be relative to another point, and keeps their
 * objects, dependents and listeners in step. A write truncates the coordinates, places the object
 * through the plane at the sum of its chain, re-places the dependents and then sends the message.
 * A drag runs the other way, from position to coordinates. Update compares a text built from the
 * whole chain, so a point also follows a base that moved without notifying it.
 */
#include "kits/math/plotter/points/Fnc_Ponto.h"

#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"
#include "kits/math/plotter/model/Fnc_Funcao.h"

namespace tomo {

TOMO_REGISTER(Fnc_PontoSS, void, fields(coordenadas))
TOMO_REGISTER(Fnc_EnviarMensagens, eng::Behaviour, fields(mensagem, objetosAlvo), methods(EnviarMensagens))
TOMO_REGISTER(Fnc_Ponto, Fnc_EnviarMensagens,
              fields(coordenadasIniciais, relativoA, plano, objetoAlvo, atualizarArraste, autoAtualizar, atualizarDependentes,
                     truncarCasasDecimais),
              methods(ColocarCoordenadas, ColocarX, ColocarY, ColocarZ, ColocarCoordenadasAbsolutas, AtualizarPosicao,
                      CoordenadasPorPosicao, WasDragged))
TOMO_REGISTER(Fnc_ControladorPontoRelativo, eng::Behaviour, fields(pontoAlvo, pontoBase),
              methods(Colocar, ColocarX, ColocarY, ColocarZ))

void Fnc_EnviarMensagens::EnviarMensagens() {
    if (mensagem.empty()) return;
    for (const auto& ref : objetosAlvo)
        if (eng::SceneObject* o = ref.get()) o->SendMessage(mensagem, {}, false);
}

// Gives other components the initial coordinates even if their Start runs before this one's.
void Fnc_Ponto::Awake() { _coordenadas = coordenadasIniciais; }

void Fnc_Ponto::Start() {
    _coordenadas = coordenadasIniciais;
    AtualizarPosicao();
    // Recorded after placing, so the first Update does not place the point again.
    ultimoCodigo = Codigo();
    // After the initial coordinates: a waiting state then wins over them.
    PersistenceManager::Register(this, PersistenceManager::PathIdentifier("Fnc_Ponto", *gameObject()));
}

std::string Fnc_Ponto::Serialize() { return XmlManipulator::SerializeObject(Fnc_PontoSS{_coordenadas}); }

bool Fnc_Ponto::Restore(const std::string& serial) {
    auto state = XmlManipulator::DeserializeObject<Fnc_PontoSS>(serial);
    if (!state) return false;
    // Goes through the normal write, so truncation, placement, dependents and messages all follow.
    // The saved values are the point's own, not absolute ones.
    ColocarCoordenadas(state->coordenadas);
    return true;
}

void Fnc_Ponto::Update() {
    if (!autoAtualizar) return;
    std::string codigo = Codigo();
    if (codigo == ultimoCodigo) return;
    AtualizarPosicao();
    ultimoCodigo = std::move(codigo);
}

eng::Transform* Fnc_Ponto::Alvo() const {
    eng::Transform* t = objetoAlvo.get();
    return t ? t : transform();
}

// Adds the coordinates along the chain: own (1, 2) on a base (3, 0) that itself rests on (10, 10)
// gives (14, 12). At the depth limit the link is no longer followed, which ends a loop of
// references.
eng::Vector3 Fnc_Ponto::Absolutas(int profundidade) const {
    const Fnc_Ponto* ref = relativoA.get();
    if (!ref || profundidade >= kMaxCadeia) return _coordenadas;
    return _coordenadas + ref->Absolutas(profundidade + 1);
}

eng::Vector3 Fnc_Ponto::CoordenadasAbsolutas() const { return Absolutas(0); }

// Joins x and y of each point in the chain, at three decimals. A move from 1.0001 to 1.0002, or
// one in z alone, leaves the text equal and does not make Update re-place the point.
std::string Fnc_Ponto::Codigo(int profundidade) const {
    std::string codigo = eng::FormatNumber(_coordenadas.x, "0.000") + ";" + eng::FormatNumber(_coordenadas.y, "0.000");
    const Fnc_Ponto* ref = relativoA.get();
    if (ref && profundidade < kMaxCadeia) codigo += "/" + ref->Codigo(profundidade + 1);
    return codigo;
}

std::string Fnc_Ponto::Codigo() const { return Codigo(0); }

void Fnc_Ponto::ColocarCoordenadas(eng::Vector3 coordAlvo) {
    _coordenadas = Fnc_Utilidades::Truncar(coordAlvo, truncarCasasDecimais);
    AtualizarPosicao();
}

// The single-axis setters rewrite all three coordinates, so truncation and placement happen as in
// a full write.
void Fnc_Ponto::ColocarX(float v) { ColocarCoordenadas({v, _coordenadas.y, _coordenadas.z}); }
void Fnc_Ponto::ColocarY(float v) { ColocarCoordenadas({_coordenadas.x, v, _coordenadas.z}); }
void Fnc_Ponto::ColocarZ(float v) { ColocarCoordenadas({_coordenadas.x, _coordenadas.y, v}); }

void Fnc_Ponto::ColocarCoordenadasAbsolutas(eng::Vector3 coordAlvo) {
    // Converts to the point's own system before truncating: absolute x 5 on a base at 3 is stored
    // as 2.
    if (const Fnc_Ponto* ref = relativoA.get()) coordAlvo = coordAlvo - ref->CoordenadasAbsolutas();
    ColocarCoordenadas(coordAlvo);
}

void Fnc_Ponto::AtualizarPosicao() {
    // A point that is already being placed (a loop among dependents) is not placed again.
    if (colocando_) return;
    colocando_ = true;
    // Passes false because this point sends its own messages at the end.
    if (Fnc_Plano* p = plano.get()) p->AtualizarPosicao(Alvo(), CoordenadasAbsolutas(), false);
    for (const auto& ref : atualizarDependentes)
        if (Fnc_Ponto* d = ref.get()) d->AtualizarPosicao();
    // Cleared before the messages go out, so a receiver that moves this point again gets it
    // placed. The dependents already stand at their new positions by then.
    colocando_ = false;
    EnviarMensagens();
}

// The inverse of placing: the base's absolute coordinates are subtracted, and the result is stored
// without truncating, moving anything or sending messages.
void Fnc_Ponto::CoordenadasPorPosicao() {
    const Fnc_Plano* p = plano.get();
    if (!p) return;
    eng::Vector3 c = p->PlanoPonto(Alvo()->position());
    if (const Fnc_Ponto* ref = relativoA.get()) c = c - ref->CoordenadasAbsolutas();
    _coordenadas = c;
}

void Fnc_Ponto::WasDragged() {
    if (!atualizarArraste) return;
    // The object already stands where it was dragged, so it is not placed here. With autoAtualizar
    // on, the next Update sees the changed code and runs AtualizarPosicao, which carries the
    // dependents along.
    CoordenadasPorPosicao();
    EnviarMensagens();
}

void Fnc_ControladorPontoRelativo::Awake() {
    // A target set beforehand is kept; otherwise the point on the same object is used.
    if (!pontoAlvo.get()) pontoAlvo = eng::Ref<Fnc_Ponto>(gameObject()->GetComponent<Fnc_Ponto>());
}

void Fnc_ControladorPontoRelativo::Colocar(eng::Vector3 c) {
    Fnc_Ponto* alvo = pontoAlvo.get();
    const Fnc_Ponto* base = pontoBase.get();
    // Uses the base's own coordinates, not its absolute ones: base (2, 1) and offset (3, 0) give
    // (5, 1). The offset is applied once, so a later move of the base needs another call.
    if (alvo && base) alvo->ColocarCoordenadas(base->Coordenadas() + c);
}

void Fnc_ControladorPontoRelativo::ColocarX(float c) {
    Fnc_Ponto* alvo = pontoAlvo.get();
    const Fnc_Ponto* base = pontoBase.get();
    // Only this axis is taken from the base; the target keeps its other two.
    if (alvo && base) alvo->ColocarX(base->Coordenadas().x + c);
}

void Fnc_ControladorPontoRelativo::ColocarY(float c) {
    Fnc_Ponto* alvo = pontoAlvo.get();
    const Fnc_Ponto* base = pontoBase.get();
    if (alvo && base) alvo->ColocarY(base->Coordenadas().y + c);
}

void Fnc_ControladorPontoRelativo::ColocarZ(float c) {
    Fnc_Ponto* alvo = pontoAlvo.get();
    const Fnc_Ponto* base = pontoBase.get();
    if (alvo && base) alvo->ColocarZ(base->Coordenadas().z + c);
}

}  // namespace tomo
