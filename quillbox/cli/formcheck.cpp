/*
 * Gathers what is wrong with a form file and its notes into findings, and leaves judging them to
 * the caller. FindLengthFaults and ClampLengths visit the same length bytes, those of the field
 * tables and then those of the IRQ lines, and must stay in step. CheckFormFile passes each scanned
 * form to the former; CheckNotesFile needs the number of forms to tell which notes have lost
 * theirs.
 */
#include "quillbox/cli/formcheck.h"

#include <algorithm>
#include <memory>

#include "quillbox/store/formfields.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesformat.h"
#include "quillbox/store/notestore.h"
#include "quillbox/store/searchscan.h"
#include "quillbox/store/sidefile.h"

namespace cli {

namespace {

constexpr std::size_t kIrqTableOffset = offsetof(FormRecord, IrqTable);

}  // namespace

void FindLengthFaults(std::int32_t number, const unsigned char* image, std::vector<LengthFault>& faults) {
    // A length equal to the room is valid: in a field of 20 characters, 20 passes and 21 is a
    // fault.
    for (FormPartId part : kFormParts)
        for (const FormField& field : FieldsOf(part))
            if (image[field.offset] > field.length)
                faults.push_back({number, std::string(field.name), field.offset, image[field.offset], field.length});
    for (std::size_t i = 0; i < kIrqLineCount; ++i) {
        const std::size_t offset = kIrqTableOffset + i * sizeof(IrqLine);
        // Each IRQ line begins with its length byte, so the lines' offsets lie sizeof(IrqLine)
        // apart.
        if (image[offset] > IrqLine::kMaxLength)
            faults.push_back({number, "IrqTable[" + std::to_string(i + 1) + "]", static_cast<std::uint16_t>(offset),
                              image[offset], static_cast<std::uint8_t>(IrqLine::kMaxLength)});
    }
}

void ClampLengths(unsigned char* image) {
    for (FormPartId part : kFormParts)
        for (const FormField& field : FieldsOf(part)) image[field.offset] = std::min(image[field.offset], field.length);
    for (std::size_t i = 0; i < kIrqLineCount; ++i) {
        unsigned char& length = image[kIrqTableOffset + i * sizeof(IrqLine)];
        length = std::min<unsigned char>(length, IrqLine::kMaxLength);
    }
}

FormFileFindings CheckFormFile(FormStore& state) {
    FormFileFindings findings;
    if (!state.FormFileOpen || !state.FormFile) {
        findings.read = sys::ioFileNotOpen;
        return findings;
    }
    if (const sys::IoResult io = state.FormFile->size(findings.size); io != sys::ioOk) {
        findings.read = io;
        return findings;
    }
    findings.forms = FormRecordCount(state);
    // Three whole forms and 5 bytes more give forms = 3 and tail = 5.
    findings.tail = findings.size % static_cast<std::int64_t>(kFormRecordSize);
    FormScan scan(state);
    // The callback does the work, so the body is empty; after the last step, result() tells
    // whether reading failed.
    while (scan.step(
        [&](std::int32_t number, const unsigned char* image) { FindLengthFaults(number, image, findings.lengths); })) {}
    findings.read = scan.result();
    return findings;
}

NotesFindings CheckNotesFile(sys::System& system, const std::string& path, std::int32_t forms) {
    NotesFindings findings;
    findings.path = path;
    // A directory of that name counts as no notes file.
    findings.present = system.exists(path) && !system.isDirectory(path);
    if (!findings.present) return findings;

    // A file that cannot be read is unreadable; bytes that are no notes file,
    // or a note that is no memo, make it damaged. The first note that does
    // not read ends the look, as a reader of the file stops there.
    const NotesFileReader reader(system, path);
    findings.damaged = reader.result() == sys::ioOk && reader.damaged();
    if (reader.result() != sys::ioOk) findings.read = reader.result();
    for (std::size_t i = 0; reader.ok() && i < reader.index().size(); ++i) {
        const std::string& key = reader.index()[i].key;
        StoredMemo memo;
        const StoredObject note = reader.note(i, memo);
        // Anything but a memo marks the file damaged, yet only a fault ends the loop; an empty
        // entry is passed over and not counted.
        if (note != StoredObject::Memo) findings.damaged = true;
        if (note == StoredObject::Fault) break;
        if (note == StoredObject::Empty) continue;
        ++findings.notes;
        // With 3 forms, a note for form 4 is an orphan and one for form 3 is not. A key without a
        // form number is never one.
        if (const std::optional<std::int32_t> number = NoteFormNumber(key); number && *number > forms)
            findings.orphans.push_back(*number);
        if (IsRescuedNoteKey(key)) findings.rescuedKeys.push_back(key);
    }
    // Only a damaged file that could be read is read again as raw bytes. If that fails, both
    // counts stay 0.
    if (findings.damaged && findings.read == sys::ioOk) {
        std::unique_ptr<sys::File> whole;
        std::string bytes;
        if (system.open(path, sys::OpenMode::Read, whole) == sys::ioOk && ReadWholeSideFile(*whole, bytes)) {
            const NotesSalvage salvage = SalvageableNotes(bytes);
            findings.salvageable = salvage.keyed + salvage.rescued;
            findings.salvageableWithoutForm = salvage.rescued;
        }
    }
    // Sorted by number here, so that the promised order does not depend on the index.
    std::sort(findings.orphans.begin(), findings.orphans.end());
    return findings;
}

}  // namespace cli
