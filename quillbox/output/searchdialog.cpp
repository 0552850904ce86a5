#include "quillbox/output/searchdialog.h"

#include "platform/ui/views/busywindow.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/history.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/searchresultlist.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/searchlines.h"
#include "quillbox/store/searchmatch.h"
#include "quillbox/store/searchrun.h"

namespace {

constexpr int kSearchTextLength = 67;

// The commands that need a result line.
TCommandSet resultCommands() {
    TCommandSet commands;
    commands.enableCmd({cmSearchInfo, cmSearchLoad});
    return commands;
}

// "Einen Moment bitte,ich suche..." centred in a small window without
// title, number or icons, shown over the dialog while the file is read; a
// long search adds how far it is and that Esc ends it.
TBusyWindow* NewProgressWindow(TProgram& program) {
    return new TBusyWindow(program, TRect(0, 0, 35, 3), TRect(1, 1, 34, 2),
                           "\x03"
                           "Einen Moment bitte,ich suche...");
}

}  // namespace

TSearchDialog::TSearchDialog(FormState& formState) : TDialog(TRect(0, 0, 50, 16), "Suchen"), state_(formState) {
    options |= ofCentered;
    helpCtx = hcSearch;

    SearchLine = new TInputLine(TRect(14, 1, 46, 2), kSearchTextLength);
    insert(SearchLine);
    insert(new TLabel(TRect(2, 1, 13, 2), "~S~uchstring", SearchLine));
    insert(new THistory(TRect(46, 1, 49, 2), SearchLine, kSearchHistoryId));

    auto* scrollBar = new TScrollBar(TRect(35, 4, 36, 14));
    insert(scrollBar);
    ResultList = new TSearchResultList(TRect(3, 4, 35, 14), scrollBar);
    insert(ResultList);
    insert(new TLabel(TRect(2, 3, 23, 4), "gefundene ~F~ormulare:", ResultList));

    // No default button: Enter in the search line does not start a search.
    insert(new TButton(TRect(37, 4, 48, 6), "S~u~chen", cmRunSearch, bfGrabFocus));
    insert(new TButton(TRect(37, 7, 48, 9), "~L~aden", cmSearchLoad, bfGrabFocus));
    insert(new TButton(TRect(37, 10, 48, 12), "~I~nfo", cmSearchInfo, bfGrabFocus));
    insert(new TButton(TRect(37, 13, 48, 15), "~A~bbruch", cmCancel, bfNormal));
    selectNext(false);
    state_.Program->disableCommands(resultCommands());
}

TSearchDialog::~TSearchDialog() { dropResults(); }

void TSearchDialog::handleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmCancel) dropResults();
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmRunSearch: runSearch(); break;
            case cmSearchInfo: showInfo(); break;
            case cmSearchLoad: loadForm(); break;
            default: break;
        }
    }
    clearEvent(event);
}

void TSearchDialog::dropResults() {
    ResultList->show(nullptr);
    Results.clear();
}

void TSearchDialog::runSearch() {
    const SearchMatcher matcher(SearchKey(SearchLine->data));

    TProgram& program = *this->program();
    TBusyWindow* progress = NewProgressWindow(program);
    insert(progress);
    program.flushScreen();  // shown while the file is read

    dropResults();
    // Esc between two steps ends the search; the forms found so far are
    // listed.
    const sys::IoResult io =
        SearchFormFile(
            state_, matcher, Results,
            [&](std::int32_t scanned, std::int32_t total) { return progress->update(scanned, total); }, RecordsPerStep)
            .result;
    ResultList->show(&Results);
    destroy(progress);

    // A file that cannot be read to its end is said so; the forms found
    // before the failure stay listed.
    if (io != sys::ioOk) ShowIOError(*state_.Program, io);

    if (Results.count() > 0) {
        ResultList->select();
        program.enableCommands(resultCommands());
    } else {
        SearchLine->select();
        program.disableCommands(resultCommands());
    }
}

std::optional<std::int32_t> TSearchDialog::focusedForm() const {
    const SearchResults* shown = ResultList->results();
    if (shown == nullptr || ResultList->focused < 0 || ResultList->focused >= shown->count()) return std::nullopt;
    return shown->number(ResultList->focused);
}

void TSearchDialog::showInfo() {
    const std::optional<std::int32_t> formNumber = focusedForm();
    if (!formNumber) return;
    if (const sys::IoResult io = ReadFormRecord(state_, *formNumber, ScanRecord); io != sys::ioOk) {
        ShowIOError(*state_.Program, io);
        return;
    }
    MessageBoxRect(*state_.Program, TRect(1, 2, 77, 15), SearchInfoText(ScanRecord), mfInformation | mfOKButton);
}

void TSearchDialog::loadForm() {
    const std::optional<std::int32_t> formNumber = focusedForm();
    if (!formNumber) return;
    // A failed read leaves the working form whole; the dialog stays open.
    if (const sys::IoResult io = ReadFormRecord(state_, *formNumber, state_.WorkingForm); io != sys::ioOk) {
        ShowIOError(*state_.Program, io);
        return;
    }
    state_.SearchLoadRequest = true;
    dropResults();
    putCommand(cmCancel);
}
