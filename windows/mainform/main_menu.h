// The main window's menu bar: five menus whose items are numbered as the
// design's indexed menu arrays; a command's identifier names its menu and
// its index, and the accelerators give the shortcuts.
#pragma once

#include <windows.h>

namespace mainform {

enum MenuArray : int { MenuFile = 0, MenuEdit = 1, MenuOps = 2, MenuWindows = 3, menuhelp = 4 };

constexpr int kMenuIdBase = 1000;
constexpr int kMenuIdStride = 100;
constexpr int MenuId(MenuArray menu, int index) { return kMenuIdBase + menu * kMenuIdStride + index; }
// The first identifier of the Window menu's list of open viewer windows.
constexpr int kFirstChildId = 5000;

struct MenuBar {
    HMENU Bar = nullptr;
    HMENU Popups[5] = {};
};

// Builds the bar with every item of the design ("-" items are separators).
MenuBar BuildMenuBar();
// Ctrl+A, Ctrl+C, Shift+F4, Shift+F5.
HACCEL BuildAccelerators();

// Check marks and the hidden delete entry.
void SetMenuCheck(const MenuBar& bar, MenuArray menu, int index, bool checked);
bool MenuChecked(const MenuBar& bar, MenuArray menu, int index);
void HideAndDisableItem(const MenuBar& bar, MenuArray menu, int index);

}  // namespace mainform
