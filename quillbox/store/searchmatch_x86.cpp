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

// The same as Candidates with one 64-byte vector for each end of the key,
// compared straight into a mask of 64 bits.
struct Avx512Key {
    __m512i m0, w0, mLast, wLast;
};

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline std::uint64_t Candidates(const Avx512Key& key,
                                                                                        const unsigned char* at,
                                                                                        std::size_t n) {
    const __m512i first = _mm512_or_si512(_mm512_loadu_si512(at), key.m0);
    const __m512i last = _mm512_or_si512(_mm512_loadu_si512(at + n - 1), key.mLast);
    return _mm512_cmpeq_epi8_mask(first, key.w0) & _mm512_cmpeq_epi8_mask(last, key.wLast);
}

// The offsets 1 to kFormRecordSize - n, 64 at a time; the last 64 end at
// the last offset and look at some offsets a second time, so no read goes
// past the image's last byte.
[[gnu::target("avx2"), gnu::always_inline]] inline bool FindKey(const Avx2Key& key, const unsigned char* image,
                                                                const unsigned char* mask, const unsigned char* want,
                                                                std::size_t n) {
    const std::size_t lastStart = kFormRecordSize - n;
    std::size_t k = 1;
    for (; k + 63 <= lastStart; k += 64)
        if (AnyFits(Candidates(key, image + k, n), image + k, mask, want, n)) return true;
    const unsigned char* tail = image + lastStart - 63;
    return k <= lastStart && AnyFits(Candidates(key, tail, n), tail, mask, want, n);
}

// As the AVX2 one; 128 offsets a turn, two masks tested with one branch,
// so that the loads of the second go on while the first is compared.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline bool FindKey(const Avx512Key& key,
                                                                            const unsigned char* image,
                                                                            const unsigned char* mask,
                                                                            const unsigned char* want, std::size_t n) {
    const std::size_t lastStart = kFormRecordSize - n;
    std::size_t k = 1;
    for (; k + 127 <= lastStart; k += 128) {
        const std::uint64_t low = Candidates(key, image + k, n);
        const std::uint64_t high = Candidates(key, image + k + 64, n);
        if ((low | high) != 0 &&
            (AnyFits(low, image + k, mask, want, n) || AnyFits(high, image + k + 64, mask, want, n)))
            return true;
    }
    for (; k + 63 <= lastStart; k += 64)
        if (AnyFits(Candidates(key, image + k, n), image + k, mask, want, n)) return true;
    const unsigned char* tail = image + lastStart - 63;
    return k <= lastStart && AnyFits(Candidates(key, tail, n), tail, mask, want, n);
}

[[gnu::target("avx2"), gnu::always_inline]] inline Avx2Key MakeAvx2Key(const unsigned char* mask,
                                                                       const unsigned char* want, std::size_t n) {
    return {_mm256_set1_epi8(static_cast<char>(mask[0])), _mm256_set1_epi8(static_cast<char>(want[0])),
            _mm256_set1_epi8(static_cast<char>(mask[n - 1])), _mm256_set1_epi8(static_cast<char>(want[n - 1]))};
}

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline Avx512Key MakeAvx512Key(const unsigned char* mask,
                                                                                       const unsigned char* want,
                                                                                       std::size_t n) {
    return {_mm512_set1_epi8(static_cast<char>(mask[0])), _mm512_set1_epi8(static_cast<char>(want[0])),
            _mm512_set1_epi8(static_cast<char>(mask[n - 1])), _mm512_set1_epi8(static_cast<char>(want[n - 1]))};
}

// A form found early leaves the rest of it unread, so nothing streams the
// next one in: it is asked for a few forms ahead.
constexpr std::size_t kPrefetchAhead = 4;  // forms

}  // namespace

[[gnu::target("avx2")]] bool FindKeyAvx2(const unsigned char* image, const unsigned char* mask,
                                         const unsigned char* want, std::size_t n) {
    return FindKey(MakeAvx2Key(mask, want, n), image, mask, want, n);
}

[[gnu::target("avx512f,avx512bw")]] bool FindKeyAvx512(const unsigned char* image, const unsigned char* mask,
                                                       const unsigned char* want, std::size_t n) {
    return FindKey(MakeAvx512Key(mask, want, n), image, mask, want, n);
}

// The same loop twice: the compiler inlines a body compiled for AVX2 or
// AVX-512 only into a function compiled for the same, so each kind has its
// own.
[[gnu::target("avx2")]] std::uint64_t FindKeyAmongAvx2(const unsigned char* images, std::size_t count,
                                                       const unsigned char* mask, const unsigned char* want,
                                                       std::size_t n) {
    const Avx2Key key = MakeAvx2Key(mask, want, n);
    std::uint64_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) __builtin_prefetch(images + (i + kPrefetchAhead) * kFormRecordSize);
        if (FindKey(key, images + i * kFormRecordSize, mask, want, n)) found |= std::uint64_t{1} << i;
    }
    return found;
}

[[gnu::target("avx512f,avx512bw")]] std::uint64_t FindKeyAmongAvx512(const unsigned char* images, std::size_t count,
                                                                     const unsigned char* mask,
                                                                     const unsigned char* want, std::size_t n) {
    const Avx512Key key = MakeAvx512Key(mask, want, n);
    std::uint64_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) __builtin_prefetch(images + (i + kPrefetchAhead) * kFormRecordSize);
        if (FindKey(key, images + i * kFormRecordSize, mask, want, n)) found |= std::uint64_t{1} << i;
    }
    return found;
}

#endif
