// The program's menus and status line definitions. Texts are code page 437.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/views/menu.h"
#include "platform/ui/views/statusline.h"
#include "quillbox/common/commands.h"

// The menu bar: "~D~atei", "~F~ormular", "~H~ilfe".
TSubMenu& NewMainMenu();

// The status line definitions, searched in order for the current context.
TStatusDef& NewStatusDefs();

// The menu of the right mouse button (owned by the caller).
TMenu* NewLocalMenu();

// The commands of the local menu's items, in their order.
inline constexpr std::array<std::uint16_t, 10> kLocalMenuCommands{
    cmLoadForm, cmNewForm, cmSearch, cmCopyForm, cmDeleteForm, cmSaveForm, cmNext, cmIrqList, cmDefaultList, cmNotes};
