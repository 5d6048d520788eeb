// Fonts and colours reaching the real viewer control ZtView32.OCX: a font it
// refuses is neither stored nor kept, one it takes is.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <memory>

#include "windows/ztview/ztview_client.h"
#include "core/appearance/colours.h"
#include "core/appearance/fonts.h"
#include "core/ini_store.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/win_form.h"
#include "platform/msgbox.h"

namespace {

using namespace core;

// The viewer control as one of a window's controls.
class ViewerControlOnForm : public rt::Control {
public:
    explicit ViewerControlOnForm(HWND parent)
        : rt::Control(rt::ControlKind::ViewerControl, "TheView"),
          view(parent, std::string(TARVEL_BIN_DIR_WIN) + "\\ZtView32.OCX") {
        SetHandle(view.Hwnd());
    }
    ztview::ZtViewClient view;
    // The base class also receives the back and fore colours. Fill, text and font calls go to the
    // viewer alone.
    void SetBackColor(rt::OleColor c) override { rt::Control::SetBackColor(c); view.SetBackColor(c); }
    void SetForeColor(rt::OleColor c) override { rt::Control::SetForeColor(c); view.SetForeColor(c); }
    void SetFillColor(rt::OleColor c) override { view.SetFillColor(c); }
    void SetTextColor(rt::OleColor c) override { view.SetTextColor(c); }
    void SetFontName(const std::string& face) override { view.SetFontName(face); }
    void SetFontSize(double points) override { view.SetFontSize(static_cast<float>(points)); }
    void SetFontBold(bool bold) override { view.SetFontBold(bold); }
    void Refresh() override { view.Refresh(); }
};

class ViewerWindow : public rt::WinForm {
public:
    ViewerWindow() : rt::WinForm("AView", "FileView:1") {}
    std::unique_ptr<ViewerControlOnForm> theView;

protected:
    void Form_Load() override {
        // The window must exist before the viewer is made, because the viewer takes its handle as
        // parent. STATIC is a system class, so nothing has to be registered first.
        SetHwnd(CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr));
        theView = std::make_unique<ViewerControlOnForm>(Hwnd());
        AddControl(*theView);
    }
    void Form_Unload() override {
        // The reverse of Form_Load: the control leaves the form before it is destroyed.
        RemoveControl(*theView);
        theView.reset();
    }
};

// Keeps settings in a map under "section|key", for example "Fonts|Display Font", so the test can
// see exactly what was written. The last argument of Read and Write is ignored, and a key that was
// not written reads as an empty string.
class MemoryIni : public IniStore {
public:
    std::map<std::string, std::string> values;
    std::string Read(const std::string& s, const std::string& k, const std::string&) override {
        auto it = values.find(s + "|" + k);
        return it == values.end() ? "" : it->second;
    }
    void Write(const std::string& s, const std::string& k, const std::string& v, const std::string&) override {
        values[s + "|" + k] = v;
    }
};

// Stores the first TrueType face in the string that p points to, then returns 0, which ends the
// enumeration. Faces starting with '@' are the vertical variants and are passed over.
int CALLBACK TakeTrueTypeFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM p) {
    if ((type & TRUETYPE_FONTTYPE) && lf->lfFaceName[0] != '@') {
        *reinterpret_cast<std::string*>(p) = lf->lfFaceName;
        return 0;
    }
    return 1;
}

// Asks the system for an installed face instead of naming one, so the test does not depend on a
// particular font. The result is empty when no face qualifies, which the caller checks.
std::string SomeScreenFace() {
    std::string found;
    HDC dc = GetDC(nullptr);
    LOGFONTA want{};
    want.lfCharSet = ANSI_CHARSET;
    EnumFontFamiliesExA(dc, &want, TakeTrueTypeFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

TEST(FontsOnTheViewerControl, RefusedFontsAreNotStoredAndTakenOnesAre) {
    MemoryIni ini;
    SetIniStore(&ini);
    ViewerWindow window;
    window.Load();
    ASSERT_TRUE(window.theView->view.Created()) << "ZtView32.OCX could not be loaded";
    std::vector<std::string> boxes;
    rt::SetMsgBoxHandler([&](const std::string& t, int, const std::string&) {
        boxes.push_back(t);
        return 1;
    });
    UseFixed = 0;
    DisplayFontName = "Before";
    DisplayFontSize = 9;
    // The dialog script captures this string by reference, so assigning to it later changes the
    // face the next PickFonts call receives.
    std::string answer = "No Such Face 123";
    rt::SetDialogScript([&](rt::CommonDialog& d, int) {
        d.FontName = answer;
        d.FontSize = 12;
        d.FontBold = false;
        return true;
    });
    // The scripted dialog reports success, so the refusal has to come after the dialog. It must
    // show one message, leave the old name in place and write nothing at all, not even a size.
    PickFonts(2);
    EXPECT_EQ(boxes, std::vector<std::string>{"Display Font is Invalid"});
    EXPECT_EQ(DisplayFontName, "Before");
    EXPECT_TRUE(ini.values.empty());

    answer = SomeScreenFace();
    ASSERT_FALSE(answer.empty());
    boxes.clear();
    PickFonts(2);
    EXPECT_TRUE(boxes.empty());
    // Name and size are read back from the control itself, so a font that reached only the globals
    // would fail here.
    EXPECT_EQ(window.theView->view.FontName(), answer);
    EXPECT_FLOAT_EQ(window.theView->view.FontSize(), 12);
    EXPECT_EQ(DisplayFontName, answer);
    EXPECT_EQ(ini.values["Fonts|Display Font"], answer);

    // The two colours differ in each byte, so a swap of back and fore would show. SetColors must
    // put the back colour in both BackColor and FillColor, and the fore colour in both ForeColor
    // and TextColor.
    WindowBackColor = 0x00102030;
    WindowForeColor = 0x00405060;
    SetColors(window);
    EXPECT_EQ(window.theView->view.BackColor(), 0x00102030);
    EXPECT_EQ(window.theView->view.FillColor(), 0x00102030);
    EXPECT_EQ(window.theView->view.ForeColor(), 0x00405060);
    EXPECT_EQ(window.theView->view.TextColor(), 0x00405060);

    // Both handlers refer to locals of this test and the store is a local too, so they are
    // detached before those locals go out of scope.
    rt::SetDialogScript(nullptr);
    rt::SetMsgBoxHandler(nullptr);
    SetIniStore(nullptr);
    window.Unload();
}

}  // namespace
