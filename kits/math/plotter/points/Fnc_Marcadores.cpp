/*
 * Converts between plane coordinates and world positions to keep scene objects on the plotter's
 * graphs and grid, mostly once a frame. The point on a graph and the x marker ask a function for y
 * at a stored x, then place or hide their objects. The line works the other way, turning two
 * objects' positions into polynomial terms, and the grid snap reads a position, rounds it and
 * writes it back. Where a drag can move an object, its position is read before anything is placed,
 * or the stored coordinate would undo the drag.
 */
#include "kits/math/plotter/points/Fnc_Marcadores.h"

#include <cmath>
#include <limits>

#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "kits/math/plotter/points/Fnc_Vista.h"

namespace tomo {

TOMO_REGISTER(Fnc_PontoNaFuncao, eng::Behaviour,
              fields(ponto, funcaoAlvo, xAlvo, desativarNulo, autoX, atualizacaoManual, apenasMoverY, pontoRelativo, minX, maxX,
                     manterNaVista),
              methods(VerificarPosicao, Desativar, Atualizar, ForceUpdate, TrazerParaVista))
TOMO_REGISTER(Fnc_PontoReta, eng::Behaviour, fields(plano, polinomio, divisor, P1, P2, a, b, autoAtualizar, truncarCasasDecimais),
              methods(Atualizar))
TOMO_REGISTER(Fnc_MarcadorXYSS, void, fields(x))
TOMO_REGISTER(Fnc_ManterDentroDaGradeSS, void, fields(coordenadas))
TOMO_REGISTER(Fnc_MarcadorXY, eng::Behaviour, fields(marcador, marcadorY, marcadorX, barraDeArraste, plano, funcao),
              methods(RedefinirX, RecolocarArraste, RecolocarMarcador, Atualizar, WasDragged, DragEnd))
TOMO_REGISTER(Fnc_ManterDentroDaGrade, eng::Behaviour, fields(plano, granularidade),
              methods(AtualizarPosicao, Atualizar, WasDragged))

namespace {

// Accepts null, and calls SetActive only on a change, so callers can run it every frame.
void Mostrar(eng::Transform* t, bool visivel) {
    if (t && t->gameObject()->activeSelf() != visivel) t->gameObject()->SetActive(visivel);
}

}  // namespace

// --- point on the graph ---------------------------------------------------------------------

void Fnc_PontoNaFuncao::OnEnable() {
    // The first enabling comes before Start and is skipped here; a later one refreshes the point
    // without waiting for Update.
    if (inicializado) Passo();
}

void Fnc_PontoNaFuncao::Passo() {
    Fnc_Ponto* p = ponto.get();
    if (!p) return;
    if (autoX) xAlvo = p->CoordenadasAbsolutas().x;
    // The request is cleared before it is served, so it runs once. It comes ahead of the
    // atualizacaoManual test and therefore works for manually updated points too.
    if (trazerParaVista_) {
        trazerParaVista_ = false;
        xAlvo = XNaVista(Limitado(xAlvo));
        VerificarPosicao(true);
        return;
    }
    if (!atualizacaoManual) VerificarPosicao(false);
}

void Fnc_PontoNaFuncao::VerificarPosicao(bool forcar) {
    Fnc_Ponto* p = ponto.get();
    Fnc_Funcao* f = funcaoAlvo.get();
    if (!p || !f) return;
    xAlvo = Limitado(xAlvo);
    float y = 0;
    // No value at this x: the remembered pair stays as it was and the point is not moved.
    if (!f->PegarValor(xAlvo, y)) {
        if (desativarNulo) Desativar();
        return;
    }
    // The frame-by-frame call stops here while nothing changed. A forced call goes on, because a
    // drag can take the object off the graph with x and y still equal to the remembered ones.
    if (!forcar && xAlvo == ultimoX && y == ultimoValor) return;
    if (desativarNulo) Mostrar(p->Alvo(), true);
    float x = xAlvo;
    // The function is still evaluated at xAlvo, but the point keeps its own x, read in the same
    // system, relative or absolute, in which it is written back below.
    if (apenasMoverY) x = pontoRelativo ? p->Coordenadas().x : p->CoordenadasAbsolutas().x;
    if (pontoRelativo)
        p->ColocarCoordenadas({x, y, 0});
    else
        p->ColocarCoordenadasAbsolutas({x, y, 0});
    ultimoValor = y;
    // Remembers the x that was evaluated, not the one written: with apenasMoverY they can differ,
    // and the test above compares xAlvo.
    ultimoX = xAlvo;
    p->AtualizarPosicao();
}

// Without desativarNulo the point stays active but goes far away: at escala 10 and zoom 1 the
// plane's conversion turns 1000000 into 100000 and caps it at 5000, well outside the visible
// square of 5.
void Fnc_PontoNaFuncao::Desativar() {
    Fnc_Ponto* p = ponto.get();
    if (!p) return;
    if (desativarNulo)
        Mostrar(p->Alvo(), false);
    else
        p->ColocarCoordenadasAbsolutas({1000000, 1000000, 0});
}

void Fnc_PontoNaFuncao::AtualizarValorX(float x) {
    xAlvo = x;
    VerificarPosicao(true);
}

void Fnc_PontoNaFuncao::Recolocar(bool naVista) {
    if (autoX)
        if (Fnc_Ponto* p = ponto.get()) {
            // Takes the coordinates from where the object stands now; with the old ones the point
            // would jump back to its x before the drag.
            p->CoordenadasPorPosicao();
            xAlvo = p->CoordenadasAbsolutas().x;
        }
    if (naVista) xAlvo = XNaVista(Limitado(xAlvo));
    VerificarPosicao(true);
}

// Whether the point, put on the graph at x, is in view (where VerificarPosicao would put it).
bool Fnc_PontoNaFuncao::Visto(float x) const {
    // Computes where VerificarPosicao would put the point without moving it, so XNaVista can try
    // many x values. An x where the function has no value counts as not in view.
    const Fnc_Ponto* p = ponto.get();
    Fnc_Funcao* f = funcaoAlvo.get();
    const Fnc_Plano* plano = p ? p->plano.get() : nullptr;
    float y = 0;
    if (!plano || !f || !f->PegarValor(x, y)) return false;
    eng::Vector3 c{x, y, 0};
    if (const Fnc_Ponto* ref = p->relativoA.get(); ref && pontoRelativo) c = c + ref->CoordenadasAbsolutas();
    return Fnc_NaVista(plano->PontoPlano(c), Fnc_RaioDesenhado(*p->Alvo()));
}

float Fnc_PontoNaFuncao::XNaVista(float x) const {
    const Fnc_Ponto* p = ponto.get();
    const Fnc_Plano* plano = p ? p->plano.get() : nullptr;
    // With apenasMoverY the point's x does not follow xAlvo, so searching for another x would not
    // bring it into view.
    if (!plano || apenasMoverY || Visto(x)) return x;
    // The seen sample nearest x, over minX..maxX or else the x span of the visible square.
    float lo = minX, hi = maxX;
    if (!(minX < maxX)) {
        // World -5 and 5 read back as plane x: at escala 10 and zoom 1 the span is -50 to 50, and
        // a step below is 100 / 256, about 0.39.
        lo = plano->PlanoPonto({-Fnc_Plano::_limites, 0, 0}).x;
        hi = plano->PlanoPonto({Fnc_Plano::_limites, 0, 0}).x;
    }
    constexpr int kAmostras = 256;
    const float passo = (hi - lo) / kAmostras;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(passo > 0) || !std::isfinite(passo)) return x;
    float visto = x, distancia = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= kAmostras; ++i) {
        const float xs = lo + passo * static_cast<float>(i);
        // The distance is compared first because Visto is the costly part. Being strict, the
        // comparison keeps the lower x when two seen samples are equally near.
        if (std::fabs(xs - x) < distancia && Visto(xs)) visto = xs, distancia = std::fabs(xs - x);
    }
    if (!std::isfinite(distancia)) return x;
    // Between it and the next sample toward x (or x, nearer) the view's edge lies: halve the gap.
    float fora = distancia <= passo ? x : visto + (x > visto ? passo : -passo);
    // Each pass keeps visto in view and moves one end to the middle. Twenty halvings shrink a gap
    // of 0.39 to less than a millionth, and the result is an x that was itself tested.
    for (int i = 0; i < 20; ++i) {
        const float meio = (visto + fora) / 2;
        (Visto(meio) ? visto : fora) = meio;
    }
    return visto;
}

