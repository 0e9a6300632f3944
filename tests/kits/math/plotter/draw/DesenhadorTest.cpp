/*
 * Drives the graph drawer with plain C++ callables and checks the polylines it sends, then the
 * line pool and the fill mesh that take such polylines. The fixture puts a test function and a
 * drawer on one object and a recording listener on another. Each drawing passes from sampled
 * values through the drawer to the listener, whose last record the tests read. Positions in the
 * polylines are a tenth of the function's units at zoom 1, so x = 0.3 is drawn at 0.03 and y = 50
 * at 5. Components start in a frame, so a frame must run before their results are read.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "kits/math/plotter/draw/Fnc_DesenhadorDeFuncao.h"
#include "kits/math/plotter/draw/Fnc_PlanoLimitante.h"
#include "kits/math/plotter/model/Fnc_Compostas.h"
#include "kits/math/plotter/model/Fnc_Funcoes.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {

// A function given by a C++ callable (NaN: no value) that remembers where it was asked.
class FuncaoDeTeste : public Fnc_Funcao {
    TOMO_COMPONENT(FuncaoDeTeste)
    std::function<float(float)> f = [](float x) { return x; };
    // Every x asked for, in order, including those whose value turns out to be NaN, because it is
    // stored before f runs.
    std::vector<float> pedidos;
    Valor Calcular(float x) override {
        pedidos.push_back(x);
        return f(x);
    }
    // The code never changes, so swapping f does not tell the drawer that the graph is different.
    // Tests that swap f call AtualizarGrafico themselves or use frames that draw anyway.
    std::string CodigoDeModificacao() override { return "fixo"; }
};

// Keeps what each "PontosDaFuncao" carried.
class OuvintePontos : public eng::Behaviour {
    TOMO_COMPONENT(OuvintePontos)
    std::vector<std::vector<std::vector<eng::Vector3>>> recebidos;
    // Points into the record of the last event and does not keep it alive. Outside the handler it
    // is only compared as an address.
    const Fnc_Polilinhas* ultimo = nullptr;
    void PontosDaFuncao(const eng::Value& v) {
        ultimo = Fnc_Polilinhas::De(v);
        // The points are copied, so they outlive the event. A value that De does not recognise as
        // polylines is recorded as an empty list, which looks the same as an empty drawing.
        recebidos.push_back(ultimo ? ultimo->linhas : std::vector<std::vector<eng::Vector3>>{});
    }
};

// The drawer is handed only a SceneObject and cannot know these test types, so the listener's
// handler is registered by name as well.
TOMO_REGISTER(FuncaoDeTeste, Fnc_Funcao)
TOMO_REGISTER(OuvintePontos, eng::Behaviour, methods(PontosDaFuncao))

namespace {

class Desenhador : public PlotterTest {
protected:
    Desenhador() {
        plano = NovoPlano();
        eng::SceneObject* o = Objeto("Grafico");
        // No funcaoAlvo is set here: the drawer takes the function found on its own object. Tests
        // that need another function set funcaoAlvo.
        funcao = o->AddComponent<FuncaoDeTeste>();
        desenhador = o->AddComponent<Fnc_DesenhadorDeFuncao>();
        desenhador->plano = eng::Ref<Fnc_Plano>(plano);
        // A fixed sample count keeps the sample positions predictable. The tests about adapting
        // turn this back on.
        desenhador->resolucaoDinamica = false;
        eng::SceneObject* l = Objeto("Ouvinte");
        ouvinte = l->AddComponent<OuvintePontos>();
        desenhador->ouvirPontos.emplace_back(l);
    }
    // Starts the components and draws once with n samples.
    const std::vector<std::vector<eng::Vector3>>& Desenhar(std::function<float(float)> f, int n = 500) {
        // The returned reference points into recebidos, and a later drawing may reallocate that
        // vector. Callers that keep the result copy it with auto.
        funcao->f = std::move(f);
        desenhador->resolucaoAlvo = n;
        Frames(1);
        // The frame above may already have drawn. Clearing here leaves only the samples of the
        // explicit drawing below.
        funcao->pedidos.clear();
        desenhador->AtualizarGrafico();
        return ouvinte->recebidos.back();
    }
    static bool Fora(eng::Vector3 p) { return !Fnc_Plano::PontoContidoNaTela(p); }

    Fnc_Plano* plano = nullptr;
    FuncaoDeTeste* funcao = nullptr;
    Fnc_DesenhadorDeFuncao* desenhador = nullptr;
    OuvintePontos* ouvinte = nullptr;
};

TEST_F(Desenhador, SamplesTheVisibleDomainOrTheRestrictedOne) {
    // The visible domain is 25 / zoom to each side. Equal limits (0, 0) mean no restriction;
    // otherwise the limits are cut to what is visible: at zoom 5 the view is -5 to 5, so 0 to 10
    // becomes 0 to 5, and at zoom 2 the wide -100 to 100 becomes -12.5 to 12.5.
    const struct {
        float zoom, dominioMin, dominioMax, lo, hi;
    } casos[] = {{1, 0, 0, -25, 25}, {1, 0, 10, 0, 10}, {5, 0, 10, 0, 5}, {2, -100, 100, -12.5f, 12.5f}};
    for (const auto& c : casos) {
        plano->ampliacao = {c.zoom, c.zoom, c.zoom};
        desenhador->dominioMin = c.dominioMin;
        desenhador->dominioMax = c.dominioMax;
        Desenhar([](float) { return 0.0f; });
        auto [lo, hi] = std::minmax_element(funcao->pedidos.begin(), funcao->pedidos.end());
        EXPECT_FLOAT_EQ(*lo, c.lo) << c.zoom << " " << c.dominioMax;
        EXPECT_NEAR(*hi, c.hi, 1e-4f) << c.zoom << " " << c.dominioMax;
    }
}

TEST_F(Desenhador, AJumpSplitsTheGraphAndASteepSlopeDoesNot) {
    // The pole at x = 0.3 falls between two samples, so no sample is infinite and the split must
    // come from the jump in value alone. It is drawn at 0.03, where one piece has to end and the
    // other begin.
    auto polo = Desenhar([](float x) { return 1 / (x - 0.3f); });
    ASSERT_EQ(polo.size(), 2u);
    EXPECT_LT(polo[0].back().x, 0.03f + 1e-4f);
    EXPECT_GT(polo[1].front().x, 0.03f - 1e-4f);
    // With 500 samples over 50 units, neighbours are about 0.1 apart, so this line climbs about 15
    // units per sample and must still be one piece.
    EXPECT_EQ(Desenhar([](float x) { return 150 * x; }).size(), 1u);
}

TEST_F(Desenhador, OneOverXWithASampleOnZeroComesInTwoPieces) {
    // 501 samples make 500 steps of 0.1, which puts the middle sample on x = 0. Its infinite value
    // must end up in neither piece, hence the strict comparisons below.
    auto pecas = Desenhar([](float x) { return 1 / x; }, 501);
    ASSERT_EQ(pecas.size(), 2u);
    for (eng::Vector3 p : pecas[0]) EXPECT_LT(p.x, 0);
    for (eng::Vector3 p : pecas[1]) EXPECT_GT(p.x, 0);
}

TEST_F(Desenhador, NothingIsDrawnWhereTheFunctionHasNoValue) {
    auto pecas = Desenhar([](float x) { return x < 0 ? std::nanf("") : std::sqrt(x); });
    ASSERT_EQ(pecas.size(), 1u);
    EXPECT_GE(pecas[0].front().x, 0);
    EXPECT_LT(pecas[0].front().x, 0.011f);  // bracketed to within a sample of the boundary
}

TEST_F(Desenhador, OfThreeSamplesOnALineOnlyTheOuterTwoStay) {
    desenhador->simplificarRetas = true;
    // The three samples are at -25, 0 and 25. The middle one lies on the segment between the
    // others and is dropped.
    auto tres = Desenhar([](float x) { return x; }, 3);
    ASSERT_EQ(tres.size(), 1u);
    EXPECT_EQ(tres[0].size(), 2u);
}

TEST_F(Desenhador, StraightRunsAreThinnedNotReducedToTheirEnds) {
    desenhador->simplificarRetas = true;
    auto longa = Desenhar([](float x) { return x; }, 500);
    ASSERT_EQ(longa.size(), 1u);
    // Thinning must keep some inner points of a long straight run, yet drop at least half of the
    // 500 samples.
    EXPECT_GT(longa[0].size(), 2u);
    EXPECT_LT(longa[0].size(), 250u);
}

TEST_F(Desenhador, LeavingAndReenteringTheSquareKeepsOnePolyline) {
    // Above the square (y > 50) for |x| < 5, by less than the jump threshold.
    auto pecas = Desenhar([](float x) { return 55 - 0.2f * x * x; });
    // The parabola enters from below near x = -22.9, goes over the top edge between -5 and 5, and
    // leaves through the bottom near 22.9. All of that has to stay in a single polyline.
    ASSERT_EQ(pecas.size(), 1u);
    const auto& p = pecas[0];
    // Each entry into the square starts from the last sample outside it: the one before the first
    // entry (from below) and the one before the re-entry (from above). The graph leaves at the right
    // without a further point.
    EXPECT_TRUE(Fora(p.front()));
    EXPECT_FALSE(Fora(p.back()));
    EXPECT_EQ(std::count_if(p.begin(), p.end(), Fora), 2);
    // The search starts after the first point, which is itself outside but below the square. The
    // next outside point must be the one above the top edge, drawn at y = 5.
    EXPECT_GT(std::find_if(p.begin() + 1, p.end(), Fora)->y, 5);
}

TEST_F(Desenhador, APendingOutsidePointSurvivesAGap) {
    // Far above the square, then no value, then inside.
    auto pecas = Desenhar([](float x) { return x < -10 ? 1000.0f : (x < 0 ? std::nanf("") : 1.0f); });
    // The last of the samples at 1000 is held back until the graph enters the square at x = 0. The
    // samples without a value in between neither discard it nor start another piece.
    ASSERT_EQ(pecas.size(), 1u);
    EXPECT_TRUE(Fora(pecas[0].front()));
    EXPECT_FALSE(Fora(pecas[0][1]));
}

TEST_F(Desenhador, AnEmptyWindowDrawsNothingAndSendsAnEmptyList) {
    // At zoom 1 the view ends at 25, so 30 to 40 leaves no interval to sample. The function is not
    // asked at all, and the listener still gets a list, an empty one.
    desenhador->dominioMin = 30;
    desenhador->dominioMax = 40;
    auto pecas = Desenhar([](float x) { return x; });
    EXPECT_TRUE(pecas.empty());
    EXPECT_TRUE(funcao->pedidos.empty());
}

TEST_F(Desenhador, NoSampleOnScreenAsksForTheMostSamples) {
    desenhador->resolucaoDinamica = true;
    Desenhar([](float) { return 1000.0f; });
    EXPECT_EQ(desenhador->resolucaoEfetiva(), Fnc_DesenhadorDeFuncao::resolucaoMaxima);
}

TEST_F(Desenhador, TheSampleCountAdaptsToAboutTheTargetOnScreen) {
    desenhador->resolucaoDinamica = true;
    // The function is set directly rather than through Desenhar, so the frames alone do the
    // drawing and the adapting.
    funcao->f = [](float x) { return 10 * x; };  // on screen for |x| <= 5: a fifth of the domain
    Frames(6);
    const int n = desenhador->resolucaoEfetiva();
    // Only a fifth of the samples land on screen, so 2500 of them are needed to show about 500.
    // The margin allows for the count settling near the target instead of on it.
    EXPECT_NEAR(n, 2500, 150);
    const int desenhos = desenhador->desenhos();
    Frames(3);
    EXPECT_EQ(desenhador->desenhos(), desenhos);  // settled: an unchanged graph is not redrawn
}

TEST_F(Desenhador, AnInactiveFunctionEmptiesTheLinesAndSendsNothing) {
    Desenhar([](float x) { return x; });
    // The first drawing leaves lines on display and a count of events. The inactive update must
    // clear the lines without adding an event.
    const size_t enviados = ouvinte->recebidos.size();
    funcao->ativa = false;
    EXPECT_FALSE(desenhador->AtualizarGrafico());
    EXPECT_EQ(ouvinte->recebidos.size(), enviados);
    for (const auto& l : desenhador->gameObject()->GetComponent<Fnc_GeradorDeLinhas>()->Linhas())
        EXPECT_EQ(l->positionCount(), 0);
}

TEST_F(Desenhador, RedrawsWhenTheFunctionOrThePlaneChanges) {
    // The fixture's function has a constant change code, so a real polynomial is used here, whose
    // code follows its terms.
    auto* p = Objeto("P")->AddComponent<Fnc_FPolinomio>();
    p->termos = {{1, 2}};
    desenhador->funcaoAlvo = eng::Ref<Fnc_Funcao>(p);
    Frames(4);
    const int antes = desenhador->desenhos();
    Frames(2);
    EXPECT_EQ(desenhador->desenhos(), antes);
    p->termos[0].coeficiente = 2;
    Frames(1);
    // One change costs exactly one more drawing, whether it comes from a term of the function or
    // from the zoom of the plane.
    EXPECT_EQ(desenhador->desenhos(), antes + 1);
    plano->ampliacao = {2, 2, 2};
    Frames(1);
    EXPECT_EQ(desenhador->desenhos(), antes + 2);
}

// A book whose function doubles its work per level (40 levels of sums each using the next twice)
// still gets its frames: every sample is cut at the walk limit and the graph is empty.
TEST_F(Desenhador, AFunctionPastTheWorkLimitDrawsNothingAndTheFrameEnds) {
    Fnc_Funcao* abaixo = funcao;
    // Each sum uses the one below it twice, so a single uncut value would ask the test function
    // 2^40 times.
    for (int i = 0; i < 40; ++i) {
        auto* s = Objeto("Nivel")->AddComponent<Fnc_FSomatorio>();
        s->termos = {eng::Ref<Fnc_Funcao>(abaixo), eng::Ref<Fnc_Funcao>(abaixo)};
        abaixo = s;
    }
    desenhador->funcaoAlvo = eng::Ref<Fnc_Funcao>(abaixo);
    Frames(3);
    ASSERT_FALSE(ouvinte->recebidos.empty());
    EXPECT_TRUE(ouvinte->recebidos.back().empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(Desenhador, EveryListenerSharesOneRecord) {
    eng::SceneObject* l = Objeto("Outro");
    auto* outro = l->AddComponent<OuvintePontos>();
    desenhador->ouvirPontos.emplace_back(l);
    desenhador->ouvirPontos.emplace_back();  // an empty entry is skipped
    Desenhar([](float x) { return x; });
    ASSERT_TRUE(outro->ultimo);
    // The same address proves that the listeners were given one shared record and not a copy each.
    EXPECT_EQ(outro->ultimo, ouvinte->ultimo);
}

using Linhas = PlotterTest;

TEST_F(Linhas, ThePoolShowsUpToItsSizeAndSkipsShortPolylines) {
    auto* pool = Objeto("Pool")->AddComponent<Fnc_GeradorDeLinhas>();
    Frames(1);
    ASSERT_EQ(pool->Linhas().size(), 100u);
    EXPECT_EQ(pool->Linhas()[7]->gameObject()->name, "Linha_07");
    // Of the 102 lists the first has a single point and is skipped without using up a line. The
    // 101 left are still more than the 100 lines, so every line shows two points and the last list
    // is dropped.
    std::vector<std::vector<eng::Vector3>> listas(102, {{0, 0, 0}, {1, 1, 0}});
    listas[0] = {{5, 5, 5}};
    pool->DesenharLinhas(listas);
    for (const auto& l : pool->Linhas()) EXPECT_EQ(l->positionCount(), 2);
    pool->DesenharLinhas({});
    for (const auto& l : pool->Linhas()) EXPECT_EQ(l->positionCount(), 0);
}

using Preenchimento = PlotterTest;

TEST_F(Preenchimento, QuadsJoinThePolylinesAndReachTheEdges) {
    eng::SceneObject* o = Objeto("Fill");
    auto* fill = o->AddComponent<Fnc_PlanoLimitante>();
    Frames(1);
    auto pontos = std::make_shared<Fnc_Polilinhas>();
    // Three points give four quads: left edge to the first point, along the first polyline, across
    // the gap to the second, and on to the right edge. The z of 0.5 does not reach the mesh, whose
    // vertices all lie at z = 0.
    pontos->linhas = {{{-1, 1, 0.5f}, {0, 2, 0}}, {{1, 3, 0}}};
    fill->PontosDaFuncao(eng::Value(eng::RecordValue{&eng::TypeOf<Fnc_Polilinhas>(), pontos}));
    EXPECT_EQ(fill->quads(), 4);
    const eng::Mesh* mesh = o->GetComponent<Fnc_PlanoDetalhado>()->mesh();
    ASSERT_TRUE(mesh);
    const std::vector<eng::Vector3> esperados = {{-5, 5, 0}, {-5, 1, 0}, {-1, 1, 0}, {-1, 5, 0},   // from the far left
                                                 {-1, 5, 0}, {-1, 1, 0}, {0, 2, 0},  {0, 5, 0},    // along the first
                                                 {0, 5, 0},  {0, 2, 0},  {1, 3, 0},  {1, 5, 0},    // across the gap
                                                 {1, 5, 0},  {1, 3, 0},  {5, 3, 0},  {5, 5, 0}};   // to the far right
    EXPECT_EQ(mesh->vertices(), esperados);
    // The texture coordinate is the vertex's own x and y, not a fraction of the width.
    EXPECT_EQ(mesh->uv()[2], eng::Vector2(-1, 1));
    std::vector<int> t = mesh->triangles();
    EXPECT_EQ((std::vector<int>(t.begin(), t.begin() + 6)), (std::vector<int>{2, 1, 0, 3, 2, 0}));
    // Filling downwards puts the outer vertices at y = -5 instead of 5, which would turn the quads
    // over. The triangle order is reversed with it, so they keep facing the same way. The mesh
    // pointer taken earlier is used again because the mesh is refilled in place.
    fill->superior = false;
    fill->PontosDaFuncao(eng::Value(eng::RecordValue{&eng::TypeOf<Fnc_Polilinhas>(), pontos}));
    EXPECT_EQ(mesh->vertices()[0], eng::Vector3(-5, -5, 0));
    t = mesh->triangles();
    EXPECT_EQ((std::vector<int>(t.begin() + 6, t.begin() + 12)), (std::vector<int>{4, 5, 6, 4, 6, 7}));
}

TEST_F(Preenchimento, AnEmptyListFillsOneQuadAlongTheAxis) {
    eng::SceneObject* o = Objeto("Fill");
    auto* fill = o->AddComponent<Fnc_PlanoLimitante>();
    Frames(1);
    fill->PontosDaFuncao(eng::Value(eng::RecordValue{&eng::TypeOf<Fnc_Polilinhas>(), std::make_shared<Fnc_Polilinhas>()}));
    EXPECT_EQ(fill->quads(), 1);
    // With no points the fill follows y = 0 from x = 0 to the right edge, not across the whole
    // width.
    const std::vector<eng::Vector3> esperados = {{0, 5, 0}, {0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
    EXPECT_EQ(o->GetComponent<Fnc_PlanoDetalhado>()->mesh()->vertices(), esperados);
}

}  // namespace
}  // namespace tomo::test
