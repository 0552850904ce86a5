/*
 * Upper-cases a copy of the parameter and compares it whole, so "/bw" gives apBlackWhite but
 * "/bwx" nothing.
 */
#include "quillbox/shell/screenmode.h"

#include "platform/ui/views/constants.h"
#include "quillbox/store/uppercase.h"

std::optional<short> ScreenModeFromParameter(std::string_view parameter1) {
    const std::string p = UpperCase(parameter1);
    if (p == "/BW") return apBlackWhite;
    if (p == "/MONO") return apMonochrome;
    return std::nullopt;
}