// --- line through two objects ---------------------------------------------------------------

void Fnc_PontoReta::Start() {
    if (!plano.get() || !polinomio.get()) {
        eng::Destroy(this);
        return;
    }
    polinomio->permitirVazio = false;
    if (autoAtualizar) Atualizar();
}

void Fnc_PontoReta::Update() {
    if (autoAtualizar) Atualizar();
}

bool Fnc_PontoReta::Vertical() const {
    const Fnc_FPolinomio* p = polinomio.get();
    return p && !p->ativa;
}

void Fnc_PontoReta::Atualizar() {
    Fnc_Plano* pl = plano.get();
    Fnc_FPolinomio* poli = polinomio.get();
    eng::Transform* t1 = P1.get();
    eng::Transform* t2 = P2.get();
    if (!pl || !poli || !t1 || !t2) return;
    const eng::Vector3 p1 = pl->PlanoPonto(t1->position()), p2 = pl->PlanoPonto(t2->position());
    // Makes room for the two indexed terms and drops extra ones from the polynomial.
    poli->termos.resize(2);
    eng::Transform* d = divisor.get();
    // Nearly equal x values would give a huge or infinite slope. The polynomial goes inactive
    // instead, which Vertical reports, and a and b keep their last values.
    if (std::fabs(p2.x - p1.x) <= 0.0001f) {
        poli->ativa = false;
        Mostrar(d, false);
    } else {
        poli->ativa = true;
        // Points (1, 3) and (3, 7) give slope 4 / 2 = 2 and intercept 3 - 1 * 2 = 1, so the terms
        // become {2, 1} and {1, 0}.
        const float inclinacao = (p2.y - p1.y) / (p2.x - p1.x);
        const float intercepto = p1.y - p1.x * inclinacao;
        a = Fnc_Utilidades::Truncar(inclinacao, static_cast<float>(truncarCasasDecimais));
        b = Fnc_Utilidades::Truncar(intercepto, static_cast<float>(truncarCasasDecimais));
        poli->termos[0] = {a, 1};
        poli->termos[1] = {b, 0};
        if (d) {
            Mostrar(d, true);
            // Rotate adds to the current rotation, so without this reset the angle would grow at
            // every update.
            d->SetRotation(eng::Quaternion::identity);
            // The drawn angle depends on each axis's zoom: a slope of 1 with y zoom 2 and x zoom 1
            // is drawn at atan(2), about 63.4 degrees.
            const float graus = std::atan(a * pl->ampliacao.y / pl->ampliacao.x) * 57.29578f;
            d->Rotate({0, 0, graus});
        }
    }
    // The divider stands on whichever point is nearer the world origin, or on P2 when both are
    // equally far.
    if (d) d->SetPosition(t1->position().sqrMagnitude() < t2->position().sqrMagnitude() ? t1->position() : t2->position());
}

