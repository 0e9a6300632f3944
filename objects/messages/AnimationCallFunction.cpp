/*
 * Sends the configured function to the target without an argument, passing its own name along to
 * identify the sender.
 */
#include "objects/messages/AnimationCallFunction.h"

#include "engine/core/TypeBuilder.h"
#include "objects/messages/TypedMessage.h"

namespace tomo {

TOMO_REGISTER(AnimationCallFunction, eng::Behaviour, fields(target, function), methods(CallFunction))

void AnimationCallFunction::CallFunction() { SendRequired(target.get(), function, {}, "AnimationCallFunction " + name()); }

}  // namespace tomo
