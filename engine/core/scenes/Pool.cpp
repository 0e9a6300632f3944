#include "engine/core/scenes/Pool.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace eng::pool {
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kLargest = 512;        // bigger objects go to the general allocator
constexpr size_t kBlockBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    SizeClass classes[kLargest / kGranule + 1];
    std::vector<void*> blocks;
    ~Pools() {
        for (void* b : blocks) std::free(b);
    }
};

Pools& P() {
    static Pools* pools = new Pools();  // lives to the end of the process: objects may outlive statics
    return *pools;
}

size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

// Under AddressSanitizer every object gets its own allocation, so that use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

void* Allocate(size_t size) {
    if (!kPooling || size > kLargest || size == 0) return ::operator new(size);
    SizeClass& c = P().classes[ClassOf(size)];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        return n;
    }
    const size_t slot = ClassOf(size) * kGranule;
    if (!c.cursor || c.cursor + slot > c.end) {
        void* block = std::aligned_alloc(64, kBlockBytes);
        if (!block) throw std::bad_alloc();
        P().blocks.push_back(block);
        c.cursor = static_cast<char*>(block);
        c.end = c.cursor + kBlockBytes;
    }
    void* p = c.cursor;
    c.cursor += slot;
    return p;
}

void Free(void* p, size_t size) {
    if (!p) return;
    if (!kPooling || size > kLargest || size == 0) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = P().classes[ClassOf(size)];
    auto* n = static_cast<FreeNode*>(p);
    n->next = c.free;
    c.free = n;
}

}  // namespace eng::pool
