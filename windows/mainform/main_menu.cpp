#include "windows/mainform/main_menu.h"

namespace mainform {

namespace {

struct Item {
    int index;
    const char* caption;
};

struct Menu {
    MenuArray array;
    const char* caption;
    Item items[14];
    int count;
};

const Menu kMenus[] = {
    {MenuFile,
     "&File",
     {{0, "&New Viewer"},
      {1, "-"},
      {2, "&Rename File"},
      {3, "&Delete File(s)"},
      {4, "Move or Copy File(s)..."},
      {5, "-"},
      {6, "Select &Fonts..."},
      {7, "Select Window Foreground &Color"},
      {8, "Select Window &Background Color"},
      {9, "-"},
      {10, "&Print"},
      {11, "Printer &Setup"},
      {12, "-"},
      {13, "E&xit"}},
     14},
    {MenuEdit, "&Clipboard", {{0, "Select &All\tCtrl+A"}, {1, "&Copy Selected Area\tCtrl+C"}}, 2},
    {MenuOps,
     "&Options",
     {{0, "Use &Controlling Application for Printing"},
      {1, "Use &Fixed Font for Text Files"},
      {2, "Show File &Information"},
      {3, "-"},
      {4, "&Refresh file list on attribute change"},
      {5, "-"},
      {6, "&Miscellaneous Options && Settings"}},
     7},
    {MenuWindows,
     "&Window",
     {{0, "Launch in &Full Screen Mode"},
      {1, "-"},
      {2, "&Arrange"},
      {3, "&Cascade\tShift+F4"},
      {4, "&Tile Vertically\tShift+F5"},
      {5, "Tile Horizontally"}},
     6},
    {menuhelp,
     "&Help",
     {{0, "&Contents"}, {1, "&Search for Help on..."}, {2, "&How to use Help"}, {3, "-"}, {4, "&About Tarvel..."}},
     5},
};

}  // namespace

MenuBar BuildMenuBar() {
    MenuBar bar;
    bar.Bar = CreateMenu();
    for (const Menu& m : kMenus) {
        HMENU popup = CreatePopupMenu();
        for (int i = 0; i < m.count; ++i) {
            const Item& item = m.items[i];
            if (item.caption[0] == '-' && item.caption[1] == '\0') {
                AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            } else {
                AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(MenuId(m.array, item.index)), item.caption);
            }
        }
        AppendMenuA(bar.Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), m.caption);
        bar.Popups[m.array] = popup;
    }
    // "Show File Information" is checked as designed.
    SetMenuCheck(bar, MenuOps, 2, true);
    return bar;
}

HACCEL BuildAccelerators() {
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'A', static_cast<WORD>(MenuId(MenuEdit, 0))},
        {FVIRTKEY | FCONTROL, 'C', static_cast<WORD>(MenuId(MenuEdit, 1))},
        {FVIRTKEY | FSHIFT, VK_F4, static_cast<WORD>(MenuId(MenuWindows, 3))},
        {FVIRTKEY | FSHIFT, VK_F5, static_cast<WORD>(MenuId(MenuWindows, 4))},
    };
    return CreateAcceleratorTableA(keys, static_cast<int>(sizeof keys / sizeof keys[0]));
}

void SetMenuCheck(const MenuBar& bar, MenuArray menu, int index, bool checked) {
    CheckMenuItem(bar.Popups[menu], static_cast<UINT>(MenuId(menu, index)),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MenuChecked(const MenuBar& bar, MenuArray menu, int index) {
    return (GetMenuState(bar.Popups[menu], static_cast<UINT>(MenuId(menu, index)), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void HideAndDisableItem(const MenuBar& bar, MenuArray menu, int index) {
    // A menu item cannot be hidden in place: it leaves the menu.
    DeleteMenu(bar.Popups[menu], static_cast<UINT>(MenuId(menu, index)), MF_BYCOMMAND);
}

}  // namespace mainform
