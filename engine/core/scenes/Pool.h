#pragma once
// Size-class pools for components and scene objects: objects of one size sit next to each other,
// so the per-frame update passes walk compact memory. Main thread only.
#include <cstddef>

namespace eng::pool {

void* Allocate(size_t size);
void Free(void* p, size_t size);

}  // namespace eng::pool
