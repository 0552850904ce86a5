#include "quillbox/store/scanpieces.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "quillbox/store/formrecord.h"

namespace {

// A form found at its start leaves the rest unread, so nothing streams the
// next one in: it is asked for early.
constexpr std::size_t kPrefetchAhead = 4;  // forms

// How often a thread with nothing to do looks again before it sleeps: some
// tens of microseconds, about as long as two pieces take to read. Most
// waits in a search that finds little are that short, and a thread that
// sleeps takes longer to wake than that; a longer wait (a caller busy with
// each form) sleeps, so a thread burns at most this once for each wait.
constexpr int kSpinsBeforeSleep = 2048;

inline void pauseProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

ScanPieces::ScanPieces(sys::File& file, std::size_t forms, sys::System* system, FormImageTest test, bool lendImages,
                       FormImageFilter filter)
    : file_(file), forms_(forms), pieces_(static_cast<int>((forms + kFormsPerPiece - 1) / kFormsPerPiece)),
      test_(std::move(test)), filter_(std::move(filter)), lendImages_(lendImages) {
    static_assert(kFormsPerPiece <= 64, "a filter answers with one bit for each form of a piece");
    const int processors = system ? system->processors() : 1;
    const int wanted = std::clamp(std::min(processors, pieces_), 1, kMaxThreads);
    buffersPerThread_ = lendImages_ ? kLentBuffersPerThread : 1;
    const auto buffers = static_cast<std::size_t>(wanted * buffersPerThread_);
    const std::size_t tickets = lendImages_ ? buffers : static_cast<std::size_t>(std::clamp(pieces_, 1, kPiecesAhead));
    wakeRoom_ = lendImages_ ? 1 : std::max(1, static_cast<int>(tickets) / 2);
    runLength_ = lendImages_ ? 1 : kPiecesInARun;
    buffers_ = std::vector<Buffer>(buffers);
    tickets_ = std::vector<Ticket>(tickets);
    textStores_ = std::vector<TextStore>(static_cast<std::size_t>(wanted));
    wakes_ = std::vector<Wake>(static_cast<std::size_t>(wanted));
    for (std::size_t i = 0; i < buffers; ++i) buffers_[i].owner = static_cast<int>(i) / buffersPerThread_;
    for (Ticket& ticket : tickets_) {
        ticket.piece.passed.reserve(kFormsPerPiece);
        ticket.piece.textEnds.reserve(kFormsPerPiece);
    }
    helpers_.reserve(static_cast<std::size_t>(wanted - 1));
    for (int thread = 1; thread < wanted; ++thread) {
        try {
            helpers_.emplace_back([this, thread] { help(thread); });
            system->keepOffThisProcessor(helpers_.back());
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others do the work
        }
    }
}

ScanPieces::~ScanPieces() {
    stop_.store(true, std::memory_order_release);
    for (std::size_t thread = 1; thread <= helpers_.size(); ++thread) wake(static_cast<int>(thread));
    for (std::thread& helper : helpers_) helper.join();
}

void ScanPieces::FreeBytes::operator()(unsigned char* bytes) const { std::free(bytes); }

ScanPieces::Claim ScanPieces::tryClaim() {
    const int limit = std::min(pieces_, released_.load(std::memory_order_acquire) + static_cast<int>(tickets_.size()));
    int number = nextClaim_.load(std::memory_order_relaxed);
    while (number < limit) {
        const int count = std::min(runLength_, limit - number);
        if (nextClaim_.compare_exchange_weak(number, number + count, std::memory_order_acq_rel)) return {number, count};
    }
    return {};
}

void ScanPieces::readRun(Claim claim, Buffer& buffer, int thread) {
    // A scan ended early (Esc) waits for the piece being read, not for the
    // rest of its run (1.1 MB, which a slow share takes most of a second for).
    for (int number = claim.first; number < claim.first + claim.count; ++number) {
        if (number > claim.first && stop_.load(std::memory_order_acquire)) return;
        read(number, buffer, thread);
    }
}

int ScanPieces::room() const {
    const int limit = std::min(pieces_, released_.load(std::memory_order_seq_cst) + static_cast<int>(tickets_.size()));
    return std::max(0, limit - nextClaim_.load(std::memory_order_seq_cst));
}

ScanPieces::Buffer* ScanPieces::freeBuffer(int thread) {
    // The first free one, so a thread that keeps up uses the same buffer
    // again and again.
    for (int i = 0; i < buffersPerThread_; ++i) {
        Buffer& buffer = buffers_[static_cast<std::size_t>(thread * buffersPerThread_ + i)];
        if (!buffer.busy.load(std::memory_order_acquire)) return &buffer;
    }
    return nullptr;
}

void ScanPieces::keep(int thread, Piece& piece, const std::string& texts) {
    TextStore& store = textStores_[static_cast<std::size_t>(thread)];
    const std::size_t count = piece.passed.size();
    const std::size_t size = count * (sizeof(std::int32_t) + sizeof(std::uint32_t)) + texts.size();
    const std::size_t room = (size + alignof(std::int32_t) - 1) / alignof(std::int32_t) * alignof(std::int32_t);
    if (!store.block || store.size - store.used < room) {
        // Not written here: its pages are handed over as they are first written.
        store.size = std::max(kTextBlockSize, room);
        store.block.reset(new char[store.size]);
        store.used = 0;
    }
    char* at = store.block.get() + store.used;
    store.used += room;
    auto* numbers = reinterpret_cast<std::int32_t*>(at);
    auto* ends = reinterpret_cast<std::uint32_t*>(at + count * sizeof(std::int32_t));
    char* text = at + count * (sizeof(std::int32_t) + sizeof(std::uint32_t));
    for (std::size_t k = 0; k < count; ++k) {
        numbers[k] = static_cast<std::int32_t>(piece.first + piece.passed[k] + 1);
        ends[k] = piece.textEnds[k];
    }
    std::memcpy(text, texts.data(), texts.size());
    piece.keptNumbers = numbers;
    piece.keptEnds = ends;
    piece.texts = std::string_view(text, texts.size());
    piece.kept = store.block;
}

void ScanPieces::read(int number, Buffer& buffer, int thread) {
    if (lendImages_) buffer.busy.store(true, std::memory_order_relaxed);
    Ticket& ticket = tickets_[static_cast<std::size_t>(number) % tickets_.size()];
    Piece& piece = ticket.piece;
    piece.first = static_cast<std::size_t>(number) * kFormsPerPiece;
    piece.wanted = std::min(kFormsPerPiece, forms_ - piece.first);
    if (!buffer.bytes) {
        // On a page boundary, as cat reads into: the system copies into a
        // buffer that starts off a cache line about a tenth slower
        // (measured).
        constexpr std::size_t kPage = 4096;
        const std::size_t size = (std::min(kFormsPerPiece, forms_) * kFormRecordSize + kPage - 1) / kPage * kPage;
        buffer.bytes.reset(static_cast<unsigned char*>(std::aligned_alloc(kPage, size)));
        if (!buffer.bytes) throw std::bad_alloc();
    }
    const unsigned char* bytes = buffer.bytes.get();
    std::size_t got = 0;
    piece.result = file_.readAt(static_cast<std::int64_t>(piece.first * kFormRecordSize), buffer.bytes.get(),
                                piece.wanted * kFormRecordSize, got);
    piece.whole = piece.result == sys::ioOk ? got / kFormRecordSize : 0;
    piece.bytes = lendImages_ ? bytes : nullptr;
    piece.passed.clear();
    piece.textEnds.clear();
    piece.keptNumbers = nullptr;
    piece.keptEnds = nullptr;
    piece.texts = {};
    piece.kept.reset();
    if (test_) {
        std::string& texts = buffer.texts;  // its room is used again piece after piece
        texts.clear();
        const std::uint64_t every = piece.whole < 64 ? (std::uint64_t{1} << piece.whole) - 1 : ~std::uint64_t{0};
        // The filter looks at every form and asks for the next ones early
        // itself; the test alone is helped here.
        const std::uint64_t asked = filter_ && piece.whole > 0 ? filter_(bytes, piece.whole) & every : every;
        for (std::uint64_t left = asked; left != 0; left &= left - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(left));
            if (!filter_ && i + kPrefetchAhead < piece.whole)
                __builtin_prefetch(bytes + (i + kPrefetchAhead) * kFormRecordSize);
            const auto form = static_cast<std::int32_t>(piece.first + i + 1);
            const std::size_t before = texts.size();
            if (!test_(form, bytes + i * kFormRecordSize, texts)) {
                if (texts.size() != before) texts.resize(before);  // a form not wanted keeps no text
                continue;
            }
            piece.passed.push_back(static_cast<std::uint16_t>(i));
            piece.textEnds.push_back(static_cast<std::uint32_t>(texts.size()));
        }
        if (!piece.passed.empty()) keep(thread, piece, texts);
    }
    ticket.buffer = lendImages_ ? &buffer : nullptr;
    ticket.ready.store(number + 1, std::memory_order_seq_cst);
    // The caller says which piece it sleeps on before it looks again.
    if (callerWaitsFor_.load(std::memory_order_seq_cst) == number) ticket.ready.notify_all();
}

