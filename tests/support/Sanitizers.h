#pragma once

// Whether the tests run under AddressSanitizer (the TARVIK_SANITIZE build). The brute-force counts
// are many times slower there: they check a smaller case, the Release run the full one.
namespace tarvik::test {
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif
#else
inline constexpr bool Sanitized = false;
#endif
} // namespace tarvik::test
