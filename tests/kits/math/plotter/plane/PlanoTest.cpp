/*
 * Checks the plane that converts between plane and world coordinates, where world = plane × zoom /
 * 10, and what follows from a change of its zoom. Points registered with the plane are placed
 * again, objects are shown, hidden and scaled by the axis's scale sets, and the annotation manager
 * is told the new value. A zoom is set either directly through ampliacao or by a slider proportion
 * from 0 to 1. Registered points and scale sets are brought up to date in the frame update, so
 * those tests run a frame between the change and the check.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/AnnotationManagerMk2.h"
#include "engine/core/types/TypeBuilder.h"
#include "kits/math/plotter/plane/Fnc_EixoPlano.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {

// Records each "Atualizar" with the object's position at that moment.
class AtualizarProbe : public eng::Behaviour {
    // Makes the probe a component of the engine, so that it can sit on a point's object and
    // receive messages sent to that object.
    TOMO_COMPONENT(AtualizarProbe)
    std::vector<eng::Vector3> vistos;
    void Atualizar() { vistos.push_back(transform()->position()); }
};

// The message is delivered by method name, so Atualizar has to be listed here for the probe to be
// reached.
TOMO_REGISTER(AtualizarProbe, eng::Behaviour, methods(Atualizar))

namespace {

using Plano = PlotterTest;

// At zoom 1 a plane x of 500 gives 500 / 10 = 50. A huge positive value stops at 5000, while the
// same value below zero goes through as -1000000.
TEST_F(Plano, MapsPlanePointsToTheWorldCappedFromAboveOnly) {
    Fnc_Plano* p = NovoPlano();
    const struct {
        eng::Vector3 plano;
        float mundoX;
    } casos[] = {{{500, 0, 0}, 50}, {{10000000, 0, 0}, 5000}, {{-10000000, 0, 0}, -1000000}};
    for (const auto& c : casos) EXPECT_FLOAT_EQ(p->PontoPlano(c.plano).x, c.mundoX) << c.plano.x;
    // Different zooms for x and y show that the axes are scaled separately: 3 × 2 / 10 = 0.6 and 5
    // × 4 / 10 = 2.
    p->ampliacao = {2, 4, 1};
    const eng::Vector3 w = p->PontoPlano({3, 5, 7});
    EXPECT_FLOAT_EQ(w.x, 0.6f);
    EXPECT_FLOAT_EQ(w.y, 2.0f);
    const eng::Vector3 volta = p->PlanoPonto(w);
    EXPECT_NEAR(volta.x, 3, 1e-5f);
    EXPECT_NEAR(volta.y, 5, 1e-5f);
    EXPECT_NEAR(volta.z, 7, 1e-5f);
}

// The square reaches 5 world units from the centre on both axes. Depth plays no part, as the z of
// 99 shows.
TEST_F(Plano, TheVisibleSquareIncludesItsBounds) {
    EXPECT_TRUE(Fnc_Plano::PontoContidoNaTela({5, -5, 99}));
    EXPECT_FALSE(Fnc_Plano::PontoContidoNaTela({5.0001f, 0, 0}));
    EXPECT_FALSE(Fnc_Plano::PontoContidoNaTela({0, -5.0001f, 0}));
}

// The proportion first picks a base between 0.2 and 5; base^exp is then rescaled to that same
// range. For exponent 3 and proportion 0.8 the base is 4.04, and 0.2 + (65.94 - 0.008) / 124.992 ×
// 4.8 gives about 2.732. Exponent 1 makes the curve a straight line, and proportions outside 0 to
// 1 are clamped to its ends.
TEST_F(Plano, TheSliderMapsThroughTheZoomCurve) {
    Fnc_Plano* p = NovoPlano();
    const struct {
        float exp, prop, zoom;
    } casos[] = {{3, 0, 0.2f},  {3, 1, 5},      {3, 0.5f, 0.2f + (std::pow(2.6f, 3.0f) - 0.008f) / 124.992f * 4.8f},
                 {3, 0.8f, 2.732f}, {1, 0.5f, 2.6f}, {1, 0.25f, 1.4f}, {3, -1, 0.2f}, {3, 2, 5}};
    for (const auto& c : casos) {
        p->expGeral = c.exp;
        p->AmpliacaoGeralProp(c.prop);
        EXPECT_NEAR(p->ampliacao.x, c.zoom, 2e-3f) << c.exp << " " << c.prop;
        EXPECT_EQ(p->ampliacao.x, p->ampliacao.y);
    }
}

TEST_F(Plano, TheAnnotationsGetEveryNewZoom) {
    Fnc_Plano* p = NovoPlano();
    // The test never links the manager to the plane; the new zoom has to reach it without a
    // reference being set.
    auto* anotacoes = Objeto("Anotacoes")->AddComponent<AnnotationManagerMk2>();
    p->AmpliacaoGeralProp(1);
    EXPECT_FLOAT_EQ(anotacoes->currentZoom, 5);
}

TEST_F(Plano, AZoomRangeFromZeroKeepsTheZoomPositive) {
    Fnc_Plano* p = NovoPlano();
    p->geralMinimo = 0;
    p->AmpliacaoGeralProp(0);
    EXPECT_GT(p->ampliacao.x, 0);
    // Converting back to the plane divides by the zoom, so a zoom of zero would give an infinite
    // coordinate here.
    EXPECT_TRUE(std::isfinite(p->PlanoPonto({1, 1, 0}).x));
    // Minimum and maximum are now equal, which would turn the curve's rescaling into 0 / 0 if it
    // were not guarded.
    p->geralMaximo = 0;  // an empty range
    p->AmpliacaoGeralProp(0.5f);
    EXPECT_TRUE(std::isfinite(p->ampliacao.x));
}

TEST_F(Plano, AZoomChangeReplacesEachPointOnceThenSendsAtualizar) {
    Fnc_Plano* p = NovoPlano();
    eng::SceneObject* ponto = Objeto("Ponto");
    auto* probe = ponto->AddComponent<AtualizarProbe>();
    p->AtualizarPosicao(ponto->transform(), {10, 20, 0}, false);
    Frames(1);  // the first frame always re-places
    probe->vistos.clear();
    p->AmpliacaoGeralProp(1);
    Frames(1);
    // Setting the same zoom again must not count as a change; the single record expected below
    // covers both calls.
    p->AmpliacaoGeralProp(1);
    Frames(2);
    ASSERT_EQ(probe->vistos.size(), 1u);
    // The probe sees the new place, 10 × 5 / 10 = 5, so the point is moved before the message goes
    // out.
    EXPECT_FLOAT_EQ(probe->vistos[0].x, 5);
    EXPECT_FLOAT_EQ(probe->vistos[0].y, 10);
}

TEST_F(Plano, AddingAPointTwiceKeepsItsFirstCoordinates) {
    Fnc_Plano* p = NovoPlano();
    eng::SceneObject* ponto = Objeto("Ponto");
    p->AdicionarPonto(ponto->transform(), {10, 0, 0});
    // The second call neither moves the point nor adds an entry: x stays at 10 / 10 = 1 and not 3.
    p->AdicionarPonto(ponto->transform(), {30, 0, 0});
    EXPECT_FLOAT_EQ(ponto->transform()->position().x, 1);
    ASSERT_EQ(p->Pontos().size(), 1u);
}

TEST_F(Plano, ADestroyedPointIsSkipped) {
    Fnc_Plano* p = NovoPlano();
    eng::SceneObject* a = Objeto("A");
    eng::SceneObject* b = Objeto("B");
    p->AdicionarPonto(a->transform(), {10, 0, 0});
    p->AdicionarPonto(b->transform(), {20, 0, 0});
    // The plane still holds an entry for this object, and the next update must step over it and
    // reach b, at 20 × 2 / 10 = 4.
    eng::DestroyImmediate(a);
    p->ampliacao = {2, 2, 2};
    Frames(1);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 4);
    eng::SceneObject* c = Objeto("C");
    p->AdicionarPonto(c->transform(), {1, 0, 0});
    EXPECT_EQ(p->Pontos().size(), 2u);  // the dead entry made room
}

// The sets are listed by rising maximum, and the first whose maximum is not below the zoom is the
// active one. Zoom 0.5 fits both but activates the first, zoom 1 still belongs to it, and zoom 6
// is above both, so neither is shown.
TEST_F(Plano, ScaleSetsFollowTheZoom) {
    Fnc_Plano* p = NovoPlano();
    eng::SceneObject* eixo = Objeto("Eixo");
    eng::SceneObject* fino = Objeto("Fino");
    eng::SceneObject* grosso = Objeto("Grosso");
    fino->transform()->SetLocalScale({2, 3, 4});
    auto* e = eixo->AddComponent<Fnc_EixoPlano>();
    Fnc_EixoPlano::ListaEscalas a, b;
    a.aAtivar.emplace_back(fino);
    a.aEscalar.emplace_back(fino->transform());
    a.escalaMaxima = 1;
    b.aAtivar.emplace_back(grosso);
    b.aEscalar.emplace_back(grosso->transform());
    b.escalaMaxima = 5;
    e->objetosEEscalas = {a, b};
    p->eixoX = eng::Ref<Fnc_EixoPlano>(e);
    const struct {
        float zoom;
        bool fino, grosso;
        float escalaGrosso;
    } casos[] = {{0.5f, true, false, 1}, {3, false, true, 3}, {6, false, false, 3}, {1, true, false, 3}};
    for (const auto& c : casos) {
        p->ampliacao = {c.zoom, 1, 1};
        Frames(1);
        EXPECT_EQ(fino->activeSelf(), c.fino) << c.zoom;
        EXPECT_EQ(grosso->activeSelf(), c.grosso) << c.zoom;
        // A set that is not active keeps its last scale, so the second stays at 3 through zooms 6
        // and 1.
        EXPECT_FLOAT_EQ(grosso->transform()->localScale().x, c.escalaGrosso) << c.zoom;
        EXPECT_FLOAT_EQ(fino->transform()->localScale().y, 3) << c.zoom;
        if (c.fino) {
            // The zoom multiplies the original x scale of 2, not the result of the previous case,
            // and leaves y at 3.
            EXPECT_FLOAT_EQ(fino->transform()->localScale().x, 2 * c.zoom) << c.zoom;
        }
    }
}

TEST_F(Plano, ChangeCodeFollowsScaleAndZoom) {
    Fnc_Plano* p = NovoPlano();
    const std::string antes = p->CodigoDeModificacao();
    // Changing y alone must alter the code, so a code built from the x zoom would not pass.
    p->ampliacao.y = 2;
    EXPECT_NE(p->CodigoDeModificacao(), antes);
}

TEST_F(Plano, WithoutAnInterfaceTheZoomStaysAtOne) {
    // The plane is created directly here instead of through the fixture's NovoPlano, so nothing
    // sets up a zoom for it and a message in the log is expected.
    auto* p = Objeto("Plano")->AddComponent<Fnc_Plano>();
    Frames(3);
    EXPECT_EQ(p->ampliacao.x, 1);
    EXPECT_TRUE(log.Contains("Zoom failed to initilize"));
}

}  // namespace
}  // namespace tomo::test
