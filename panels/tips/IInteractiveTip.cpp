#include "panels/tips/IInteractiveTip.h"

namespace tomo::tip_hooks {

namespace {

// Code, not state: filled by a static registration, the same for every engine.
Registrar& Registered() {
    static Registrar registrar = nullptr;
    return registrar;
}

}  // namespace

void RegisterRegistrar(Registrar registrar) { Registered() = registrar; }

void Register(IInteractiveTip* tip) {
    if (Registered()) Registered()(tip);
}

}  // namespace tomo::tip_hooks
