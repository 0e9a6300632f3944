/*
 * Runs a button's action before telling the holder, which may close the dialog, and has Awake
 * initialise the holder unless Init already ran.
 */
#include "shell/messages/UIMHolder.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(UIMHolder, eng::Behaviour, fields(initilized, reusable))

void UIMHolder::UIMButton::Run() {
    if (targetFunction) targetFunction();
    if (holder) holder->ButtonClicked(this);
}

void UIMHolder::Init() {
    Initialize();
    initilized = true;
}

void UIMHolder::Awake() {
    if (!initilized) Init();
}

}  // namespace tomo
