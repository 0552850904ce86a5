// Colours: a view's index mapped through its owners' palettes to the
// application's attribute, in the three screen modes.
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/window.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

// A view with the palette of a static text: its colour 1 is its owner's 6.
class StaticLike : public TView {
public:
    // Ten cells wide and one row high, in the owner's coordinates. The screen checks below depend
    // on this position.
    StaticLike() : TView(TRect(2, 2, 12, 3)) {}
    TPalette& getPalette() const override {
        // The length 1 makes index 1 the last valid one, so index 2 counts as outside. The object
        // is static because the method returns a reference to it.
        static TPalette palette("\x06", 1);
        return palette;
    }
    void draw() override { writeStr(0, 0, "Text", 1); }
};

using PaletteTest = CoreTest;

TEST_F(PaletteTest, StaticTextInADialogInEachScreenMode) {
    struct Case {
        short mode;
        short dialogPalette;
        std::uint8_t attr;
        term::ColourMode terminalMode;
    };
    const Case cases[] = {
        {apColor, dpGrayDialog, 0x70, term::ColourMode::Colour},
        {apColor, dpBlueDialog, 0x1E, term::ColourMode::Colour},
        {apColor, dpCyanDialog, 0x3E, term::ColourMode::Colour},
        {apBlackWhite, dpGrayDialog, 0x70, term::ColourMode::BlackWhite},
        {apMonochrome, dpGrayDialog, 0x07, term::ColourMode::Monochrome},
    };
    TDialog* dialog = makeDialog(10, 5, 30, 8);
    auto* text = new StaticLike;
    dialog->insert(text);
    app->deskTop->insert(dialog);
    for (const Case& t : cases) {
        // Mode and dialog palette must both be set before paint(), since the screen checks read
        // the attributes that the last flush sent.
        app->setScreenMode(t.mode);
        dialog->palette = t.dialogPalette;
        paint();
        EXPECT_EQ(text->mapColor(1), t.attr) << "mode " << t.mode << " dialog palette " << t.dialogPalette;
        // On the screen: dialog at (10, 5) of the desktop, the text at (2, 2) in it.
        EXPECT_EQ(terminal.text(12, 8, 4), "Text");
        // Column 10 + 2 = 12, row 5 + 2 = 7 plus the row above the desktop = 8.
        EXPECT_EQ(terminal.attr(12, 8), t.attr);
        EXPECT_EQ(terminal.colourMode(), t.terminalMode);
    }
}

TEST_F(PaletteTest, WindowsMapIntoTheirOwnBlocks) {
    auto* window = new TWindow(TRect(0, 0, 20, 6), "W", 1);
    auto* view = new TView(TRect(1, 1, 2, 2));  // empty palette: indexes pass through
    window->insert(view);
    app->deskTop->insert(window);
    const std::string_view entries = TProgram::standardPaletteEntries(apColor);
    for (short p : {wpBlueWindow, wpCyanWindow, wpGrayWindow}) {
        window->palette = p;
        const int block = 8 + 8 * p;  // 8..15, 16..23, 24..31
        // Palette indexes count from 1 but the string from 0, and the window's index 1 is the
        // block's first entry, hence the - 2. For p = 1 and i = 3 the block starts at 16, the
        // application's index is 18 and the character is entries[17].
        for (int i = 1; i <= 7; ++i)  // 8 is reserved
            EXPECT_EQ(view->mapColor(i), static_cast<std::uint8_t>(entries[block + i - 2]))
                << "window palette " << p << " index " << i;
    }
}

TEST_F(PaletteTest, IndexesNoPaletteMapsGiveTheErrorAttribute) {
    TDialog* dialog = makeDialog(10, 5, 30, 8);
    auto* text = new StaticLike;
    dialog->insert(text);
    app->deskTop->insert(dialog);
    EXPECT_EQ(text->mapColor(2), TView::errorAttr) << "outside the view's own palette";
    // Index 0 is invalid because palettes count from 1.
    EXPECT_EQ(text->mapColor(0), TView::errorAttr);
    EXPECT_EQ(dialog->mapColor(33), TView::errorAttr) << "outside the dialog's 32 entries";
    // Index 32 is still inside the palette, so this failure comes from the entry and not from the
    // range check that stops 33.
    EXPECT_EQ(dialog->mapColor(32), TView::errorAttr) << "a reserved entry holds no attribute";
}

// The low and high bytes are mapped separately and keep their places: in 0x0E0A, 0x0A (10) gives
// 0x2F and 0x0E (14) gives 0x2E.
TEST_F(PaletteTest, GetColorMapsTwoIndexesAtOnce) {
    TDialog* dialog = makeDialog(10, 5, 30, 8);
    app->deskTop->insert(dialog);
    // Gray dialog, colour mode: 10 button normal, 14 button shortcut.
    EXPECT_EQ(dialog->getColor(0x0E0A), 0x2E2F);
    // A zero high byte stays zero here, whereas mapColor(0) gives the error attribute.
    EXPECT_EQ(dialog->getColor(0x000A), 0x002F);
}

TEST_F(PaletteTest, MonochromeHasNoShadowsAndNoButtonMarkers) {
    app->setScreenMode(apMonochrome);
    EXPECT_FALSE(app->colourShowsFocus);
    EXPECT_EQ(app->shadowSize, (TPoint{0, 0}));
    // Going back to colour shows that both settings follow the mode in either direction.
    app->setScreenMode(apColor);
    EXPECT_TRUE(app->colourShowsFocus);
    EXPECT_EQ(app->shadowSize, (TPoint{2, 1}));
}

}  // namespace
}  // namespace core_test
