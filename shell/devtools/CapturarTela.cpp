/*
 * Turns a key release into a numbered JPEG on disk. Start sets the counter, Update watches the
 * key, and Capture takes the next number, grabs the screen at the scaled size, encodes it and
 * writes it. As the counter belongs to the engine and not to the instance, an instance that starts
 * later sets it anew for the others too.
 */
#include "shell/devtools/CapturarTela.h"

#include <algorithm>
#include <system_error>

#include "camera/core/DeveloperKeys.h"
#include "engine/codec/Bitmap.h"
#include "engine/codec/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene3d/cameras/Screen.h"

namespace tomo {

TOMO_REGISTER(CapturarTela, eng::Behaviour, fields(botaoAlvo, nomeArquivo, comecarContador, mascaraContador, escala),
              caps((escala, kMaxScale)))

namespace {
struct CaptureCounter {
    int value = 0;
};
}  // namespace

int& CapturarTela::contador() { return eng::Subsystem<CaptureCounter>().value; }

std::string CapturarTela::FileName(int counter) const {
    // Only the '0' characters of the mask count: with "00", 7 gives "07" and 123 stays "123". The
    // sign is put on after the padding, so -7 gives "-07".
    auto digits = std::min(static_cast<int>(std::count(mascaraContador.begin(), mascaraContador.end(), '0')), kMaxDigits);
    std::string number = std::to_string(counter < 0 ? -counter : counter);
    if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
    if (counter < 0) number.insert(0, "-");
    // The prefix is cut, never the counter: each capture keeps a name of its own.
    const std::string suffix = number + ".jpg";
    return (nomeArquivo.empty() ? "" : eng::Files::SafeFileStem(nomeArquivo, suffix.size())) + suffix;
}

void CapturarTela::Start() { contador() = comecarContador; }

void CapturarTela::Update() {
    if (DeveloperKeys::Active() && eng::Input::GetKeyUp(botaoAlvo)) Capture();
}

std::filesystem::path CapturarTela::Capture() {
    // The number is used up here, even if the encoding or the write then fails.
    std::string name = FileName(contador()++);
    int scale = std::clamp(escala, 1, kMaxScale);
    int w = eng::Screen::width() * scale, h = eng::Screen::height() * scale;
    std::vector<uint8_t> jpeg = eng::EncodeJpeg(eng::ScreenCapture::Capture(w, h));
    std::filesystem::path path = eng::Paths::persistentDataPath() / name;
    std::error_code error;
    // An empty encoding fails before any write is tried; error is then unset and the message
    // carries no reason.
    if (jpeg.empty() || !eng::Files::WriteBytes(path, jpeg, error)) {
        eng::Log::Error("Could not save the screen capture " + name + (error ? ": " + error.message() : ""));
        return {};
    }
    eng::Log::Info("Screen captured to " + name + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return path;
}

}  // namespace tomo
