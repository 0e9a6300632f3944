/*
 * Registers the key and value of DictionaryItem as its record fields.
 */
#include "annotation/SerialDictionary.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DictionaryItem, void, fields(key, value))

}  // namespace tomo
