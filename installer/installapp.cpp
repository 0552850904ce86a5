#include "installer/installapp.h"

#include "installer/installdialog.h"
#include "installer/installstatusline.h"
#include "installer/titletext.h"
#include "platform/text/shownname.h"
#include "platform/ui/views/msgbox.h"

namespace {

constexpr const char* kTitle = " Quillbox - Installation";

// The title on the top row, centred on a screen `w` columns wide.
TRect TitleBounds(int w) {
    const int half = (w - static_cast<int>(std::string(kTitle).size())) / 2;
    return TRect(half, 0, w - half + 1, 1);
}

}  // namespace

std::string DriveErrorText(const std::string& mountPoint) {
    return "Fehler beim Zugriff auf Laufwerk " + shownFileName(mountPoint);
}

TInstallApp::~TInstallApp() { system().setCriticalErrorHook({}); }

void TInstallApp::changeBounds(const TRect& bounds) {
    TApplication::changeBounds(bounds);
    if (title_) title_->changeBounds(TitleBounds(size.x));
}

void TInstallApp::init() {
    TApplication::init();

    // The failed operation returns its code to its caller, which reports it
    // as its own failure; no retry is offered.
    system().setCriticalErrorHook([this](int, const std::string& drive) {
        if (!quietDriveErrors) MessageBox(*this, DriveErrorText(drive), mfError | mfOKButton);
    });

    title_ = new TTitleText(TitleBounds(size.x), kTitle);
    insert(title_);

    quietDriveErrors = true;
    auto* dialog = new TInstallDialog(*this);
    quietDriveErrors = false;
    if (executeDialog(dialog) == cmCancel && !hungUp()) {
        // The dialog was refused (no memory for it) or ended without its
        // quit: the program ends all the same.
        TEvent quit;
        quit.what = evCommand;
        quit.message.command = cmQuit;
        putEvent(quit);
    }
}

void TInstallApp::handleEvent(TEvent& event) {
    TApplication::handleEvent(event);
    clearEvent(event);
}

TStatusLine* TInstallApp::initStatusLine(const TRect& r) {
    TRect line = r;
    line.a.y = line.b.y - 1;
    return new TInstallStatusLine(line);
}

int RunInstaller(term::Terminal& terminal, sys::System& system) {
    TInstallApp app(terminal, system);
    app.init();
    app.run();
    return 0;
}
