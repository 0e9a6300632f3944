/*
 * At start, switches its object off unless activeAt equals the current language index; nothing
 * here switches it on again.
 */
#include "shell/language/ActivateBasedOnLanguage.h"

#include "engine/core/types/TypeBuilder.h"
#include "shell/GlobalSettings.h"

namespace tomo {

TOMO_REGISTER(ActivateBasedOnLanguage, eng::Behaviour, fields(activeAt))

void ActivateBasedOnLanguage::Start() {
    if (activeAt != GlobalSettings::languageIndex()) gameObject()->SetActive(false);
}

}  // namespace tomo
