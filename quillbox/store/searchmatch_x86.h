// The search's match on x86 processors with AVX2 or AVX-512: the same test
// as the portable one in searchmatch.cpp (a byte fits key byte k when
// (byte | m) == (k | m)) for 64 starting offsets at a time, and only the
// offsets whose first and last bytes fit are compared in full, one bit of a
// mask each. Each is compiled for its instructions alone; the caller asks
// the processor first (__builtin_cpu_supports). On a processor whose
// vector units are 512 bits wide, AVX-512 tests a piece that was just read
// in half the time AVX2 takes (measured: 0.67 against 1.26 ms for a full
// file's worth of pieces).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QB_SEARCH_X86 1

// Whether the key (n bytes, 2 <= n + 64 <= kFormRecordSize: the caller
// takes shorter images) stands in the image at an offset from 1 on. `mask`
// and `want` hold m and k | m for each byte of the key.
bool FindKeyAvx2(const unsigned char* image, const unsigned char* mask, const unsigned char* want, std::size_t n);
// The same with AVX-512 (F and BW).
bool FindKeyAvx512(const unsigned char* image, const unsigned char* mask, const unsigned char* want, std::size_t n);
// Of `count` (at most 64) images one after another, those that hold the
// key: bit i for image i.
std::uint64_t FindKeyAmongAvx2(const unsigned char* images, std::size_t count, const unsigned char* mask,
                               const unsigned char* want, std::size_t n);
std::uint64_t FindKeyAmongAvx512(const unsigned char* images, std::size_t count, const unsigned char* mask,
                                 const unsigned char* want, std::size_t n);

#endif
