/*
 * Checks the builder of an axis scale: its markers, the tick and grid points it computes, and the
 * numerals that label the long markers. The fixture configures the builder on an inactive object
 * and then activates it, so the tests can read markers and point lists at once, while the axis
 * line needs a frame before it is drawn. Markers come in pairs from the centre outwards, positive
 * side first, and the expected indexes and name lists rely on that order. Numbers are made by a
 * separate numeral generator that copies digit models, and they hang under an anchor object of
 * their own rather than under the markers.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kits/math/plotter/follow/Follower.h"
#include "kits/math/plotter/plane/Fnc_ConstrutorDeGradacao.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {
namespace {

class Gradacao : public PlotterTest {
protected:
    // A builder configured while its object is inactive, so that it builds when activated.
    Fnc_ConstrutorDeGradacao* Construtor(const std::function<void(Fnc_ConstrutorDeGradacao&)>& configurar) {
        eng::SceneObject* o = Objeto("Eixo");
        o->SetActive(false);
        auto* g = o->AddComponent<Fnc_ConstrutorDeGradacao>();
        configurar(*g);
        o->SetActive(true);
        return g;
    }
    std::vector<eng::SceneObject*> Marcadores(const Fnc_ConstrutorDeGradacao& g) const {
        std::vector<eng::SceneObject*> out;
        // The builder's object may hold other children, such as line objects, so markers are told
        // apart by their name prefix. The result keeps child order, which the tests use as
        // creation order.
        for (eng::SceneObject* o : g.gameObject()->children())
            if (o->name.rfind("Marcador_", 0) == 0) out.push_back(o);
        return out;
    }
    // The digit models: each a named object far away.
    Fnc_CriadorDeNumerais* Numerais() {
        auto* n = Objeto("Numerais")->AddComponent<Fnc_CriadorDeNumerais>();
        // Pointers to the ten fields let one loop fill them; the position in the array must equal
        // the digit.
        eng::Ref<eng::Transform>* modelos[] = {&n->modelo0, &n->modelo1, &n->modelo2, &n->modelo3, &n->modelo4,
                                               &n->modelo5, &n->modelo6, &n->modelo7, &n->modelo8, &n->modelo9};
        // Each model is named after the character it stands for, so a test can tell from a copy's
        // name which model it came from.
        for (int i = 0; i < 10; ++i) *modelos[i] = eng::Ref<eng::Transform>(Objeto(std::to_string(i))->transform());
        n->modeloMenos = eng::Ref<eng::Transform>(Objeto("-")->transform());
        n->modeloVirgula = eng::Ref<eng::Transform>(Objeto(".")->transform());
        return n;
    }
};

// With 20 markers a side over a length of 10, neighbours are 0.5 apart. The fifth on a side
// therefore lies at 10 × 5 / 20 = 2.5 and is labelled 5: the label is the marker's count times the
// scale, not its position.
TEST_F(Gradacao, TheDefaultsBuildFortyMarkersWithEveryFifthLongAndNumbered) {
    Fnc_CriadorDeNumerais* numerais = Numerais();
    eng::SceneObject* ancora = Objeto("Numeros");
    auto* g = Construtor([&](Fnc_ConstrutorDeGradacao& c) {
        c.numerais = eng::Ref<Fnc_CriadorDeNumerais>(numerais);
        c.ancoraNumeros = eng::Ref<eng::Transform>(ancora->transform());
    });
    auto marcadores = Marcadores(*g);
    ASSERT_EQ(marcadores.size(), 40u);
    std::vector<float> longos;
    for (eng::SceneObject* m : marcadores) {
        const float x = m->transform()->localPosition().x;
        // An exact remainder of zero can be expected because multiples of 0.5 have no rounding
        // error in a float.
        EXPECT_FLOAT_EQ(std::fmod(std::fabs(x), 0.5f), 0) << m->name;
        // The child that anchors a number exists on long markers alone, so it serves here to
        // recognise them.
        if (m->FindChild("AncoraNumero")) longos.push_back(x);
    }
    EXPECT_EQ(longos, (std::vector<float>{2.5f, -2.5f, 5, -5, 7.5f, -7.5f, 10, -10}));
    EXPECT_EQ(marcadores[0]->transform()->localPosition().x, 0.5f);
    EXPECT_EQ(marcadores[1]->transform()->localPosition().x, -0.5f);
    ASSERT_EQ(ancora->transform()->childCount(), 8u);
    EXPECT_EQ(ancora->transform()->GetChild(0)->gameObject()->name, "5");
    EXPECT_EQ(ancora->transform()->GetChild(1)->gameObject()->name, "-5");
    // A marker adds six points to the axis line and four to the grid line; the position counts
    // below, 240 and 160, are these same totals.
    EXPECT_EQ(g->PontosEixo().size(), 40u * 6);
    EXPECT_EQ(g->PontosGrade().size(), 40u * 4);
    EXPECT_EQ(g->Grade()->positionCount(), 160);  // the grid is drawn at creation
    EXPECT_EQ(g->Eixo()->positionCount(), 0);    // the axis on the first frame
    Frames(1);
    EXPECT_EQ(g->Eixo()->positionCount(), 240);
}

// The scale stretches both positions and labels. The last marker goes from 10 to 10 × 2 = 20, and
// with a number at every third marker the first label is 3 × 2 = 6 and the last 18 × 2 = 36, as 21
// would exceed the 20 markers of a side.
TEST_F(Gradacao, ScaleAndNumberingStepChangeValuesAndLongMarkers) {
    Fnc_CriadorDeNumerais* numerais = Numerais();
    eng::SceneObject* ancora = Objeto("Numeros");
    auto* g = Construtor([&](Fnc_ConstrutorDeGradacao& c) {
        c.escala = 2;
        c.marcadoresNumeradosACada = 3;
        c.numerais = eng::Ref<Fnc_CriadorDeNumerais>(numerais);
        c.ancoraNumeros = eng::Ref<eng::Transform>(ancora->transform());
    });
    auto marcadores = Marcadores(*g);
    EXPECT_EQ(marcadores.back()->transform()->localPosition().x, -20);
    std::vector<std::string> nomes;
    for (eng::SceneObject* o : ancora->children()) nomes.push_back(o->name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"6", "-6", "12", "-12", "18", "-18", "24", "-24", "30", "-30", "36", "-36"}));
}

TEST_F(Gradacao, NoMarkersBuildsNothing) {
    auto* g = Construtor([](Fnc_ConstrutorDeGradacao& c) { c.totalDeMarcadores = 0; });
    // The axis line is filled on the first frame, so its count would be zero before that in any
    // case; the frame makes the check below meaningful.
    Frames(1);
    EXPECT_TRUE(Marcadores(*g).empty());
    EXPECT_EQ(g->Eixo()->positionCount(), 0);
    EXPECT_EQ(g->Grade()->positionCount(), 0);
}

TEST_F(Gradacao, WithoutTheGridEveryMarkerIsNumberZero) {
    auto* g = Construtor([](Fnc_ConstrutorDeGradacao& c) {
        c.desenharGrade = false;
        c.totalDeMarcadores = 3;
    });
    for (eng::SceneObject* m : Marcadores(*g)) EXPECT_EQ(m->name, "Marcador_0");
    EXPECT_TRUE(g->PontosGrade().empty());
}

// One marker a side puts the pair at x = 10 and x = -10, which leaves the points of a single tick
// and of two grid lines to check by hand.
TEST_F(Gradacao, TicksAndGridAlternate) {
    auto* g = Construtor([](Fnc_ConstrutorDeGradacao& c) { c.totalDeMarcadores = 1; });
    const auto& eixo = g->PontosEixo();
    const float L = 0.5f / 100;
    // The tick leaves the axis, goes up past L, returns, goes down past -L and comes back to y =
    // 0, so the line can run on to the next tick along the axis.
    const std::vector<float> ys = {0, 1.1f * L, L, -1.1f * L, -0.1f * L, 0};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(eixo[i].x, 10);  // tamanho × 1 / totalDeMarcadores
        EXPECT_NEAR(eixo[i].y, ys[i], 1e-7f);
        EXPECT_FLOAT_EQ(eixo[i].z, 0.001f);
    }
    const auto& grade = g->PontosGrade();
    EXPECT_NEAR(grade[0].y, -1.1f * 0.7f, 1e-6f);  // the first (even) grid line runs downwards
    // Index 4 is the first point of the second marker, at four points a marker. It starts at the
    // top where the first started at the bottom, so successive grid lines join at their ends.
    EXPECT_NEAR(grade[4].y, 1.1f * 0.7f, 1e-6f);
    EXPECT_FLOAT_EQ(grade[4].x, -10);
}

// The last character becomes the first child, at x = 0, and each further one sits 0.03 to its
// left: for "-2.5" the 5 is at 0 and the minus sign at -0.09.
TEST_F(Gradacao, NumbersAreLaidRightToLeftFromTheirModels) {
    Fnc_CriadorDeNumerais* n = Numerais();
    eng::Transform* numero = n->GerarNumerais("-2.5");
    ASSERT_EQ(numero->childCount(), 4u);
    const std::vector<std::string> nomes = {"5", ".", "2", "-"};
    for (int i = 0; i < 4; ++i) {
        eng::Transform* c = numero->GetChild(static_cast<size_t>(i));
        // Comparing the beginning alone lets a copy's name carry a suffix after the model's name.
        EXPECT_EQ(c->gameObject()->name.substr(0, nomes[i].size()), nomes[i]);
        EXPECT_NEAR(c->localPosition().x, -0.03f * i, 1e-6f);
    }
    // With the model for 7 cleared and no model for x, the text "7x1" yields the single numeral 1.
    n->modelo7 = {};
    EXPECT_EQ(n->GerarNumerais("7x1")->childCount(), 1u);  // unknown and empty models take no room
}

TEST_F(Gradacao, NumbersFollowTheirAnchorsAndHideWithThem) {
    Fnc_CriadorDeNumerais* numerais = Numerais();
    eng::SceneObject* ancora = Objeto("Numeros");
    auto* g = Construtor([&](Fnc_ConstrutorDeGradacao& c) {
        c.totalDeMarcadores = 5;
        c.numerosEmCima = true;
        c.numerais = eng::Ref<Fnc_CriadorDeNumerais>(numerais);
        c.ancoraNumeros = eng::Ref<eng::Transform>(ancora->transform());
    });
    Frames(2);
    eng::SceneObject* numero = ancora->transform()->GetChild(0)->gameObject();
    // Index 8 is the fifth marker on the positive side, since pairs start at 2 × (5 - 1). It is
    // the first long one and so matches the first number under the anchor.
    eng::SceneObject* marcador = Marcadores(*g)[8];
    EXPECT_EQ(numero->transform()->position(), marcador->FindChild("AncoraNumero")->transform()->position());
    EXPECT_GT(numero->transform()->position().y, 0);
    g->transform()->SetLocalScale({3, 1, 1});  // stretched by a scale set
    Frames(1);
    EXPECT_FLOAT_EQ(numero->transform()->position().x, 30);  // 10 × 5 / 5, stretched 3 times
    // The number takes its position from the stretched marker but not its scale, or the digits
    // would be three times as wide.
    EXPECT_EQ(numero->transform()->localScale(), eng::Vector3::one);
    g->gameObject()->SetActive(false);
    // No frame runs between the switch and the check, so hiding and showing must happen at the
    // moment the axis is switched.
    EXPECT_FALSE(numero->activeSelf());
    g->gameObject()->SetActive(true);
    EXPECT_TRUE(numero->activeSelf());
}

}  // namespace
}  // namespace tomo::test
