// A point held on a graph and dragged by the pointer stays where the pupil sees it: the drag stops
// at the view's edge (the plane's visible square, the camera's view, the interface's bars), a zoom
// leaves the point on its coordinates, and a step showing it brings it back into view.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "kits/math/plotter/model/Fnc_FPolinomio.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"
#include "kits/math/plotter/points/Fnc_Ponto.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Vector2;
using eng::Vector3;

// The scene as the plotter lesson holds it: an orthographic camera showing 11.2 units of height,
// a plane at zoom 2.5 (1 world unit = 4 plane units: its visible square spans ±20), a parabola
// a x² + c and the point held on it between x = minX and maxX, dragged on the plane's face.
std::string Cena(float minX, float maxX) {
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5.6}]},
      {"name": "Plano", "components": [{"type": "Fnc_Plano", "addZoomListener": false, "ampliacao": [2.5, 2.5, 2.5]}]},
      {"name": "Parabola", "components": [{"type": "Fnc_FPolinomio",
        "termos": [{"coeficiente": 2, "expoente": 2}, {"coeficiente": -2, "expoente": 0}]}]},
      {"name": "Ponto", "transform": {"localScale": [0.28, 0.28, 0.28]},
       "components": [
        {"type": "MeshFilter", "mesh": "builtin/Sphere"}, {"type": "MeshRenderer"}, {"type": "SphereCollider"},
        {"type": "DragObjectAlongPlane", "planeNormal": [0, 0, 1]},
        {"type": "Fnc_Ponto", "plano": {"ref": "Plano", "component": "Fnc_Plano"}, "coordenadasIniciais": [1, 0, 0]},
        {"type": "Fnc_PontoNaFuncao", "ponto": {"ref": "Ponto", "component": "Fnc_Ponto"},
         "funcaoAlvo": {"ref": "Parabola", "component": "Fnc_FPolinomio"}, "autoX": true,
         "minX": )" + std::to_string(minX) + R"(, "maxX": )" + std::to_string(maxX) + R"(, "manterNaVista": true},
        {"type": "DragByColliderForceUpdate", "objetos": [{"ref": "Ponto"}]}]}]})";
}

class PontoNaVista : public eng::test::EngineTest {
protected:
    ~PontoNaVista() override { eng::Screen::Reset(); }

    void Carregar(int largura, int altura, float minX = -4, float maxX = 4) {
        eng::Screen::SetSize(largura, altura);
        eng::SceneLoader::LoadSceneText(Cena(minX, maxX), "Plot.json", engine->activeScene());
        camera = eng::Camera::main();
        plano = eng::SceneObject::Find("Plano")->GetComponent<Fnc_Plano>();
        parabola = eng::SceneObject::Find("Parabola")->GetComponent<Fnc_FPolinomio>();
        ponto = eng::SceneObject::Find("Ponto")->GetComponent<Fnc_Ponto>();
        Frames(2);
    }
    // A bar of the interface across the top of the screen, `altura` pixels high, that takes the
    // pointer (as the lesson's top bar does).
    void BarraNoTopo(float altura) {
        eng::SceneObject* tela = eng::SceneObject::Create("Interface", nullptr, &eng::TypeOf<eng::RectTransform>());
        tela->AddComponent<eng::Canvas>();
        tela->AddComponent<eng::GraphicRaycaster>();
        eng::SceneObject* barra = eng::SceneObject::Create("Barra", tela, &eng::TypeOf<eng::RectTransform>());
        auto* rt = eng::RectTransform::Of(barra);
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({0, altura});
        barra->AddComponent<eng::Image>();
        eng::EventSystem::GetOrCreate();
        Frames(1);
    }

    Vector2 NaTela(Vector3 mundo) const {
        const Vector3 s = camera->WorldToScreenPoint(mundo);
        return {s.x, s.y};
    }
    Vector3 Mundo() const { return ponto->transform()->position(); }
    Vector3 NoPlano() const { return ponto->CoordenadasAbsolutas(); }
    float Valor(float x) const {
        float y = 0;
        EXPECT_TRUE(parabola->PegarValor(x, y));
        return y;
    }

    // Presses on the point and moves the pointer to `ate` in eight frames, then releases.
    void Arrastar(Vector2 ate) {
        const Vector2 de = NaTela(Mundo());
        eng::Input::Feed().PointerMove(de);
        Frames(1);
        eng::Input::Feed().PointerButton(0, true);
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            eng::Input::Feed().PointerMove(de + (ate - de) * (static_cast<float>(i) / 8));
            Frames(1);
        }
        eng::Input::Feed().PointerButton(0, false);
        Frames(2);
    }

    eng::Camera* camera = nullptr;
    Fnc_Plano* plano = nullptr;
    Fnc_FPolinomio* parabola = nullptr;
    Fnc_Ponto* ponto = nullptr;
};

// The sphere's half size on the screen: 0.14 world units.
constexpr float kRaio = 0.14f;

