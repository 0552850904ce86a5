#include "quillbox/shell/memorycheck.h"

std::string LowMemoryText(std::uint64_t freeBytes) {
    return "Es ist nicht gen\x81gend Speicher frei!\r(nur " + std::to_string(freeBytes / 1024) + " KByte frei)\r"
           "Das Programm ben\x94tigt jedoch mindestens 200 KByte freien Speicher (+ der Gr\x94\xE1" "e des Programms "
           "selbst).\rBeenden Sie z.B. ein TSR-Programm oder entfernen Sie Treiber aus den Startdateien.";
}
