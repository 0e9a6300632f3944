// The script commands of the function plotter: `plot [PATH]` (each plane, drawer with its pieces
// and fill, point, line, marker, table, graduation and reflection under PATH, or in the whole
// scene) and `zoom [P]` (prints the zoom, or moves the zoom slider to P with its listeners
// called, as a pupil's drag does).
#include <algorithm>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/text/Culture.h"
#include "kits/math/plotter/controls/Fnc_Mostradores.h"
#include "kits/math/plotter/draw/Fnc_DesenhadorDeFuncao.h"
#include "kits/math/plotter/draw/Fnc_PlanoLimitante.h"
#include "kits/math/plotter/follow/Follower.h"
#include "kits/math/plotter/plane/Fnc_ConstrutorDeGradacao.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"
#include "kits/math/plotter/points/Fnc_Marcadores.h"
#include "kits/math/plotter/points/Fnc_Ponto.h"
#include "shell/interface/InterfaceInitializer.h"

namespace tomo::app {
namespace {

// A small negative value can round to "-0.00"; it is printed as "0.00", so the output of a script
// does not change with the sign of a rounding remainder.
std::string Num(float v) {
    std::string s = eng::FormatNumber(v, "0.00");
    return s == "-0.00" ? "0.00" : s;
}

std::string Par(eng::Vector3 p) { return "(" + Num(p.x) + ", " + Num(p.y) + ")"; }

std::string PathOf(const eng::SceneObject& o) {
    std::string path;
    // Climbs from the object to its topmost ancestor and puts each name in front, so c under b
    // under a gives "a/b/c". The empty test holds on the first step, which keeps a slash off the
    // end.
    for (const eng::SceneObject* at = &o; at; at = at->parent()) path = path.empty() ? at->name : at->name + "/" + path;
    return path;
}

// Asks for the state in the hierarchy and not for the object's own switch, so an object that is
// itself on but sits under an inactive ancestor prints "hidden".
const char* Shown(const eng::SceneObject& o) { return o.activeInHierarchy() ? "shown" : "hidden"; }

// The components of a type under the object, or in the whole scene without one.
template <class T>
std::vector<T*> Under(const eng::SceneObject* root) {
    // Both branches pass true to take in inactive objects too; without it the printers could not
    // list what Shown reports as "hidden". A null root means the whole scene, which is how Plot
    // passes on a missing PATH.
    return root ? root->GetComponentsInChildren<T>(true) : eng::SceneObject::FindObjectsOfType<T>(true);
}

void Planes(const eng::SceneObject* root, std::ostream& out) {
    // Only the x component of the magnification is printed as the zoom, the same one that the zoom
    // command prints for each plane.
    for (Fnc_Plano* p : Under<Fnc_Plano>(root))
        out << "plane " << PathOf(*p->gameObject()) << " zoom=" << Num(p->ampliacao.x) << " points=" << p->Pontos().size()
            << "\n";
}

void Drawers(const eng::SceneObject* root, std::ostream& out) {
    for (Fnc_DesenhadorDeFuncao* d : Under<Fnc_DesenhadorDeFuncao>(root)) {
        // A drawer may have no plane; the pointer is tested at each conversion below, and the
        // drawer is still listed.
        const Fnc_Plano* plano = d->plano.get();
        const auto& pecas = d->UltimasLinhas();
        out << "drawer " << PathOf(*d->gameObject()) << " samples=" << d->ultimaResolucaoEfetiva() << " domain="
            << Num(d->ultimoDominioMin()) << ".." << Num(d->ultimoDominioMax()) << " pieces=" << pecas.size() << "\n";
        for (size_t i = 0; i < pecas.size(); ++i) {
            const auto& p = pecas[i];
            // Piece points go through the drawer's own plane, not the scene's first one as in
            // NoPlano. Without a plane they are printed unchanged, so the numbers are then not
            // plane coordinates.
            auto noPlano = [&](eng::Vector3 w) { return plano ? plano->PlanoPonto(w) : w; };
            out << "  piece " << i << " points=" << p.size() << " from " << Par(noPlano(p.front())) << " to "
                << Par(noPlano(p.back())) << "\n";
        }
        // Fills are found through the objects that listen to this drawer's points, so each is
        // printed beneath the drawer that feeds it. References that are unset and listeners
        // without a fill component are passed over silently.
        for (const auto& ref : d->ouvirPontos)
            if (const eng::SceneObject* o = ref.get())
                if (const auto* fill = o->GetComponent<Fnc_PlanoLimitante>())
                    out << "  fill " << PathOf(*o) << " quads=" << fill->quads() << "\n";
    }
}

void Points(const eng::SceneObject* root, std::ostream& out) {
    // The shown state is that of the object Alvo returns, while the path is that of the point
    // component's own object; the two can differ.
    for (Fnc_Ponto* p : Under<Fnc_Ponto>(root))
        out << "point " << PathOf(*p->gameObject()) << " at " << Par(p->CoordenadasAbsolutas()) << " "
            << Shown(*p->Alvo()->gameObject()) << "\n";
    for (Fnc_PontoReta* r : Under<Fnc_PontoReta>(root)) {
        out << "line " << PathOf(*r->gameObject());
        // A vertical line has no finite slope and no single crossing with the y axis, so this test
        // must come before the two numbers are printed.
        if (r->Vertical())
            out << " vertical: no slope or intercept\n";
        else
            out << " slope=" << Num(r->a) << " intercept=" << Num(r->b) << "\n";
    }
    for (Fnc_MarcadorXY* m : Under<Fnc_MarcadorXY>(root)) {
        out << "marker " << PathOf(*m->gameObject()) << " x=" << Num(m->ValorX());
        // The state and position are left out when no marker transform is set, but the x value is
        // printed in either case. The marker's own plane converts the position; without one the
        // world position is printed.
        if (const eng::Transform* t = m->marcador.get())
            out << " " << Shown(*t->gameObject()) << " at " << Par(m->plano ? m->plano->PlanoPonto(t->position()) : t->position());
        out << "\n";
    }
}

void Tables(const eng::SceneObject* root, std::ostream& out) {
    for (Fnc_MostradorValoresFuncaoUIText* t : Under<Fnc_MostradorValoresFuncaoUIText>(root)) {
        out << "table " << PathOf(*t->gameObject());
        // Each row prints the text its fields hold, so the output matches the table's own
        // rounding. Without an x field the row's target value stands in, and without a y field the
        // right side is empty: a target of 2 with neither field gives " [2.00 -> ]".
        for (const auto& linha : t->pontos) {
            const eng::Text* x = linha.textoX.get();
            const eng::Text* y = linha.textoY.get();
            out << " [" << (x ? x->text : Num(linha.valorAlvo)) << " -> " << (y ? y->text : "") << "]";
        }
        out << "\n";
    }
}

// The ink extent along x of one glyph of a number, in the number's own space.
std::pair<float, float> Extent(const eng::SceneObject& glifo) {
    const eng::LineRenderer* l = glifo.GetComponent<eng::LineRenderer>();
    // The line's points are relative to the glyph, so the glyph's own offset has to be added
    // before glyphs can be compared with each other.
    const float at = glifo.transform()->localPosition().x;
    // A glyph without a line or points counts as ink of zero width at its offset. It still takes
    // its place in the row, and the reads of the first point below are never made on an empty
    // list.
    if (!l || l->positions.empty()) return {at, at};
    float lo = l->positions.front().x, hi = lo;
    for (const eng::Vector3& p : l->positions) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    // With an offset of 0.5 and points from x = 0.1 to 0.4, the extent is 0.6 to 0.9.
    return {at + lo, at + hi};
}

// The blank between the ink of each glyph and the next one, left to right.
std::string Gaps(const eng::SceneObject& numero) {
    std::vector<std::pair<float, float>> e;
    for (const eng::SceneObject* c : numero.children()) e.push_back(Extent(*c));
    // Children need not be stored in reading order. Pairs compare by their left edge first, so
    // sorting lines the glyphs up from left to right.
    std::sort(e.begin(), e.end());
    std::string s;
    // Extents (0, 0.3), (0.4, 0.7) and (0.75, 1) give "0.100,0.050". A negative gap means that
    // neighbouring ink overlaps, and fewer than two glyphs give an empty string.
    for (size_t i = 1; i < e.size(); ++i) s += (i > 1 ? "," : "") + eng::FormatNumber(e[i].first - e[i - 1].second, "0.000");
    return s;
}

void Graduations(const eng::SceneObject* root, std::ostream& out) {
    for (Fnc_ConstrutorDeGradacao* g : Under<Fnc_ConstrutorDeGradacao>(root)) {
        out << "axis " << PathOf(*g->gameObject()) << " " << Shown(*g->gameObject());
        if (const eng::Transform* numeros = g->ancoraNumeros.get()) {
            std::vector<const eng::SceneObject*> shown;
            // Keeps the first four active numbers in child order, which limits the line's length
            // on a long axis. Inactive ones are skipped without using up a place.
            for (const eng::SceneObject* n : numeros->gameObject()->children())
                if (n->activeInHierarchy() && shown.size() < 4) shown.push_back(n);
            out << " numbers:";
            for (const eng::SceneObject* n : shown) {
                // These are world coordinates, unlike the plane coordinates printed for points,
                // snaps and followers.
                const eng::Vector3 w = n->transform()->position();
                out << " " << n->name << "@" << Num(w.x) << "," << Num(w.y);
            }
            // A second pass, so that the glyph lines follow the complete list of numbers. Only
            // names that begin with a minus sign get one, and each starts with its own line break
            // because the axis line is still open.
            for (const eng::SceneObject* n : shown)
                if (n->name.starts_with("-")) out << "\n  glyphs " << n->name << " gaps=" << Gaps(*n);
        }
        out << "\n";
    }
}

// Plane coordinates through the scene's first plane (world coordinates without one).
eng::Vector3 NoPlano(eng::Vector3 w) {
    // The search ignores the PATH given to the command, so an object outside any plane is still
    // converted. In a scene with several planes the first one found serves them all.
    const std::vector<Fnc_Plano*> planos = Under<Fnc_Plano>(nullptr);
    return planos.empty() ? w : planos.front()->PlanoPonto(w);
}

void Snaps(const eng::SceneObject* root, std::ostream& out) {
    for (Fnc_ManterDentroDaGrade* g : Under<Fnc_ManterDentroDaGrade>(root))
        out << "snap " << PathOf(*g->gameObject()) << " at " << Par(NoPlano(g->transform()->position())) << "\n";
}

void Followers(const eng::SceneObject* root, std::ostream& out) {
    for (Follower* f : Under<Follower>(root)) {
        // A follower without a target is left out, since its line exists to compare the two
        // positions. Both go through NoPlano, so they can be subtracted directly.
        const eng::Transform* alvo = f->target.get();
        if (!alvo || alvo->gameObject()->name == "AncoraNumero") continue;  // the graduation's numbers
        out << "follower " << PathOf(*f->gameObject()) << " at " << Par(NoPlano(f->transform()->position())) << " target "
            << Par(NoPlano(alvo->position())) << "\n";
    }
}

void Reflections(const eng::SceneObject* root, std::ostream& out) {
    for (ReflectPosition* r : Under<ReflectPosition>(root))
        for (const auto& par : r->targets) {
            const eng::Transform* a = par.t1.get();
            const eng::Transform* b = par.t2.get();
            // A pair is printed only when both ends are set; a half-filled pair is skipped and the
            // rest go on.
            if (!a || !b) continue;
            out << "reflect " << PathOf(*r->gameObject()) << " " << a->gameObject()->name << " " << Par(NoPlano(a->position()))
                << " -> " << b->gameObject()->name << " " << Par(NoPlano(b->position())) << "\n";
        }
}

bool Plot(const Args& a, ScriptContext& ctx) {
    if (a.size() > 1) return false;
    const eng::SceneObject* root = nullptr;
    // A path that finds nothing must stop here, because a null root would make the printers list
    // the whole scene. The comma expression reports the failure and then yields false.
    if (a.size() == 1 && !(root = ResolvePath(a[0]))) return ctx.Fail("no object at '" + a[0] + "'"), false;
    // The printers share one signature, which lets them sit in one list; its order is the order of
    // the output.
    for (auto* print : {Planes, Drawers, Points, Snaps, Tables, Graduations, Reflections, Followers}) print(root, ctx.out);
    return true;
}

bool Zoom(const Args& a, ScriptContext& ctx) {
    if (a.size() > 1) return false;
    // Tested before instance() is called, so that a scene without the initialiser ends in a
    // message.
    if (!InterfaceInitializer::HasInstance()) return ctx.Fail("the scene has no interface initialiser"), false;
    InterfaceInitializer* ui = InterfaceInitializer::instance();
    if (a.size() == 1) {
        float p;
        if (!ParseFloat(a[0], p, ctx)) return false;
        ui->SetZoom(p, true);
    }
    // Reads the slider back after any move, so the line shows the value it now holds and not the
    // argument. Without P this is all the command does, and the planes' zoom beside it shows
    // whether they followed.
    ctx.out << "zoom slider=" << Num(ui->GetZoom());
    for (Fnc_Plano* p : Under<Fnc_Plano>(nullptr)) ctx.out << " plane " << p->gameObject()->name << "=" << Num(p->ampliacao.x);
    ctx.out << "\n";
    return true;
}

// Nothing refers to this array by name: constructing its entries at static initialisation is what
// hands each name, usage text and handler over.
const CommandRegistrar commands[] = {
    {"plot", "plot [PATH]", Plot},
    {"zoom", "zoom [P]", Zoom},
};

}  // namespace
}  // namespace tomo::app
