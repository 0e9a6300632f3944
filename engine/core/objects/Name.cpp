/*
 * Interns texts: equal texts share one id, which is the index of the stored string, and entries
 * are never removed.
 */
#include "engine/core/objects/Name.h"

#include <deque>
#include <unordered_map>

namespace eng {
namespace {

struct NameTable {
    // Must stay a deque: the map's keys are views into these strings, and appending to a deque
    // doesn't move its elements.
    std::deque<std::string> texts{std::string()};  // id 0 is the empty name
    std::unordered_map<std::string_view, uint32_t> ids{{std::string_view(), 0}};
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

Name::Name(std::string_view text) {
    auto& t = Table();
    auto it = t.ids.find(text);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    t.ids.emplace(std::string_view(t.texts.back()), id_);
}

const std::string& Name::str() const { return Table().texts[id_]; }

}  // namespace eng
