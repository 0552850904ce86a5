/*
 * Puts the free memory into the warning in whole KByte, rounded down, so 204799 bytes, one short
 * of the minimum, read as 199.
 */
#include "quillbox/shell/memorycheck.h"

#include "platform/terminal/cp437_literal.h"

std::string LowMemoryText(std::uint64_t freeBytes) {
    return "Es ist nicht genügend Speicher frei!\r(nur "_cp437 + std::to_string(freeBytes / 1024) +
           " KByte frei)\r"
           "Das Programm benötigt jedoch mindestens 200 KByte freien Speicher (+ der Größe des Programms "
           "selbst).\rBeenden Sie z.B. ein TSR-Programm oder entfernen Sie Treiber aus den Startdateien."_cp437;
}
