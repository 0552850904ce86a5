// One form ("Formblatt für Rechnersysteme") as it is stored: 2167 bytes,
// three blocks without gaps. Every field is a length-prefixed string, so
// every member is a byte array: alignment 1, no padding, and the structs
// below are the file layout itself (checked by the static_asserts here and
// field by field against the table in formfields.h).
//
// The first two blocks are also the data records of the two parts of the
// form window (their input lines in insertion order).
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "quillbox/store/pstring.h"

// Address and main units (record offset 0, 763 bytes).
struct CustomerPart {
    PString<63> Name;
    PString<66> City;
    PString<67> Street;
    PString<31> Phone;
    PString<32> Fax;
    PString<44> SystemType;
    PString<20> SystemTypeNo;
    PString<40> Monitor;
    PString<20> MonitorNo;
    PString<39> Keyboard;
    PString<20> KeyboardNo;
    PString<43> Mouse;
    PString<20> MouseNo;
    PString<40> Printer;
    PString<20> PrinterNo;
    PString<39> Other1;
    PString<20> Other1No;
    PString<39> Other2;
    PString<20> Other2No;
    PString<39> Other3;
    PString<20> Other3No;
};

// One row of the components table (58 bytes).
struct ComponentRow {
    PString<24> Designation;
    PString<14> SerialNo;
    PString<15> Supplier;
    PString<1> TestMark;
};

// The memory row has no serial number (43 bytes).
struct MemoryComponentRow {
    PString<24> Designation;
    PString<15> Supplier;
    PString<1> TestMark;
};

// Components, date and clerk (record offset 763, 732 bytes).
struct ComponentPart {
    ComponentRow CaseRow;
    ComponentRow MainboardRow;
    MemoryComponentRow MemoryRow;
    ComponentRow GraphicsRow;
    ComponentRow HardDiskRow;
    ComponentRow FloppyARow;
    ComponentRow FloppyBRow;
    ComponentRow ControllerRow;
    ComponentRow MultiIoRow;
    ComponentRow Extra1Row;
    ComponentRow Extra2Row;
    ComponentRow Extra3Row;
    PString<10> Date;  // day.month.year, may be empty
    PString<39> Clerk;
};

// A line of the IRQ/address list: fixed columns padded with blanks
// (Description 1-24, Irq 27-28, Dma 33-34, IoAddress 37-39, BaseAddress
// 42-45, 1-based). 47 blanks is an unused line; a line may be shorter.
using IrqLine = PString<47>;
inline constexpr std::size_t kIrqLineCount = 14;
using IrqTable = std::array<IrqLine, kIrqLineCount>;  // record offset 1495, 672 bytes

struct FormRecord {
    ::CustomerPart CustomerPart;
    ::ComponentPart ComponentPart;
    ::IrqTable IrqTable;
};

inline constexpr std::size_t kFormRecordSize = 2167;

// The layout is the file format: sizes and offsets are fixed.
static_assert(std::is_standard_layout_v<FormRecord> && std::is_trivially_copyable_v<FormRecord>);
static_assert(alignof(FormRecord) == 1);
static_assert(sizeof(FormRecord) == kFormRecordSize);
static_assert(sizeof(CustomerPart) == 763);
static_assert(sizeof(ComponentPart) == 732);
static_assert(sizeof(IrqTable) == 672 && sizeof(IrqLine) == 48);
static_assert(sizeof(ComponentRow) == 58);
static_assert(sizeof(MemoryComponentRow) == 43);

static_assert(offsetof(FormRecord, CustomerPart) == 0);
static_assert(offsetof(FormRecord, ComponentPart) == 763);
static_assert(offsetof(FormRecord, IrqTable) == 1495);

// The offset and room of every field are checked against the field table
// (formfields.h), which states them once.
