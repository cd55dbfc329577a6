#pragma once

#include <cstddef>

namespace tarvik::bench {

// The heap in use by the benchmark process, counted by its own operator new and delete.
// resetHeapPeak() starts a new peak at the bytes in use now; heapPeakBytes() is the most in use
// since then. Zero on platforms where the sizes of freed blocks cannot be known.
void resetHeapPeak();
std::size_t heapPeakBytes();
std::size_t heapInUseBytes();

} // namespace tarvik::bench
