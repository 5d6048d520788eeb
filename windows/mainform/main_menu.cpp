#include "windows/mainform/main_menu.h"

namespace mainform {

namespace {

constexpr int kSeparator = 0;

struct Item {
    int id;  // kSeparator for a "-" item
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
     {{IDM_NEWVIEWER, "&New Viewer"},
      {kSeparator, "-"},
      {IDM_RENAME, "&Rename File"},
      {IDM_DELETE, "&Delete File(s)"},
      {IDM_MOVECOPY, "Move or Copy File(s)..."},
      {kSeparator, "-"},
      {IDM_FONTS, "Select &Fonts..."},
      {IDM_FORECOLOR, "Select Window Foreground &Color"},
      {IDM_BACKCOLOR, "Select Window &Background Color"},
      {kSeparator, "-"},
      {IDM_PRINT, "&Print"},
      {IDM_PRINTSETUP, "Printer &Setup"},
      {kSeparator, "-"},
      {IDM_EXIT, "E&xit"}},
     14},
    {MenuEdit,
     "&Clipboard",
     {{IDM_SELECTALL, "Select &All\tCtrl+A"}, {IDM_COPYSELECTED, "&Copy Selected Area\tCtrl+C"}},
     2},
    {MenuOps,
     "&Options",
     {{IDM_USEAPP, "Use &Controlling Application for Printing"},
      {IDM_USEFIXED, "Use &Fixed Font for Text Files"},
      {IDM_FILEINFO, "Show File &Information"},
      {kSeparator, "-"},
      {IDM_REFRESHLIST, "&Refresh file list on attribute change"},
      {kSeparator, "-"},
      {IDM_OPTIONS, "&Miscellaneous Options && Settings"}},
     7},
    {MenuWindows,
     "&Window",
     {{IDM_FULLSCREEN, "Launch in &Full Screen Mode"},
      {kSeparator, "-"},
      {IDM_ARRANGE, "&Arrange"},
      {IDM_CASCADE, "&Cascade\tShift+F4"},
      {IDM_TILEVERTICAL, "&Tile Vertically\tShift+F5"},
      {IDM_TILEHORIZONTAL, "Tile Horizontally"}},
     6},
    {menuhelp,
     "&Help",
     {{IDM_HELPCONTENTS, "&Contents"},
      {IDM_HELPSEARCH, "&Search for Help on..."},
      {IDM_HELPONHELP, "&How to use Help"},
      {kSeparator, "-"},
      {IDM_ABOUT, "&About Tarvel..."}},
     5},
};

HMENU PopupOf(const MenuBar& bar, int id) {
    std::optional<MenuPlace> place = PlaceOfCommand(id);
    return place ? bar.Popups[place->menu] : nullptr;
}

}  // namespace

std::optional<MenuPlace> PlaceOfCommand(int id) {
    if (id == kSeparator) return std::nullopt;
    for (const Menu& m : kMenus) {
        for (int i = 0; i < m.count; ++i) {
            if (m.items[i].id == id) return MenuPlace{m.array, i};
        }
    }
    return std::nullopt;
}

MenuBar BuildMenuBar() {
    MenuBar bar;
    bar.Bar = CreateMenu();
    for (const Menu& m : kMenus) {
        HMENU popup = CreatePopupMenu();
        for (int i = 0; i < m.count; ++i) {
            const Item& item = m.items[i];
            if (item.id == kSeparator) {
                AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            } else {
                AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(item.id), item.caption);
            }
        }
        AppendMenuA(bar.Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), m.caption);
        bar.Popups[m.array] = popup;
    }
    // "Show File Information" is checked as designed.
    SetMenuCheck(bar, IDM_FILEINFO, true);
    return bar;
}

HACCEL BuildAccelerators() {
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'A', static_cast<WORD>(IDM_SELECTALL)},
        {FVIRTKEY | FCONTROL, 'C', static_cast<WORD>(IDM_COPYSELECTED)},
        {FVIRTKEY | FSHIFT, VK_F4, static_cast<WORD>(IDM_CASCADE)},
        {FVIRTKEY | FSHIFT, VK_F5, static_cast<WORD>(IDM_TILEVERTICAL)},
    };
    return CreateAcceleratorTableA(keys, static_cast<int>(sizeof keys / sizeof keys[0]));
}

void SetMenuCheck(const MenuBar& bar, int id, bool checked) {
    CheckMenuItem(PopupOf(bar, id), static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MenuChecked(const MenuBar& bar, int id) {
    UINT state = GetMenuState(PopupOf(bar, id), static_cast<UINT>(id), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

bool ToggleMenuCheck(const MenuBar& bar, int id) {
    bool checked = !MenuChecked(bar, id);
    SetMenuCheck(bar, id, checked);
    return checked;
}

void HideAndDisableItem(const MenuBar& bar, int id) {
    // A menu item cannot be hidden in place: it leaves the menu.
    DeleteMenu(PopupOf(bar, id), static_cast<UINT>(id), MF_BYCOMMAND);
}

}  // namespace mainform
