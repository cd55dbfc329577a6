/*
 * Counts heap bytes in use, and their peak, in two atomics by replacing the global operator new
 * and delete when glibc is present. The functions at the end read these counters and restart the
 * peak. Sizes come from malloc_usable_size, so they are the block sizes malloc hands out, not the
 * sizes requested. Without glibc the standard operators stay in place and both counters stay at
 * zero.
 */
#include "HeapPeak.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#define TARVIK_HEAP_COUNTING 1
#endif

namespace {
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

#ifdef TARVIK_HEAP_COUNTING
void* allocate(std::size_t size) {
    // A zero-byte request is raised to 1 so that new still returns a distinct non-null block.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    // fetch_add returns the old total, so adding the size again gives the total after this block.
    const std::size_t now = inUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t seen = peak.load();
    // The compare-exchange loop raises the peak only while `now` is larger. A failed exchange
    // reloads `seen` and checks again.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    // The usable size is read before free, while the block is still valid.
    inUse.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
#endif
} // namespace

#ifdef TARVIK_HEAP_COUNTING
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
#endif

namespace tarvik::bench {

void resetHeapPeak() {
    peak.store(inUse.load());
}

std::size_t heapPeakBytes() {
    return peak.load();
}

std::size_t heapInUseBytes() {
    return inUse.load();
}

} // namespace tarvik::bench
