// The libFuzzer entry of one target, chosen by TARVIK_FUZZ_TARGET.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tarvik::fuzz::TARVIK_FUZZ_TARGET(data, size);
}
