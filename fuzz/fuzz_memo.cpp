// A stored memo of any bytes: reading it gives a memo or none, never a
// crash; a memo that was read holds no more than its buffer, survives
// writing and reading again unchanged, and takes the editing keys on its
// text (whatever line breaks it holds) without leaving its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/terminal/keycodes.h"
#include "platform/ui/data/editortext.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/views/memostream.h"

namespace {

void checkPositions(const TMemo& memo) {
    const int length = memo.bufLen();
    if (length > memo.bufSize) std::abort();
    if (memo.selStart() < 0 || memo.selStart() > memo.selEnd() || memo.selEnd() > length) std::abort();
    if (memo.curPtr() != memo.selStart() && memo.curPtr() != memo.selEnd()) std::abort();
    if (editor_text::snap(memo.text(), memo.curPtr()) != memo.curPtr()) std::abort();  // never inside CR LF
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TStreamRegistry registry;
    registerMemo(registry);
    TMemoryStream in(std::string(reinterpret_cast<const char*>(data), size), &registry);
    auto memo = in.get<TMemo>();
    if (memo == nullptr) {
        if (in.status() == stOk && !(size >= 2 && data[0] == 0 && data[1] == 0))
            std::abort();  // only type 0 is no object without an error
        return 0;
    }
    if (in.status() != stOk) std::abort();
    checkPositions(*memo);

    TMemoryStream out({}, &registry);
    out.put(memo.get());
    out.seek(0);
    auto again = out.get<TMemo>();
    if (again == nullptr || again->getBounds() != memo->getBounds() || again->options != memo->options ||
        again->bufSize != memo->bufSize || again->text() != memo->text())
        std::abort();

    using namespace term;
    const std::uint16_t keys[] = {kbCtrlEnd,   kbUp,   kbBack, kbEnter, kbCtrlY, kbEnd,      'x',    kbPgUp,
                                  kbCtrlRight, kbDown, kbDel,  kbIns,   'y',     kbCtrlLeft, kbHome, kbTab};
    for (std::uint16_t key : keys) {
        TEvent event;
        event.what = evKeyDown;
        event.keyDown.keyCode = key;
        event.keyDown.controlKeyState = (key == kbDown || key == kbCtrlLeft) ? ::kbLeftShift : 0;
        memo->handleEvent(event);
        checkPositions(*memo);
    }
    return 0;
}
