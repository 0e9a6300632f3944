/*
 * Forwards a call of CallFunction to the target as a message without arguments, labelled with this
 * object's name.
 */
#include "objects/messages/animation/AnimationCallFunction.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/messages/terminals/TypedMessage.h"

namespace tomo {

TOMO_REGISTER(AnimationCallFunction, eng::Behaviour, fields(target, function), methods(CallFunction))

void AnimationCallFunction::CallFunction() { SendRequired(target.get(), function, {}, "AnimationCallFunction " + name()); }

}  // namespace tomo
