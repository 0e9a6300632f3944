/*
 * Checks the plotter's control components, which write slider values into functions and points,
 * send or show a function's value, and pick or set parameters. The tests wire them by hand through
 * references, act by direct call or by running frames, and read the result from the target or from
 * a listener that records messages. Several tests use a term with exponent 0.5, a square root, as
 * a function with no value below zero.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "kits/math/plotter/controls/Fnc_Controlador.h"
#include "kits/math/plotter/controls/Fnc_Mostradores.h"
#include "kits/math/plotter/model/Fnc_Funcoes.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {

// Counts the messages the controllers and senders send.
class OuvinteControles : public eng::Behaviour {
    TOMO_COMPONENT(OuvinteControles)
    int atualizados = 0;
    int erros = 0;
    std::vector<eng::Value> valores;
    void ControladorAtualizado() { ++atualizados; }
    void ValorFuncao(const eng::Value& v) { valores.push_back(v); }
    void FuncaoErro() { ++erros; }
};

// Messages are sent by method name, so the listener's methods must be registered here; without
// this its counters would stay at 0.
TOMO_REGISTER(OuvinteControles, eng::Behaviour, methods(ControladorAtualizado, ValorFuncao, FuncaoErro))

namespace {

class Controles : public PlotterTest {
protected:
    Controles() {
        eng::SceneObject* o = Objeto("Ouvinte");
        ouvinte = o->AddComponent<OuvinteControles>();
        ouvinteObj = o;
    }
    OuvinteControles* ouvinte = nullptr;
    eng::SceneObject* ouvinteObj = nullptr;
};

// The text is a slider position: the value is minimo + position * (maximo - minimo), cut to one
// decimal towards zero, so 0.265 on -1..1 is -0.47 and gives -0.4. A value near zero becomes the
// middle of the range, which is 0 for -1..1 but 5 for 0..10, where position 0.004 gives 0.04.
TEST_F(Controles, ControlSliderSnapsNearZeroAndCutsToOneDecimal) {
    auto* poli = Polinomio({{7, 2}});
    auto* c = Objeto("C")->AddComponent<Fnc_ControladorPolinomio>();
    c->polinomio = eng::Ref<Fnc_FPolinomio>(poli);
    c->enviarAtualizacao.emplace_back(ouvinteObj);
    const struct {
        const char* texto;
        // In float, 0.65 * 2 - 1 falls just under 0.3, yet the full 0.3 is expected, so the cut
        // must allow for rounding error.
        float minimo, maximo, escrito;
    } casos[] = {{"0.51", -1, 1, 0},   {"0.6", -1, 1, 0.2f}, {"0.97", -1, 1, 0.9f}, {"0.004", 0, 10, 5},
                 {"0.65", -1, 1, 0.3f}, {"0.265", -1, 1, -0.4f}, {"0.75", -1, 1, 0.5f}};
    int mensagens = 0;
    for (const auto& k : casos) {
        c->minimo = k.minimo;
        c->maximo = k.maximo;
        c->ControlSlider(k.texto);
        EXPECT_FLOAT_EQ(c->PegarValor(), k.escrito) << k.texto;
        EXPECT_EQ(ouvinte->atualizados, ++mensagens) << k.texto;
    }
}

TEST_F(Controles, ControlSliderWithoutANumberDoesNothing) {
    auto* poli = Polinomio({{7, 2}});
    auto* c = Objeto("C")->AddComponent<Fnc_ControladorPolinomio>();
    c->polinomio = eng::Ref<Fnc_FPolinomio>(poli);
    c->enviarAtualizacao.emplace_back(ouvinteObj);
    // The whole text must be a number with a decimal point: a comma or a trailing letter makes the
    // call do nothing, rather than read 0 or 0.5. The coefficient keeps its 7 and no message goes
    // out.
    for (const char* texto : {"", "abc", "0,5", "0.5x"}) c->ControlSlider(texto);
    EXPECT_EQ(poli->Coeficiente(0), 7);
    EXPECT_EQ(ouvinte->atualizados, 0);
    c->mesagemDeAtualizacao = "";  // an empty name sends nothing
    c->Controle(0.5f);
    EXPECT_EQ(ouvinte->atualizados, 0);
}

TEST_F(Controles, EachKindWritesItsTarget) {
    eng::SceneObject* o = Objeto("C");
    auto* constante = o->AddComponent<Fnc_FConstante>();
    auto* basica = o->AddComponent<Fnc_ControladorFuncaoBasica>();
    basica->funcaoAlvo = eng::Ref<Fnc_Funcao>(constante);
    // Controle takes the value itself, not a slider position, but cuts it in the same way.
    basica->Controle(-0.47f);
    EXPECT_FLOAT_EQ(constante->valor, -0.4f);
    auto* ponto = o->AddComponent<Fnc_Ponto>();
    auto* cp = o->AddComponent<Fnc_ControladorPonto>();
    cp->pontoAlvo = eng::Ref<Fnc_Ponto>(ponto);
    cp->eixoAlvo = Fnc_Eixo::Y;
    // A negative number of decimals turns the cut off, so 0.47 survives whole.
    cp->truncarCasaDecimais = -1;
    cp->Controle(0.47f);
    EXPECT_FLOAT_EQ(ponto->Coordenadas().y, 0.47f);
    EXPECT_FLOAT_EQ(cp->PegarValor(), 0.47f);
    auto* valor = o->AddComponent<Fnc_FValorControlador>();
    valor->controlador = eng::Ref<Fnc_Controlador>(cp);
    float y = 0;
    ASSERT_TRUE(valor->PegarValor(123, y));
    EXPECT_FLOAT_EQ(y, 0.47f);
}

TEST_F(Controles, TheValueSenderSendsOnChangeOrWhenForced) {
    auto* c = Objeto("K")->AddComponent<Fnc_FConstante>();
    c->valor = 2;
    auto* s = Objeto("S")->AddComponent<Fnc_EnviarValor>();
    s->funcaoAlvo = eng::Ref<Fnc_Funcao>(c);
    s->listaDeOuvintes.emplace_back(ouvinteObj);
    s->xAlvo = 3;
    // Three frames send one message, because f(3) stays 2. The Atualizar message below sends again
    // without a change.
    Frames(3);
    ASSERT_EQ(ouvinte->valores.size(), 1u);
    EXPECT_EQ(ouvinte->valores[0].Get<eng::Vector3>()->y, 2);
    s->gameObject()->SendMessage("Atualizar");
    EXPECT_EQ(ouvinte->valores.size(), 2u);
    s->inverterXY = s->apenasY = true;
    s->ForceUpdate();
    EXPECT_EQ(*ouvinte->valores.back().Get<float>(), 3);  // x, not f(x)
    // With the function inactive there is no value to send. The error goes out on each frame, so 2
    // frames give 2, unlike an unchanged value, which is sent once.
    c->ativa = false;
    Frames(2);
    EXPECT_EQ(ouvinte->erros, 2);
}

TEST_F(Controles, TheTableWritesItsNumbers) {
    auto* t = Objeto("Tabela")->AddComponent<Fnc_MostradorValoresFuncaoUIText>();
    const struct {
        float n;
        const char* texto;
    } casos[] = {{2, "2"},      {-1.5f, "-1,5"}, {3.14159f, "3,1"}, {999, "999"}, {1000, ">999"},
                 {-1000, "<-999"}, {0.96f, "1"},  {-0.04f, "0"},     {0, "0"}};
    // Numbers are rounded to one decimal with a comma, and a zero decimal is dropped: 0.96 becomes
    // 1, and -0.04 becomes 0 without a minus sign. Past 999 in either direction the limit is
    // written instead, with > or <.
    for (const auto& c : casos) EXPECT_EQ(t->Texto(c.n), c.texto) << c.n;
}

TEST_F(Controles, TheTableRewritesWhenItsFunctionChanges) {
    eng::SceneObject* o = Objeto("Tabela");
    auto* t = o->AddComponent<Fnc_MostradorValoresFuncaoUIText>();
    auto* p = Polinomio({{1, 1}});
    auto* raiz = Polinomio({{1, 0.5f}});
    t->funcaoAlvo = eng::Ref<Fnc_Funcao>(p);
    eng::Text* tx = Objeto("X")->AddComponent<eng::Text>();
    eng::Text* ty = Objeto("Y")->AddComponent<eng::Text>();
    eng::Text* tz = Objeto("Z")->AddComponent<eng::Text>();
    Fnc_MostradorValoresFuncaoUIText::PontoImpressaoUI linha;
    linha.valorAlvo = -2;
    linha.textoX = eng::Ref<eng::Text>(tx);
    linha.textoY = eng::Ref<eng::Text>(ty);
    // The copy keeps valorAlvo = -2 but gets its own text and function; the square root of -2 has
    // no value, so its text becomes two dashes.
    Fnc_MostradorValoresFuncaoUIText::PontoImpressaoUI outra = linha;
    outra.textoX = {};
    outra.textoY = eng::Ref<eng::Text>(tz);
    outra.funcaoEspecifica = eng::Ref<Fnc_Funcao>(raiz);
    t->pontos = {linha, outra};
    Frames(1);
    EXPECT_EQ(tx->text, "-2");
    EXPECT_EQ(ty->text, "-2");
    EXPECT_EQ(tz->text, "--");
    // The term is edited in place and the table is not told; the next frame must pick it up, with
    // 500 * -2 = -1000 past the limit.
    p->termos[0].coeficiente = 500;
    Frames(1);
    EXPECT_EQ(ty->text, "<-999");
}

TEST_F(Controles, SlidersGoOnAFunctionValueInsideTheirEnds) {
    auto* c = Objeto("K")->AddComponent<Fnc_FConstante>();
    eng::SceneObject* o = Objeto("Barra");
    auto* slider = o->AddComponent<eng::Slider>();
    auto* b = o->AddComponent<Fnc_ColocarBarraNoValor>();
    b->funcaoAlvo = eng::Ref<Fnc_Funcao>(c);
    // The slider is never handed over, so the component has to find it on its own object.
    Frames(1);
    const struct {
        float valor, barra;
    } casos[] = {{1.5f, 0.999f}, {-2, 0.001f}, {0.4f, 0.4f}};
    for (const auto& k : casos) {
        c->valor = k.valor;
        b->AtualizarValor();
        EXPECT_FLOAT_EQ(slider->value(), k.barra) << k.valor;
    }
}

TEST_F(Controles, ShowsAnObjectWhileTheValueIsInRange) {
    auto* raiz = Polinomio({{1, 0.5f}});
    eng::SceneObject* alvo = Objeto("Alvo");
    auto* a = Objeto("A")->AddComponent<Fnc_AtivarPorValor>();
    a->aAtivar = eng::Ref<eng::SceneObject>(alvo);
    a->funcaoAlvo = eng::Ref<Fnc_Funcao>(raiz);
    a->valorMinimo = 1;
    a->valorMaximo = 3;
    const struct {
        float x;
        bool inverter, visivel;
    } casos[] = {{4, false, true}, {16, false, false}, {-1, false, false}, {-1, true, true}, {4, true, false}};
    // The function is a square root: 4 gives 2, inside 1..3, and 16 gives 4, outside. Having no
    // value counts as outside, so x = -1 hides the object and inverter then shows it.
    for (const auto& c : casos) {
        a->valorATestar = c.x;
        a->inverter = c.inverter;
        Frames(1);
        EXPECT_EQ(alvo->activeSelf(), c.visivel) << c.x << c.inverter;
    }
}

TEST_F(Controles, RandomParametersAreStepsAboveTheMinimum) {
    auto* r = Objeto("R")->AddComponent<Fnc_AleatorizadorDeParametro>();
    r->delta = 0.5f;
    const struct {
        float sorteio, numero;
    } casos[] = {{0, -1}, {0.49f, -1}, {0.5f, -0.5f}, {1.9f, 0.5f}, {2, 1}};
    // The draw is cut down to whole steps and added to -1: 1.9 holds three steps of 0.5, giving -1
    // + 1.5 = 0.5. With delta 0 there are no steps, and 0.3 gives -0.7.
    for (const auto& c : casos) EXPECT_FLOAT_EQ(r->NumeroDe(c.sorteio), c.numero) << c.sorteio;
    r->delta = 0;
    EXPECT_FLOAT_EQ(r->NumeroDe(0.3f), -0.7f);
    for (int i = 0; i < 50; ++i) {
        const float n = r->GerarNumero();
        EXPECT_GE(n, -1);
        EXPECT_LE(n, 1);
    }
}

TEST_F(Controles, ParameterSettersWriteRoundedValues) {
    eng::SceneObject* o = Objeto("M");
    auto* poli = Polinomio(o, {{1, 2}});
    auto* m = o->AddComponent<Fnc_MudarParametroPoli>();
    m->funcaoAlvo = eng::Ref<Fnc_FPolinomio>(poli);
    m->mudarExpoente = true;
    m->truncar = 1;
    // This setter rounds where the controllers cut: with 1 decimal, 2.37 becomes 2.4.
    // mudarExpoente sends it to the exponent and leaves the coefficient at 1.
    m->MudarParametro(2.37f);
    EXPECT_FLOAT_EQ(poli->Expoente(0), 2.4f);
    EXPECT_FLOAT_EQ(poli->Coeficiente(0), 1);
    m->termo = 3;
    m->MudarParametro(9);  // beyond the list: nothing
    auto* k = o->AddComponent<Fnc_FConstante>();
    auto* mp = o->AddComponent<Fnc_MudarParametro>();
    mp->funcaoAlvo = eng::Ref<Fnc_Funcao>(k);
    auto* pf = o->AddComponent<Fnc_MudarParametroPorFuncao>();
    pf->parametroAlvo = eng::Ref<Fnc_MudarParametro>(mp);
    pf->funcaoALer = eng::Ref<Fnc_Funcao>(Polinomio({{1, 0.5f}}));
    // The square root of -1 has no value; 1000000 is written in its place and passes from pf
    // through mp into k.
    pf->valorAlvo = -1;
    pf->MudarParametro();
    EXPECT_EQ(k->valor, 1000000);
}

TEST_F(Controles, TheCameraSwitchesProjectionWhenEnabled) {
    eng::SceneObject* cam = Objeto("Cam");
    auto* camera = cam->AddComponent<eng::Camera>();
    eng::SceneObject* o = Objeto("Ajuste");
    // The object stays inactive until the camera and mode are set, because the switch happens on
    // enabling.
    o->SetActive(false);
    auto* a = o->AddComponent<Fnc_AjustarCamera>();
    a->cameraAlvo = eng::Ref<eng::Camera>(camera);
    a->ortogonal = true;
    o->SetActive(true);
    EXPECT_TRUE(camera->orthographic);
}

}  // namespace
}  // namespace tomo::test
