#pragma once
// The scene's pop-up trigger file: <trigger id="..." type="..."><step>id</step>...</trigger>
// elements anywhere in an XML document. Outside content: a document that does not parse gives
// no triggers, and a trigger without an id is logged and skipped.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace tomo {

// One pop-up trigger of a step.
struct PopUpTrigger {
    TOMO_RECORD(PopUpTrigger)
    std::string id;
    std::string type;
};

using TriggersByStep = std::map<std::string, std::vector<PopUpTrigger>>;

// Every trigger appended to the list of each of its steps, in document order. `file` names the
// document in its errors; with it, a trigger of a type that none of the kinds reads (taken as a
// tip) and a step of no track are warned of, with the file and the line.
TriggersByStep ReadPopUpTriggers(std::string_view xml, const std::string& file = {});

// What a trigger's type makes of it.
enum class TriggerKind { Tip, Pedagogical, KnowMore };
TriggerKind KindOf(const PopUpTrigger& trigger);
// The pedagogical button's style icon for a pedagogical type.
const char* PedagogicalIcon(const std::string& type);

}  // namespace tomo
