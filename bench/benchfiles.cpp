/*
 * Builds form files record by record in memory, writes them through the system interface, and
 * hands an opened file to a FormState. TempFormFile joins the writing to a private directory that
 * lives as long as the object.
 */
#include "bench/benchfiles.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include <unistd.h>

#include "quillbox/store/formfile.h"

bool WriteFormFile(sys::System& system, const std::string& path, std::int32_t forms, const MakeForm& form) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::Create, file) != sys::ioOk) return false;
    std::string piece;
    for (std::int32_t n = 1; n <= forms; ++n) {
        const FormRecord made = form(n);
        piece.append(reinterpret_cast<const char*>(&made), sizeof made);
        // Tested after a whole record is added, so a piece may pass 1 MiB by less than one record
        // and no write splits a record; the last form flushes the rest.
        if (piece.size() >= (1u << 20) || n == forms) {
            if (file->write(piece.data(), piece.size()) != sys::ioOk) return false;
            piece.clear();
        }
    }
    // A write error may surface only at close, so its result counts too.
    return file->close() == sys::ioOk;
}

bool OpenFormFile(sys::System& system, FormState& state, const std::string& path) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::ReadWrite, file) != sys::ioOk) return false;
    AdoptFormFile(state, path, std::move(file), &system);
    return true;
}

TempFormFile::TempFormFile(const std::string& tag, std::int32_t forms, const MakeForm& form) {
    std::string pattern = "/tmp/qb-" + tag + "-XXXXXX";
    // mkdtemp replaces the X's in place, so the name is copied only afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    path_ = dir_ + "/FULL.DAT";
    if (!WriteFormFile(system_, path_, forms, form)) std::abort();
}

TempFormFile::~TempFormFile() {
    // A temporary directory: what stays is the system's to clear.
    (void)system_.erase(path_);
    // rmdir takes only an empty directory, hence the file goes first.
    rmdir(dir_.c_str());
}