struct Caso {
    const char* nome;
    int largura, altura;
    float barra;          // pixels of interface across the top (0: none)
    float a, c;           // the parabola a x² + c
    float minX, maxX;     // the point's x range
    Vector2 ponteiro;     // where the pointer ends, as a fraction of the screen
    char borda;           // the edge the drag stops at: 't' top, 'r' right
    float bordaMundo;     // the world coordinate of that edge, for the point's centre
};

void PrintTo(const Caso& k, std::ostream* os) { *os << k.nome; }

class Bordas : public PontoNaVista, public ::testing::WithParamInterface<Caso> {};

// The pointer runs past the edge; the point stops on the graph at the edge, whole in view.
TEST_P(Bordas, TheDragStopsOnTheGraphAtTheViewsEdge) {
    const Caso& k = GetParam();
    Carregar(k.largura, k.altura, k.minX, k.maxX);
    if (k.barra > 0) BarraNoTopo(k.barra);
    parabola->termos[0].coeficiente = k.a;
    parabola->termos[1].coeficiente = k.c;
    Frames(2);
    Arrastar({k.ponteiro.x * static_cast<float>(k.largura), k.ponteiro.y * static_cast<float>(k.altura)});
    const Vector3 c = NoPlano(), w = Mundo();
    EXPECT_NEAR(c.y, Valor(c.x), 1e-3f) << "the point left the graph at x = " << c.x;
    const float naBorda = k.borda == 't' ? w.y : w.x;
    EXPECT_LE(naBorda, k.bordaMundo + 1e-3f) << "past the edge: the point is at (" << c.x << ", " << c.y << ")";
    EXPECT_GE(naBorda, k.bordaMundo - 0.02f) << "stopped short of the edge: at (" << c.x << ", " << c.y << ")";
}

// Landscape 1280x720: 64.3 px a world unit. Portrait 720x1280: 114.3 px, 3.15 units each side.
INSTANTIATE_TEST_SUITE_P(
    Vista, Bordas,
    ::testing::Values(
        // Up the steep parabola 2x² - 2: the visible square's top (world 5) comes first.
        Caso{"square", 1280, 720, 0, 2, -2, -4, 4, {0.6f, 0.98f}, 't', 5.0f},
        // Under an 80-pixel bar: the point's top at the bar's edge, 280 px above the centre.
        Caso{"bar", 1280, 720, 80, 2, -2, -4, 4, {0.6f, 0.98f}, 't', 280.0f / (720.0f / 11.2f) - kRaio},
        // Portrait, along the flat graph y = -2 to the right: the camera's edge, at 3.15 units.
        Caso{"portrait", 720, 1280, 0, 0, -2, -40, 40, {0.995f, 0.45f}, 'r', 5.6f * 720 / 1280 - kRaio}),
    [](const auto& info) { return std::string(info.param.nome); });

// A drag that stays in view is not held back: the point follows the pointer's x on the graph.
TEST_F(PontoNaVista, ADragInViewFollowsThePointer) {
    Carregar(1280, 720);
    BarraNoTopo(80);
    Arrastar(NaTela(plano->PontoPlano({2, 6, 0})));
    EXPECT_NEAR(NoPlano().x, 2, 0.05f);
    EXPECT_NEAR(NoPlano().y, Valor(NoPlano().x), 1e-3f);
}

// Zooming in does not move the point along the graph: it keeps its coordinates out of view.
TEST_F(PontoNaVista, AZoomLeavesThePointOnItsCoordinates) {
    Carregar(1280, 720);
    Arrastar(NaTela(plano->PontoPlano({2.5f, 10.5f, 0})));
    const Vector3 antes = NoPlano();
    plano->ampliacao = {5, 5, 5};
    Frames(3);
    EXPECT_NEAR(NoPlano().x, antes.x, 1e-4f);
    EXPECT_NEAR(NoPlano().y, antes.y, 1e-4f);
    EXPECT_GT(Mundo().y, 5);
}

// A point left out of view (its graph made steeper) is brought back on its next frame when a step
// showing it asks, to the nearest x whose point on the graph is in view; the graph is kept.
TEST_F(PontoNaVista, AStepShowingThePointBringsItIntoView) {
    Carregar(1280, 720);
    Arrastar(NaTela(plano->PontoPlano({3, 16, 0})));
    ASSERT_NEAR(NoPlano().x, 3, 0.05f);
    parabola->termos[1].coeficiente = 6;  // 2x² + 6: at x = 3 the point is at 24, above the square
    Frames(2);
    ASSERT_GT(Mundo().y, 5);
    ponto->gameObject()->SendMessage("TrazerParaVista", {}, false);
    Frames(2);
    EXPECT_LE(Mundo().y, 5 + 1e-3f);
    EXPECT_GE(Mundo().y, 5 - 0.02f);
    EXPECT_GT(NoPlano().x, 0) << "brought to the nearest x, on the same branch";
    EXPECT_NEAR(NoPlano().y, Valor(NoPlano().x), 1e-3f);
}

}  // namespace
}  // namespace tomo::test
