/*
 * Turns notes into the forms the store and the note window need: file bytes into a resource file
 * held in memory, a memo into its stream bytes or its plain fields, and the image of an empty note
 * into a new editor. The notes file is read whole at opening, so later lookups work on that copy.
 */
#include "quillbox/editing/notememo.h"

#include "platform/ui/data/memorystream.h"
#include "platform/ui/views/memo.h"

std::unique_ptr<TResourceFile> OpenNotesFile(sys::System& system, const std::string& path,
                                             const TStreamRegistry* registry) {
    std::string bytes;
    const sys::IoResult io = ReadNotesFileBytes(system, path, bytes);
    auto stream = std::make_unique<TMemoryStream>(io == sys::ioOk ? std::move(bytes) : std::string(), registry);
    // The error is set before the resource file takes the stream, so a failed read is not mistaken
    // for an empty notes file.
    if (io != sys::ioOk) stream->error(system.exists(path) ? stReadError : stInitError, io);
    return std::make_unique<TResourceFile>(std::move(stream));
}

StoredNote StoredFormOf(const TStreamRegistry* registry, const TMemo* memo) {
    // No memo gives no value, which differs from a memo with empty text: that one still has stored
    // bytes.
    if (memo == nullptr) return std::nullopt;
    TMemoryStream stream({}, registry);
    stream.put(memo);
    return stream.bytes();
}

StoredMemo StoredMemoOf(const TMemo& memo) {
    const TRect bounds = memo.getBounds();
    StoredMemo stored;
    stored.ax = static_cast<std::int16_t>(bounds.a.x);
    stored.ay = static_cast<std::int16_t>(bounds.a.y);
    stored.bx = static_cast<std::int16_t>(bounds.b.x);
    stored.by = static_cast<std::int16_t>(bounds.b.y);
    stored.options = memo.options;
    stored.bufSize = memo.bufSize;
    stored.text = std::string(memo.text());
    return stored;
}

std::unique_ptr<TMemo> NewNoteMemo(TScrollBar* hScrollBar, TScrollBar* vScrollBar) {
    // Only the bounds and the buffer size of the image are used here.
    const StoredMemo image = NewNoteImage({});
    return std::make_unique<TMemo>(TRect(image.ax, image.ay, image.bx, image.by), hScrollBar, vScrollBar,
                                   image.bufSize);
}
