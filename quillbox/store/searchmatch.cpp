#include "quillbox/store/searchmatch.h"

#include <cstdint>
#include <cstring>

#include "quillbox/store/searchmatch_x86.h"
#include "quillbox/store/uppercase.h"

namespace {

unsigned char FoldMask(char keyByte) { return keyByte >= 'A' && keyByte <= 'Z' ? 0x20 : 0x00; }

// Starting offsets tested together: their first and last bytes are compared
// with the key's, a vector at a time, before any offset is looked at alone.
constexpr std::size_t kBlock = 64;

// W bytes side by side; the compiler turns operations on them into the
// machine's vector instructions (SSE2 or NEON). The x86 processors with
// wider vectors take searchmatch_x86.h.
// (typedef, not using: GCC drops the attribute from an alias template.)
template <std::size_t W>
struct Vector {
    typedef unsigned char Bytes __attribute__((vector_size(W)));
    typedef signed char Mask __attribute__((vector_size(W)));  // what comparing Bytes gives
};

// Inlined into each caller, so it is compiled for the caller's machine.
template <std::size_t W>
[[gnu::always_inline]] inline bool FindKey(const unsigned char* image, const std::string& mask,
                                           const std::string& want) {
    using Bytes = typename Vector<W>::Bytes;
    using Mask = typename Vector<W>::Mask;
    const std::size_t n = mask.size();
    const auto* m = reinterpret_cast<const unsigned char*>(mask.data());
    const auto* w = reinterpret_cast<const unsigned char*>(want.data());
    const auto keyAt = [&](const unsigned char* at) {
        for (std::size_t i = 0; i < n; ++i)
            if ((at[i] | m[i]) != w[i]) return false;
        return true;
    };
    // Whether a match starts at one of the kBlock offsets from `first` on;
    // reads up to first[kBlock - 1 + n - 1].
    const auto blockHolds = [&](const unsigned char* first) {
        const unsigned char* last = first + n - 1;
        Mask candidates{};
        for (std::size_t j = 0; j < kBlock; j += W) {
            Bytes a, z;
            std::memcpy(&a, first + j, W);
            std::memcpy(&z, last + j, W);
            candidates |= ((a | m[0]) == w[0]) & ((z | m[n - 1]) == w[n - 1]);
        }
        std::uint64_t lanes[W / 8];
        std::memcpy(lanes, &candidates, W);
        std::uint64_t any = 0;
        for (const std::uint64_t lane : lanes) any |= lane;
        if (any == 0) return false;
        for (std::size_t i = 0; i < kBlock; ++i)
            if (keyAt(first + i)) return true;
        return false;
    };
    const std::size_t lastStart = kFormRecordSize - n;  // the last offset a match may start at
    if (lastStart < kBlock) {                           // a key nearly as long as the image
        for (std::size_t k = 1; k <= lastStart; ++k)
            if (keyAt(image + k)) return true;
        return false;
    }
    std::size_t k = 1;
    for (; k + kBlock - 1 <= lastStart; k += kBlock)
        if (blockHolds(image + k)) return true;
    // The offsets left over: one more block that ends at the last offset and
    // looks at some offsets a second time.
    return k <= lastStart && blockHolds(image + lastStart - (kBlock - 1));
}

bool FindKeyNarrow(const unsigned char* image, const std::string& mask, const std::string& want) {
    return FindKey<16>(image, mask, want);
}

}  // namespace

std::string SearchKey(std::string_view typed) { return UpperCase(typed); }

SearchMatcher::SearchMatcher(std::string_view key) : SearchMatcher(key, Vectors::Best) {}

SearchMatcher::SearchMatcher(std::string_view key, Vectors vectors) : key_(key) {
    for (const char k : key_) {
        mask_ += static_cast<char>(FoldMask(k));
        want_ += static_cast<char>(static_cast<unsigned char>(k) | FoldMask(k));
    }
    // 64 or 32 bytes a compare where the processor has them; the scan then
    // waits for the memory, not for the compares.
    if (vectors == Vectors::Best || !available(vectors))
        vectors = available(Vectors::Avx512) ? Vectors::Avx512
                  : available(Vectors::Avx2) ? Vectors::Avx2
                                             : Vectors::Portable;
    vectors_ = vectors;
}

bool SearchMatcher::available(Vectors vectors) {
    switch (vectors) {
        case Vectors::Best:
        case Vectors::Portable: return true;
#ifdef QB_SEARCH_X86
        case Vectors::Avx2: return __builtin_cpu_supports("avx2");
        case Vectors::Avx512: return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#endif
        default: return false;
    }
}

bool SearchMatcher::matches(const unsigned char* image) const {
    if (key_.empty() || key_.size() >= kFormRecordSize) return false;
#ifdef QB_SEARCH_X86
    const auto* mask = reinterpret_cast<const unsigned char*>(mask_.data());
    const auto* want = reinterpret_cast<const unsigned char*>(want_.data());
    if (key_.size() + 64 <= kFormRecordSize) {
        if (vectors_ == Vectors::Avx512) return FindKeyAvx512(image, mask, want, key_.size());
        if (vectors_ == Vectors::Avx2) return FindKeyAvx2(image, mask, want, key_.size());
    }
#endif
    return FindKeyNarrow(image, mask_, want_);
}

std::uint64_t SearchMatcher::matchesAmong(const unsigned char* images, std::size_t count) const {
    if (key_.empty() || key_.size() >= kFormRecordSize) return 0;
#ifdef QB_SEARCH_X86
    const auto* mask = reinterpret_cast<const unsigned char*>(mask_.data());
    const auto* want = reinterpret_cast<const unsigned char*>(want_.data());
    if (key_.size() + 64 <= kFormRecordSize) {
        if (vectors_ == Vectors::Avx512) return FindKeyAmongAvx512(images, count, mask, want, key_.size());
        if (vectors_ == Vectors::Avx2) return FindKeyAmongAvx2(images, count, mask, want, key_.size());
    }
#endif
    std::uint64_t found = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (FindKeyNarrow(images + i * kFormRecordSize, mask_, want_)) found |= std::uint64_t{1} << i;
    return found;
}

bool FormContainsKey(const FormRecord& form, std::string_view key) {
    return SearchMatcher(key).matches(reinterpret_cast<const unsigned char*>(&form));
}
