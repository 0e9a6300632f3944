// Graphs whose values cost a great deal of work, read from a scene file and drawn by the engine's
// frames: a value past its walk's limit is not defined, a drawing past its own budget ends at that
// value, each said in one log line naming the function, and the frames go on.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "kits/math/plotter/draw/Fnc_DesenhadorDeFuncao.h"
#include "kits/math/plotter/model/Fnc_Funcoes.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {
namespace {

// A scene whose graph "Soma" adds `referencias` references to one polynomial "Pesado" of `termos`
// terms (each 0·x, so the graph lies on the x axis), drawn on a plane.
std::string CenaDaSoma(int referencias, int termos) {
    std::string t;
    for (int i = 0; i < termos; ++i) t += std::string(i ? "," : "") + R"({"coeficiente": 0, "expoente": 1})";
    std::string r;
    for (int i = 0; i < referencias; ++i) r += std::string(i ? "," : "") + R"({"ref": "Pesado", "component": "Fnc_FPolinomio"})";
    return R"({"objects": [
      {"name": "Plano", "components": [{"type": "Fnc_Plano", "addZoomListener": false}]},
      {"name": "Pesado", "components": [{"type": "Fnc_FPolinomio", "termos": [)" +
           t + R"(]}]},
      {"name": "Soma", "components": [{"type": "Fnc_FSomatorio", "termos": [)" +
           r + R"(]},
        {"type": "Fnc_DesenhadorDeFuncao", "plano": {"ref": "Plano", "component": "Fnc_Plano"}}]}]})";
}

class TrabalhoDoDesenho : public PlotterTest {
protected:
    void Carregar(int referencias, int termos) {
        eng::SceneLoader::LoadSceneText(CenaDaSoma(referencias, termos), "Grafico.json", engine->activeScene());
        eng::SceneObject* soma = eng::SceneObject::Find("Soma");
        ASSERT_TRUE(soma);
        funcao = soma->GetComponent<Fnc_FSomatorio>();
        desenhador = soma->GetComponent<Fnc_DesenhadorDeFuncao>();
        ASSERT_TRUE(funcao && desenhador);
        ASSERT_EQ(funcao->termos.size(), static_cast<size_t>(referencias));
    }
    int Avisos(const std::string& texto) const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.text.find(texto) != std::string::npos;
        return n;
    }

    Fnc_FSomatorio* funcao = nullptr;
    Fnc_DesenhadorDeFuncao* desenhador = nullptr;
};

TEST_F(TrabalhoDoDesenho, AValuePastItsWalkLimitIsNotDefinedAndNothingIsDrawn) {
    const struct {
        int referencias, termos;
    } casos[] = {{999, 1000}, {999, 100}, {1, 20000}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.referencias) + " references to " + std::to_string(c.termos) + " terms");
        NewEngine();
        log.Clear();
        Carregar(c.referencias, c.termos);
        Frames(3);
        EXPECT_GE(desenhador->desenhos(), 1);
        EXPECT_TRUE(desenhador->UltimasLinhas().empty());
        float y = 42;
        EXPECT_FALSE(funcao->PegarValor(1, y));
        EXPECT_EQ(y, 42);
        const int desenhos = desenhador->desenhos();
        Frames(3);
        EXPECT_EQ(desenhador->desenhos(), desenhos);  // the graph's code stays as it was
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
        EXPECT_EQ(Avisos("Function Fnc_FSomatorio on \"Soma\" visits more than 10000 functions and terms in one walk"), 1);
    }
}

// Each value takes 9,019 steps, within one walk's limit; 500 samples of them are past a drawing's.
TEST_F(TrabalhoDoDesenho, ADrawingPastItsBudgetEndsAtThatValue) {
    Carregar(9, 1000);
    float y = 42;
    EXPECT_TRUE(funcao->PegarValor(1, y));
    EXPECT_EQ(y, 0);
    Frames(3);
    ASSERT_EQ(desenhador->desenhos(), 1);
    const auto& linhas = desenhador->UltimasLinhas();
    ASSERT_EQ(linhas.size(), 1u);
    const size_t esperados = Fnc_DesenhadorDeFuncao::kMaxTrabalhoPorDesenho / 9019 - 1;  // the first sample is read twice
    EXPECT_NEAR(static_cast<double>(linhas[0].size()), static_cast<double>(esperados), 2);
    EXPECT_EQ(Avisos("Function Fnc_FSomatorio on \"Soma\" visits more than 4000000 functions and terms in one drawing of its graph"),
              1);
    Frames(3);
    EXPECT_EQ(desenhador->desenhos(), 1);  // a drawing cut short is not tried again every frame
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tomo::test
