#include "quillbox/shell/app.h"

#include <utility>

#include "platform/system/path.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/memostream.h"
#include "platform/ui/views/menubar.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/common/errors.h"
#include "quillbox/common/streamerror.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/forms/savechanges.h"
#include "quillbox/output/serialcheck.h"
#include "quillbox/shell/apppalette.h"
#include "quillbox/shell/formstatusline.h"
#include "quillbox/shell/helpcommand.h"
#include "quillbox/shell/menus.h"
#include "quillbox/shell/screenmode.h"
#include "quillbox/store/formfile.h"

TFormApp::TFormApp(term::Terminal& terminal, sys::System& system, std::vector<std::string> args)
    : TQuillboxApp(terminal, system), args_(std::move(args)) {
    if (args_.size() > 1) parameter1_ = args_[1];
}

void TFormApp::init() {
    // The terminal always shows bit 7 of an attribute as a bright
    // background, and memory needs no cap of the program's own, so the
    // first steps are the screen mode of the switch, the stream hook and
    // types, and the framework.
    if (const std::optional<short> mode = ScreenModeFromParameter(parameter1_)) setScreenMode(*mode);
    state.StreamRegistry.setErrorHandler([this](TStream& stream) { StreamErrorHook(state, stream); });
    registerStringCollection(state.StreamRegistry);
    registerMemo(state.StreamRegistry);
    TQuillboxApp::init();

    if (system().currentDirectory(StartDir) != sys::ioOk) StartDir = "/";
    // The side files live beside the executable; if its directory cannot
    // be entered the program works where it was started.
    state.ProgramDir = sys::directoryOf(system().programPath());
    if (!state.ProgramDir.empty())
        (void)system().changeDirectory(state.ProgramDir);  // where it cannot, the program works from where it started

    system().setCriticalErrorHook(
        [this](int code, const std::string& drive) { SystemErrorHandler(state, code, drive); });
    // Every save of a form first looks for its serial numbers in the others.
    state.ConfirmSave = [](FormState& formState) { return ConfirmUniqueSerials(formState); };

    // The clock covers the last five cells of the top line, also after the
    // window was resized.
    TRect r = getExtent();
    r.a.x = r.b.x - 5;
    r.b.y = r.a.y + 1;
    Clock = new TClockView(r, system());
    Clock->growMode = gfGrowLoX | gfGrowHiX;
    insert(Clock);

    ApplyCommandState(*this, StartupCommandState());
}

void TFormApp::done() {
    if (state.FormFileOpen && state.FormFile && state.FormFile->close() != sys::ioOk) Beep(*this);
    state.FormFile.reset();
    state.FormFileOpen = false;
    if (system().changeDirectory(StartDir) != sys::ioOk) Beep(*this);
    system().setCriticalErrorHook({});
}

void TFormApp::getEvent(TEvent& event) {
    // Between two events the program may wait for its user: no handle of
    // a form file on a share is held meanwhile.
    ParkFormFile(state);
    TQuillboxApp::getEvent(event);
    deliverFormRefresh(event);
    interceptHelp(event);
    convertRightButton(event);
}

void TFormApp::deliverFormRefresh(TEvent& event) {
    // Straight to every window on the desktop: routed as usual it reaches
    // only the view in front (its class shares a bit with commands), so
    // while a dialog runs modally the form window would keep an old title
    // (the count of forms after another program's deletion).
    if (event.what != evFormRefresh || deskTop == nullptr) return;
    deskTop->forEach([&](TView* view) {
        TEvent refresh = event;
        view->handleEvent(refresh);
    });
    clearEvent(event);
}

void TFormApp::interceptHelp(TEvent& event) {
    // While the help window is open the help keys reach it instead.
    if (event.what != evCommand || !IsHelpCommand(event.message.command) || state.HelpInUse) return;
    // The context of the innermost modal view: the focused control of a
    // dialog, or the highlighted item of an open menu.
    RunHelp(state, *this, event.message.command, TopView()->getHelpCtx());
    clearEvent(event);
}

void TFormApp::convertRightButton(TEvent& event) {
    if (event.what != evMouseDown || event.mouse.buttons != mbRightButton) return;
    // The queued command keeps the mouse position for the local menu.
    event.what = evCommand;
    event.message.command = cmLocalMenu;
    event.message.infoPtr = nullptr;
    putEvent(event);
    clearEvent(event);
}

TPalette& TFormApp::getPalette() const {
    const int mode = appPalette >= apColor && appPalette <= apMonochrome ? appPalette : int{apColor};
    std::optional<TPalette>& palette = palettes_[static_cast<std::size_t>(mode)];
    if (!palette) palette = BuildAppPalette(TQuillboxApp::getPalette(), static_cast<short>(mode));
    return *palette;
}

void TFormApp::idle() {
    TQuillboxApp::idle();
    if (Clock != nullptr) Clock->update();
    RenewFormFilePresence(state);
}

TMenuBar* TFormApp::initMenuBar(const TRect& r) {
    TRect bar = r;
    bar.b.y = bar.a.y + 1;
    return new TMenuBar(bar, NewMainMenu());
}

TStatusLine* TFormApp::initStatusLine(const TRect& r) {
    TRect line = r;
    line.a.y = line.b.y - 1;
    return new TFormStatusLine(line, NewStatusDefs());
}

void TFormApp::handleEvent(TEvent& event) {
    currentContext_ = getHelpCtx();

    // Ending the program with a changed form on the screen asks first. The
    // date line is checked before: the question could otherwise write a
    // date that the form window itself never lets through.
    if (event.what == evCommand && event.message.command == cmQuit && state.FormWindowShown() && state.FormChanged) {
        TComponentWindow* components = FindComponentWindow(state);
        if (components != nullptr && !components->valid(cmClose)) {
            clearEvent(event);
        } else if (AskSaveChanges(state, event) == SaveChangesAnswer::Cancelled) {
            clearEvent(event);
        }
    }

    TQuillboxApp::handleEvent(event);
    if (event.what == evCommand) dispatch(event);
}
