/*
 * Runs a scan as a chain of steps: advance takes pieces from ScanPieces in file order, cuts them
 * to the step's records and hands index ranges to a callback, which the two step overloads supply,
 * one for images and one for passed forms. The readers start at the first step, and piece_, shown_
 * and passedShown_ carry a partly shown piece into the next. A failure goes through fail, which
 * ends the scan for good.
 */
#include "quillbox/store/searchscan.h"

#include <algorithm>
#include <cassert>

#include "quillbox/store/formfile.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/formstore.h"

FormScan::FormScan(FormStore& state, std::size_t recordsPerStep) : FormScan(state, {}, recordsPerStep) {}

// A step of zero records would leave scanned_ where it is and return true forever, hence at least
// 1. An open file with no forms is done at once with result ioOk.
FormScan::FormScan(FormStore& state, FormImageTest test, std::size_t recordsPerStep)
    : state_(state), recordsPerStep_(std::max<std::size_t>(recordsPerStep, 1)), test_(std::move(test)) {
    if (!state.FormFileOpen || !state.FormFile) {
        result_ = sys::ioFileNotOpen;
        done_ = true;
        return;
    }
    total_ = FormRecordCount(state);
    done_ = total_ < 1;
}

FormScan::~FormScan() = default;

int FormScan::threads() const { return pieces_ ? pieces_->threads() : 1; }

// Both calls in advance break right after it, since resetting pieces_ leaves their `piece`
// reference dangling.
void FormScan::fail(sys::IoResult result) {
    result_ = result;
    done_ = true;
    // The helpers finish their reads before the hook shows anything.
    pieces_.reset();
    piece_ = nullptr;
    state_.FormFile->raiseCriticalError(result);
}

bool FormScan::step(const FormImageVisitor& visit) {
    return advance(true, [&](ScanPieces::Piece& piece, std::size_t from, std::size_t to, std::size_t passedFrom,
                             std::size_t passedTo) {
        const auto show = [&](std::size_t i) {
            visit(static_cast<std::int32_t>(piece.first + i + 1), piece.bytes + i * kFormRecordSize);
        };
        if (!test_) {
            for (std::size_t i = from; i < to; ++i) show(i);
        } else {
            for (std::size_t k = passedFrom; k < passedTo; ++k) show(piece.passed[k]);
        }
    });
}

bool FormScan::step(const PassedFormsVisitor& visit) {
    return advance(
        false, [&](ScanPieces::Piece& piece, std::size_t, std::size_t, std::size_t passedFrom, std::size_t passedTo) {
            if (passedFrom == passedTo) return;
            PassedForms forms;
            forms.numbers = std::span(piece.keptNumbers + passedFrom, passedTo - passedFrom);
            forms.ends = std::span(piece.keptEnds + passedFrom, passedTo - passedFrom);
            forms.texts = piece.texts;
            // The texts cover the whole piece, so when an earlier step showed passed forms 0 to 2,
            // this one begins at keptEnds[2].
            forms.begin = passedFrom == 0 ? 0 : piece.keptEnds[passedFrom - 1];
            forms.kept = piece.kept;
            visit(forms);
        });
}

bool FormScan::advance(bool images, const PieceShow& show) {
    if (done_) return false;
    if (!pieces_) {
        // Without images to show, the readers need not keep them for this
        // thread and may read further ahead.
        lendsImages_ = images;
        pieces_ = std::make_unique<ScanPieces>(*state_.FormFile, static_cast<std::size_t>(total_),
                                               callerOnly_ ? nullptr : state_.FormFileSystem, test_, images, filter_);
    }
    assert(lendsImages_ || !images);  // one kind of step for the whole scan
    const std::int32_t before = scanned_;
    // With 2500 forms and 1024 per step the ends are 1024, 2048 and 2500. Taking the minimum with
    // the forms left keeps a huge step from overflowing the sum.
    const std::size_t stepEnd =
        static_cast<std::size_t>(scanned_) + std::min(recordsPerStep_, static_cast<std::size_t>(total_ - scanned_));
    while (static_cast<std::size_t>(scanned_) < stepEnd) {
        if (piece_ == nullptr || shown_ >= piece_->wanted) {
            piece_ = &pieces_->next();
            shown_ = passedShown_ = 0;
        }
        ScanPieces::Piece& piece = *piece_;
        if (piece.result != sys::ioOk) {
            fail(piece.result);
            break;
        }
        // A piece with first 1000 and wanted 100 gives 24 forms to a step ending at 1024; the
        // other 76 wait for the next step.
        const std::size_t end = std::min(piece.wanted, stepEnd - piece.first);  // of this step
        const std::size_t read = std::min(end, piece.whole);
        std::size_t passedTo = passedShown_;
        while (passedTo < piece.passed.size() && piece.passed[passedTo] < read) ++passedTo;
        show(piece, shown_, read, passedShown_, passedTo);
        passedShown_ = passedTo;
        shown_ = read;
        scanned_ = static_cast<std::int32_t>(piece.first + read);
        // The file became shorter than its size said: what is left is no
        // whole record.
        if (read < end) {
            fail(sys::ioDiskReadError);
            break;
        }
    }
    if (scanned_ > before) state_.FormPosition = scanned_;
    done_ = done_ || scanned_ >= total_;
    return !done_;
}
