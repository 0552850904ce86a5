#include "installer/drivelist.h"

#include "platform/terminal/cp437.h"

DriveChoices BuildDriveList(sys::System& system) {
    DriveChoices list;
    list.drives = std::make_unique<TStringCollection>(26, 0);
    std::string start = "/";
    const bool haveStart = system.currentDirectory(start) == sys::ioOk;
    for (const std::string& point : system.mountPoints()) {
        if (system.changeDirectory(point) == sys::ioOk) list.drives->insert(term::utf8ToCp437(point));
    }
    if (haveStart) system.changeDirectory(start);
    const int at = list.drives->indexOf(term::utf8ToCp437(system.mountPoint(start)));
    list.initialIndex = at == ccNotFound ? 0 : at;
    return list;
}