// --- x marker -------------------------------------------------------------------------------

void Fnc_MarcadorXY::Start() {
    if (!plano.get()) {
        eng::Destroy(this);
        return;
    }
    // Must precede RedefinirX, which uses the bar without a null check.
    if (!barraDeArraste.get()) barraDeArraste = eng::Ref<eng::Transform>(transform());
    RedefinirX();
    PersistenceManager::Register(this, PersistenceManager::PathIdentifier("Fnc_MarcadorXY", *gameObject()));
}

std::string Fnc_MarcadorXY::Serialize() { return XmlManipulator::SerializeObject(Fnc_MarcadorXYSS{valorXAlvo}); }

bool Fnc_MarcadorXY::Restore(const std::string& serial) {
    auto state = XmlManipulator::DeserializeObject<Fnc_MarcadorXYSS>(serial);
    if (!state) return false;
    valorXAlvo = state->x;
    // A drag still marked as running would make the next Update read x from the bar.
    sendoArrastado = false;
    // The bar goes first because marcadorX copies its x from it.
    RecolocarArraste();
    RecolocarMarcador();
    return true;
}

void Fnc_MarcadorXY::RedefinirX() {
    if (const Fnc_Plano* p = plano.get()) valorXAlvo = p->PlanoPonto(barraDeArraste->position()).x;
}

