// Command identifiers of the main window's menu bar. Each item keeps its
// identifier wherever it sits in its menu; the accelerators and the main
// window's command dispatch use these names only.
#pragma once

namespace mainform {

enum MenuCommandId : int {
    // "&File"
    IDM_NEWVIEWER = 1000,
    IDM_RENAME = 1002,
    IDM_DELETE = 1003,
    IDM_MOVECOPY = 1004,
    IDM_FONTS = 1006,
    IDM_FORECOLOR = 1007,
    IDM_BACKCOLOR = 1008,
    IDM_PRINT = 1010,
    IDM_PRINTSETUP = 1011,
    IDM_EXIT = 1013,
    // "&Clipboard"
    IDM_SELECTALL = 1100,
    IDM_COPYSELECTED = 1101,
    // "&Options"
    IDM_USEAPP = 1200,
    IDM_USEFIXED = 1201,
    IDM_FILEINFO = 1202,
    IDM_REFRESHLIST = 1204,
    IDM_OPTIONS = 1206,
    // "&Window"
    IDM_FULLSCREEN = 1300,
    IDM_ARRANGE = 1302,
    IDM_CASCADE = 1303,
    IDM_TILEVERTICAL = 1304,
    IDM_TILEHORIZONTAL = 1305,
    // "&Help"
    IDM_HELPCONTENTS = 1400,
    IDM_HELPSEARCH = 1401,
    IDM_HELPONHELP = 1402,
    IDM_ABOUT = 1404,
};

// The first identifier of the Window menu's list of open viewer windows.
constexpr int kFirstChildId = 5000;

}  // namespace mainform
