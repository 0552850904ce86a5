// The form file read for the scan in pieces of a few hundred kilobytes, on
// the calling thread and up to two helper threads at once, each piece
// tested as soon as it is read; the caller takes the pieces in file order.
//
// Why threads: copying a file out of the page cache runs at the speed of one
// processor's copy loop, as fast as `cat` reads it; the test of every byte
// comes on top. Two or three threads each reading (pread, File::readAt) and
// testing their own pieces finish the file sooner than one can copy it.
//
// The threads live as long as this object and share nothing but it: the
// file (read with readAt, which moves no position), the test (which only
// reads) and the pieces. They read ahead of the caller, by a few pieces
// while it looks at their images and by four steps' worth while it takes
// only what the test kept, also while the caller does other work (the scan
// looks at the keyboard between two steps), so nothing else may use the
// file while this object lives; it waits for their reads when it ends.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/system/system.h"

// Whether a form is one the caller wants to see; for one it wants, it may
// append a text of the form to `text` (the search's result line), made here
// while the image is in this processor's cache. Called on several threads
// at once with the form's number (from 1) and image (kFormRecordSize
// bytes): it may only read what it shares with them. `text` holds the
// texts of the piece's forms before, one after another, in a buffer reused
// from piece to piece, so making them takes no new memory each.
using FormImageTest = std::function<bool(std::int32_t number, const unsigned char* image, std::string& text)>;
// Which of `count` (at most 64) images lying one after another may be
// wanted, bit i for image i: the test is asked about those alone. For a
// look at every form that costs little next to a call for each (the
// search's match), made once for a whole piece. Called on several threads
// at once, as the test.
using FormImageFilter = std::function<std::uint64_t(const unsigned char* images, std::size_t count)>;

class ScanPieces {
public:
    // Forms read per piece: 139 KB, which stays in a processor's cache
    // between its read and its test. (Each buffer is new memory the system
    // must first hand over page by page, so smaller pieces start sooner:
    // measured, 64 forms beat 128 by 5 %.)
    static constexpr std::size_t kFormsPerPiece = 64;  // one bit each in a filter's answer
    // At most this many threads read, the caller's included. The third
    // shortens a search by a tenth for 7 % more processor time, a fourth
    // by a twentieth for 6 % more (measured on four to eight processors, a
    // word in no form, against cat: two readers 1.50-1.54x cat's processor
    // time at 1.03-1.06x its wall time, three 1.61-1.65x at 0.92-0.95x,
    // four 1.70-1.79x at 0.87-0.91x).
    static constexpr int kMaxThreads = 3;

    struct Piece {
        std::size_t first = 0;                 // the index (from 0) of its first form
        std::size_t wanted = 0;                // forms asked for
        std::size_t whole = 0;                 // whole forms read; fewer than wanted at a short end
        sys::IoResult result = sys::ioOk;      // of its read; nothing of it is shown on a failure
        const unsigned char* bytes = nullptr;  // `whole` images; null unless they are lent
        std::vector<std::uint16_t> passed;     // with a test: the forms that passed, in order
        std::vector<std::uint32_t> textEnds;   // where the text of each passed form ends
        // The same kept for good, for whoever takes them: the numbers of the
        // forms that passed, where each text ends and the texts one after
        // another, in a block `kept` holds.
        const std::int32_t* keptNumbers = nullptr;
        const std::uint32_t* keptEnds = nullptr;
        std::string_view texts;
        std::shared_ptr<const char[]> kept;
    };

    // The first `forms` forms of `file`, read on as many threads as
    // `system` has processors (up to kMaxThreads; one without a system);
    // `test` may be empty (every form is wanted, none is tested). With
    // `lendImages` the caller sees the images of each piece it is handed
    // (Piece::bytes) until its next call; without, it sees only what the
    // test kept, and a thread reads into its buffer again as soon as it has
    // tested a piece, so the threads wait for the caller far less often.
    // With `filter`, the test is asked only about the forms it lets through.
    ScanPieces(sys::File& file, std::size_t forms, sys::System* system, FormImageTest test, bool lendImages = true,
               FormImageFilter filter = {});
    ~ScanPieces();  // lets the helpers finish their piece and waits for them
    ScanPieces(const ScanPieces&) = delete;
    ScanPieces& operator=(const ScanPieces&) = delete;

    // The next piece in file order, read and tested by this thread or a
    // helper; the caller's until the next call (it may take the texts).
    // Only as many as pieceCount().
    Piece& next();

