#include "quillbox/store/searchmatch_x86.h"

#ifdef QB_SEARCH_X86

#include <immintrin.h>

#include <cstdint>

#include "quillbox/store/formrecord.h"

namespace {

// The bytes between the first and the last, of an offset whose first and
// last bytes fit.
inline bool MiddleFits(const unsigned char* at, const unsigned char* mask, const unsigned char* want, std::size_t n) {
    for (std::size_t i = 1; i + 1 < n; ++i)
        if ((at[i] | mask[i]) != want[i]) return false;
    return true;
}

inline bool AnyFits(std::uint64_t candidates, const unsigned char* at, const unsigned char* mask,
                    const unsigned char* want, std::size_t n) {
    for (; candidates != 0; candidates &= candidates - 1)
        if (MiddleFits(at + __builtin_ctzll(candidates), mask, want, n)) return true;
    return false;
}

// The 64 offsets from `at` on whose first and last bytes fit: bit i for
// at + i. Reads up to at[n + 62].
struct Avx2Key {
    __m256i m0, w0, mLast, wLast;
};

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Fits(const unsigned char* at, __m256i m, __m256i w) {
    return _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), m), w);
}

[[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t Candidates(const Avx2Key& key, const unsigned char* at,
                                                                            std::size_t n) {
    const __m256i low = _mm256_and_si256(Fits(at, key.m0, key.w0), Fits(at + n - 1, key.mLast, key.wLast));
    const __m256i high = _mm256_and_si256(Fits(at + 32, key.m0, key.w0), Fits(at + n + 31, key.mLast, key.wLast));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
}

}  // namespace

// The offsets 1 to kFormRecordSize - n, 64 at a time; the last 64 end at
// the last offset and look at some offsets a second time, so no read goes
// past the image's last byte.
[[gnu::target("avx2")]] bool FindKeyAvx2(const unsigned char* image, const unsigned char* mask,
                                         const unsigned char* want, std::size_t n) {
    const Avx2Key key{_mm256_set1_epi8(static_cast<char>(mask[0])), _mm256_set1_epi8(static_cast<char>(want[0])),
                      _mm256_set1_epi8(static_cast<char>(mask[n - 1])),
                      _mm256_set1_epi8(static_cast<char>(want[n - 1]))};
    const std::size_t lastStart = kFormRecordSize - n;
    std::size_t k = 1;
    for (; k + 63 <= lastStart; k += 64)
        if (AnyFits(Candidates(key, image + k, n), image + k, mask, want, n)) return true;
    const unsigned char* tail = image + lastStart - 63;
    return k <= lastStart && AnyFits(Candidates(key, tail, n), tail, mask, want, n);
}

#endif