void ScanPieces::wake(int thread) {
    Wake& wake = wakes_[static_cast<std::size_t>(thread)];
    wake.count.fetch_add(1, std::memory_order_seq_cst);
    // The system call only for a helper that sleeps, or is about to: it
    // says so before it looks at the count again.
    if (wake.asleep.load(std::memory_order_seq_cst)) wake.count.notify_one();
}

void ScanPieces::help(int thread) {
    Wake& wake = wakes_[static_cast<std::size_t>(thread)];
    std::atomic<std::uint32_t>& count = wake.count;
    const std::uint32_t bit = 1u << thread;
    for (;;) {
        // Taken before the look, so a wake after it ends the wait at once.
        const std::uint32_t seen = count.load(std::memory_order_acquire);
        if (stop_.load(std::memory_order_acquire)) return;
        if (nextClaim_.load(std::memory_order_acquire) >= pieces_) return;  // every piece is someone's
        Buffer* buffer = freeBuffer(thread);
        if (buffer != nullptr) {
            if (const Claim claim = tryClaim(); claim.count > 0) {
                readRun(claim, *buffer, thread);
                continue;
            }
            // A free buffer but every piece it may read is claimed: asleep
            // as idle, so that the caller wakes it when it frees pieces.
            // Looked again after saying so: the caller says it frees a piece
            // before it looks for an idle helper, so one of the two sees the
            // other.
            idle_.fetch_or(bit, std::memory_order_seq_cst);
            if (room() > 0 || nextClaim_.load(std::memory_order_relaxed) >= pieces_) {
                idle_.fetch_and(~bit, std::memory_order_relaxed);
                continue;
            }
        }
        // Wait: for one of the buffers handed back (all lend their images to
        // pieces the caller has not passed), or, idle, for pieces the caller
        // frees; a moment looking, then asleep.
        for (int spin = 0; spin < kSpinsBeforeSleep && count.load(std::memory_order_relaxed) == seen; ++spin)
            pauseProcessor();
        wake.asleep.store(true, std::memory_order_seq_cst);
        if (count.load(std::memory_order_seq_cst) == seen) count.wait(seen, std::memory_order_acquire);
        wake.asleep.store(false, std::memory_order_relaxed);
        if (buffer != nullptr) idle_.fetch_and(~bit, std::memory_order_relaxed);
    }
}