void Fnc_MarcadorXY::RecolocarArraste() {
    const Fnc_Plano* p = plano.get();
    eng::Transform* barra = barraDeArraste.get();
    if (!p || !barra) return;
    eng::Vector3 pos = barra->position();
    // Only x is replaced; the bar keeps its height and depth.
    pos.x = p->PontoPlano({valorXAlvo, 0, 0}).x;
    barra->SetPosition(pos);
}

void Fnc_MarcadorXY::RecolocarMarcador() {
    const Fnc_Plano* p = plano.get();
    Fnc_Funcao* f = funcao.get();
    if (!p || !f) return;
    eng::Transform* m = marcador.get();
    eng::Transform* my = marcadorY.get();
    eng::Transform* mx = marcadorX.get();
    float y = 0;
    if (f->PegarValor(valorXAlvo, y)) {
        const eng::Vector3 w = p->PontoPlano({valorXAlvo, y, 0});
        if (m) {
            Mostrar(m, true);
            m->SetPosition({w.x, w.y, m->position().z});
        }
        if (my) {
            Mostrar(my, true);
            eng::Vector3 pos = my->position();
            my->SetPosition({pos.x, w.y, pos.z});
        }
        if (mx) {
            Mostrar(mx, true);
            eng::Vector3 pos = mx->position();
            if (const eng::Transform* barra = barraDeArraste.get()) pos.x = barra->position().x;
            mx->SetPosition(pos);
        }
    } else {
        Mostrar(m, false);
        Mostrar(my, false);
        Mostrar(mx, false);
    }
    // Sent once positions and visibility are settled, so receivers read this pass's result.
    for (eng::Transform* t : {m, mx, my})
        if (t) t->gameObject()->SendMessage("Atualizar", {}, false);
}

void Fnc_MarcadorXY::DragEnd() {
    // Puts the bar at the last x read, dropping any movement made since then.
    RecolocarArraste();
    sendoArrastado = false;
}

void Fnc_MarcadorXY::Update() {
    const Fnc_Plano* p = plano.get();
    if (!p) return;
    // During a drag the bar decides x. Otherwise x decides the bar, which is moved only when the
    // plane's code changes, so a zoom keeps the marker at its plane x. The code is not stored
    // while dragging, so a zoom made meanwhile is handled afterwards.
    if (sendoArrastado) {
        RedefinirX();
    } else if (std::string codigo = p->CodigoDeModificacao(); codigo != ultimoEstadoPlano) {
        RecolocarArraste();
        RedefinirX();
        ultimoEstadoPlano = std::move(codigo);
    }
    // Runs every frame because the function can change while the plane does not.
    RecolocarMarcador();
}

// --- grid snap ------------------------------------------------------------------------------

void Fnc_ManterDentroDaGrade::Start() {
    if (!plano.get()) {
        eng::Destroy(this);
        return;
    }
    PersistenceManager::Register(this, PersistenceManager::PathIdentifier("Fnc_ManterDentroDaGrade", *gameObject()));
}

std::string Fnc_ManterDentroDaGrade::Serialize() {
    Fnc_ManterDentroDaGradeSS state;
    // Plane coordinates still hold if the state is restored under another zoom.
    if (const Fnc_Plano* p = plano.get()) state.coordenadas = p->PlanoPonto(transform()->position());
    return XmlManipulator::SerializeObject(state);
}

bool Fnc_ManterDentroDaGrade::Restore(const std::string& serial) {
    auto state = XmlManipulator::DeserializeObject<Fnc_ManterDentroDaGradeSS>(serial);
    const Fnc_Plano* p = plano.get();
    if (!state || !p) return false;
    transform()->SetPosition(p->PontoPlano(state->coordenadas));
    // Snaps again, since the granularity may differ from the one in use when the state was saved.
    AtualizarPosicao();
    return true;
}

void Fnc_ManterDentroDaGrade::AtualizarPosicao() {
    const Fnc_Plano* p = plano.get();
    const float g = granularidade;
    if (!p || !(g != 0) || !std::isfinite(g)) return;
    // Cells are 1 / g wide: with g = 2, x = 1.3 becomes 2.6, rounds to 3 and returns as 1.5. z is
    // scaled and scaled back without rounding.
    eng::Vector3 c = p->PlanoPonto(transform()->position()) * g;
    c.x = std::round(c.x);
    c.y = std::round(c.y);
    transform()->SetPosition(p->PontoPlano(c / g));
}

}  // namespace tomo
