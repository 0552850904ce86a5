/*
 * Holds the directory's entries and tells the owner about focus and choice through broadcasts
 * whose infoPtr points into entries_. Those pointers last only until newList replaces the vector,
 * so a receiver has to copy what it wants to keep. readDirectory feeds newList, which resets
 * search, scroll position and focus together. While the list is selected, keys pass through the
 * incremental search before TListViewer sees them.
 */
#include "platform/ui/views/filelist.h"

#include <algorithm>
#include <utility>

#include "platform/system/path.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/filedialog.h"

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TListViewer(bounds, 2, nullptr, aScrollBar) {}

void TFileList::focusItem(int item) {
    TListViewer::focusItem(item);
    if (item >= 0 && item < static_cast<int>(entries_.size()))
        message(owner, evBroadcast, cmFileFocused, &entries_[item]);
}

std::string TFileList::getText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    // A long name is cut in its middle, so its start and its extension show.
    const std::string s = fittedName(entries_[item].shown, static_cast<std::size_t>(textWidth()));
    return s.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void TFileList::selectItem(int item) {
    if (item >= 0 && item < static_cast<int>(entries_.size()))
        message(owner, evBroadcast, cmFileDoubleClicked, &entries_[item]);
}

void TFileList::setState(std::uint16_t aState, bool enable) {
    TListViewer::setState(aState, enable);
    if (aState & sfFocused) {
        // The typed prefix is dropped on gaining and on losing the focus, so a search does not
        // continue after a visit elsewhere.
        search_.clear();
        // Taking the focus shows the focused entry in the name line and pane.
        if (enable && focused < static_cast<int>(entries_.size()))
            message(owner, evBroadcast, cmFileFocused, &entries_[focused]);
    }
}

sys::IoResult TFileList::readDirectory(sys::System& system, const std::string& directory, std::string_view wildCard) {
    std::vector<TSearchRec> found;
    const sys::IoResult r = readFileEntries(system, directory, wildCard, found);
    if (r == sys::ioOk) newList(std::move(found));
    return r;
}

void TFileList::newList(std::vector<TSearchRec> entries) {
    entries_ = std::move(entries);
    search_.clear();
    topItem = 0;
    focused = 0;
    // entries_ must be in place by now: the range is its size, and focusItem(0) broadcasts a
    // pointer to its first element.
    setRange(static_cast<int>(entries_.size()));
    if (range > 0)
        focusItem(0);
    else
        message(owner, evBroadcast, cmFileFocused, &noEntry_);
    drawView();
}

const TSearchRec* TFileList::focusedEntry() const {
    if (focused < 0 || focused >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[focused];
}

// Returns true when the key is used up. Backspace with nothing typed, blanks and control
// characters return false, which ends the search and passes the key on to TListViewer.
bool TFileList::searchKey(const TEvent& event) {
    const std::uint8_t ch = event.keyDown.charCode();
    if (event.keyDown.keyCode == term::kbBack) {
        if (search_.empty()) return false;
        search_.pop_back();
        return true;
    }
    if (ch <= ' ' || ch == 0x7F) return false;
    // With "ku" typed so far, 'N' looks for "kun" and finds "KUNDEN.DAT"; if no entry fits,
    // search_ stays "ku" and the next key extends that.
    const std::string folded = sys::toLowerAscii(search_ + static_cast<char>(ch));
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (sys::toLowerAscii(entries_[i].shown).starts_with(folded)) {
            search_ += static_cast<char>(ch);
            focusItemNum(i);
            drawView();
            break;
        }
    }
    return true;  // a character nothing starts with is refused, but taken
}

void TFileList::handleEvent(TEvent& event) {
    if (event.what == evKeyDown && (state & sfSelected)) {
        if (searchKey(event)) {
            clearEvent(event);
            return;
        }
        search_.clear();
    }
    TListViewer::handleEvent(event);
}
