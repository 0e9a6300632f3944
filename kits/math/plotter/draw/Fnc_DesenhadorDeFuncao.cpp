/*
 * Turns a function into polylines through a chain that starts in LateUpdate: DeveRedesenhar
 * decides, AtualizarGrafico works out the x window, Amostrar walks it, Enviar hands the result to
 * the line pool and the listeners, and Adaptar picks the next sample count. Two counts drive the
 * feedback: resolucaoEfetiva_ is the one to use next, ultimaResolucaoEfetiva_ the one last used,
 * and a wide gap between them causes another drawing. Start has to run first, since it finds the
 * function and the pool. The sampling methods use the plane unchecked and rely on AtualizarGrafico
 * having tested it.
 */
#include "kits/math/plotter/draw/Fnc_DesenhadorDeFuncao.h"

#include <algorithm>
#include <cmath>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/text/Culture.h"

namespace tomo {

TOMO_REGISTER(Fnc_DesenhadorDeFuncao, eng::Behaviour,
              fields(resolucaoAlvo, resolucaoDinamica, dominioMin, dominioMax, imagemMin, imagemMax, alcance, larguraLinha,
                     puloMinimo, puloMaximo, materialLinha, plano, funcaoAlvo, funcaoProfundidade, modProf,
                     simplificarRetas, forcarAtualizacao, ouvirPontos),
              caps((resolucaoAlvo, resolucaoMaxima)), methods(AtualizarGrafico))

namespace {
const std::vector<std::vector<eng::Vector3>> kNenhuma;
}

void Fnc_DesenhadorDeFuncao::Start() {
    if (!funcaoAlvo.get()) funcaoAlvo = eng::Ref<Fnc_Funcao>(gameObject()->GetComponent<Fnc_Funcao>());
    resolucaoEfetiva_ = std::min(resolucaoAlvo, resolucaoMaxima);
    auto* pool = gameObject()->GetComponent<Fnc_GeradorDeLinhas>();
    if (!pool) pool = gameObject()->AddComponent<Fnc_GeradorDeLinhas>();
    // The pool reads width and material while it builds its lines, so changing these fields later
    // does not reach lines already made.
    pool->largura = larguraLinha;
    pool->materialLinha = materialLinha;
    linhas = eng::Ref<Fnc_GeradorDeLinhas>(pool);
    inicializando = true;
}

const std::vector<std::vector<eng::Vector3>>& Fnc_DesenhadorDeFuncao::UltimasLinhas() const {
    return ultimas_ ? ultimas_->linhas : kNenhuma;
}

std::string Fnc_DesenhadorDeFuncao::CodigoDeModificacao() const {
    return std::to_string(resolucaoAlvo) + (resolucaoDinamica ? "T" : "F") + eng::FormatFloat(dominioMax) + "|" +
           eng::FormatFloat(dominioMin);
}

Valor Fnc_DesenhadorDeFuncao::CalcularValor(float x) {
    Fnc_Funcao* f = funcaoAlvo.get();
    return f ? f->Avaliar(x) : Valor(x);
}

Fnc_DesenhadorDeFuncao::PontoFuncao Fnc_DesenhadorDeFuncao::CalcularPonto(float x, Fnc_Funcao* f, OrcamentoDeTrabalho& o) const {
    float y = 0;
    PontoFuncao p;
    p.valorX = x;
    p.valido = f && f->PegarValor(x, y, o);
    p.valorY = p.valido ? y : 0;
    // The image window applies only when imagemMin is below imagemMax, so the default 0 and 0
    // means no limit. Depth samples pass through here too and meet the same window.
    if (imagemMin < imagemMax && (p.valorY < imagemMin || p.valorY > imagemMax)) p.valido = false;
    return p;
}

bool Fnc_DesenhadorDeFuncao::Continuo(const PontoFuncao& pa, const PontoFuncao& pb, OrcamentoDeTrabalho& o) const {
    if (!pa.valido || !pb.valido) return false;
    const PontoFuncao pm = CalcularPonto((pa.valorX + pb.valorX) * 0.5f, funcaoAlvo.get(), o);
    if (!pm.valido) return false;
    // This tests one midpoint, not true continuity: x squared between -1 and 1 has 1 at both ends
    // and 0 in the middle, so it fails, while a finer step passes on either side of the turn.
    return std::min(pa.valorY, pb.valorY) <= pm.valorY && pm.valorY <= std::max(pa.valorY, pb.valorY);
}

void Fnc_DesenhadorDeFuncao::LimitesDeDescontinuidade(const PontoFuncao& a, float b, int passos, PontoFuncao& inferior,
                                                      PontoFuncao& superior, OrcamentoDeTrabalho& o) const {
    inferior.valorX = a.valorX;
    superior.valorX = b;
    // The sample at inferior's x: the seed keeps another value in its y, as the bracket is defined.
    PontoFuncao amostraInferior = a;
    // Each step halves the bracket and keeps the half where continuity fails, so ten steps shrink
    // a width of 0.1 to about 0.0001. A midpoint without a value ends the search with the bracket
    // found so far.
    for (int i = 0; i < passos; ++i) {
        PontoFuncao m = CalcularPonto((inferior.valorX + superior.valorX) * 0.5f, funcaoAlvo.get(), o);
        if (!m.valido) return;
        if (Continuo(amostraInferior, m, o)) {
            inferior = m;
            amostraInferior = m;
        } else {
            superior = m;
        }
    }
}

bool Fnc_DesenhadorDeFuncao::FormaLinha(eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3) const {
    // p2 must lie near the middle of p1 and p3, not merely on their line. With puloMinimo 0.01,
    // (1, 0.005) between (0, 0) and (2, 0) can go, but (0.5, 0) stays.
    return eng::Vector3::Distance((p1 + p3) * 0.5f, p2) <= puloMinimo;
}

float Fnc_DesenhadorDeFuncao::CalcularProfundidade(float x, OrcamentoDeTrabalho& o) const {
    PontoFuncao p = CalcularPonto(x, funcaoProfundidade.get(), o);
    if (!p.valido) return 0;
    // Depth is centred on half the range and clamped to it: with ampliacao.z 1 and modProf 5, a
    // value of 0 gives 1, 5 gives 2, and 10 is held at 2.
    const float P = profundidadeMaxima / plano->ampliacao.z;
    return std::clamp(P / 2 + p.valorY / modProf, 0.0f, P);
}

void Fnc_DesenhadorDeFuncao::Amostrar(float lo, float hi, int n, Fnc_Polilinhas& resultado, int& naTela,
                                      OrcamentoDeTrabalho& o) const {
    Fnc_Funcao* f = funcaoAlvo.get();
    const Fnc_Plano::Conversao paraMundo = plano->Conversor();
    // Needs n of at least 2, which AtualizarGrafico ensures; with 1 the division would be by zero.
    const float passo = (hi - lo) / static_cast<float>(n - 1);
    std::vector<eng::Vector3> atual;
    bool temFora = false;  // a sample outside the square is pending
    eng::Vector3 fora;     // the last such sample, x and y
    // The previous sample (its x is xp); kept whole so the continuity test needs only its midpoint.
    PontoFuncao anterior = CalcularPonto(lo, f, o);
    float yp = anterior.valorY;
    auto fechar = [&] {
        if (!atual.empty()) resultado.linhas.push_back(std::move(atual));
        atual.clear();
    };
    for (int i = 0; i < n && i <= resolucaoMaxima && !o.esgotado; ++i) {
        PontoFuncao s = CalcularPonto(lo + passo * static_cast<float>(i), f, o);
        if (o.esgotado) break;
        if (!s.valido) {
            // This far-off height sends an ordinary next sample into the jump test, which an
            // invalid predecessor fails, so the new piece is bisected back towards the gap. For a
            // square root sampled at -0.05 and 0.05, it starts at 0.
            yp = 1000000;
            fechar();
            anterior = s;
            continue;
        }
        // Continuo costs another evaluation, so it runs only after a leap from yp or when a new
        // piece is about to start. yp follows samples inside the square and can lag behind
        // anterior.
        if ((std::fabs(s.valorY - yp) > puloMaximo || (i > 0 && atual.empty())) && !Continuo(anterior, s, o)) {
            // The seed keeps the new sample's value: it is replaced only when bisection moves it.
            PontoFuncao inferior{0, s.valorY, true};
            LimitesDeDescontinuidade(anterior, s.valorX, 10, inferior, s, o);
            if (o.esgotado) break;
            if (!atual.empty()) {
                atual.back() = paraMundo({inferior.valorX, inferior.valorY, 0});
                fechar();
            }
        }
        const float d = funcaoProfundidade.get() ? CalcularProfundidade(s.valorX, o) : 0;
        if (o.esgotado) break;
        const eng::Vector3 w = paraMundo({s.valorX, s.valorY, d});
        if (Fnc_Plano::PontoContidoNaTela(w)) {
            // On coming back into the square the last outside sample goes in first, so the line
            // enters from beyond the edge instead of starting inside it.
            if (temFora)
                atual.push_back(fora);
            else if (simplificarRetas && atual.size() >= 2 && FormaLinha(atual[atual.size() - 2], atual.back(), w))
                atual.pop_back();
            atual.push_back(w);
            temFora = false;
            yp = s.valorY;
            // Counted even when thinning removes a point, so Adaptar measures sample density and
            // not polyline length.
            ++naTela;
        } else {
            fora = eng::Vector3{w.x, w.y, 0};
            temFora = true;
        }
        anterior = s;
    }
    fechar();
}

void Fnc_DesenhadorDeFuncao::Enviar(const std::shared_ptr<Fnc_Polilinhas>& resultado) {
    // Stored before the messages go out, so a listener that calls UltimasLinhas already gets this
    // drawing.
    ultimas_ = resultado;
    ++desenhos_;
    if (Fnc_GeradorDeLinhas* pool = linhas.get()) pool->DesenharLinhas(resultado->linhas);
    // One record for every listener: the value shares the polylines instead of copying them.
    const eng::Value argumento(eng::RecordValue{&eng::TypeOf<Fnc_Polilinhas>(), resultado});
    for (const auto& ref : ouvirPontos)
        if (eng::SceneObject* o = ref.get()) o->SendMessage("PontosDaFuncao", argumento, false);
}

void Fnc_DesenhadorDeFuncao::Adaptar(int n, int naTela) {
    ultimaResolucaoEfetiva_ = n;
    if (!resolucaoDinamica) return;
    if (naTela == 0) {
        resolucaoEfetiva_ = resolucaoMaxima;
        return;
    }
    const float r = static_cast<float>(resolucaoAlvo) / static_cast<float>(naTela);
    // Within 5 percent of the target the count stays. Otherwise it scales: 500 wanted and 250 on
    // screen from 500 samples gives r = 2, so 1000 samples next time.
    if (std::fabs(1 - r) <= variacaoMinima) return;
    const float alvo = std::min(std::trunc(r * static_cast<float>(n)), static_cast<float>(resolucaoMaxima));
    resolucaoEfetiva_ = std::clamp(static_cast<int>(alvo), resolucaoMinima, resolucaoMaxima);
}

bool Fnc_DesenhadorDeFuncao::AtualizarGrafico() {
    Fnc_Funcao* f = funcaoAlvo.get();
    if (!f || !f->ativa || !plano.get()) {
        if (Fnc_GeradorDeLinhas* pool = linhas.get()) pool->DesenharLinhas({});
        ultimas_.reset();
        return false;
    }
    const float h = alcance / plano->ampliacao.x;
    float lo = -h, hi = h;
    if (dominioMin < dominioMax) {
        hi = std::min(hi, dominioMax);
        lo = std::max(lo, dominioMin);
    }
    ultimoLo_ = lo;
    ultimoHi_ = hi;
    auto resultado = std::make_shared<Fnc_Polilinhas>();
    // An empty window (the domain outside the visible range) draws nothing and sends an empty list.
    if (!(lo < hi)) {
        Enviar(resultado);
        // Equal counts make the ratio in DeveRedesenhar 1, so an empty window is not drawn again
        // until something else changes.
        ultimaResolucaoEfetiva_ = resolucaoEfetiva_;
        return true;
    }
    const int n = std::max(resolucaoEfetiva_, 2);
    int naTela = 0;
    OrcamentoDeTrabalho orcamento(kMaxTrabalhoPorDesenho);
    Amostrar(lo, hi, n, *resultado, naTela, orcamento);
    Enviar(resultado);
    // A drawing cut short keeps its sample count: the next one would be cut short as well.
    if (orcamento.esgotado)
        ultimaResolucaoEfetiva_ = n;
    else
        Adaptar(n, naTela);
    return true;
}

bool Fnc_DesenhadorDeFuncao::DeveRedesenhar(const std::string& codigo) const {
    if (codigo != ultimoCodigo || !funcaoAlvo->ativa || forcarAtualizacao) return true;
    const float e = static_cast<float>(resolucaoEfetiva_), u = static_cast<float>(ultimaResolucaoEfetiva_);
    if (u == 0) return true;
    // Smaller count over larger, so growth and shrinkage are treated alike: 500 against 1000 gives
    // 0.5 and redraws, while 980 against 1000 does not. Drawings thus repeat over frames until the
    // count settles.
    const float razao = e / u <= 1 ? e / u : u / e;
    return razao < 0.95f;
}

void Fnc_DesenhadorDeFuncao::LateUpdate() {
    if (inicializando) {
        inicializando = false;
        return;
    }
    Fnc_Funcao* f = funcaoAlvo.get();
    Fnc_Plano* p = plano.get();
    if (!f || !p) return;
    const std::string codigo = CodigoDeModificacao() + "#" + f->LerCodigo() + "#" + p->CodigoDeModificacao();
    if (!DeveRedesenhar(codigo)) return;
    ultimoCodigo = codigo;
    AtualizarGrafico();
}

}  // namespace tomo
