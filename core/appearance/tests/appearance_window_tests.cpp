// Fonts and colours on real windows: SetColors on real child controls, the
// real font dialog cancelled through its window, and the default fixed font
// written to a real settings file.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "core/appearance/cmdialog.h"
#include "core/appearance/colours.h"
#include "core/appearance/fonts.h"
#include "core/appearance/init_fixed_font.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/win_controls.h"
#include "platform/forms/win_form.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"

namespace {

using namespace core;

// The process id in the name keeps test runs going on at the same time apart. GetTempPathA ends
// its result with a backslash, so none is added. The result of CreateDirectoryA is ignored, so a
// directory that is already there is reused.
std::string TempDirectory() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    std::string dir = std::string(base) + "appearance" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

// A top-level window with real child controls, answering WM_CTLCOLOR* from them.
class ColourWindow : public rt::WinForm {
public:
    ColourWindow() : rt::WinForm("About", "About") {}
    rt::WinControl label{rt::ControlKind::Label, "Label1"};
    rt::WinControl noColorLabel{rt::ControlKind::Label, "Label2"};
    rt::WinControl listBox{rt::ControlKind::ListBox, "List1"};
    rt::ListViewControl listView{"ListView1"};
    rt::WinControl button{rt::ControlKind::CommandButton, "Command1"};

    // Windows sends the colour messages to the parent, with the child's DC in wParam and its
    // handle in lParam. Until Form_Load stores the object pointer, self is null and each message
    // takes the default path, as does a colour message for which no brush comes back.
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        auto* self = reinterpret_cast<ColourWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (self && (m == WM_CTLCOLORSTATIC || m == WM_CTLCOLORLISTBOX || m == WM_CTLCOLORBTN)) {
            if (HBRUSH b = rt::AnswerCtlColor(*self, reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)))
                return reinterpret_cast<LRESULT>(b);
        }
        return DefWindowProcA(h, m, w, l);
    }

protected:
    void Form_Load() override {
        static bool registered = false;
        HINSTANCE inst = GetModuleHandleA(nullptr);
        // A window class can be registered under one name only once per module, so the static flag
        // makes later loads skip this.
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = inst;
            wc.lpszClassName = "AppearanceTestWindow";
            RegisterClassA(&wc);
            registered = true;
        }
        HWND h = CreateWindowA("AppearanceTestWindow", "About", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                               nullptr, nullptr, inst, nullptr);
        SetHwnd(h);
        // Stored before the children are created, so that Proc can already find the object when
        // they first ask for colours.
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Children are 30 pixels high and placed 40 apart, so none covers another.
        auto child = [&](const char* cls, DWORD style, int y) {
            return CreateWindowA(cls, "text", WS_CHILD | WS_VISIBLE | style, 5, y, 200, 30, h, nullptr, inst, nullptr);
        };
        label.SetHandle(child("STATIC", 0, 0));
        noColorLabel.SetHandle(child("STATIC", 0, 40));
        listBox.SetHandle(child("LISTBOX", 0, 80));
        listView.SetHandle(child(WC_LISTVIEWA, LVS_REPORT, 120));
        button.SetHandle(child("BUTTON", BS_PUSHBUTTON, 160));
        // The tag marks the label that SetColors is expected to leave alone.
        noColorLabel.Tag = "NoColor";
        for (rt::Control* c : std::initializer_list<rt::Control*>{&label, &noColorLabel, &listBox, &listView, &button})
            AddControl(*c);
    }
};

// The text colour a child's WM_CTLCOLOR answer sets, and whether it answered.
std::pair<bool, COLORREF> CtlColourOf(const rt::Form& form, HWND child) {
    HDC dc = GetDC(child);
    // A marker colour: if the answer sets no text colour, this value comes back and the comparison
    // in the test fails.
    SetTextColor(dc, RGB(1, 2, 3));
    HBRUSH b = rt::AnswerCtlColor(form, dc, child);
    // Must be read before the DC is released, since the colour is a setting of that DC.
    COLORREF text = GetTextColor(dc);
    ReleaseDC(child, dc);
    return {b != nullptr, text};
}

