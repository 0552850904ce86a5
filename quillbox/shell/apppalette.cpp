#include "quillbox/shell/apppalette.h"

#include "platform/ui/views/constants.h"
#include "platform/ui/views/view.h"

std::string HelpPaletteEntries(short appPalette) {
    // Frame passive, frame active, frame icons, scroll bar page, scroll bar
    // controls, text, cross-reference, selected cross-reference.
    if (appPalette == apColor) return std::string("\x37\x2F\x2A\x2A\xA8\x20\x2F\xF9", 8);
    return std::string("\x07\x0F\x07\x70\x70\x07\x0F\x70", 8);
}

TPalette BuildAppPalette(const TPalette& framework, short appPalette) {
    std::string entries;
    for (int i = 1; i <= kFrameworkPaletteSize; ++i)
        entries.push_back(static_cast<char>(i <= framework.size() ? framework[i] : TView::errorAttr));
    entries += HelpPaletteEntries(appPalette);
    return TPalette(std::move(entries));
}
