#pragma once
// The screenshot key: releasing `botaoAlvo` (P) in a development build writes the screen as a
// JPEG into the persistent folder, named `nomeArquivo` + the shared counter formatted with
// `mascaraContador` + ".jpg" (TelaCapturada_00.jpg, TelaCapturada_01.jpg...), at `escala` times
// the screen's resolution.
#include <filesystem>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/input/Input.h"

namespace tomo {

class CapturarTela : public eng::Behaviour {
    TOMO_COMPONENT(CapturarTela)

    eng::KeyCode botaoAlvo = eng::KeyCode::P;
    std::string nomeArquivo = "TelaCapturada_";
    int comecarContador = 0;
    std::string mascaraContador = "00";
    int escala = 1;
    static constexpr int kMaxScale = 4;  // larger factors are cut to it (memory)

    // The counter shared by every instance (the engine's).
    static int& contador();
    static constexpr int kMaxDigits = 20;  // padding past what a counter holds is dropped
    // The file name of a counter value: the counter zero-padded to the number of '0' in the
    // mask (at most kMaxDigits), after the prefix made a safe file name (cut, when long, so
    // that the counter and ".jpg" always end the name).
    std::string FileName(int counter) const;
    // Captures now with the next name; the path written, or empty on failure (logged).
    std::filesystem::path Capture();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