TEST(SetColorsOnRealControls, ListsAndLabelsTakeTheColoursAndNoColorKeepsItsOwn) {
    ColourWindow w;
    w.Load();
    ASSERT_NE(w.Hwnd(), nullptr) << "no display";
    WindowBackColor = 0x00203040;
    WindowForeColor = 0x00A0B0C0;
    SetColors(w);
    // A list view holds its own colours and is asked for them directly, while labels and list
    // boxes are checked through the answer to their colour message.
    EXPECT_EQ(ListView_GetBkColor(w.listView.Hwnd()), 0x00203040u);
    EXPECT_EQ(ListView_GetTextColor(w.listView.Hwnd()), 0x00A0B0C0u);
    EXPECT_EQ(CtlColourOf(w, w.label.Hwnd()), std::make_pair(true, COLORREF(0x00A0B0C0)));
    EXPECT_EQ(CtlColourOf(w, w.listBox.Hwnd()), std::make_pair(true, COLORREF(0x00A0B0C0)));
    // Only the text colour is compared here, so the test leaves open whether a brush is returned
    // for this label.
    EXPECT_EQ(CtlColourOf(w, w.noColorLabel.Hwnd()).second, GetSysColor(COLOR_WINDOWTEXT));
    // The high bit marks a system colour and the low byte is its index, here 5, the window
    // background. The button is expected to show the same value, as SetColors does not recolour
    // it.
    EXPECT_EQ(w.noColorLabel.BackColor(), static_cast<rt::OleColor>(0x80000005u));
    EXPECT_EQ(w.button.BackColor(), static_cast<rt::OleColor>(0x80000005u));
    // A system colour resolves through the system.
    WindowBackColor = static_cast<int32_t>(0x8000000Fu);  // button face
    SetColors(w);
    // The list view reports a plain RGB value, so index 15 (0x0F) must have been looked up before
    // it was handed over.
    EXPECT_EQ(ListView_GetBkColor(w.listView.Hwnd()), GetSysColor(COLOR_BTNFACE));
    // The window procedure answers for its children while it paints.
    RedrawWindow(w.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    w.Unload();
}

// Gives each test its own settings file in a temporary directory and points the program's globals
// at it.
class FontsOnDisk : public ::testing::Test {
protected:
    std::string dir = TempDirectory();
    // Built from dir, so it has to stay declared after it: members are initialised in declaration
    // order.
    std::string ini = dir + "\\Tarvel32.Ini";
    void SetUp() override {
        rt::App::SetPath(dir);
        LaunchCount = 0;
        SettingsFilePath = ini;
        // Removes what an interrupted run with the same process id may have left, so each test
        // starts without stored settings.
        DeleteFileA(ini.c_str());
    }
    void TearDown() override {
        // Cleared here rather than in the test, so the hook is removed even when an assertion ends
        // the test early.
        rt::SetDialogInitHook(nullptr);
        // The file goes first because RemoveDirectoryA removes only an empty directory.
        DeleteFileA(ini.c_str());
        RemoveDirectoryA(dir.c_str());
    }
    std::string Read(const char* key) { return Read_INI_String("Fonts", key, ini); }
};

TEST_F(FontsOnDisk, CancellingTheRealFontDialogChangesNothing) {
    WritePrivateProfileStringA("Fonts", "Display Font", "Keep Face", ini.c_str());
    WritePrivateProfileStringA("Fonts", "Display Font Size", "9", ini.c_str());
    DisplayFontName = "Keep Face";
    DisplayFontSize = 9;
    DisplayFontBold = 0;
    // Static, so the lambda can use it without a capture. A static is initialised only once, hence
    // the separate reset on the next line.
    static HWND dialogSeen;
    dialogSeen = nullptr;
    rt::SetDialogInitHook([](rt::WindowHandle dialog) {
        dialogSeen = static_cast<HWND>(dialog);
        // Posted rather than sent, so that the Cancel click is handled by the dialog's message
        // loop after this hook has returned.
        PostMessageA(dialogSeen, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    std::vector<std::string> boxes;
    rt::SetMsgBoxHandler([&](const std::string& t, int, const std::string&) {
        boxes.push_back(t);
        return 1;
    });
    PickFonts(2);
    rt::SetMsgBoxHandler(nullptr);
    EXPECT_NE(dialogSeen, nullptr);  // the real dialog was up
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(DisplayFontName, "Keep Face");
    EXPECT_EQ(DisplayFontSize, 9);
    EXPECT_EQ(Read("Display Font"), "Keep Face");
    EXPECT_EQ(Read("Display Font Size"), "9");
    // The test put no bold entry in the file, so an empty answer shows that cancelling added none.
    EXPECT_EQ(Read("Display Font Bold"), "");
}

TEST_F(FontsOnDisk, TheFirstViewerWindowSetsTheSystemFixedFont) {
    FixedFontName = "";
    FixedFontSize = 0;
    FixedFontBold = 0;
    class Plain : public rt::WinForm {
    public:
        Plain() : rt::WinForm("AView", "FileView:") {}
    protected:
        void Form_Load() override {
            // A popup without WS_VISIBLE: the test needs a window handle but nothing on the
            // screen.
            SetHwnd(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr));
        }
    } window;
    window.Load();
    InitFixedFont(window);
    HDC dc = GetDC(nullptr);
    // Finds the expected face independently by asking GDI which face the stock font really has.
    // The old font is selected back before the DC is released.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    char face[80] = {};
    // One less than the buffer, which is zeroed, so the name is terminated at any length.
    GetTextFaceA(dc, 79, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(FixedFontName, face);
    EXPECT_FALSE(FixedFontName.empty());
    EXPECT_GT(FixedFontSize, 0);
    EXPECT_EQ(Read("Fixed Font"), face);
    // The file holds the size as a whole number, so the global is formatted the same way before
    // comparing.
    EXPECT_EQ(Read("Fixed Font Size"), rt::Format(FixedFontSize, "0"));
    EXPECT_EQ(Read("Fixed Font Bold"), "0");
    // A font that the settings hold is kept; a size of 0 becomes 10.
    FixedFontName = "Courier";
    FixedFontSize = 0;
    // The second call must also write: the file still holds the system face from the first call
    // and has to end up with Courier and 10.
    InitFixedFont(window);
    EXPECT_EQ(FixedFontName, "Courier");
    EXPECT_FLOAT_EQ(FixedFontSize, 10);
    EXPECT_EQ(Read("Fixed Font"), "Courier");
    EXPECT_EQ(Read("Fixed Font Size"), "10");
    window.Unload();
}

}  // namespace
