// The framework's numbers: view states and options, event classes, standard
// commands and help contexts. The values are those the programs' data and
// dispatch rely on (cmOK 10, cmCancel 11, evCommand 0x0100, ...).
#pragma once

#include <cstdint>

// View state flags (TView::state).
enum : std::uint16_t {
    sfVisible = 0x001,
    sfCursorVis = 0x002,
    sfCursorIns = 0x004,
    sfShadow = 0x008,
    sfActive = 0x010,
    sfSelected = 0x020,
    sfFocused = 0x040,
    sfDragging = 0x080,
    sfDisabled = 0x100,
    sfModal = 0x200,
    sfDefault = 0x400,
    sfExposed = 0x800,
};

// View option flags (TView::options).
enum : std::uint16_t {
    ofSelectable = 0x001,
    ofTopSelect = 0x002,
    ofFirstClick = 0x004,
    ofFramed = 0x008,
    ofPreProcess = 0x010,
    ofPostProcess = 0x020,
    ofBuffered = 0x040,
    ofTileable = 0x080,
    ofCenterX = 0x100,
    ofCenterY = 0x200,
    ofCentered = 0x300,
    ofValidate = 0x400,
};

// Grow mode flags (TView::growMode): which edges follow the owner's size.
enum : std::uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// Drag mode flags (TView::dragMode).
enum : std::uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

// Event classes (TEvent::what).
enum : std::uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evMouseWheel = 0x0020,  // mouse.wheel: -1 up, +1 down; goes to the view under the mouse
    evCommand = 0x0100,
    evBroadcast = 0x0200,
    evMouse = 0x002F,
    evKeyboard = 0x0010,
    evMessage = 0xFF00,  // any message class; the programs use 0xFF00 itself as a class of their own
};

// Lines a text scrolls for one notch of the mouse wheel.
constexpr int kWheelLines = 3;

// Mouse event flags (TEvent::mouse.eventFlags).
enum : std::uint8_t {
    meMouseMoved = 0x01,
    meDoubleClick = 0x02,
};

// Mouse buttons (TEvent::mouse.buttons).
enum : std::uint8_t {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
};

// Shift-state bits (TEvent::keyDown.controlKeyState).
enum : std::uint8_t {
    kbRightShift = 0x01,
    kbLeftShift = 0x02,
    kbShift = 0x03,
    kbCtrlShift = 0x04,
    kbAltShift = 0x08,
};

// Standard commands.
enum : std::uint16_t {
    cmValid = 0,
    cmQuit = 1,
    cmError = 2,
    cmMenu = 3,
    cmClose = 4,
    cmZoom = 5,
    cmResize = 6,
    cmNext = 7,
    cmPrev = 8,
    cmHelp = 9,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,
    cmCut = 20,
    cmCopy = 21,
    cmPaste = 22,
    cmUndo = 23,
    cmClear = 24,
    cmTile = 25,
    cmCascade = 26,

    // Broadcasts.
    cmReceivedFocus = 50,
    cmReleasedFocus = 51,
    cmCommandSetChanged = 52,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmSelectWindowNum = 55,
    cmListItemSelected = 56,
    cmRecordHistory = 60,
    cmGrabDefault = 61,
    cmReleaseDefault = 62,
};

// Standard help contexts.
enum : std::uint16_t {
    hcNoContext = 0,
    hcDragging = 1,
};

// Window flags (TWindow::flags).
enum : std::uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

// Window numbers.
enum : short { wnNoNumber = 0 };

// Window palettes (TWindow::palette).
enum : short {
    wpBlueWindow = 0,
    wpCyanWindow = 1,
    wpGrayWindow = 2,
};

// Dialog palettes (TDialog::palette, same field as the window's).
enum : short {
    dpBlueDialog = 0,
    dpCyanDialog = 1,
    dpGrayDialog = 2,
};

// Application palettes (TProgram::appPalette).
enum : short {
    apColor = 0,
    apBlackWhite = 1,
    apMonochrome = 2,
};

// Button flags (TButton).
enum : std::uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,
    bfLeftJust = 0x02,
    bfBroadcast = 0x04,
    bfGrabFocus = 0x08,
};

// Phases of focused-event handling (TGroup::phase).
enum class Phase { focused, preProcess, postProcess };

// Selection modes (TGroup::setCurrent).
enum class SelectMode { normalSelect, enterSelect, leaveSelect };
