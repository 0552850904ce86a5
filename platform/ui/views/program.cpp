// TProgram: construction, the views it builds, its own commands, idle
// processing and the helpers for running dialogs and windows.
#include "platform/ui/views/program.h"

#include "platform/terminal/keycodes.h"
#include "platform/ui/views/desktop.h"

#include "platform/ui/views/menubar.h"
#include "platform/ui/views/statusline.h"

TProgram::TProgram(term::Terminal& terminal, sys::System& system)
    : TGroup(TRect(0, 0, 0, 0)), terminal_(terminal), system_(system) {
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    // Everything is allowed at first except what only a selected window offers.
    curCommandSet_.enableAll();
    curCommandSet_.disableCmd({cmZoom, cmClose, cmResize, cmNext, cmPrev});
    terminalWidth_ = terminal_.columns();
    terminalHeight_ = terminal_.rows();
    tooSmall_ = terminalWidth_ < kMinWidth || terminalHeight_ < kMinHeight;
    screenWidth_ = std::max(terminalWidth_, kMinWidth);
    screenHeight_ = std::max(terminalHeight_, kMinHeight);
    screen_.assign(static_cast<std::size_t>(screenWidth_) * screenHeight_, term::Cell{});
    setBounds(TRect(0, 0, screenWidth_, screenHeight_));
    clip = getExtent();
}

TProgram::~TProgram() {
    // The views go while the program still stands: their destructors may
    // change the command set or ask for a repaint.
    destroyViews();
}

void TProgram::destroyViews() {
    deleteSubviews();
    deskTop = nullptr;
    menuBar = nullptr;
    statusLine = nullptr;
}

void TProgram::init() {
    // A terminal without colours is a monochrome screen. The colour palette
    // tells a selected menu item (black on green) and a hot key (red on
    // grey) by colour alone; shown as monochrome they look alike.
    if (appPalette == apColor && terminal_.textColours() < 8) appPalette = apMonochrome;
    applyScreenMode();
    TRect r = getExtent();
    r.a.y += 1;
    r.b.y -= 1;
    deskTop = initDeskTop(r);
    if (deskTop) insert(deskTop);
    statusLine = initStatusLine(getExtent());
    if (statusLine) insert(statusLine);
    menuBar = initMenuBar(getExtent());
    if (menuBar) insert(menuBar);
    requestRepaint();
}

TDeskTop* TProgram::initDeskTop(const TRect& r) { return new TDeskTop(r); }
TStatusLine* TProgram::initStatusLine(const TRect&) { return nullptr; }
TMenuBar* TProgram::initMenuBar(const TRect&) { return nullptr; }

void TProgram::run() { execute(); }

void TProgram::handleEvent(TEvent& event) {
    // Alt+1..Alt+9 select the window of that number.
    if (event.what == evKeyDown) {
        const char c = getAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9' && deskTop) {
            // The digit travels as a number, so Alt+3 sends infoLong 3. The broadcast goes
            // straight to the desktop, and a view that answers it clears it. Only then is the key
            // used up; otherwise it goes on to the views below like any other key.
            TEvent select;
            select.what = evBroadcast;
            select.message.command = cmSelectWindowNum;
            select.message.infoLong = c - '0';
            deskTop->handleEvent(select);
            if (select.what == evNothing) clearEvent(event);
        }
    }
    TGroup::handleEvent(event);
    // Tested after the views had their turn: one that clears cmQuit keeps the program running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void TProgram::idle() {
    if (statusLine) statusLine->update();
    // However many changes set the flag since the last idle call, they cause a single broadcast.
    if (commandSetChanged) {
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
        commandSetChanged = false;
    }
}

void TProgram::enableCommand(std::uint16_t command) {
    if (!curCommandSet_.has(command)) commandSetChanged = true;
    curCommandSet_.enableCmd(command);
}

void TProgram::disableCommand(std::uint16_t command) {
    if (curCommandSet_.has(command)) commandSetChanged = true;
    curCommandSet_.disableCmd(command);
}

void TProgram::enableCommands(const TCommandSet& commands) {
    TCommandSet updated = curCommandSet_;
    updated.enableCmd(commands);
    setCommands(updated);
}

void TProgram::disableCommands(const TCommandSet& commands) {
    TCommandSet updated = curCommandSet_;
    updated.disableCmd(commands);
    setCommands(updated);
}

void TProgram::setCommands(const TCommandSet& commands) {
    if (!(curCommandSet_ == commands)) commandSetChanged = true;
    curCommandSet_ = commands;
}

// Without a desktop nothing can hold the focus back.
bool TProgram::canMoveFocus() { return !deskTop || deskTop->valid(cmReleasedFocus); }

TView* TProgram::validView(TView* p) {
    if (!p) return nullptr;
    if (!p->valid(cmValid)) {
        destroy(p);
        return nullptr;
    }
    return p;
}

std::uint16_t TProgram::executeDialog(TDialog* d, std::span<std::byte> data) {
    if (!validView(d)) return cmCancel;
    if (!data.empty()) d->setData(data);
    return runValidView(*d, nullptr, [data](TDialog& dialog, std::uint16_t command) {
        if (command != cmCancel && !data.empty()) dialog.getData(data);
    });
}

TGroup& TProgram::deskTopOrProgram() {
    if (deskTop) return *deskTop;
    return *this;
}

// Takes over `w`. A null result means that it was not inserted and, unless it was null already,
// has been destroyed; otherwise the desktop holds it.
TView* TProgram::insertWindow(TView* w) {
    if (!validView(w)) return nullptr;
    if (!canMoveFocus() || !deskTop) {
        destroy(w);
        return nullptr;
    }
    deskTop->insert(w);
    return w;
}

void TProgram::setScreenMode(short appPaletteMode) {
    appPalette = appPaletteMode;
    applyScreenMode();
}

void TProgram::applyScreenMode() {
    // Any value other than the two named modes counts as colour.
    switch (appPalette) {
        case apBlackWhite: terminal_.setColourMode(term::ColourMode::BlackWhite); break;
        case apMonochrome: terminal_.setColourMode(term::ColourMode::Monochrome); break;
        default: terminal_.setColourMode(term::ColourMode::Colour); break;
    }
    // A monochrome screen cannot show shadows: none under windows, none
    // behind buttons.
    const bool monochrome = appPalette == apMonochrome;
    colourShowsFocus = !monochrome;
    shadowSize = monochrome ? TPoint{0, 0} : TPoint{2, 1};
    requestRepaint();
}