    std::size_t pieceCount() const { return pieces_; }
    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

private:
    // Each thread reads into buffers of its own, which stay in its
    // processor's cache from one piece to the next (a buffer another
    // processor wrote last must first be fetched from there, which made two
    // threads slower than one). A thread whose images are lent needs a
    // second buffer to read into while the caller looks at the first.
    static constexpr int kLentBuffersPerThread = 2;
    // Pieces read ahead of the caller when no images are lent: 4096 forms,
    // four steps of the scan, so the readers hardly ever wait for a caller
    // that is busy between two steps, and a scan ended early has read
    // little it did not need.
    static constexpr int kPiecesAhead = 64;
    // Without lent images a thread claims this many pieces one after
    // another in the file and reads them in turn: threads that read
    // neighbouring pieces at once copy them out of the page cache more
    // slowly than threads far apart.
    static constexpr int kPiecesInARun = 8;
    struct FreeBytes {
        void operator()(unsigned char* bytes) const;
    };
    // Each on cache lines of its own: the texts are written for every form
    // tested, and a line two threads write in turn goes back and forth
    // between their processors.
    struct alignas(64) Buffer {
        std::unique_ptr<unsigned char, FreeBytes> bytes;  // on a page boundary
        std::atomic<bool> busy{false};                    // lends its images to a piece not passed yet
        std::string texts;                                // the test's texts of its piece, made here first
        int owner = 0;                                    // the thread that reads into it
    };
    // What a helper sleeps on while it has nothing to do (a futex): a count
    // the caller raises when a piece becomes free to claim that this helper
    // can read, and the destructor raises to stop it. Passing a piece frees
    // its ticket, and with lent images its buffer: the helper that owns the
    // buffer is woken for it; for one of the caller's own buffers, or
    // without lent images once half the tickets are free, a helper that
    // sleeps with a free buffer (idle_), if there is one. So each piece
    // wakes at most the one thread that can go on, and the system is called
    // only when that thread sleeps (`asleep`). A thread looks for a short
    // moment before it sleeps, never longer. A helper ends as soon as every
    // piece is claimed.
    struct alignas(64) Wake {
        std::atomic<std::uint32_t> count{0};
        std::atomic<bool> asleep{false};
    };
    void wake(int thread);
    // Where a thread keeps what the test passed of its pieces for good: one
    // large block after another, each taken from the system in one go.
    // (Small blocks for each piece, in a helper thread's own heap, cost one
    // mprotect call after another as that heap grew, each waiting for the
    // others' page faults.)
    static constexpr std::size_t kTextBlockSize = std::size_t{1} << 20;
    struct alignas(64) TextStore {
        std::shared_ptr<char[]> block;
        std::size_t used = 0;
        std::size_t size = 0;
    };
    // Copies the numbers, ends and texts of the piece into the thread's store.
    void keep(int thread, Piece& piece, const std::string& texts);
    // Where piece n is: tickets_[n % size], written by the thread that
    // claimed it and read by the caller once `ready` says so.
    struct alignas(64) Ticket {
        std::atomic<int> ready{0};  // the number of the piece + 1, once read and tested
        Piece piece;
        Buffer* buffer = nullptr;  // the one lending its images, or null
    };

    // Pieces nobody reads yet, within the tickets: up to a run from
    // `first` on; none (count 0) if there are none now.
    struct Claim {
        int first = 0;
        int count = 0;
    };
    Claim tryClaim();
    void readRun(Claim claim, Buffer& buffer, int thread);
    // Tickets free to claim now (0 when all are taken or no piece is left).
    int room() const;
    Buffer* freeBuffer(int thread);  // one of the thread's own; null if all are busy
    void read(int number, Buffer& buffer, int thread);
    void help(int thread);  // a helper thread's loop

    sys::File& file_;
    const std::size_t forms_;
    const int pieces_;
    const FormImageTest test_;
    const FormImageFilter filter_;
    const bool lendImages_;
    int buffersPerThread_ = 1;
    int wakeRoom_ = 1;                   // free tickets that wake an idle helper
    int runLength_ = 1;                  // pieces claimed at once
    std::vector<Buffer> buffers_;        // buffersPerThread_ for each thread, the caller's first
    std::vector<Ticket> tickets_;        // as many as lent buffers, or kPiecesAhead
    std::vector<TextStore> textStores_;  // one for each thread, the caller's first
    std::vector<Wake> wakes_;            // one for each thread; the caller's is not used

    std::atomic<int> nextClaim_{0};  // the next piece nobody reads yet
    // Pieces the caller has passed (their tickets are free again).
    std::atomic<int> released_{0};
    std::atomic<bool> stop_{false};
    // The helpers asleep with a free buffer, one bit each (bit k: thread k).
    std::atomic<std::uint32_t> idle_{0};
    // The piece the caller sleeps on, -1 while it does not.
    std::atomic<int> callerWaitsFor_{-1};
    int taken_ = 0;           // pieces handed to the caller (caller's thread only)
    Ticket* held_ = nullptr;  // the one handed out last (caller's thread only)

    std::vector<std::thread> helpers_;
};
