#pragma once

// Counting set bits is the inner step of the history filter, the coverage counts, the wheel search
// and the draw comparisons. The build targets every x86-64 processor, where std::popcount is a
// library call; a function marked TARVIK_POPCOUNT_DISPATCH is compiled twice on x86-64 with GCC
// and glibc, once with the POPCNT instruction and once without, and the loader picks the one the
// processor can run, once for the whole run. Mark the kernel, the function that holds the hot
// loop, not the small helpers it calls: what the kernel inlines (std::popcount, the members of
// the bit sets, the lambdas of the loop) is compiled with it, so each kernel call is dispatched
// once, not each count. Elsewhere (other processors, other C libraries, Clang, which wants the
// clones marked on the first declaration, or a build that already targets POPCNT) the functions
// are compiled once, and std::popcount is whatever the build's target offers.
// No exception may leave a marked function: GCC calls the clones through a dispatcher it takes
// for one that never throws, so an exception out of a clone ends the program. A kernel that must
// stop early returns instead (see the games' coverage count).
#include <bit>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__GLIBC__) &&                 \
    defined(__ELF__) && !defined(__POPCNT__)
#define TARVIK_POPCOUNT_DISPATCH __attribute__((target_clones("popcnt", "default")))
#else
#define TARVIK_POPCOUNT_DISPATCH
#endif
