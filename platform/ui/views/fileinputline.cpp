/*
 * Keeps two spellings of one name side by side: the code page 437 text in the line and the UTF-8
 * name it stands for. The list's focus broadcasts refill both through setName, and realText
 * returns the stored name until the text differs from what was filled in.
 */
#include "platform/ui/views/fileinputline.h"

#include "platform/text/cp437.h"
#include "platform/ui/data/fileentries.h"
#include "platform/ui/views/filedialog.h"

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    eventMask |= evBroadcast;
}

void TFileInputLine::setName(std::string shown, std::string real) {
    // Cutting comes before the copy into filledShown_, so a shortened text still equals data and
    // yields its full real name.
    if (static_cast<int>(shown.size()) > maxLen) shown.resize(static_cast<std::size_t>(maxLen));
    data = shown;
    filledShown_ = std::move(shown);
    filledReal_ = std::move(real);
    selectAll(false);
    drawView();
}

std::string TFileInputLine::realText() const {
    if (data == filledShown_) return filledReal_;
    return term::cp437ToUtf8(data);
}

void TFileInputLine::handleEvent(TEvent& event) {
    TInputLine::handleEvent(event);
    if (event.what != evBroadcast || event.message.command != cmFileFocused || (state & sfSelected)) return;
    const auto* rec = static_cast<const TSearchRec*>(event.message.infoPtr);
    if (!rec) return;
    const auto* dialog = dynamic_cast<const TFileDialog*>(owner);
    const std::string wildCard = dialog ? dialog->wildCard : std::string("*");
    if (rec->name.empty())
        setName(shownFileName(wildCard), wildCard);
    else if (rec->directory)
        setName(rec->shown + shownFileName(wildCard), rec->name + "/" + wildCard);
    else
        setName(rec->shown, rec->name);
}
