// Control identifiers of the viewer window.
#pragma once

namespace aview {

enum ControlId : int {
    IDC_DRIVE1 = 101,
    IDC_DIR1 = 102,
    IDC_LISTVIEW1 = 103,
    IDC_SPLITBAR = 104,
    IDC_DRAGLINE = 105,
    IDC_FILEINFO = 106,
    IDC_FULLSCREEN = 110,   // Command1(5)
    IDC_PRINT = 111,        // Command1(4)
    IDC_PLAYBUTTON = 112,
    IDC_DELETEFILE = 113,   // Command3
    IDC_FINDBUTTON = 114,
    IDC_SHOWHEX = 115,
    IDC_SSPANEL1_0 = 130,
    IDC_SSPANEL1_1 = 131,
    IDC_SSPANEL1_2 = 132,
    IDC_PICTUREICON = 133,
    IDC_PICTURE1 = 134,     // Quick View
    IDC_PICTURE2 = 135,     // Force Format
    IDC_LBL_CREATED = 140,
    IDC_LBL_ACCESSED = 141,
    IDC_LBL_MODIFIED = 142,
    IDC_VAL_CREATED = 143,
    IDC_VAL_ACCESSED = 144,
    IDC_VAL_MODIFIED = 145,
    IDC_LBL_SIZE = 146,
    IDC_VAL_SIZE = 147,
};

enum TimerId : int { kTimer1 = 1, kTimer2 = 2 };

}  // namespace aview
