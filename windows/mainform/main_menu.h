// The main window's menu bar: five menus, each the design's indexed menu
// array; every item has its command identifier (main_menu_ids.h), and the
// accelerators give the shortcuts.
#pragma once

#include <windows.h>

#include <optional>

#include "windows/mainform/main_menu_ids.h"

namespace mainform {

enum MenuArray : int { MenuFile = 0, MenuEdit = 1, MenuOps = 2, MenuWindows = 3, menuhelp = 4 };

// Where an item sits: its menu array and its index there (separators count).
struct MenuPlace {
    MenuArray menu;
    int index;
};
// Nothing for an identifier that names no item.
std::optional<MenuPlace> PlaceOfCommand(int id);

struct MenuBar {
    HMENU Bar = nullptr;
    HMENU Popups[5] = {};
};

// Builds the bar with every item of the design ("-" items are separators).
MenuBar BuildMenuBar();
// Ctrl+A, Ctrl+C, Shift+F4, Shift+F5.
HACCEL BuildAccelerators();

// Check marks and the hidden delete entry.
void SetMenuCheck(const MenuBar& bar, int id, bool checked);
bool MenuChecked(const MenuBar& bar, int id);
// Inverts the check mark; true when the item is now checked.
bool ToggleMenuCheck(const MenuBar& bar, int id);
void HideAndDisableItem(const MenuBar& bar, int id);

}  // namespace mainform
