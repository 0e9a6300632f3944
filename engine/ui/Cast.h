#pragma once
// Interface casts for the layout and draw walks, which ask every component of thousands of
// objects whether it is a layout element, a group, a graphic... A dynamic_cast per question is
// the bulk of a pass; the answer only depends on the component's dynamic type, so the pointer
// offset is worked out once per type and reused. (The toolkit's interfaces are plain,
// non-virtual bases, so the offset is fixed for a type.) The list is process-wide on purpose: it
// holds facts about the program's types, the same for every engine, and reaching a per-engine
// copy on each cast made a full layout a quarter slower.
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace eng::ui {

template <class I, class C>
I* FastCast(C* c) {
    if (!c) return nullptr;
    struct Entry {
        const std::type_info* type;
        bool is;
        std::ptrdiff_t offset;
    };
    // Few distinct types meet any one cast, so a short list searched in order beats hashing.
    static std::vector<Entry> cache;
    const std::type_info* t = &typeid(*c);
    const Entry* e = nullptr;
    for (const Entry& x : cache)
        if (x.type == t) {
            e = &x;
            break;
        }
    if (!e) {
        I* i = dynamic_cast<I*>(c);
        cache.push_back({t, i != nullptr, i ? reinterpret_cast<const char*>(i) - reinterpret_cast<const char*>(c) : 0});
        e = &cache.back();
    }
    if (!e->is) return nullptr;
    return reinterpret_cast<I*>(reinterpret_cast<char*>(c) + e->offset);
}

}  // namespace eng::ui
