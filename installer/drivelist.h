// The drives the installer offers: the filesystems (mount points) that can
// be made the current directory, sorted, in a string collection (code page 437,
// as the list shows them), with the real mount point of each entry beside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "platform/ui/data/stringcollection.h"

struct DriveChoices {
    std::unique_ptr<TStringCollection> drives;  // the mount points as shown, sorted
    std::vector<std::string> points;            // the real mount point (UTF-8) of each entry, same order
    int initialIndex = 0;                       // the filesystem of the current directory; 0 when it is not offered
};

// Probes each mount point by entering it; the current directory is the same
// afterwards. Device errors during the probe only leave the drive out: the
// caller silences its critical-error messages meanwhile.
DriveChoices BuildDriveList(sys::System& system);
