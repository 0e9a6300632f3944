#pragma once
// An object shown behind the top bar's tip buttons.
#include "panels/tips/InteractivityManager.h"

namespace tomo {

class IInteractiveTip {
public:
    virtual ~IInteractiveTip() = default;
    virtual InteractivityManager::TipType GetTipType() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowable() = 0;
};

}  // namespace tomo
