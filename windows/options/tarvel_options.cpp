/*
 * Builds the options dialog in code and carries the two registry texts to ten check boxes and
 * back. Form_Load makes the frame, the tab strip, both pages and the buttons; when the window is
 * shown, Form_Resize sizes the strip, ticks the boxes from the registry and has TabStrip1_Click
 * lay the selected page over the strip. OK compares the boxes with the registry, writes what
 * differs and then unloads the dialog, while Cancel just unloads it. Boxes 0 to 5 belong to the
 * columns and 6 to 9 to the attributes throughout.
 */
#include "windows/options/tarvel_options.h"

#include "core/registry/regdb.h"
#include "core/slots/window_helpers.h"
#include "platform/app.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dialog_frame.h"
#include "platform/controls/ui_font.h"
#include "platform/forms/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/yield.h"
#include "windows/options/option_letters.h"

namespace options {

namespace {

constexpr const char* kPageClass = "TarvelOptionsPage";
constexpr long kButtonRoom = 700;   // twips below the tab strip
constexpr long kOutside = 9000;     // where the pages wait, outside the dialog

// The order is that of the letters in the stored texts and of kBoxPlaces: box 7 is the second
// letter of the attributes text. A caption moved alone would make its box set another letter.
const char* const kBoxCaptions[10] = {
    "File Type", "File Size", "File Attributes", "Date Created", "Date Last Accessed", "Date Last Modified",
    "Hidden",    "System",    "Read Only",       "Archive",
};

// The boxes' places on their pages (twips): the columns in two rows of
// three, the attributes one above the other.
struct BoxPlace {
    long left, top;
};
const BoxPlace kBoxPlaces[10] = {
    {360, 360}, {360, 690}, {360, 1020}, {3120, 360}, {3120, 690}, {3120, 1020},
    {360, 360}, {360, 690}, {360, 1020}, {360, 1350},
};

// The pages are containers: their children's notifications go to the dialog.
LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (rt::ForwardNotificationToParent(hwnd, msg, wParam, lParam, result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::vector<bool> Ticked(TarvelOptions& form, int first, int count) {
    std::vector<bool> boxes;
    for (int i = first; i < first + count; ++i) boxes.push_back(form.Check1(i).Value() == 1);
    return boxes;
}

void TickFrom(TarvelOptions& form, int first, const std::vector<bool>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) form.Check1(first + static_cast<int>(i)).SetValue(boxes[i] ? 1 : 0);
}

}  // namespace

void TarvelOptions::CreatePages(HWND hwnd) {
    HFONT font = rt::DesignFont(true);
    rt::RegisterControlClass(kPageClass, PageProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    for (int p = 0; p < 2; ++p) {
        // WS_EX_CONTROLPARENT lets the Tab key reach the boxes inside a page. The size of 10 by 10
        // lasts until the move below, and WS_CLIPSIBLINGS keeps a covered page from painting over
        // the one on top.
        pages_[p] = CreateWindowExA(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                    0, 0, 10, 10, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPicture1 + p)),
                                    GetModuleHandleA(nullptr), nullptr);
        rt::MoveInTwips(pages_[p], kOutside, 0, 6000, 2700);
    }
    rt::CreateChildInTwips(pages_[0], {0, "BUTTON", "Visible File List Columns", BS_GROUPBOX, 120, 60, 5760, 1320},
                           font);
    rt::CreateChildInTwips(pages_[1], {0, "BUTTON", "Include Types by Attribute", BS_GROUPBOX, 120, 60, 5760, 1650},
                           font);
    for (int i = 0; i < 10; ++i) {
        HWND box = check1_[i].Create(pages_[i < kColumnBoxes ? 0 : 1], kCheck1 + i, kBoxCaptions[i]);
        SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        rt::MoveInTwips(box, kBoxPlaces[i].left, kBoxPlaces[i].top, 2520, 255);
    }
    rt::CreateChildInTwips(pages_[0],
                           {0, "STATIC",
                            "Note:  These options are related to performance. Each field selected for inclusion will "
                            "result in slower loading of the list as you change directories.",
                            SS_CENTER, 120, 1500, 5760, 600},
                           font);
    rt::CreateChildInTwips(pages_[0], {0, "STATIC", "", SS_ETCHEDHORZ, 120, 2160, 5760, 30}, font);
    rt::CreateChildInTwips(pages_[0],
                           {0, "STATIC", "For maximum performance, leave all options unselected", SS_CENTER, 120,
                            2250, 5760, 255},
                           font);
}

void TarvelOptions::Form_Load() {
    HWND hwnd = CreateFrame({"TarvelOptions", nullptr, "Tarvel 32 Options", 3030, 3405, 6300, 3825, true});
    if (!hwnd) return;
    HFONT font = rt::DesignFont(true);
    tabStrip1_.Create(hwnd, kTabStrip1, font);
    tabStrip1_.AddTab("File List Items", "i1", "Select options for File List");
    tabStrip1_.AddTab("Limitations && Restrictions", "i2", "Specify restrictions");
    tabStrip1_.Click = [this] { TabStrip1_Click(); };
    CreatePages(hwnd);
    RECT inner{};
    GetClientRect(hwnd, &inner);
    // The strip ends kButtonRoom above the bottom and the buttons start 165 twips below it; with
    // their height of 375 this leaves 160 twips under them.
    long buttonsTop = rt::PixelsToTwipsY(inner.bottom) - kButtonRoom + 165;
    rt::CreateChildInTwips(hwnd, {kCommand1, "BUTTON", "&OK", WS_TABSTOP | BS_PUSHBUTTON, 3360, buttonsTop, 1215, 375},
                           font);
    rt::CreateChildInTwips(hwnd,
                           {kCommand1 + 1, "BUTTON", "&Cancel", WS_TABSTOP | BS_PUSHBUTTON, 4740, buttonsTop, 1215, 375},
                           font);
    SetDefaultButton(Command1(0));
    SetCancelButton(Command1(1));
}

// Runs when the window is shown and reads the registry anew, so ticks not yet stored are lost if
// it runs again.
void TarvelOptions::Form_Resize() {
    RECT inner{};
    GetClientRect(Hwnd(), &inner);
    long width = rt::PixelsToTwipsX(inner.right), height = rt::PixelsToTwipsY(inner.bottom);
    rt::MoveInTwips(tabStrip1_.Handle(), 0, 0, width, height - kButtonRoom);
    TickFrom(*this, 0, BoxesFromText(ShownColumns(core::RegDB_ListViewColumns()), kColumnBoxes));
    TickFrom(*this, kColumnBoxes, BoxesFromText(ShownAttributes(core::RegDB_ListViewAttributes()), kAttributeBoxes));
    // Queued messages run here, which may include one that closes the dialog; TabStrip1_Click
    // therefore tests the window again. It comes after the strip's move because the page takes its
    // place from the strip's new client area.
    rt::DoEvents();
    TabStrip1_Click();
}

void TarvelOptions::TabStrip1_Click() {
    int selected = tabStrip1_.SelectedIndex();
    if (selected < 1 || selected > 2 || !Hwnd()) return;
    HWND page = pages_[selected - 1];
    rt::TwipsRect area = tabStrip1_.ClientArea();
    // The page left behind is neither hidden nor moved away, so once both have been shown they lie
    // at the same place and this raise decides which is seen. It also puts the page above the
    // strip.
    SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    rt::MoveInTwips(page, area.Left, area.Top, area.Width, area.Height);
}

void TarvelOptions::Ok() {
    // The registry is read again here, so the comparison is with what is stored at this moment.
    // With nothing stored and the boxes at YNNNNN and YYYY, neither text is written and no message
    // appears.
    OkWrites writes = WritesOfOk(core::RegDB_ListViewColumns(), core::RegDB_ListViewAttributes(),
                                 Ticked(*this, 0, kColumnBoxes), Ticked(*this, kColumnBoxes, kAttributeBoxes));
    if (writes.columns) core::RegDB_SetVisibleListViewColumns(*writes.columns);
    if (writes.attributes) core::RegDB_SetListViewAttributes(*writes.attributes);
    if (writes.Changed()) rt::MsgBox(kRestartMessage, rt::vbOKOnly, rt::App::Title);
}

void TarvelOptions::Command1_Click(int index) {
    // Ok reads the boxes, so it runs before Unload takes their windows away.
    if (index == 0) Ok();
    Unload();
}

bool TarvelOptions::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (rt::ReflectToChild(msg, wParam, lParam, result)) return true;
    switch (msg) {
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            if (HIWORD(wParam) != BN_CLICKED || (id != kCommand1 && id != kCommand1 + 1)) return false;
            Command1_Click(id - kCommand1);
            result = 0;
            return true;
        }
        case WM_SHOWWINDOW:
            // Hiding sends the message too, with wParam 0. Returning false leaves the message to
            // the further handling.
            if (wParam) Form_Resize();
            return false;
        case WM_ERASEBKGND:
            if (!BackgroundTile) return false;
            core::TileBackground(Hwnd(), reinterpret_cast<HDC>(wParam), BackgroundTile());
            result = 1;
            return true;
    }
    return false;
}

void ShowTarvelOptions(HWND owner) {
    TarvelOptions dialog;
    rt::ShowModal(dialog, owner);
}

}  // namespace options
