#include "engine/render/OffscreenFrames.h"

#include "engine/codec/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/render/Gl.h"
#include "engine/scene3d/cameras/Screen.h"

namespace eng::render {

std::unique_ptr<OffscreenFrames> OffscreenFrames::Create(std::string* error) {
    std::unique_ptr<OffscreenFrames> f(new OffscreenFrames());
    f->context_ = OffscreenContext::Create(std::max(Screen::width(), 1), std::max(Screen::height(), 1), error);
    if (!f->context_) return nullptr;
    f->renderer_ = std::make_unique<Renderer>();
    if (!f->renderer_->Init(error)) return nullptr;
    return f;
}

OffscreenFrames::~OffscreenFrames() {
    Uninstall();
    if (context_) context_->MakeCurrent();
    renderer_.reset();  // its GL objects go while the context is current
}

void OffscreenFrames::Install(Engine& engine) {
    Uninstall();
    engine_ = &engine;
    // The hook outlives this object if the engine is not current when it goes: it then does nothing.
    self_ = std::make_shared<OffscreenFrames*>(this);
    hook_ = engine.AddPhaseHook(Phase::Draw, [self = self_] {
        if (*self) (*self)->Draw();
    });
    ScreenCapture::SetBackend([this](int width, int height) { return Capture(width, height); });
    cameras_.Install(engine, *renderer_, [this] { context_->MakeCurrent(); });
}

void OffscreenFrames::Uninstall() {
    if (!engine_) return;
    // The engine may already be gone (it owns its hooks and capture backend); only a live
    // current one is told.
    if (Engine::Current() == engine_) {
        engine_->RemovePhaseHook(hook_);
        ScreenCapture::SetBackend({});
    }
    cameras_.Uninstall();
    *self_ = nullptr;
    engine_ = nullptr;
    hook_ = 0;
}

void OffscreenFrames::Draw() {
    int width = std::max(Screen::width(), 1), height = std::max(Screen::height(), 1);
    context_->MakeCurrent();
    context_->Resize(width, height);
    renderer_->DrawFrame(width, height);
    ++framesDrawn_;
}

Bitmap OffscreenFrames::Capture(int width, int height) {
    if (width <= 0 || height <= 0) return Bitmap();
    context_->MakeCurrent();
    if (framesDrawn_ == 0 || width != context_->width() || height != context_->height()) {
        context_->Resize(width, height);
        renderer_->DrawFrame(width, height);
        ++framesDrawn_;
    }
    return renderer_->ReadPixels(width, height);
}

Bitmap OffscreenFrames::Capture() { return Capture(std::max(Screen::width(), 1), std::max(Screen::height(), 1)); }

}  // namespace eng::render
