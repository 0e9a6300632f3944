/*
 * Checks the components that place points on the plane: free and relative points, points held on a
 * graph, a line through two objects, grid snapping, and a marker driven by a bar. A test writes
 * plane coordinates or moves a transform, lets a frame run or calls the update itself, and
 * converts the resulting world position back to the plane. Drags are imitated by moving the
 * transform and sending WasDragged, which makes the point take its coordinates from where it now
 * stands. Where a function has no value, objects are expected to be hidden rather than left at a
 * wrong place.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "kits/math/plotter/points/Fnc_Marcadores.h"
#include "kits/math/plotter/points/Fnc_Ponto.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {
namespace {

// The constructor runs for each test, so every test gets a plane of its own and no zoom or point
// carries over.
class Pontos : public PlotterTest {
protected:
    Pontos() { plano = NovoPlano(); }
    // The fields are set straight after the component is added, and tests that check placement run
    // a frame first so that the starting coordinates are applied.
    Fnc_Ponto* Ponto(const char* nome, eng::Vector3 coordenadas = {}) {
        auto* p = Objeto(nome)->AddComponent<Fnc_Ponto>();
        p->plano = eng::Ref<Fnc_Plano>(plano);
        p->coordenadasIniciais = coordenadas;
        return p;
    }
    // Goes through the plane's own inverse, so expectations can be written in plane units whatever
    // the zoom.
    eng::Vector3 NoPlano(const eng::Transform* t) const { return plano->PlanoPonto(t->position()); }
    Fnc_Plano* plano = nullptr;
};

// Values pass through a multiplication and a division by the zoom, so exact equality cannot be
// expected.
void ExpectNear(eng::Vector3 a, eng::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Own coordinates are offsets from the reference: (3, 0) on a base at (1, 2) stands at (4, 2).
TEST_F(Pontos, RelativePointsAddTheirReferences) {
    Fnc_Ponto* base = Ponto("Base", {1, 2, 0});
    Fnc_Ponto* p = Ponto("P", {3, 0, 0});
    p->relativoA = eng::Ref<Fnc_Ponto>(base);
    Frames(1);
    ExpectNear(p->CoordenadasAbsolutas(), {4, 2, 0});
    ExpectNear(NoPlano(p->transform()), {4, 2, 0});
    // An absolute target is stored minus the base, hence (0, 0) - (1, 2) = (-1, -2).
    p->ColocarCoordenadasAbsolutas({0, 0, 0});
    ExpectNear(p->Coordenadas(), {-1, -2, 0});
}

// The two points refer to each other both as reference and as dependant, so summing coordinates,
// building the code or passing on updates could recurse without end. Which coordinates come out is
// left open; they must be finite.
TEST_F(Pontos, ALoopOfReferencesEnds) {
    Fnc_Ponto* a = Ponto("A", {1, 0, 0});
    Fnc_Ponto* b = Ponto("B", {1, 0, 0});
    a->relativoA = eng::Ref<Fnc_Ponto>(b);
    b->relativoA = eng::Ref<Fnc_Ponto>(a);
    a->atualizarDependentes.emplace_back(b);
    b->atualizarDependentes.emplace_back(a);
    Frames(2);
    EXPECT_TRUE(std::isfinite(a->CoordenadasAbsolutas().x));
    EXPECT_FALSE(a->Codigo().empty());
}

TEST_F(Pontos, WrittenCoordinatesAreRoundedDraggedOnesAreNot) {
    Fnc_Ponto* p = Ponto("P");
    // Despite the field's name the value is rounded, not cut off: 0.26 becomes 0.3 at one decimal.
    p->truncarCasasDecimais = 1;
    Frames(1);
    p->ColocarCoordenadas({0.26f, 1.04f, 0});
    ExpectNear(p->Coordenadas(), {0.3f, 1.0f, 0});
    p->transform()->SetPosition(plano->PontoPlano({0.26f, 1.04f, 0}));
    // The drag reads the position back as it is, so the point does not jump to a rounded place
    // under the pointer.
    p->WasDragged();
    ExpectNear(p->Coordenadas(), {0.26f, 1.04f, 0});
}

TEST_F(Pontos, TheFrameCheckIgnoresZButColocarZPlaces) {
    Fnc_Ponto* p = Ponto("P", {1, 1, 0});
    Frames(1);
    // Moving the transform without WasDragged leaves the stored coordinates at (1, 1), so the
    // frame check finds no reason to place the point again.
    p->transform()->SetPosition({9, 9, 9});
    Frames(1);
    EXPECT_EQ(p->transform()->position(), eng::Vector3(9, 9, 9));  // nothing changed in x, y
    // Setting z does place the point, which also brings x and y back from the moved position to
    // the stored ones.
    p->ColocarZ(10);
    ExpectNear(NoPlano(p->transform()), {1, 1, 10});
}

TEST_F(Pontos, APointOnTheGraphIsClampedAndHiddenWithoutAValue) {
    Fnc_Ponto* p = Ponto("P");
    auto* f = Polinomio({{1, 0.5f}});  // sqrt x
    auto* naFuncao = p->gameObject()->AddComponent<Fnc_PontoNaFuncao>();
    naFuncao->ponto = eng::Ref<Fnc_Ponto>(p);
    naFuncao->funcaoAlvo = eng::Ref<Fnc_Funcao>(f);
    naFuncao->minX = 0;
    naFuncao->maxX = 5;
    // The target lies beyond maxX, so x is clamped to 5 and y becomes the square root of 5, about
    // 2.236.
    naFuncao->xAlvo = 7;
    Frames(2);
    ExpectNear(p->CoordenadasAbsolutas(), {5, std::sqrt(5.0f), 0});
    // Equal limits switch the clamping off. Otherwise -4 would be drawn to 0, which has a value,
    // and the point would stay visible.
    naFuncao->minX = naFuncao->maxX = 0;
    naFuncao->AtualizarValorX(-4);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // The call has to work while the object is inactive, since it is what brings the point back.
    naFuncao->AtualizarValorX(4);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    ExpectNear(p->CoordenadasAbsolutas(), {4, 2, 0});
}

TEST_F(Pontos, ADraggedPointStaysOnTheGraph) {
    Fnc_Ponto* p = Ponto("P");
    auto* f = Polinomio({{1, 2}});
    auto* naFuncao = p->gameObject()->AddComponent<Fnc_PontoNaFuncao>();
    naFuncao->ponto = eng::Ref<Fnc_Ponto>(p);
    naFuncao->funcaoAlvo = eng::Ref<Fnc_Funcao>(f);
    // With autoX the x comes from the dragged point instead of xAlvo. Dropped at (3, 0) on the
    // graph of x², the point keeps x = 3 and is lifted to y = 9 on the next frame.
    naFuncao->autoX = true;
    Frames(1);
    p->transform()->SetPosition(plano->PontoPlano({3, 0, 0}));
    p->gameObject()->SendMessage("WasDragged");
    Frames(1);
    ExpectNear(NoPlano(p->transform()), {3, 9, 0});
}

TEST_F(Pontos, TheLineThroughTwoObjects) {
    eng::SceneObject* o = Objeto("Reta");
    // The polynomial starts without terms, so the two found later were put there by the line
    // component: the slope first, then the constant with exponent 0.
    auto* poli = Polinomio(o, {});
    auto* reta = o->AddComponent<Fnc_PontoReta>();
    eng::SceneObject* p1 = Objeto("P1");
    eng::SceneObject* p2 = Objeto("P2");
    eng::SceneObject* divisor = Objeto("Divisor");
    reta->plano = eng::Ref<Fnc_Plano>(plano);
    reta->polinomio = eng::Ref<Fnc_FPolinomio>(poli);
    reta->P1 = eng::Ref<eng::Transform>(p1->transform());
    reta->P2 = eng::Ref<eng::Transform>(p2->transform());
    reta->divisor = eng::Ref<eng::Transform>(divisor->transform());
    p1->transform()->SetPosition(plano->PontoPlano({0, 0, 0}));
    p2->transform()->SetPosition(plano->PontoPlano({2, 4, 0}));
    Frames(1);
    // The slope is (4 - 0) / (2 - 0) = 2, and the line passes through the origin, so b is 0.
    EXPECT_FLOAT_EQ(reta->a, 2);
    EXPECT_FLOAT_EQ(reta->b, 0);
    ASSERT_EQ(poli->termos.size(), 2u);
    EXPECT_EQ(poli->termos[1].expoente, 0);
    EXPECT_TRUE(poli->ativa);
    // The angle is the arctangent of the slope, about 63.4 degrees; the factor converts from
    // radians.
    EXPECT_NEAR(divisor->transform()->eulerAngles().z, std::atan(2.0f) * 57.29578f, 1e-3f);
    EXPECT_EQ(divisor->transform()->position(), p1->transform()->position());
    // Both objects now share x = 0. A vertical line has no slope, so the function is switched off
    // and gives no value, and the divider is hidden.
    p2->transform()->SetPosition(plano->PontoPlano({0, 4, 0}));
    Frames(1);
    EXPECT_FALSE(poli->ativa);
    EXPECT_FALSE(divisor->activeSelf());
    float y = 0;
    EXPECT_FALSE(poli->PegarValor(1, y));
    EXPECT_FALSE(poli->permitirVazio);
}

// The granularity is the number of steps in a unit: at 2, 1.3 becomes 2.6, rounds to 3 and gives
// 1.5. The halves 0.25 at 2 and -2.5 at 1 tell this rounding from rounding to even, which would
// give 0 and -2. Zero leaves the position alone, and z passes through unchanged.
TEST_F(Pontos, TheGridSnapRoundsHalfAwayFromZero) {
    const struct {
        float granularidade;
        eng::Vector3 de, para;
    } casos[] = {{2, {1.3f, -0.74f, 0}, {1.5f, -0.5f, 0}}, {2, {0.25f, 0, 0}, {0.5f, 0, 0}}, {1, {-2.5f, 0.4f, 3}, {-3, 0, 3}},
                 {0, {1.3f, 1.3f, 0}, {1.3f, 1.3f, 0}}};
    for (const auto& c : casos) {
        eng::SceneObject* o = Objeto("Grade");
        auto* grade = o->AddComponent<Fnc_ManterDentroDaGrade>();
        grade->plano = eng::Ref<Fnc_Plano>(plano);
        grade->granularidade = c.granularidade;
        o->transform()->SetPosition(plano->PontoPlano(c.de));
        // Called directly, so the snap is checked without waiting for a frame.
        grade->AtualizarPosicao();
        ExpectNear(NoPlano(o->transform()), c.para);
    }
}

TEST_F(Pontos, AMarkerFollowsItsBarAndHidesWithoutAValue) {
    eng::SceneObject* barra = Objeto("Barra");
    eng::SceneObject* marcador = Objeto("Marcador");
    eng::SceneObject* mx = Objeto("MX");
    eng::SceneObject* my = Objeto("MY");
    auto* m = barra->AddComponent<Fnc_MarcadorXY>();
    m->plano = eng::Ref<Fnc_Plano>(plano);
    m->funcao = eng::Ref<Fnc_Funcao>(Polinomio({{1, 0.5f}}));
    m->marcador = eng::Ref<eng::Transform>(marcador->transform());
    m->marcadorX = eng::Ref<eng::Transform>(mx->transform());
    m->marcadorY = eng::Ref<eng::Transform>(my->transform());
    // The bar supplies x = 9 and the function its square root, so the marker lands on (9, 3). One
    // axis marker takes its height from the marker, the other its x from the bar.
    barra->transform()->SetPosition(plano->PontoPlano({9, 0, 0}));
    Frames(2);
    ExpectNear(NoPlano(marcador->transform()), {9, 3, 0});
    EXPECT_FLOAT_EQ(my->transform()->position().y, marcador->transform()->position().y);
    EXPECT_FLOAT_EQ(mx->transform()->position().x, barra->transform()->position().x);
    barra->SendMessage("WasDragged");
    // At x = -4 the square root has no value, so the marker and both axis markers disappear
    // together, while the bar itself stays where it was put.
    barra->transform()->SetPosition(plano->PontoPlano({-4, 7, 0}));
    Frames(1);
    EXPECT_FALSE(marcador->activeSelf());
    EXPECT_FALSE(mx->activeSelf());
    EXPECT_FALSE(my->activeSelf());
    barra->SendMessage("DragEnd");
    EXPECT_FLOAT_EQ(NoPlano(barra->transform()).y, 7);  // the bar keeps its own y
}

// The controller writes sums into the point's own coordinates instead of linking it by relativoA:
// (1, 2, 3) + (1, 1, 1) = (2, 3, 4).
TEST_F(Pontos, RelativeControlWritesTheBaseCoordinatesPlusTheOffset) {
    Fnc_Ponto* base = Ponto("Base", {1, 2, 3});
    Fnc_Ponto* p = Ponto("P");
    auto* c = p->gameObject()->AddComponent<Fnc_ControladorPontoRelativo>();
    c->pontoBase = eng::Ref<Fnc_Ponto>(base);
    Frames(1);
    c->Colocar({1, 1, 1});
    ExpectNear(p->Coordenadas(), {2, 3, 4});
    // A single axis is again base plus offset, 2 - 2 = 0, and x and z keep what the earlier call
    // wrote.
    c->ColocarY(-2);
    ExpectNear(p->Coordenadas(), {2, 0, 4});
}

}  // namespace
}  // namespace tomo::test
