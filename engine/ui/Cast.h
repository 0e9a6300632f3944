#pragma once
// Interface casts for the layout and draw walks, which ask every component of thousands of
// objects whether it is a layout element, a group, a graphic... A dynamic_cast per question is
// the bulk of a pass; the answer only depends on the component's dynamic type, so the pointer
// offset is worked out once per type and reused. (The toolkit's interfaces are plain,
// non-virtual bases, so the offset is fixed for a type.) The list is kept per engine.
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"

namespace eng::ui {

// What a cast to I gives for each dynamic type met so far. Few distinct types meet any one
// cast, so a short list searched in order beats hashing.
template <class I>
struct CastCache {
    struct Entry {
        const std::type_info* type;
        bool is;
        std::ptrdiff_t offset;
    };
    std::vector<Entry> entries;
};

template <class I, class C>
I* FastCast(C* c) {
    if (!c) return nullptr;
    using Entry = typename CastCache<I>::Entry;
    auto& cache = Subsystem<CastCache<I>>().entries;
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
