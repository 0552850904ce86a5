#include "installer/installfiles.h"

#include <array>

#include "platform/system/path.h"

namespace {

// The manual page goes with the program: its --help ends by pointing to it.
constexpr std::array<InstallFile, 15> kFiles{{
    {"quillbox", false},
    {"QUILB.HLP", false},
    {"README", false},
    {"quillbox.1", false},
    {"QUILB.NOT", true},
    {"2009.VGB", true},
    {"2010.VGB", true},
    {"2011.VGB", true},
    {"2012.VGB", true},
    {"2013.VGB", true},
    {"2014.VGB", true},
    {"2015.VGB", true},
    {"2027.VGB", true},
    {"2030.VGB", true},
    {"QUILB.DAT", true},
}};

}  // namespace

std::span<const InstallFile> InstallFiles() { return kFiles; }

std::optional<std::string> InstallSourcePath(sys::System& system, const std::string& sourceDir,
                                             const InstallFile& file) {
    std::string dir = sourceDir;
    if (file.sample) {
        // With a samples folder only it counts: a sample missing there must
        // not be taken from the files the user works on.
        const std::string samplesDir = sys::joinPath(sourceDir, kSamplesFolder);
        if (system.isDirectory(samplesDir)) dir = samplesDir;
    }
    const std::optional<std::string> name = sys::findFileAnyCase(system, dir, file.name);
    if (!name) return std::nullopt;
    return sys::joinPath(dir, *name);
}

std::int64_t RequiredFreeSpace(bool samples) { return samples ? 295000 : 290000; }
