#include "installer/drivelist.h"

#include "platform/text/shownname.h"

DriveChoices BuildDriveList(sys::System& system) {
    DriveChoices list;
    list.drives = std::make_unique<TStringCollection>(26, 0);
    std::string start = "/";
    const bool haveStart = system.currentDirectory(start) == sys::ioOk;
    std::vector<std::string> usable;
    for (const std::string& point : system.mountPoints()) {
        if (system.changeDirectory(point) == sys::ioOk) {
            list.drives->insert(shownFileName(point));
            usable.push_back(point);
        }
    }
    // Back where the list began; a directory gone since leaves it where it is.
    if (haveStart) (void)system.changeDirectory(start);
    // The real mount point of each entry, in the collection's sorted order
    // (two points that look alike on the screen give one entry).
    for (int i = 0; i < list.drives->count(); ++i) {
        for (const std::string& point : usable) {
            if (shownFileName(point) == list.drives->at(i)) {
                list.points.push_back(point);
                break;
            }
        }
    }
    const int at = list.drives->indexOf(shownFileName(system.mountPoint(start)));
    list.initialIndex = at == ccNotFound ? 0 : at;
    return list;
}
