/*
 * Asks what to do with a file that already exists in the target and turns the command that ended
 * the dialog into a ReplaceAnswer. TReplaceDialog adds the two "all" answers to the commands that
 * end a dialog; AskReplaceExisting builds it, runs it and reads the result.
 */
#include "installer/replacequestion.h"

#include "installer/installcommands.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/cp437.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"

namespace {

// A dialog that also ends with the two "all" answers.
class TReplaceDialog : public TDialog {
public:
    TReplaceDialog() : TDialog(TRect(0, 0, 66, 11), "Achtung") {}
    void handleEvent(TEvent& event) override {
        TDialog::handleEvent(event);
        // TDialog does not end on these two by itself, so without this the two buttons would have
        // no effect.
        if (event.what == evCommand && (event.message.command == cmReplaceAll || event.message.command == cmKeepAll)) {
            endModal(event.message.command);
            clearEvent(event);
        }
    }
};

}  // namespace

ReplaceAnswer AskReplaceExisting(TProgram& program, const std::string& name, const std::string& notes) {
    auto* dialog = new TReplaceDialog;
    dialog->options |= ofCentered;
    // \x03 centres a line and \r starts the next. The literal is split before "Die" because D is a
    // hexadecimal digit and would be read as part of the escape; the S of "Sie" and "Soll" needs
    // no split.
    dialog->insert(new TStaticText(
        TRect(2, 2, 64, 6),
        "\x03"
        "Die Datei [" +
            term::utf8ToCp437(name) +
            "] gibt es im Zielverzeichnis schon.\r\x03Sie kann Ihre eigenen Daten enthalten."
            "\r\x03Soll sie durch die Beispieldatei ersetzt werden?" +
            (notes.empty() ? std::string()
                           : "\r\x03"
                             "Die Notizen [" +
                                 term::utf8ToCp437(notes) + "] gehören dazu und folgen der Antwort."_cp437)));
    dialog->insert(new TButton(TRect(2, 7, 14, 9), "~E~rsetzen", cmYes, bfNormal));
    auto* keep = new TButton(TRect(15, 7, 27, 9), "~B~ehalten", cmNo, bfDefault);
    dialog->insert(keep);
    dialog->insert(new TButton(TRect(28, 7, 46, 9), "~A~lle ersetzen", cmReplaceAll, bfNormal));
    dialog->insert(new TButton(TRect(47, 7, 64, 9), "A~l~le behalten", cmKeepAll, bfNormal));
    keep->select();  // the answer that keeps the user's data
    switch (program.executeDialog(dialog)) {
        case cmYes: return ReplaceAnswer::Replace;
        case cmReplaceAll: return ReplaceAnswer::ReplaceAll;
        case cmKeepAll: return ReplaceAnswer::KeepAll;
        // Takes cmNo as well as the cmCancel of Esc and the close icon, so leaving the question
        // keeps the file.
        default: return ReplaceAnswer::Keep;
    }
}
