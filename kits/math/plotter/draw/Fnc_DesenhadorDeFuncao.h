#pragma once
// Draws a plotter function on a plane: after every frame's updates it redraws when a change code
// moved, sampling the visible domain, splitting the graph at gaps and jumps (each jump bracketed
// by bisection), keeping the points inside the visible square and optionally thinning straight
// runs. It adapts its sample count so that about `resolucaoAlvo` points land on screen, and sends
// the polylines to its listeners as "PontosDaFuncao".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"
#include "kits/math/plotter/draw/Fnc_GeradorDeLinhas.h"
#include "kits/math/plotter/draw/Fnc_Polilinhas.h"
#include "kits/math/plotter/model/Fnc_Funcao.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"

namespace tomo {

class Fnc_DesenhadorDeFuncao : public eng::Behaviour {
    TOMO_COMPONENT(Fnc_DesenhadorDeFuncao)

    struct PontoFuncao {
        float valorX = 0;
        float valorY = 0;
        bool valido = true;
        eng::Vector3 ToVector() const { return {valorX, valorY, 0}; }
    };

    int resolucaoAlvo = 500;  // at most resolucaoMaxima
    bool resolucaoDinamica = true;
    float dominioMin = 0;
    float dominioMax = 0;
    float imagemMin = 0;
    float imagemMax = 0;
    float alcance = 25;
    float larguraLinha = 0.01f;
    float puloMinimo = 0.01f;
    float puloMaximo = 10;
    std::shared_ptr<eng::Material> materialLinha;
    eng::Ref<Fnc_Plano> plano;
    eng::Ref<Fnc_Funcao> funcaoAlvo;
    eng::Ref<Fnc_Funcao> funcaoProfundidade;
    float modProf = 5;
    bool simplificarRetas = false;
    bool forcarAtualizacao = false;
    std::vector<eng::Ref<eng::SceneObject>> ouvirPontos;

    static constexpr int resolucaoMinima = 20;
    static constexpr int resolucaoMaxima = 20000;
    static constexpr float variacaoMinima = 0.05f;
    static constexpr float profundidadeMaxima = 2;
    // The steps of work (Fnc_Funcao::kMaxTrabalho) the values of one drawing may take together,
    // depth included: past it, or past one value's own limit, the drawing ends at that value.
    static constexpr int64_t kMaxTrabalhoPorDesenho = 4000000;

    bool AtualizarGrafico();
    std::string CodigoDeModificacao() const;
    Valor CalcularValor(float x);

    // What the last drawing did, for the player and tests.
    int resolucaoEfetiva() const { return resolucaoEfetiva_; }
    int ultimaResolucaoEfetiva() const { return ultimaResolucaoEfetiva_; }
    float ultimoDominioMin() const { return ultimoLo_; }
    float ultimoDominioMax() const { return ultimoHi_; }
    // The polylines of the last drawing (empty before the first).
    const std::vector<std::vector<eng::Vector3>>& UltimasLinhas() const;
    int desenhos() const { return desenhos_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Every sample of one drawing takes its steps of work from the drawing's budget `o`.
    PontoFuncao CalcularPonto(float x, Fnc_Funcao* f, OrcamentoDeTrabalho& o) const;
    // True when both ends and their midpoint have values and the midpoint's lies between theirs.
    bool Continuo(const PontoFuncao& a, const PontoFuncao& b, OrcamentoDeTrabalho& o) const;
    // Bisects towards a jump between the sample a and b; `superior` may be replaced by a sample
    // nearer the jump.
    void LimitesDeDescontinuidade(const PontoFuncao& a, float b, int passos, PontoFuncao& inferior, PontoFuncao& superior,
                                  OrcamentoDeTrabalho& o) const;
    bool FormaLinha(eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3) const;
    float CalcularProfundidade(float x, OrcamentoDeTrabalho& o) const;
    bool DeveRedesenhar(const std::string& codigo) const;
    // Samples until n samples are drawn or the budget `o` is spent.
    void Amostrar(float lo, float hi, int n, Fnc_Polilinhas& resultado, int& naTela, OrcamentoDeTrabalho& o) const;
    void Enviar(const std::shared_ptr<Fnc_Polilinhas>& resultado);
    void Adaptar(int n, int naTela);

    int resolucaoEfetiva_ = 500;
    int ultimaResolucaoEfetiva_ = 0;
    std::string ultimoCodigo;
    eng::Ref<Fnc_GeradorDeLinhas> linhas;
    bool inicializando = true;
    std::shared_ptr<Fnc_Polilinhas> ultimas_;
    float ultimoLo_ = 0, ultimoHi_ = 0;
    int desenhos_ = 0;
};

}  // namespace tomo
