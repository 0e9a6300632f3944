#pragma once
// An object shown behind the top bar's tip buttons, and the hook through which a tip made below the
// panels (a selectable object's camera set-up) joins the scene's tips.

namespace tomo {

class IInteractiveTip {
public:
    // The kinds of tip; each has its own top-bar button.
    enum class TipType { PULSE = 0, TOGGLE = 1, SELECTABLE = 2 };

    virtual ~IInteractiveTip() = default;
    virtual TipType GetTipType() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowable() = 0;
};

namespace tip_hooks {

using Registrar = void (*)(IInteractiveTip* tip);

// The tips manager registers how a tip is listed, once, when its library is linked in.
void RegisterRegistrar(Registrar registrar);
// Lists a tip with the scene's tips manager; nothing when no tips manager is linked.
void Register(IInteractiveTip* tip);

}  // namespace tip_hooks

}  // namespace tomo
