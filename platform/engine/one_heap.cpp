/*
 * Limits glibc's malloc to a single arena; with other C libraries it does nothing.
 */
#include "platform/engine/one_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void use_one_heap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace eng
