// The search's match on x86 processors with AVX2: the same test as the
// portable one in searchmatch.cpp (a byte fits key byte k when
// (byte | m) == (k | m)) for 64 starting offsets at a time, and only the
// offsets whose first and last bytes fit are compared in full, one bit of a
// mask each. Compiled for AVX2 alone; the caller asks the processor first
// (__builtin_cpu_supports). (AVX-512 was measured: 10 % faster at this, too
// little for a third kind.)
#pragma once

#include <cstddef>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QB_SEARCH_X86 1

// Whether the key (n bytes, 2 <= n + 64 <= kFormRecordSize: the caller
// takes shorter images) stands in the image at an offset from 1 on. `mask`
// and `want` hold m and k | m for each byte of the key.
bool FindKeyAvx2(const unsigned char* image, const unsigned char* mask, const unsigned char* want, std::size_t n);

#endif
