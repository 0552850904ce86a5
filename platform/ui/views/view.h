// TView: the base of everything on the screen. A view owns a rectangle of its
// owner (a TGroup), draws itself there, takes events, carries a help context
// and a data record for getData/setData.
//
// Drawing: the whole screen is repainted back to front before the program
// waits for input (TProgram::flushScreen), so drawView() only asks for that
// repaint; a view's draw() writes through writeBuf/writeLine, which clip to
// the view and all its owners.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ui/data/geometry.h"
#include "platform/ui/views/commandset.h"
#include "platform/ui/views/constants.h"
#include "platform/ui/views/drawbuffer.h"
#include "platform/ui/views/event.h"
#include "platform/ui/views/palette.h"

class TGroup;
class TProgram;

// A typed data record: a plain value a view copies bytewise. A pointer to
// bytes says nothing of the record's size, so bytes travel as a span.
template <class T>
concept DataRecord = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_array_v<T> &&
                     !std::is_void_v<T> && sizeof(T) > 1;

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();  // removes the view from its owner if it still has one
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Geometry (in the owner's coordinates).
    TRect getBounds() const;
    TRect getExtent() const;  // (0, 0, size.x, size.y)
    TRect getClipRect() const;
    virtual void changeBounds(const TRect& bounds);
    virtual void calcBounds(TRect& bounds, TPoint delta);  // after the owner changed size by delta
    virtual void sizeLimits(TPoint& min, TPoint& max);
    void locate(TRect& bounds);  // move/resize within the size limits and redraw
    void moveTo(int x, int y);
    void growTo(int x, int y);
    void setBounds(const TRect& bounds);
    TPoint makeGlobal(TPoint source) const;
    TPoint makeLocal(TPoint source) const;
    bool mouseInView(TPoint mouse) const;  // global point inside the view
    bool containsMouse(const TEvent& event) const;

    // Drawing.
    virtual void draw();
    void drawView();  // request a repaint if the view is visible
    bool exposed() const;
    void writeBuf(int x, int y, int w, int h, const term::Cell* buf);
    void writeBuf(int x, int y, int w, int h, const TDrawBuffer& buf) { writeBuf(x, y, w, h, buf.data()); }
    void writeLine(int x, int y, int w, int h, const TDrawBuffer& buf);  // the same line h times
    void writeChar(int x, int y, std::uint8_t c, std::uint8_t colorIndex, int count);
    void writeStr(int x, int y, std::string_view str, std::uint8_t colorIndex);

    // Colours: a view's colour index mapped through its and its owners' palettes.
    virtual TPalette& getPalette() const;
    // Two colour indexes in one word (low byte, high byte) -> two attributes
    // in one word, as moveCStr takes them; a single index gives its attribute.
    std::uint16_t getColor(std::uint16_t colorIndex) const;
    std::uint8_t mapColor(std::uint8_t colorIndex) const;

    // Cursor.
    void setCursor(int x, int y);
    void showCursor();
    void hideCursor();
    void normalCursor();
    void blockCursor();

    // Events.
    virtual void handleEvent(TEvent& event);
    virtual void getEvent(TEvent& event);    // asks the owner, ultimately the program
    virtual void putEvent(TEvent& event);    // queues an event at the program
    void putCommand(std::uint16_t command);  // queues the command event `command`
    void clearEvent(TEvent& event);          // event.what = evNothing, infoPtr = this
    bool eventAvail();
    // Waits for the next event of a class in `mask` or a mouse release;
    // false when the button was released.
    bool mouseEvent(TEvent& event, std::uint16_t mask);
    void keyEvent(TEvent& event);  // waits for the next key
    virtual void endModal(std::uint16_t command);
    virtual std::uint16_t execute();  // a plain view returns cmCancel

    // The program this view runs in: the root of its owner chain when that
    // is a TProgram, else null (a view not inserted yet, or one run without
    // a program). Views reach the screen, the event queue, the system and the
    // history lists through it.
    TProgram* program() const;

    // State and focus.
    virtual void setState(std::uint16_t aState, bool enable);
    bool getState(std::uint16_t aState) const { return (state & aState) == aState; }
    void select();
    void show();
    void hide();
    bool focus();  // make this view the focused one, if the current focus lets go
    void makeFirst();
    void putInFrontOf(TView* target);
    TView* TopView();   // the innermost modal view
    TView* prev();      // the previous view in the owner's list
    TView* nextView();  // the next view, or null after the last
    TView* prevView();
    virtual std::uint16_t getHelpCtx();
    virtual bool valid(std::uint16_t command);
    // Called when the view becomes part of a program: inserted into a group
    // that runs in one, or as a subview of a group that is. A view brings
    // what it shows from the program up to date here (a button its disabled
    // state, a menu its items); a group passes it on to its subviews.
    virtual void awaken() {}

    // Dragging a view with the mouse or the keyboard (moving and resizing).
    void dragView(TEvent& event, std::uint8_t mode, TRect& limits, TPoint minSize, TPoint maxSize);

    // The data record (see the concatenation rule in TGroup). Sizes are
    // checked in every build, and a record that does not fit is left alone:
    // a byte record must hold at least dataSize() bytes (those behind are
    // never touched); a typed record must be the view's data exactly, but for
    // the padding the compiler adds at its end. Both return whether they copied.
    virtual std::size_t dataSize();
    bool getData(std::span<std::byte> rec);
    bool setData(std::span<const std::byte> rec);
    template <DataRecord Record>
    bool getData(Record* rec) {
        return rec != nullptr && fitsRecord(sizeof(Record), alignof(Record)) &&
               getData(std::as_writable_bytes(std::span(rec, 1)));
    }
    template <DataRecord Record>
    bool setData(const Record* rec) {
        return rec != nullptr && fitsRecord(sizeof(Record), alignof(Record)) &&
               setData(std::as_bytes(std::span(rec, 1)));
    }

    TView* next = nullptr;  // circular list of the owner's subviews (last -> first)
    TGroup* owner = nullptr;
    TPoint origin;
    TPoint size;
    TPoint cursor;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = dmLimitLoY;
    std::uint16_t helpCtx = hcNoContext;
    std::uint16_t state = sfVisible;
    std::uint16_t options = 0;
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

    // The error attribute shown for a colour index no palette maps.
    static constexpr std::uint8_t errorAttr = 0xCF;
    // The attribute of the cells under a view's shadow (their characters stay).
    static constexpr std::uint8_t shadowAttr = 0x08;

protected:
    // Whether `command` is in the command set of the program this view runs
    // in; outside a program every command counts as enabled.
    bool commandEnabled(std::uint16_t command) const;

    // Whether a typed record of `recordSize` bytes and `alignment` is this
    // view's data: at least dataSize() bytes, with less than `alignment` behind.
    bool fitsRecord(std::size_t recordSize, std::size_t alignment) {
        const std::size_t needed = dataSize();
        return needed <= recordSize && recordSize - needed < alignment;
    }

    // Copy the view's data to or from its part of a record; `rec` is exactly
    // dataSize() bytes (getData and setData check that first).
    virtual void copyDataTo(std::span<std::byte> rec);
    virtual void copyDataFrom(std::span<const std::byte> rec);
};

// Sends a message event to a view; returns the event's infoPtr when the view
// cleared it (the answer of the receiver), else null.
void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

// Deletes a view after taking it out of its owner.
void destroy(TView* view);

// Hot-key helpers: the letter an Alt key stands for, the Alt key of a letter,
// the hot-key letter of a "~x~" text, and WordStar Ctrl keys as arrows.
char getAltChar(std::uint16_t keyCode);
std::uint16_t getAltCode(char c);
char hotKey(std::string_view text);
std::uint16_t ctrlToArrow(std::uint16_t keyCode);
