/*
 * Serves a fixed table, held for the whole run, as a read-only span, and picks the free-space
 * floor by the same yes-or-no sample choice that the table's flags express.
 */
#include "installer/installfiles.h"

#include <array>

namespace {

constexpr std::array<InstallFile, 14> kFiles{{
    {"quillbox", false},
    {"QUILB.HLP", false},
    {"README", false},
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

std::int64_t RequiredFreeSpace(bool samples) { return samples ? 295000 : 290000; }
