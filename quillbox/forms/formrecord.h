// One form ("Formblatt für Rechnersysteme") as it is stored: 2167 bytes,
// three blocks without gaps. Every field is a length-prefixed string, so
// every member is a byte array: alignment 1, no padding, and the structs
// below are the file layout itself (checked by the static_asserts).
//
// The first two blocks are also the data records of the two parts of the
// form window (their input lines in insertion order).
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "quillbox/forms/pstring.h"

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

static_assert(offsetof(CustomerPart, Name) == 0);
static_assert(offsetof(CustomerPart, City) == 64);
static_assert(offsetof(CustomerPart, Street) == 131);
static_assert(offsetof(CustomerPart, Phone) == 199);
static_assert(offsetof(CustomerPart, Fax) == 231);
static_assert(offsetof(CustomerPart, SystemType) == 264);
static_assert(offsetof(CustomerPart, SystemTypeNo) == 309);
static_assert(offsetof(CustomerPart, Monitor) == 330);
static_assert(offsetof(CustomerPart, MonitorNo) == 371);
static_assert(offsetof(CustomerPart, Keyboard) == 392);
static_assert(offsetof(CustomerPart, KeyboardNo) == 432);
static_assert(offsetof(CustomerPart, Mouse) == 453);
static_assert(offsetof(CustomerPart, MouseNo) == 497);
static_assert(offsetof(CustomerPart, Printer) == 518);
static_assert(offsetof(CustomerPart, PrinterNo) == 559);
static_assert(offsetof(CustomerPart, Other1) == 580);
static_assert(offsetof(CustomerPart, Other1No) == 620);
static_assert(offsetof(CustomerPart, Other2) == 641);
static_assert(offsetof(CustomerPart, Other2No) == 681);
static_assert(offsetof(CustomerPart, Other3) == 702);
static_assert(offsetof(CustomerPart, Other3No) == 742);

static_assert(offsetof(ComponentRow, Designation) == 0);
static_assert(offsetof(ComponentRow, SerialNo) == 25);
static_assert(offsetof(ComponentRow, Supplier) == 40);
static_assert(offsetof(ComponentRow, TestMark) == 56);
static_assert(offsetof(MemoryComponentRow, Designation) == 0);
static_assert(offsetof(MemoryComponentRow, Supplier) == 25);
static_assert(offsetof(MemoryComponentRow, TestMark) == 41);

// Offsets within ComponentPart are record offsets less 763.
static_assert(offsetof(ComponentPart, CaseRow) == 763 - 763);
static_assert(offsetof(ComponentPart, MainboardRow) == 821 - 763);
static_assert(offsetof(ComponentPart, MemoryRow) == 879 - 763);
static_assert(offsetof(ComponentPart, GraphicsRow) == 922 - 763);
static_assert(offsetof(ComponentPart, HardDiskRow) == 980 - 763);
static_assert(offsetof(ComponentPart, FloppyARow) == 1038 - 763);
static_assert(offsetof(ComponentPart, FloppyBRow) == 1096 - 763);
static_assert(offsetof(ComponentPart, ControllerRow) == 1154 - 763);
static_assert(offsetof(ComponentPart, MultiIoRow) == 1212 - 763);
static_assert(offsetof(ComponentPart, Extra1Row) == 1270 - 763);
static_assert(offsetof(ComponentPart, Extra2Row) == 1328 - 763);
static_assert(offsetof(ComponentPart, Extra3Row) == 1386 - 763);
static_assert(offsetof(ComponentPart, Date) == 1444 - 763);
static_assert(offsetof(ComponentPart, Clerk) == 1455 - 763);
