/*
 * Checks the function components by asking them for values and for their change codes, the strings
 * that tell whether a graph must be drawn again. Functions refer to one another, so a value or a
 * code is found by walking the references, and an error met anywhere in the walk leaves the
 * outermost function without a value. Many tests build such graphs, including cycles and chains
 * that double their work, and check that each walk ends and leaves no state behind for the next.
 * The last test covers the rounding helper, which needs no engine.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kits/math/plotter/model/Fnc_Compostas.h"
#include "kits/math/plotter/model/Fnc_FPolinomio.h"
#include "kits/math/plotter/model/Fnc_Funcoes.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {
namespace {

using Funcoes = PlotterTest;

// Turns the bool and out-parameter of PegarValor into an optional, so that "no value" can be
// compared like any other result.
std::optional<float> ValorEm(Fnc_Funcao& f, float x) {
    // An unlikely start value: a function that reported success without writing y would show up as
    // -123.
    float y = -123;
    if (!f.PegarValor(x, y)) return std::nullopt;
    return y;
}

TEST_F(Funcoes, EachKindGivesItsValue) {
    eng::SceneObject* o = Objeto("F");
    auto* base = Polinomio(o, {{1, 1}, {1, 0}});  // x + 1
    // Gives the composite x + 1 as its base and returns it as a plain function, so that all kinds
    // fit in one table.
    auto composta = [&](auto* f) {
        f->funcaoBase = eng::Ref<Fnc_Funcao>(base);
        return static_cast<Fnc_Funcao*>(f);
    };
    auto* expoente = o->AddComponent<Fnc_FCExpoente>();
    expoente->expoente = 2;
    auto* exponencial = o->AddComponent<Fnc_FCExponencial>();
    // Hides the fixture's own log within this test.
    auto* log = o->AddComponent<Fnc_FCLog>();
    log->baseLog = 2;
    auto* produto = o->AddComponent<Fnc_FCProduto>();
    produto->coeficiente = -3;
    auto* trig = o->AddComponent<Fnc_FCTrigonometrico>();
    trig->funcaoAlvo = FuncaoTrigonometricas::Sen;
    auto* constante = o->AddComponent<Fnc_FConstante>();
    constante->valor = 7;
    auto* flog = o->AddComponent<Fnc_FLog>();
    flog->baseLog = 10;
    auto* ftrig = o->AddComponent<Fnc_FTrigonometrico>();
    ftrig->expoenteFuncao = 2;
    ftrig->coeficiente = 2;
    ftrig->constante = 1;
    // Fields not set above keep their defaults, and some rows rely on them: the exponential has
    // base 2, so x = 2 gives 2^3 = 8, and the last function is a cosine, so x = 0 gives 2·1 + 1 =
    // 3.
    const struct {
        const char* nome;
        Fnc_Funcao* f;
        float x;
        std::optional<float> y;
    } casos[] = {
        {"(x+1)^2", composta(expoente), 2, 9.0f},
        {"2^(x+1)", composta(exponencial), 2, 8.0f},
        {"log2(x+1)", composta(log), 3, 2.0f},
        {"log2(x+1) at -1", composta(log), -1, std::nullopt},
        {"-3(x+1)", composta(produto), 1, -6.0f},
        {"|x+1|", composta(o->AddComponent<Fnc_FCModulo>()), -5, 4.0f},
        {"sin(x+1)", composta(trig), -1, 0.0f},
        {"constant", constante, 100, 7.0f},
        {"log10 x", flog, 1000, 3.0f},
        {"2cos²x+1", ftrig, 0, 3.0f},
    };
    for (const auto& c : casos) {
        std::optional<float> y = ValorEm(*c.f, c.x);
        // Stops the test on a mismatch, so that below both optionals are known to hold a value
        // when they are read.
        ASSERT_EQ(y.has_value(), c.y.has_value()) << c.nome;
        if (y) {
            EXPECT_NEAR(*y, *c.y, 1e-5f) << c.nome;
        }
    }
}

TEST_F(Funcoes, ALogBaseOfZeroOneOrBelowGivesNoValue) {
    eng::SceneObject* o = Objeto("F");
    auto* flog = o->AddComponent<Fnc_FLog>();
    // The argument 8 has a logarithm in every proper base, so only the base can be the cause. Base
    // 1 would divide by log 1 = 0, and there is no real logarithm to base 0 or a negative base.
    for (float base : {0.0f, 1.0f, -2.0f}) {
        flog->baseLog = base;
        EXPECT_FALSE(ValorEm(*flog, 8)) << base;
    }
}

TEST_F(Funcoes, StepIsOneStrictlyInsideItsRange) {
    auto* step = Objeto("F")->AddComponent<Fnc_FCStep>();
    step->min = 0;
    step->max = 1;
    // Both ends of the range give 0. The step has no base function, so x itself is what gets
    // compared.
    EXPECT_EQ(ValorEm(*step, 0), 0.0f);
    EXPECT_EQ(ValorEm(*step, 1), 0.0f);
    EXPECT_EQ(ValorEm(*step, 0.5f), 1.0f);
}

TEST_F(Funcoes, TermValuesWithAndWithoutModular) {
    // A fractional exponent needs x above 0: -4 and even 0 give no value to the power 0.5. With
    // modular the absolute value is used, so -4 gives 2 and 0 gives 0. Whole exponents keep the
    // sign, 0 to the power -1 has no value, and 5·x^0 is 5 even at 0.
    const struct {
        float c, e, x;
        bool modular;
        std::optional<float> y;
    } casos[] = {
        {1, 0.5f, -4, false, std::nullopt}, {1, 0.5f, -4, true, 2.0f}, {1, 0.5f, 0, false, std::nullopt},
        {1, 0.5f, 0, true, 0.0f},           {1, 3, -2, false, -8.0f},  {1, -1, 0, false, std::nullopt},
        {5, 0, 0, false, 5.0f},
    };
    for (const auto& c : casos) {
        auto* p = Polinomio({{c.c, c.e}});
        p->moduloExpoenteNaoInteiro = c.modular;
        EXPECT_EQ(ValorEm(*p, c.x), c.y) << c.c << "x^" << c.e << " at " << c.x << (c.modular ? " modular" : "");
    }
}

TEST_F(Funcoes, AnEmptyPolynomialIsZeroUnlessItMayNotBeEmpty) {
    auto* p = Polinomio({});
    EXPECT_EQ(ValorEm(*p, 3), 0.0f);
    p->permitirVazio = false;
    EXPECT_FALSE(ValorEm(*p, 3));
    // PegarValor only says that there is no value; Avaliar also names the reason.
    EXPECT_STREQ(p->Avaliar(3).erro, "PolinomioVazio");
}

TEST_F(Funcoes, PolynomialCodesAddressATermField) {
    auto* p = Polinomio({{2, 1}, {3, 0}});
    // A code is the term's index, a colon and a field name in either case; anything after a second
    // colon is ignored. Codes with a missing, negative, non-numeric or too large index, or with an
    // unknown field, read as 0.
    const struct {
        const char* codigo;
        float lido;
    } casos[] = {{"1:COEFICIENTE", 3}, {"0:expoente", 1}, {"1:coeficiente:extra", 3}, {"1", 0},
                 {"x:coeficiente", 0}, {"5:coeficiente", 0}, {"-1:coeficiente", 0}, {"0:outro", 0}};
    for (const auto& c : casos) {
        EXPECT_EQ(p->PegarParametro(c.codigo), c.lido) << c.codigo;
        const std::string antes = p->CodigoDeModificacao();
        p->MudarParametro(9, c.codigo);
        // A lido of 0 doubles as the mark of an invalid code, which must leave the polynomial
        // unchanged. A new row for a valid field therefore needs a value other than 0.
        EXPECT_EQ(p->CodigoDeModificacao() != antes, c.lido != 0) << c.codigo;
        // Undoes the change, so that the next row starts from the same terms.
        p->termos = {{2, 1}, {3, 0}};
    }
    // There is no term 7: writing it does nothing, and reading it gives 0.
    p->ModificarTermo(7, 1);
    EXPECT_EQ(p->Coeficiente(7), 0);
}

TEST_F(Funcoes, EmptyProductIsOneEmptySumIsZeroAndEmptyEntriesAreSkipped) {
    eng::SceneObject* o = Objeto("F");
    auto* soma = o->AddComponent<Fnc_FSomatorio>();
    auto* produto = o->AddComponent<Fnc_FProdutorio>();
    EXPECT_EQ(ValorEm(*soma, 2), 0.0f);
    EXPECT_EQ(ValorEm(*produto, 2), 1.0f);
    auto* x = Polinomio({{1, 1}});
    // An empty entry is placed first and then x twice. At x = 3 the sum is 3 + 3 and the product 3
    // · 3, so the empty entry counts neither as a 0 nor as a 1 that was added.
    for (auto* lista : {&soma->termos, &produto->termos}) {
        lista->emplace_back();
        lista->emplace_back(x);
        lista->emplace_back(x);
    }
    EXPECT_EQ(ValorEm(*soma, 3), 6.0f);
    EXPECT_EQ(ValorEm(*produto, 3), 9.0f);
}

TEST_F(Funcoes, AnErrorInsideACombinationReachesTheOutermostValue) {
    auto* raiz = Polinomio({{1, 0.5f}});
    auto* soma = Objeto("S")->AddComponent<Fnc_FSomatorio>();
    soma->termos.emplace_back(raiz);
    raiz->ativa = false;  // a member's flag does not matter inside a combination
    EXPECT_EQ(ValorEm(*soma, 4), 2.0f);
    // The square root of -4 fails inside the sum, and the sum passes that on rather than treating
    // the term as 0.
    EXPECT_FALSE(ValorEm(*soma, -4));
}

TEST_F(Funcoes, ACycleOfReferencesEndsAsAnEvaluationError) {
    eng::SceneObject* o = Objeto("F");
    auto* a = o->AddComponent<Fnc_FCProduto>();
    auto* b = o->AddComponent<Fnc_FCExpoente>();
    a->funcaoBase = eng::Ref<Fnc_Funcao>(b);
    b->funcaoBase = eng::Ref<Fnc_Funcao>(a);
    EXPECT_FALSE(ValorEm(*a, 1));
    EXPECT_STREQ(a->Avaliar(1).erro, "ProfundidadeExcedida");
    a->funcaoBase = {};
    // With its base cleared, a returns x unchanged, and so does b on top of it. A depth count left
    // over from the failed walks would make this fail again.
    EXPECT_EQ(ValorEm(*b, 3), 3.0f);  // the guard unwound
}

// A function that is its own base, or lists itself among its terms: no walk of the graph (value
// or change code, read as the graph drawer reads it) recurses without end.
TEST_F(Funcoes, AFunctionReferringToItselfEndsEveryWalk) {
    eng::SceneObject* o = Objeto("Eu");
    auto* composta = o->AddComponent<Fnc_FCProduto>();
    composta->funcaoBase = eng::Ref<Fnc_Funcao>(composta);
    auto* soma = o->AddComponent<Fnc_FSomatorio>();
    // Listing itself twice doubles the work at each level, so a limit on depth alone would still
    // leave a huge walk.
    soma->termos = {eng::Ref<Fnc_Funcao>(soma), eng::Ref<Fnc_Funcao>(soma)};
    auto* produto = o->AddComponent<Fnc_FProdutorio>();
    produto->termos = {eng::Ref<Fnc_Funcao>(produto)};
    auto* marcador = o->AddComponent<Fnc_FMarcadorDeParametro>();
    marcador->funcaoAlvo = eng::Ref<Fnc_Funcao>(marcador);
    auto* cruzada = o->AddComponent<Fnc_FCExpoente>();  // a longer cycle: cruzada -> soma2 -> cruzada
    auto* soma2 = o->AddComponent<Fnc_FSomatorio>();
    cruzada->funcaoBase = eng::Ref<Fnc_Funcao>(soma2);
    soma2->termos = {eng::Ref<Fnc_Funcao>(cruzada), eng::Ref<Fnc_Funcao>(composta)};
    const struct {
        const char* nome;
        Fnc_Funcao* f;
        // Whether a value is expected in spite of the cycle. Only marcador gives one.
        bool comValor;
    } casos[] = {{"composta", composta, false}, {"soma", soma, false},       {"produto", produto, false},
                 {"marcador", marcador, true},  {"cruzada", cruzada, false}, {"soma2", soma2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValorEm(*c.f, 1).has_value(), c.comValor);
        const std::string codigo = c.f->LerCodigo();
        EXPECT_EQ(c.f->CodigoDeModificacao(), c.f->CodigoDeModificacao());
        // The code must read the same each time even where the walk is cut short. A code that
        // varied would make the graph look changed on every frame.
        EXPECT_EQ(c.f->LerCodigo(), codigo);
        EXPECT_LT(codigo.size(), 100000u);
    }
    // Breaking one cycle makes the function usable again: 1 · x at x = 3.
    composta->funcaoBase = {};
    EXPECT_EQ(ValorEm(*composta, 3), 3.0f);  // the guards unwound
    EXPECT_EQ(composta->CodigoDeModificacao(), "1|");
}

// Sums each using the next one twice double the work per level: past the limit of one walk the
// value is not defined, said once for the function, and the change code stays small.
TEST_F(Funcoes, WorkThatDoublesPerLevelIsBoundedForValuesAndCodes) {
    // Builds from the innermost level outwards, so the function returned is the sum on "Nivel0",
    // the name expected in the warning below.
    auto cadeia = [this](int niveis) {
        Fnc_Funcao* abaixo = Polinomio({{1, 1}});
        for (int i = niveis - 1; i >= 0; --i) {
            auto* s = Objeto("Nivel" + std::to_string(i))->AddComponent<Fnc_FSomatorio>();
            s->termos = {eng::Ref<Fnc_Funcao>(abaixo), eng::Ref<Fnc_Funcao>(abaixo)};
            abaixo = s;
        }
        return abaixo;
    };
    Fnc_Funcao* curta = cadeia(6);  // 127 functions: well within the limit
    // Six levels of doubling add x = 1 up 2^6 = 64 times. The walk visits 63 sums and 64 times the
    // polynomial, 127 in all.
    EXPECT_EQ(ValorEm(*curta, 1), 64.0f);
    Fnc_Funcao* longa = cadeia(40);
    // Asked several times on purpose: each attempt fails, but the warning must be logged only
    // once.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ValorEm(*longa, 1));
    EXPECT_STREQ(longa->Avaliar(1).erro, "TrabalhoExcedido");
    const std::string codigo = longa->LerCodigo();
    EXPECT_LT(codigo.size(), 100000u);
    EXPECT_EQ(longa->LerCodigo(), codigo);
    int avisos = 0;
    for (const auto& e : log.entries()) avisos += e.text.find("visits more than") != std::string::npos;
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Fnc_FSomatorio on \"Nivel0\" visits more than"));
    EXPECT_LT(longa->CodigoDeModificacao().size(), 200000u);  // its members' walks are bounded too
    EXPECT_EQ(ValorEm(*curta, 1), 64.0f);  // a walk's count starts anew
}

TEST_F(Funcoes, AnInactiveFunctionGivesNoValueAndLeavesY) {
    auto* p = Polinomio({{1, 1}});
    p->ativa = false;
    float y = 42;
    EXPECT_FALSE(p->PegarValor(3, y));
    EXPECT_EQ(y, 42);
    // The flag is looked at by PegarValor, not by Calcular, which still gives 3. Combinations can
    // therefore use a function that is switched off.
    EXPECT_EQ(p->Calcular(3).v, 3);
}

TEST_F(Funcoes, TrigonometricParameterTakesZeroToFiveTruncated) {
    auto* t = Objeto("T")->AddComponent<Fnc_FCTrigonometrico>();
    // 2.7 is cut to 2, which selects Tan; rounding would have given 3. The code text plays no
    // part. Values outside 0 to 5 are ignored, so Tan stays below.
    t->MudarParametro(2.7f, "qualquer");
    EXPECT_EQ(t->funcaoAlvo, FuncaoTrigonometricas::Tan);
    t->MudarParametro(6, "");
    t->MudarParametro(-1, "");
    EXPECT_EQ(t->funcaoAlvo, FuncaoTrigonometricas::Tan);
}

TEST_F(Funcoes, ModifierRebuildsAsManyTermsAsBothListsHave) {
    eng::SceneObject* o = Objeto("M");
    auto* alvo = Polinomio(o, {{2, 5}, {3, 5}, {4, 5}});
    auto* m = o->AddComponent<Fnc_FModificadorPolinomio>();
    m->polinomioAlvo = eng::Ref<Fnc_FPolinomio>(alvo);
    // Terms are paired by position: coefficients are multiplied and the exponent is taken from the
    // modifier. That gives 2·10·x^2 and 3·(-1)·x^0, which at x = 2 is 80 - 3. The third target
    // term has no partner and is left out.
    m->termosDeModificacao = {{10, 2}, {-1, 0}};
    Frames(1);
    ASSERT_TRUE(m->polinomioFinal.get());
    EXPECT_EQ(ValorEm(*m, 2), 20 * 4 - 3.0f);
    EXPECT_EQ(m->polinomioFinal->termos.size(), 2u);
    alvo->termos[0].coeficiente = 1;
    // The final polynomial is a separate result, so a change in the target is carried over by
    // Atualizar: 1 · 10 = 10.
    m->Atualizar();
    EXPECT_EQ(m->polinomioFinal->termos[0].coeficiente, 10);
}

TEST_F(Funcoes, ExponentialKeepsItsStartCoefficient) {
    auto* e = Objeto("E")->AddComponent<Fnc_FExponencial>();
    e->exponenciado = 2;
    e->coeficiente = 3;
    e->constante = 1;
    e->expoente = {1, 1};  // 2^x
    Frames(1);
    EXPECT_EQ(ValorEm(*e, 3), 3 * 8 + 1.0f);
    const std::string antes = e->CodigoDeModificacao();
    // The coefficient used for values is the one held when the component started. The new 5
    // changes the code, yet the value stays 3 · 2^3 + 1 = 25 instead of becoming 41.
    e->coeficiente = 5;
    EXPECT_NE(e->CodigoDeModificacao(), antes);
    EXPECT_EQ(ValorEm(*e, 3), 3 * 8 + 1.0f);
}

TEST_F(Funcoes, MirrorCheck) {
    eng::SceneObject* o = Objeto("M");
    auto* espelho = o->AddComponent<Fnc_VerificarParametrosEspelhos>();
    Fnc_FConstante* c[4];
    // Addresses of the four reference fields, so that the loop can fill them in the order of the
    // table's columns.
    eng::Ref<Fnc_Funcao>* campos[4] = {&espelho->funcaoA1, &espelho->funcaoA2, &espelho->funcaoB1, &espelho->funcaoB2};
    for (int i = 0; i < 4; ++i) {
        c[i] = o->AddComponent<Fnc_FConstante>();
        *campos[i] = eng::Ref<Fnc_Funcao>(c[i]);
    }
    // The result is 0 when both pairs relate in the same way, both equal or both opposite, and 1
    // when one pair is opposite and the other equal. In the first row 1 and 1.0005 count as equal,
    // so the comparison has a tolerance.
    const struct {
        float a1, a2, b1, b2, y;
    } casos[] = {{1, 1.0005f, 2, 2, 0}, {1, -1, 2, -2, 0}, {1, -1, 2, 2, 1}};
    for (const auto& k : casos) {
        c[0]->valor = k.a1, c[1]->valor = k.a2, c[2]->valor = k.b1, c[3]->valor = k.b2;
        EXPECT_EQ(ValorEm(*espelho, 0), k.y) << k.a1 << " " << k.a2 << " " << k.b1 << " " << k.b2;
    }
}

TEST_F(Funcoes, ChangeCodesFollowTheFieldsThatMatter) {
    eng::SceneObject* o = Objeto("C");
    auto* p = Polinomio(o, {{1, 2}});
    auto* produto = o->AddComponent<Fnc_FCProduto>();
    produto->funcaoBase = eng::Ref<Fnc_Funcao>(p);
    const std::string antes = produto->CodigoDeModificacao();
    EXPECT_EQ(produto->CodigoDeModificacao(), antes);
    // The change is made in the base and must show in the code of the product that uses it, since
    // a drawer would watch only the outer function.
    p->termos[0].expoente = 3;
    EXPECT_NE(produto->CodigoDeModificacao(), antes);
    // Terms 1·x^23 and 12·x^3 must not share a code.
    EXPECT_NE(Polinomio({{1, 23}})->CodigoDeModificacao(), Polinomio({{12, 3}})->CodigoDeModificacao());
}

TEST(Truncar, RoundsToPlacesThenToTenthSteps) {
    // Whole casas are decimal places, with halves rounded away from zero: 2.5 gives 3 and -2.5
    // gives -3. A fraction sets a step instead: with 0.5, 2.3 goes to 2.5 and 2.2 to 2.0; with
    // 0.2, 0.74 goes to 0.8. Negative casas leave the value alone.
    const struct {
        float valor, casas, esperado;
    } casos[] = {
        {2.37f, 1, 2.4f},   {-2.37f, 1, -2.4f}, {2.5f, 0, 3},       {-2.5f, 0, -3},     {2.3f, 0.5f, 2.5f},
        {2.2f, 0.5f, 2.0f}, {2.7f, 0.5f, 2.5f}, {0.74f, 0.2f, 0.8f}, {1.234f, -1, 1.234f}, {0.26f, 1, 0.3f},
        {1000000, 4, 1000000},
    };
    for (const auto& c : casos)
        EXPECT_NEAR(Fnc_Utilidades::Truncar(c.valor, c.casas), c.esperado, 1e-5f * std::max(1.0f, std::fabs(c.esperado)))
            << c.valor << " at " << c.casas;
    EXPECT_EQ(Fnc_Utilidades::Truncar(1.5f, std::nanf("")), 1.5f);
    // Places past what a float holds leave the value as it is.
    const struct {
        float valor, casas;
    } alem[] = {{1.2345f, 40}, {3e38f, 2}, {-3e38f, 2}, {1.2345f, 39.5f}, {-7.5f, 1e9f}, {5e30f, 9}};
    // Scaling by the power of ten would overflow a float, whose limit is about 3.4e38: 10^40 is
    // past it, and so are 3e38 · 100 and 5e30 · 10^9. The comparison is exact because the value
    // must come back untouched, not as infinity or NaN.
    for (const auto& c : alem) EXPECT_EQ(Fnc_Utilidades::Truncar(c.valor, c.casas), c.valor) << c.valor << " at " << c.casas;
}

}  // namespace
}  // namespace tomo::test
