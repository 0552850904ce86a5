#include "quillbox/cli/formexport.h"

#include <ostream>

#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/formfilereader.h"

namespace cli {

int ExportForms(sys::System& system, const std::string& path, FormSink& sink, std::ostream& err) {
    FormFileReader reader(system);
    if (const sys::IoResult io = reader.open(path); io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + path + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    const FormNotes notes = ReadFormNotes(system, path, reader.count());
    int status = kExitOk;
    if (notes.unreadable) {
        Complain(err, "Die Notizdatei " + notes.path + " ist beschädigt; ausgegeben sind nur die lesbaren Notizen.");
        status = kExitUsage;
    }
    if (reader.tailBytes() > 0)
        Complain(err, "Hinweis: " + path + " endet mit einem unvollständigen Formular (" +
                          std::to_string(reader.tailBytes()) +
                          " Byte); ausgegeben sind nur die ganzen Formulare. Näheres sagt --check.");

    sink.begin();
    FormRecord record;
    std::int32_t number = 0;
    while (reader.next(record)) {
        sink.form(number + 1, record, notes.texts[static_cast<std::size_t>(number)]);
        ++number;
    }
    sink.end();
    if (reader.status() != sys::ioOk) {
        Complain(err, "Formular " + std::to_string(number + 1) + " von " + path + " kann nicht gelesen werden: " +
                          IoReasonText(reader.status()) + ". Die Ausgabe ist unvollständig.");
        status = kExitUsage;
    }
    return status;
}

}  // namespace cli
