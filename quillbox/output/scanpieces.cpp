#include "quillbox/output/scanpieces.h"

#include <algorithm>
#include <system_error>

#include "quillbox/forms/formrecord.h"

namespace {

// A form found at its start leaves the rest unread, so nothing streams the
// next one in: it is asked for early.
constexpr std::size_t kPrefetchAhead = 4;  // forms

// How often a helper with nothing to read looks again before it sleeps:
// the caller opens the next step a moment after the last one, and a
// sleeping thread takes longer to wake than the step takes to read.
constexpr int kSpinsBeforeSleep = 4000;

inline void pauseProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

ScanPieces::ScanPieces(sys::File& file, std::size_t forms, int threads, FormImageTest test)
    : file_(file), forms_(forms), pieces_(static_cast<int>((forms + kFormsPerPiece - 1) / kFormsPerPiece)),
      test_(std::move(test)) {
    const int wanted = std::clamp(std::min(threads, pieces_), 1, kMaxThreads);
    // Room for a piece being read by each thread and as many read ahead,
    // so a thread that finishes early goes on with the next one.
    slots_ = std::vector<Slot>(wanted == 1 ? 1 : 2 * static_cast<std::size_t>(wanted));
    for (Slot& slot : slots_) slot.piece.passed.reserve(kFormsPerPiece);
    openSlots();
    helpers_.reserve(static_cast<std::size_t>(wanted - 1));
    for (int i = 1; i < wanted; ++i) {
        try {
            helpers_.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others do the work
        }
    }
}

ScanPieces::~ScanPieces() {
    stop_.store(true, std::memory_order_release);
    claimable_.store(-1, std::memory_order_release);
    claimable_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

void ScanPieces::openSlots() {
    const int released = std::max(taken_ - 1, 0);  // the piece last handed out is still in use
    const int limit = std::min(pieces_, released + static_cast<int>(slots_.size()));
    if (limit != claimable_.load(std::memory_order_relaxed)) {
        claimable_.store(limit, std::memory_order_release);
        claimable_.notify_all();
    }
}

int ScanPieces::tryClaim() {
    int number = nextClaim_.load(std::memory_order_relaxed);
    while (number < claimable_.load(std::memory_order_acquire))
        if (nextClaim_.compare_exchange_weak(number, number + 1, std::memory_order_acq_rel)) return number;
    return -1;
}

void ScanPieces::read(int number) {
    Slot& slot = slots_[static_cast<std::size_t>(number) % slots_.size()];
    Piece& piece = slot.piece;
    piece.first = static_cast<std::size_t>(number) * kFormsPerPiece;
    piece.wanted = std::min(kFormsPerPiece, forms_ - piece.first);
    if (!slot.buffer) slot.buffer.reset(new unsigned char[std::min(kFormsPerPiece, forms_) * kFormRecordSize]);
    std::size_t got = 0;
    piece.result = file_.readAt(static_cast<std::int64_t>(piece.first * kFormRecordSize), slot.buffer.get(),
                                piece.wanted * kFormRecordSize, got);
    piece.whole = piece.result == sys::ioOk ? got / kFormRecordSize : 0;
    piece.bytes = slot.buffer.get();
    piece.passed.clear();
    if (test_) {
        for (std::size_t i = 0; i < piece.whole; ++i) {
            if (i + kPrefetchAhead < piece.whole)
                __builtin_prefetch(piece.bytes + (i + kPrefetchAhead) * kFormRecordSize);
            if (test_(piece.bytes + i * kFormRecordSize)) piece.passed.push_back(static_cast<std::uint16_t>(i));
        }
    }
    slot.ready.store(number + 1, std::memory_order_release);
    slot.ready.notify_all();
}

void ScanPieces::help() {
    for (;;) {
        const int limit = claimable_.load(std::memory_order_acquire);
        if (stop_.load(std::memory_order_acquire)) return;
        if (const int number = tryClaim(); number >= 0) {
            read(number);
            continue;
        }
        bool changed = false;
        for (int spin = 0; spin < kSpinsBeforeSleep && !changed; ++spin) {
            pauseProcessor();
            changed = claimable_.load(std::memory_order_relaxed) != limit;
        }
        if (!changed) claimable_.wait(limit, std::memory_order_acquire);
    }
}

const ScanPieces::Piece& ScanPieces::next() {
    const int number = taken_++;
    openSlots();  // the piece handed out before is free again: its slot may be read into
    Slot& slot = slots_[static_cast<std::size_t>(number) % slots_.size()];
    for (;;) {
        const int ready = slot.ready.load(std::memory_order_acquire);
        if (ready == number + 1) break;
        // Rather than wait, read a piece that nobody reads yet (this one,
        // when the helpers are busy or there are none).
        if (const int other = tryClaim(); other >= 0) {
            read(other);
            continue;
        }
        slot.ready.wait(ready, std::memory_order_acquire);
    }
    return slot.piece;
}
