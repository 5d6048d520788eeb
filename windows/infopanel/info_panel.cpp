#include "windows/infopanel/info_panel.h"

#include "core/error_report.h"
#include "core/settings_file.h"
#include "platform/controls/control_window.h"
#include "platform/msgbox.h"

namespace infopanel {

const std::array<InfoPanel::BoxSpec, 6> InfoPanel::kBoxes = {{
    {core::AttrReadOnly, "Read-Only", 2820, 270, "Aview:chkReadOnly"},
    {core::AttrHidden, "Hidden", 2820, 480, "Aview:chkHiddon"},
    {core::AttrSystem, "System", 2820, 690, "Aview:chkSystem"},
    {core::AttrArchive, "Archive", 3930, 270, "Aview:chkArchive"},
    {core::AttrCompressed, "Compressed", 3930, 480, "AView:chkCompressed_error"},
    {core::AttrTemporary, "Temporary", 3930, 690, "AView:chkTemp_Click_Error"},
}};

namespace {

constexpr const char* kPictureClass = "TarvelPictureIcon";

HWND MakeLabel(HWND parent, const char* text, DWORD align, long left, long top, long width) {
    HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | align, 0, 0, 0, 0, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SendMessageA(label, WM_SETFONT, SendMessageA(parent, WM_GETFONT, 0, 0), FALSE);
    rt::MoveInTwips(label, left, top, width, 210);
    return label;
}

// Sets a box from code without letting its click change the file.
void SetBoxQuietly(rt::CheckBox& box, int value) {
    bool allow = core::AllowAttributeChange;
    core::AllowAttributeChange = false;
    box.SetValue(value);
    core::AllowAttributeChange = allow;
}

}  // namespace

InfoPanel::~InfoPanel() {
    if (icon_) DestroyIcon(icon_);
}

void InfoPanel::Create(HWND panel, HWND iconParent) {
    panel_ = panel;
    struct Row { const char* caption; long top; } rows[3] = {{"Created:", 300}, {"Accessed:", 510}, {"Modified:", 720}};
    for (int i = 0; i < 3; ++i) {
        MakeLabel(panel, rows[i].caption, SS_RIGHT, 60, rows[i].top, 780);
        values_[i] = MakeLabel(panel, "", SS_LEFT, 900, rows[i].top, 1890);
    }
    MakeLabel(panel, "Size:", SS_LEFT, 3930, 60, 480);
    values_[3] = MakeLabel(panel, "", SS_LEFT, 4440, 60, 2400);
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        HWND h = boxes_[i].Create(panel, 0, kBoxes[i].caption);
        rt::MoveInTwips(h, kBoxes[i].left, kBoxes[i].top, 1080, 210);
        boxes_[i].Click = [this, i] { BoxClick(i); };
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = PictureProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPictureClass;
    RegisterClassA(&wc);  // a second registration fails harmlessly
    HWND holder = iconParent ? iconParent : panel;
    picture_ = CreateWindowExA(0, kPictureClass, "", WS_CHILD, 0, 0, 0, 0, holder, nullptr, wc.hInstance, this);
    if (iconParent) {
        RECT r;
        GetClientRect(iconParent, &r);
        MoveWindow(picture_, 2, 2, r.right - 4, r.bottom - 4, FALSE);
    } else {
        rt::MoveInTwips(picture_, 5250, 330, 495, 525);
    }
}

rt::CheckBox& InfoPanel::Box(core::AttributeBit bit) {
    for (size_t i = 0; i < kBoxes.size(); ++i)
        if (kBoxes[i].bit == bit) return boxes_[i];
    return boxes_[0];
}

void InfoPanel::TickAttributeBox(core::AttributeBit bit) { Box(bit).SetValue(1); }

void InfoPanel::SetInfoLabel(core::InfoLabel label, const std::string& text) {
    HWND h = values_[static_cast<size_t>(label)];
    if (h) SetWindowTextA(h, text.c_str());
}

std::string InfoPanel::LabelText(core::InfoLabel label) const {
    char buf[256] = {};
    HWND h = values_[static_cast<size_t>(label)];
    if (h) GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

void InfoPanel::ShowIcon(HICON icon) {
    if (icon_) DestroyIcon(icon_);
    icon_ = icon ? CopyIcon(icon) : nullptr;
    if (!picture_) return;
    InvalidateRect(picture_, nullptr, TRUE);
    ShowWindow(picture_, icon_ ? SW_SHOW : SW_HIDE);
}

void InfoPanel::BoxClick(size_t index) {
    if (!core::AllowAttributeChange) return;
    const BoxSpec& spec = kBoxes[index];
    const std::string path = CurrentFileName ? CurrentFileName() : std::string();
    try {
        DWORD before = GetFileAttributesA(path.c_str());
        if (before == INVALID_FILE_ATTRIBUTES) {
            // The file went away since it was picked: say so and put the box back.
            SetBoxQuietly(boxes_[index], boxes_[index].Value() ? 0 : 1);
            rt::MsgBox("The file " + path + " can no longer be found, so its attributes cannot be changed.",
                       rt::vbExclamation, "Tarvel 32");
            return;
        }
        core::ToggleFileAttribute(path, spec.bit);
        DWORD after = GetFileAttributesA(path.c_str());
        if (after == INVALID_FILE_ATTRIBUTES) after = before;
        SetBoxQuietly(boxes_[index], (after & spec.bit) ? 1 : 0);
        if (core::Refresh_FileList && before != after && ProcessChange) ProcessChange();
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, spec.location);
    }
}

LRESULT CALLBACK InfoPanel::PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) rt::AttachControlObject<InfoPanel>(hwnd, lp);
    InfoPanel* self = rt::ControlObject<InfoPanel>(hwnd);
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (self && self->icon_) DrawIcon(dc, 0, 0, self->icon_);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONUP:
            if (self && self->IconClick) self->IconClick();
            return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace infopanel
