/*
 * Builds the application and a dialog that is not yet on the desktop, so that a test can add its
 * controls first. Whatever needs the dialog on the desktop goes through open(), which inserts it
 * once. Direct calls act on the application immediately, while the script methods queue closures
 * on the terminal that take effect when run() executes the dialog. The screen readers take their
 * cells from the terminal, so a paint or a script step has to come before them.
 */
#include "tests/ui/controls_support.h"

#include "platform/ui/views/desktop.h"

namespace controls_test {

using Kind = term::InputEvent::Kind;

// Recorded before the base class sees the event, because handling may clear it and the command
// would then be lost.
void RecordingDialog::handleEvent(TEvent& event) {
    if (event.what == evCommand) commands.push_back({event.message.command, event.message.infoPtr});
    if (event.what == evBroadcast) broadcasts.push_back({event.message.command, event.message.infoPtr});
    TDialog::handleEvent(event);
}

bool RecordingDialog::sawCommand(std::uint16_t command) const {
    for (const Message& m : commands)
        if (m.command == command) return true;
    return false;
}

bool RecordingDialog::sawBroadcast(std::uint16_t command, const void* infoPtr) const {
    for (const Message& m : broadcasts)
        if (m.command == command && m.infoPtr == infoPtr) return true;
    return false;
}

ControlsTest::ControlsTest() {
    app = std::make_unique<TApplication>(terminal, system);
    app->init();
    dialog = new RecordingDialog(TRect(0, 0, 60, 20));
}

void ControlsTest::open() {
    if (!dialog->owner) app->deskTop->insert(dialog);
}

// A dialog that was never opened has no owner and must be deleted here; an opened one goes with
// the desktop. The owner is looked at before app.reset(), after which the pointer may dangle.
ControlsTest::~ControlsTest() {
    if (!dialog->owner) delete dialog;
    app.reset();
}

void ControlsTest::sendKey(std::uint16_t keyCode, std::uint8_t shift) {
    open();
    TEvent event;
    event.what = evKeyDown;
    event.keyDown.keyCode = keyCode;
    event.keyDown.controlKeyState = shift;
    app->handleEvent(event);
}

void ControlsTest::sendText(std::string_view cp437) {
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed: 0x84 must
    // become key code 0x0084, not 0xFF84.
    for (char c : cp437) sendKey(static_cast<std::uint8_t>(c));
}

void ControlsTest::key(std::uint16_t keyCode, std::uint8_t shift) {
    terminal.addStep([this, keyCode, shift] { terminal.pushKey(keyCode, shift); });
}

void ControlsTest::mouse(Kind kind, int x, int y, bool doubleClick) {
    terminal.addStep(
        [this, kind, x, y, doubleClick] { terminal.pushMouse(kind, x, y, term::mbLeftButton, doubleClick); });
}

void ControlsTest::click(int x, int y, bool doubleClick) {
    mouse(Kind::MouseDown, x, y, doubleClick);
    mouse(Kind::MouseUp, x, y);
}

void ControlsTest::check(std::function<void()> look) { terminal.addStep(std::move(look)); }

void ControlsTest::paint() {
    open();
    app->flushScreen();
}

std::uint16_t ControlsTest::run() {
    open();
    return app->deskTop->execView(dialog);
}

std::string ControlsTest::screenText(int x, int y, int width) const {
    std::string s;
    for (int i = 0; i < width; ++i) s += static_cast<char>(terminal.cellAt(x + i, y).ch);
    return s;
}

TPoint ControlsTest::screenOf(const TView* view, int x, int y) {
    open();
    return view->makeGlobal({x, y});
}

std::string ControlsTest::viewRow(const TView* view, int y) const {
    const TPoint p = view->makeGlobal({0, y});
    return screenText(p.x, p.y, view->size.x);
}

}  // namespace controls_test