ScanPieces::Piece& ScanPieces::next() {
    if (held_ != nullptr) {  // passed: its ticket, and a buffer it held, may be read into again
        Buffer* lent = held_->buffer;
        if (lent != nullptr) lent->busy.store(false, std::memory_order_release);
        released_.store(taken_, std::memory_order_seq_cst);
        if (lent != nullptr && lent->owner != 0) {
            wake(lent->owner);
        } else if (const std::uint32_t idle = idle_.load(std::memory_order_seq_cst); idle != 0 && room() >= wakeRoom_) {
            const int thread = std::countr_zero(idle);
            idle_.fetch_and(~(1u << thread), std::memory_order_relaxed);
            wake(thread);
        }
        held_ = nullptr;
    }
    const int number = taken_++;
    Ticket& ticket = tickets_[static_cast<std::size_t>(number) % tickets_.size()];
    for (;;) {
        const int ready = ticket.ready.load(std::memory_order_acquire);
        if (ready == number + 1) break;
        // Rather than wait, read a piece that nobody reads yet (this one,
        // when the helpers are busy or there are none).
        if (Buffer* buffer = freeBuffer(0)) {
            if (const Claim claim = tryClaim(); claim.count > 0) {
                readRun(claim, *buffer, 0);
                continue;
            }
        }
        for (int spin = 0; spin < kSpinsBeforeSleep && ticket.ready.load(std::memory_order_relaxed) == ready; ++spin)
            pauseProcessor();
        if (ticket.ready.load(std::memory_order_acquire) == number + 1) break;
        callerWaitsFor_.store(number, std::memory_order_seq_cst);
        if (ticket.ready.load(std::memory_order_seq_cst) == ready) ticket.ready.wait(ready, std::memory_order_acquire);
        callerWaitsFor_.store(-1, std::memory_order_relaxed);
    }
    held_ = &ticket;
    return ticket.piece;
}
