#include "control/find_dialog.h"

#include <windows.h>

#include <string>
#include <vector>

#include "control/viewer_control.h"

namespace ztview {

namespace {

// Builds a dialog template in memory (DLGTEMPLATE and its items, WORD aligned).
class TemplateWriter {
public:
    void Word(WORD w) { data_.push_back(w); }
    void DWord(DWORD d) { Word(LOWORD(d)); Word(HIWORD(d)); }
    void Text(const char* s) {
        for (; *s; ++s) Word(static_cast<unsigned char>(*s));
        Word(0);
    }
    void AlignDWord() { if (data_.size() % 2) Word(0); }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom, const char* text) {
        AlignDWord();
        DWord(style | WS_CHILD | WS_VISIBLE);
        DWord(0);
        Word(static_cast<WORD>(x)); Word(static_cast<WORD>(y)); Word(static_cast<WORD>(cx)); Word(static_cast<WORD>(cy));
        Word(id);
        Word(0xFFFF); Word(classAtom);
        Text(text);
        Word(0);  // no creation data
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(data_.data()); }
private:
    std::vector<WORD> data_;
};

struct FindState {
    ViewerControl* control;
    bool matchCase;
};

INT_PTR CALLBACK FindDialogProc(HWND dlg, UINT m, WPARAM wp, LPARAM lp) {
    auto* state = reinterpret_cast<FindState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (m) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dlg, DWLP_USER, lp);
            state = reinterpret_cast<FindState*>(lp);
            CheckDlgButton(dlg, IDC_MATCHCASE, state->matchCase ? BST_CHECKED : BST_UNCHECKED);
            SendDlgItemMessageA(dlg, IDC_FINDTEXT, EM_LIMITTEXT, 255, 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK) {
                char text[256] = {};
                GetDlgItemTextA(dlg, IDC_FINDTEXT, text, sizeof text);
                if (text[0]) state->control->RunFind(text, IsDlgButtonChecked(dlg, IDC_MATCHCASE) == BST_CHECKED);
                return TRUE;
            }
            if (LOWORD(wp) == IDCANCEL) {
                EndDialog(dlg, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void ShowFindDialog(ViewerControl& control, bool matchCase) {
    TemplateWriter t;
    t.DWord(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.DWord(0);
    t.Word(5);  // items
    t.Word(0); t.Word(0); t.Word(236); t.Word(52);
    t.Word(0);  // no menu
    t.Word(0);  // standard class
    t.Text("Find");
    t.Word(8);
    t.Text("MS Shell Dlg");
    t.Item(SS_LEFT, 6, 9, 40, 8, 0xFFFF, 0x0082, "Fi&nd what:");
    t.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 48, 7, 128, 12, IDC_FINDTEXT, 0x0081, "");
    t.Item(BS_AUTOCHECKBOX | WS_TABSTOP, 6, 30, 80, 10, IDC_MATCHCASE, 0x0080, "Match &case");
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 182, 6, 50, 14, IDOK, 0x0080, "&Find Next");
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 182, 24, 50, 14, IDCANCEL, 0x0080, "Cancel");
    FindState state{&control, matchCase};
    HWND owner = control.ControlWindow();
    DialogBoxIndirectParamA(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)), t.Get(), owner,
                            FindDialogProc, reinterpret_cast<LPARAM>(&state));
}

}  // namespace ztview
