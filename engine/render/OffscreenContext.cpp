/*
 * Builds a windowless OpenGL context in steps: display, context, making it current, then the
 * framebuffer. Each step needs the one before, and a failure returns null while the half-built
 * object's destructor undoes what was done. A process-wide count of live contexts decides when the
 * shared display is shut down.
 */
#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace eng::render {
namespace {

// Contexts share the one surfaceless display; it is terminated when the last one goes.
int& LiveContexts() {
    static int count = 0;
    return count;
}

EGLDisplay SurfacelessDisplay(std::string* error) {
    // Client extensions are queried with no display, so this can be asked before one exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        if (error) *error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): is Mesa's EGL installed?";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised does no harm, so each new context may
    // pass through here.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        if (error) *error = "EGL surfaceless display cannot be initialised (no Mesa driver?)";
        return EGL_NO_DISPLAY;
    }
    return display;
}

EGLContext CoreContext(EGLDisplay display, std::string* error) {
    // EGL starts out with OpenGL ES as its current API; without this call the context would not be
    // a desktop one.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        if (error) *error = "EGL cannot bind the desktop OpenGL API";
        return EGL_NO_CONTEXT;
    }
    // EGL_SURFACE_TYPE defaults to window support, so 0 is given to lift that demand: nothing here
    // draws to an EGL surface.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found == 0) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT && error) *error = "EGL cannot create an OpenGL 3.3 core context";
    return context;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
    EGLDisplay display = SurfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = display;
    // Counted as soon as display_ is set, because the destructor counts down whenever display_ is
    // set. A failure in any later step therefore keeps the count balanced.
    ++LiveContexts();
    c->context_ = CoreContext(display, error);
    if (c->context_ == EGL_NO_CONTEXT) return nullptr;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, c->context_)) {
        if (error) *error = "EGL cannot make the context current without a surface";
        return nullptr;
    }
    c->width_ = width;
    c->height_ = height;
    if (!c->MakeFramebuffer(error)) return nullptr;
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    if (context_ != EGL_NO_CONTEXT) {
        // Deleting the target's GL objects needs their own context current, and another may be
        // current by now. The context is then unbound, since EGL puts off destroying one that is
        // still current.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        target_.Release();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    if (--LiveContexts() == 0) {
        eglTerminate(display_);
        eglReleaseThread();
    }
}

bool OffscreenContext::MakeCurrent() {
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return false;
    // Rebinds the target and resets the viewport, so drawing that left another framebuffer bound
    // does not affect the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    glViewport(0, 0, width_, height_);
    return true;
}

// Expects the context to be current already, as Create and Resize both ensure.
bool OffscreenContext::MakeFramebuffer(std::string* error) {
    if (width_ <= 0 || height_ <= 0) {
        if (error) *error = "off-screen frame size must be positive";
        return false;
    }
    if (!target_.Allocate(width_, height_)) {
        if (error) *error = "off-screen framebuffer is incomplete";
        return false;
    }
    glViewport(0, 0, width_, height_);
    return true;
}

bool OffscreenContext::Resize(int width, int height) {
    // An unchanged size returns without making the context current, so callers that go on to draw
    // must call MakeCurrent themselves.
    if (width == width_ && height == height_) return true;
    if (!MakeCurrent()) return false;
    width_ = width;
    height_ = height;
    return MakeFramebuffer(nullptr);
}

}  // namespace eng::render
