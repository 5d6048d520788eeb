// The main window's menus on real windows: the main window loaded as the
// program loads it, viewer windows with the real viewer control, commands
// sent as the menu sends them, and the settings, the registry values, the
// controls and the screen looked at afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/control_protocol.h"
#include "core/appearance/fonts.h"
#include "core/error_report.h"
#include "core/ini_store.h"
#include "core/program_globals.h"
#include "core/registry/reg_form.h"
#include "core/registry/regdb.h"
#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "core/startup/startup_globals.h"
#include "core/startup/startup_texts.h"
#include "core/tests/temp_dir.h"
#include "platform/app.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/win_controls.h"
#include "platform/msgbox.h"
#include "platform/registry/memory_registry.h"
#include "windows/aview/aview.h"
#include "windows/mainform/help_engine.h"
#include "windows/mainform/main_form.h"
#include "windows/movecopy/move_copy_form.h"

namespace {

using namespace mainform;

// Drives a real main window through menu commands and checks what each one left in the settings,
// the registry, the controls and the pixels. One window, loaded once before the first fixture
// test, serves them all, so a test inherits the viewer windows, flags and fonts left by the one
// before and puts back what it must. Settings, registry, message boxes, the help engine and the
// program's end are replaced by recorders held in static members. A command is sent, the message
// queue is drained, and only then are the records and windows examined. Modal windows are closed
// by a timer started beforehand, because the command doesn't return until they are gone.
class MemoryIni : public core::IniStore {
public:
    // Keyed by section, a bar and the key, as in "Miscellaneous|Directory"; the tests seed and
    // read entries under the same joined form.
    std::map<std::string, std::string> values;
    // The file argument is ignored, so there is one store whatever file is named. A missing entry
    // reads as empty text, the same as an entry stored empty; use Setting() to tell the two apart.
    std::string Read(const std::string& s, const std::string& k, const std::string&) override {
        auto it = values.find(s + "|" + k);
        return it == values.end() ? "" : it->second;
    }
    void Write(const std::string& s, const std::string& k, const std::string& v, const std::string&) override {
        values[s + "|" + k] = v;
    }
    std::string Setting(const std::string& key) const {
        auto it = values.find("Miscellaneous|" + key);
        return it == values.end() ? "<none>" : it->second;
    }
};

struct Box {
    std::string text;
    int style;
    std::string title;
};

// One call to the help engine. The keyword is copied during the call, so it can be compared later
// without relying on the caller's buffer; `data` keeps the raw number as passed.
struct HelpCall {
    HWND owner;
    std::string file;  // "<null>" for no file
    UINT command;
    std::string keyword;  // HELP_PARTIALKEY's text
    ULONG_PTR data;
};

// Thrown by the end handler, so that a request to end the program unwinds to the test code and the
// test process goes on.
struct EndCalled {};

// The clipboard test looks for phrases from the first and the last line, which shows that the
// whole text was copied; change them together.
const char* const kNoteText =
    "The quick brown fox jumps over the lazy dog.\r\n"
    "Pack my box with five dozen liquor jugs.\r\n"
    "How vexingly quick daft zebras jump!\r\n";

// Handles what is queued now and returns without waiting for more. Unloaded forms are collected
// after the queue is empty, outside the handling of any message taken from it here.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    rt::CollectUnloadedForms();
}

// Tests the condition before anything else, so one already true costs no wait. Each pass pumps,
// since the awaited work may itself arrive as messages. The unsigned subtraction survives the tick
// counter's wrap: from 0xFFFFFFF0 to 0x00000010 gives 0x20, 32 ms. The limit is looked at only
// between passes.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 10000) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Pump();
        Sleep(10);
    }
    return true;
}

// For messages that take the buffer's size in wParam and its address in lParam. The buffer starts
// zeroed, so a control that writes nothing yields empty text.
std::string ControlText(HWND control, UINT message) {
    char buffer[512] = {};
    SendMessageA(control, message, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// The pixels of a window as its top-level window's surface holds them.
std::vector<COLORREF> WindowPixels(HWND hwnd) {
    // RDW_UPDATENOW paints before the call returns, so the copy below shows the current state and
    // not an earlier one.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    HWND top = GetAncestor(hwnd, GA_ROOT);
    RECT r{};
    GetWindowRect(hwnd, &r);
    RECT topRect{};
    GetWindowRect(top, &topRect);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // This device context starts at the window's outer corner, frame included, so the source
    // offset is a difference of screen positions: a child at x 130 in a window at x 100 is read
    // from 30.
    HDC source = GetWindowDC(top);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for a top-down bitmap, so the first pixel in memory is the top left
    // one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, r.left - topRect.left, r.top - topRect.top, SRCCOPY);
    // GDI may batch its drawing; the bits may be read directly only after this flush.
    GdiFlush();
    // At 32 bits a pixel the rows have no padding, so width times height values cover the picture.
    // They are copied here because the bits go with the bitmap. A DIB keeps red and blue in the
    // opposite order to COLORREF, so use the values for comparing pictures, not for reading
    // colours.
    std::vector<COLORREF> pixels(static_cast<const COLORREF*>(bits), static_cast<const COLORREF*>(bits) + width * height);
    // The bitmap must leave the device context before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(top, source);
    return pixels;
}

// Sorting comes first because std::unique drops only neighbouring duplicates: A, B, A sorts to A,
// A, B and counts 2. A blank area counts 1.
size_t DistinctColours(const std::vector<COLORREF>& pixels) {
    std::vector<COLORREF> sorted = pixels;
    std::sort(sorted.begin(), sorted.end());
    return static_cast<size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}

// Closes the windows captioned so of this thread once they show (the modal
// loop that shows one dispatches the timer); Seen() tells whether one did.
class CloseWhenShown {
public:
    // The timer callback gets no object pointer, so the captions and the result live in function
    // statics. A second closer made while one is alive would replace its captions and clear its
    // result; keep one at a time.
    explicit CloseWhenShown(std::vector<std::string> captions) {
        Captions() = std::move(captions);
        Shown() = false;
        // With no window the passed id is ignored and the returned one must be kept for KillTimer.
        // The ticks arrive through this thread's queue, so whichever message loop is running
        // delivers them, a modal one included.
        timer_ = SetTimer(nullptr, 0, 50, Tick);
    }
    explicit CloseWhenShown(const std::string& caption) : CloseWhenShown(std::vector<std::string>{caption}) {}
    ~CloseWhenShown() { KillTimer(nullptr, timer_); }
    bool Seen() const { return Shown(); }

private:
    static std::vector<std::string>& Captions() {
        static std::vector<std::string> captions;
        return captions;
    }
    static bool& Shown() {
        static bool shown;
        return shown;
    }
    // Runs every 50 ms until the closer is destroyed, so windows that show one after the other are
    // each caught.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        for (const std::string& caption : Captions()) {
            HWND window = FindWindowA(nullptr, caption.c_str());
            // A window that exists but isn't visible yet is left for a later tick; closing it now
            // would report as seen something that never showed.
            if (!window || !IsWindowVisible(window)) continue;
            DWORD pid = 0;
            // FindWindowA searches the whole desktop, so a window with the same caption that
            // belongs to another thread or program is passed over.
            if (GetWindowThreadProcessId(window, &pid) != GetCurrentThreadId()) continue;
            Shown() = true;
            // Posted, not sent, so the window closes from its own message loop after this callback
            // has returned.
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
    }
    UINT_PTR timer_ = 0;
};

class MainMenu : public ::testing::Test {
protected:
    // The order matters: the stores, the handlers and the viewer factory are in place before the
    // form is made, so the load already works with them and not with the real settings, registry
    // or message boxes.
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        files = new TempDir;
        files->WriteFile("NOTE.TXT", kNoteText);
        files->WriteFile("OTHER.TXT", "Another file.\r\n");
        rt::App::SetPath(TARVEL_BIN_DIR_WIN);
        core::SetIniStore(&ini);
        core::SetRegistryControl(std::make_unique<rt::MemoryRegistry>());
        core::RegDB_WakeUp("Tarvel32MenuTests");
        rt::SetEndHandler([] { throw EndCalled{}; });
        rt::SetMsgBoxHandler([](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, style, title});
            // The low three bits of the style hold the button set, and the rest are icon and
            // option bits. Style 36 gives 4, a Yes/No box, and gets yesNoAnswer; style 48 gives 0
            // and gets 1, the OK button.
            return (style & 7) == rt::vbYesNo ? yesNoAnswer : 1;
        });
        SetHelpEngine([](HWND owner, const char* file, UINT command, ULONG_PTR data) {
            // `data` is a text address only for HELP_PARTIALKEY. For other commands it is a plain
            // number, such as 10 for a topic, and must not be read as a pointer.
            helpCalls.push_back({owner, file ? file : "<null>", command,
                                 command == HELP_PARTIALKEY && data ? reinterpret_cast<const char*>(data) : "",
                                 data});
        });
        core::SetViewerFactory([] { return std::make_unique<aview::AView>(); });
        ini.values["Miscellaneous|Directory"] = files->Path();
        ini.values["Miscellaneous|Viewer Coordinate"] = "0,0,4500,7500";
        core::FileInfo = true;
        core::FileToOpen = files->File("NOTE.TXT");
        form = new MainForm;
        // Lets Load return to the tests, which pump messages themselves.
        form->RunLoopAtLoad = false;
        form->Load();
        // Load may return before the view shows its file, so the suite waits here; the tests can
        // then count on slot 1 holding a viewer with NOTE.TXT.
        ASSERT_TRUE(WaitFor([] { return ShownFile(1) == files->File("NOTE.TXT"); })) << ShownFile(1);
    }

    static void TearDownTestSuite() {
        // Drops the calls the tests made, so the check below sees only those of the unload.
        helpCalls.clear();
        // Taken before the unload, while the form still has its window; afterwards it serves only
        // for comparison.
        const HWND main = Main();
        // Unloading the main window ends the program, which here means that the end handler
        // throws.
        try {
            form->Unload();
        } catch (const EndCalled&) {
        }
        Pump();
        // The main window's unload closes the help engine's window.
        EXPECT_TRUE(std::any_of(helpCalls.begin(), helpCalls.end(), [main](const HelpCall& c) {
            return c.command == static_cast<UINT>(HELP_QUIT) && c.file == "<null>" && c.owner == main;
        }));
        // The form goes before the handlers and the store are taken away, since its unload still
        // uses them.
        delete form;
        form = nullptr;
        SetHelpEngine(nullptr);
        rt::SetMsgBoxHandler(nullptr);
        rt::SetEndHandler(nullptr);
        core::SetIniStore(nullptr);
        delete files;
    }

    static std::string Boxes() {
        std::string all;
        for (const Box& b : boxes) all += "[" + b.title + "] " + b.text + "\n";
        return all;
    }
    void SetUp() override {
        boxes.clear();
        helpCalls.clear();
        // Since the window is shared, a test that unloaded it by accident makes the next one stop
        // here with a clear failure.
        ASSERT_TRUE(form->IsLoaded());
    }
    // Scripts may capture a test's local variables by reference, so none may stay installed for
    // the next test. With no script, the system's own dialog is used.
    void TearDown() override { rt::SetDialogScript(nullptr); }

    static HWND Main() { return form->Hwnd(); }
    static void Command(int id) {
        // A zero high word and a zero lParam are what Windows sends for a menu choice.
        // SendMessageA returns when the handler is done, so a command that opens a modal window
        // comes back only after that window closes.
        SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
    static aview::AView* Viewer(int slot) { return core::FileViewerAs<aview::AView>(slot); }
    // Gives empty text both for an empty slot and for a viewer whose view isn't created yet, so it
    // can be polled from WaitFor at any moment.
    static std::string ShownFile(int slot) {
        aview::AView* viewer = Viewer(slot);
        return viewer && viewer->TheView().Created() ? viewer->TheView().FileName() : "";
    }
    // Reads the check mark from the menu itself, so it can be held against the flag and the stored
    // value.
    static bool Checked(int id) { return MenuChecked(form->Menus(), id); }

    // Opens viewer windows until `count` are open, each showing NOTE.TXT.
    static std::vector<aview::AView*> OpenViewers(int count) {
        // Viewers already open come first, in slot order, and count towards the total. Nothing is
        // closed, so the result may hold more than `count`; a test that needs an exact number
        // calls CloseViewers first.
        std::vector<aview::AView*> open;
        for (int slot = 1; slot <= core::kViewerSlots; ++slot)
            if (Viewer(slot)) open.push_back(Viewer(slot));
        while (static_cast<int>(open.size()) < count) {
            // Seeded again for each window, so it opens on the same place, folder and file
            // whatever an earlier test or viewer left in the store.
            ini.values["Miscellaneous|Viewer Coordinate"] = "0,0,4500,7500";
            ini.values["Miscellaneous|Directory"] = files->Path();
            core::FileToOpen = files->File("NOTE.TXT");
            Command(IDM_NEWVIEWER);
            int slot = core::ActiveViewer;
            if (!Viewer(slot)) {
                // The message lists the loaded forms with their tags to show which window took the
                // place of the expected one. Leaving the loop matters: the list hasn't grown, so
                // it would otherwise go on trying.
                std::string loaded;
                for (rt::Form* f : rt::Forms().Snapshot()) loaded += f->Name() + "[" + f->Tag + "] ";
                ADD_FAILURE() << "no viewer window opened in slot " << slot << "; "
                              << (boxes.empty() ? std::string("no message") : boxes.back().text) << "; " << loaded;
                break;
            }
            // EXPECT rather than ASSERT, because the fatal form can't be used in a function that
            // returns a value.
            EXPECT_TRUE(WaitFor([slot] { return ShownFile(slot) == files->File("NOTE.TXT"); }))
                << "slot " << slot << " shows \"" << ShownFile(slot) << "\"";
            EXPECT_EQ(Viewer(slot)->ViewerSlot(), slot) << "the new window is the active viewer";
            open.push_back(Viewer(slot));
        }
        return open;
    }
    // Each slot is looked up afresh just before its unload, since unloading one viewer may change
    // the others. Pointers from OpenViewers must not be used after this.
    static void CloseViewers() {
        for (int slot = 1; slot <= core::kViewerSlots; ++slot)
            if (rt::Form* viewer = core::FileViewer(slot)) viewer->Unload();
        Pump();
    }

    static inline TempDir* files = nullptr;
    static inline MemoryIni ini;
    static inline MainForm* form = nullptr;
    static inline std::vector<Box> boxes;
    static inline std::vector<HelpCall> helpCalls;
    // No by default, so a question a test didn't expect confirms nothing; the delete test sets 6
    // for one command.
    static inline int yesNoAnswer = 7;  // vbNo
};

// Looks at what the load itself left, without opening a viewer, so it belongs before the tests
// that open and close them.
TEST_F(MainMenu, TheFirstViewerWindowIsTheActiveViewerTheMenusActOn) {
    ASSERT_NE(Viewer(1), nullptr);
    EXPECT_EQ(core::ActiveViewer, 1);
    EXPECT_EQ(Viewer(1)->ViewerSlot(), 1);
}

// Each command is sent twice and checked against the state found at the start, so the test works
// from either state and leaves it as it was. An item found unchecked must store its `on` text
// first and its `off` text second.
TEST_F(MainMenu, EachToggleStoresItsValueAndChecksItsItem) {
    struct Case {
        int id;
        // A function and not a value, since the store is read again after each command. FileInfo
        // is kept in the registry as True or False, the others in the settings as -1 or 0.
        std::function<std::string()> stored;
        std::string on, off;
    };
    const Case cases[] = {
        {IDM_USEAPP, [] { return ini.Setting("UseApp"); }, "-1", "0"},
        {IDM_USEFIXED, [] { return ini.Setting("UseFixed"); }, "-1", "0"},
        {IDM_FILEINFO, [] { return core::RegDB_GetValue("FileInfo", "<none>"); }, "True", "False"},
        {IDM_REFRESHLIST, [] { return ini.Setting("Refresh_FileList"); }, "-1", "0"},
        {IDM_FULLSCREEN, [] { return ini.Setting("Full"); }, "-1", "0"},
    };
    OpenViewers(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const bool before = Checked(c.id);
        Command(c.id);
        EXPECT_EQ(Checked(c.id), !before);
        EXPECT_EQ(c.stored(), before ? c.off : c.on);
        Command(c.id);
        EXPECT_EQ(Checked(c.id), before);
        EXPECT_EQ(c.stored(), before ? c.on : c.off);
    }
    // The flags follow the check marks.
    Command(IDM_USEAPP);
    // Compared between two sends, so the flag is seen in the toggled state as well as in the
    // restored one.
    EXPECT_TRUE(core::UseApp == Checked(IDM_USEAPP));
    Command(IDM_USEAPP);
    EXPECT_TRUE(core::Full == Checked(IDM_FULLSCREEN));
    EXPECT_EQ(core::UseFixed != 0, Checked(IDM_USEFIXED));
    EXPECT_EQ(core::FileInfo, Checked(IDM_FILEINFO));
    EXPECT_EQ(core::Refresh_FileList, Checked(IDM_REFRESHLIST));
    EXPECT_TRUE(boxes.empty()) << Boxes();
}

TEST_F(MainMenu, ColourCancelledChangesNothingAndAColourChosenReachesEveryViewer) {
    std::vector<aview::AView*> viewers = OpenViewers(2);
    const int32_t fore = core::WindowForeColor, back = core::WindowBackColor;
    const std::string storedFore = ini.Setting("ForeColor"), storedBack = ini.Setting("BackColor");
    auto viewColour = [](aview::AView* v, int which) {
        return static_cast<int32_t>(SendMessageA(v->TheView().Hwnd(), ztview::ZTM_GETCOLOR, which, 0));
    };
    const int32_t viewFore = viewColour(viewers[0], ztview::kForeColor);
    const COLORREF listText = ListView_GetTextColor(viewers[0]->ListView1().Hwnd());

    int shown = 0;
    // The script fills in a colour and then answers false, as a dialog does when the user picks
    // and cancels. A command that read Color without looking at the answer would be caught.
    rt::SetDialogScript([&](rt::CommonDialog& d, int action) {
        ++shown;
        EXPECT_EQ(action, rt::kActionColor);
        EXPECT_EQ(d.DialogTitle, "Set Colors");
        d.Color = 0x123456;  // chosen, then cancelled
        return false;
    });
    Command(IDM_FORECOLOR);
    Command(IDM_BACKCOLOR);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(core::WindowForeColor, fore);
    EXPECT_EQ(core::WindowBackColor, back);
    EXPECT_EQ(ini.Setting("ForeColor"), storedFore);
    EXPECT_EQ(ini.Setting("BackColor"), storedBack);
    EXPECT_EQ(viewColour(viewers[0], ztview::kForeColor), viewFore);
    EXPECT_EQ(ListView_GetTextColor(viewers[0]->ListView1().Hwnd()), listText);

    rt::SetDialogScript([](rt::CommonDialog& d, int) {
        // A COLORREF has red in its low byte, so 0x0000C0 is red 192; it is stored in decimal as
        // "192" and the list reports RGB(0xC0, 0, 0).
        d.Color = 0x0000C0;  // dark red
        return true;
    });
    Command(IDM_FORECOLOR);
    rt::SetDialogScript([](rt::CommonDialog& d, int) {
        // Blue 0xE0 with full green and red, stored as 14745599. Unequal bytes make a swap of red
        // and blue show up in the checks below.
        d.Color = 0xE0FFFF;  // light yellow
        return true;
    });
    Command(IDM_BACKCOLOR);
    EXPECT_EQ(core::WindowForeColor, 0x0000C0);
    EXPECT_EQ(core::WindowBackColor, 0xE0FFFF);
    EXPECT_EQ(ini.Setting("ForeColor"), "192");
    EXPECT_EQ(ini.Setting("BackColor"), std::to_string(0xE0FFFF));
    for (aview::AView* v : viewers) {
        EXPECT_EQ(viewColour(v, ztview::kForeColor), 0x0000C0);
        EXPECT_EQ(viewColour(v, ztview::kTextColor), 0x0000C0);
        EXPECT_EQ(viewColour(v, ztview::kBackColor), 0xE0FFFF);
        EXPECT_EQ(viewColour(v, ztview::kFillColor), 0xE0FFFF);
        EXPECT_EQ(ListView_GetTextColor(v->ListView1().Hwnd()), RGB(0xC0, 0, 0));
        EXPECT_EQ(ListView_GetBkColor(v->ListView1().Hwnd()), RGB(0xFF, 0xFF, 0xE0));
    }

    // Back to the system's colours for the tests that follow.
    rt::SetDialogScript([](rt::CommonDialog& d, int) {
        // Puts back the system colour constants, not the values read at the start of the test.
        d.Color = core::kSystemWindowTextColor;
        return true;
    });
    Command(IDM_FORECOLOR);
    rt::SetDialogScript([](rt::CommonDialog& d, int) {
        d.Color = core::kSystemWindowColor;
        return true;
    });
    Command(IDM_BACKCOLOR);
    EXPECT_TRUE(boxes.empty()) << Boxes();
}

TEST_F(MainMenu, FixedFontReachesEveryViewAndTheDocumentIsDrawnInIt) {
    std::vector<aview::AView*> viewers = OpenViewers(2);
    // Starts with the fixed font off, so that the next toggle turns it on.
    if (core::UseFixed) Command(IDM_USEFIXED);
    ASSERT_FALSE(core::UseFixed);
    const std::string displayFace = ControlText(viewers[0]->TheView().Hwnd(), ztview::ZTM_GETFONTNAME);
    const std::vector<COLORREF> before = WindowPixels(viewers[0]->TheView().Hwnd());

    // Each view tells when it shows its file again.
    std::vector<int> shownAgain(viewers.size(), 0);
    std::vector<std::function<void()>> handlers;
    for (size_t i = 0; i < viewers.size(); ++i) {
        auto& event = viewers[i]->TheView().FileChange;
        handlers.push_back(event);
        // Counts each time the view shows its file, then calls the handler that was there, so the
        // viewer's own reaction still runs.
        event = [&shownAgain, i, previous = event] {
            ++shownAgain[i];
            if (previous) previous();
        };
    }
    // Puts the handlers back when the test leaves, an early return from an ASSERT included. It is
    // declared after the counters and the saved handlers, so it is destroyed before them and no
    // view keeps a reference to a dead counter.
    struct PutBack {
        std::vector<aview::AView*>& viewers;
        std::vector<std::function<void()>>& handlers;
        ~PutBack() {
            for (size_t i = 0; i < viewers.size(); ++i) viewers[i]->TheView().FileChange = handlers[i];
        }
    } putBack{viewers, handlers};

    core::FixedFontName = "Courier";
    core::FixedFontSize = 20;
    core::FixedFontBold = -1;
    Command(IDM_USEFIXED);
    EXPECT_EQ(shownAgain, std::vector<int>(viewers.size(), 1));
    ASSERT_TRUE(Checked(IDM_USEFIXED));
    for (aview::AView* v : viewers) {
        HWND view = v->TheView().Hwnd();
        EXPECT_EQ(ControlText(view, ztview::ZTM_GETFONTNAME), "Courier");
        // The view reports its font size in hundredths of a point: 20 comes back as 2000.
        EXPECT_EQ(SendMessageA(view, ztview::ZTM_GETFONTSIZE, 0, 0), 2000);
        EXPECT_EQ(static_cast<int>(SendMessageA(view, ztview::ZTM_GETFONTBOLD, 0, 0)), -1);
        EXPECT_EQ(v->TheView().FileName(), files->File("NOTE.TXT"));
    }
    const std::vector<COLORREF> fixed = WindowPixels(viewers[0]->TheView().Hwnd());
    // Two blank pictures would tell nothing about the font, so the first must hold more than one
    // colour.
    EXPECT_GT(DistinctColours(before), 1u) << "the document shows as text";
    EXPECT_NE(fixed, before) << "the document was not drawn again in the fixed font";

    // Off, with no display font ever chosen: the fonts stay, the files show again.
    core::DisplayFontName.clear();
    Command(IDM_USEFIXED);
    EXPECT_FALSE(Checked(IDM_USEFIXED));
    EXPECT_EQ(shownAgain, std::vector<int>(viewers.size(), 2));
    for (aview::AView* v : viewers) {
        EXPECT_EQ(ControlText(v->TheView().Hwnd(), ztview::ZTM_GETFONTNAME), "Courier");
        EXPECT_EQ(v->TheView().FileName(), files->File("NOTE.TXT"));
    }
    EXPECT_TRUE(boxes.empty()) << Boxes();
    (void)displayFace;
}

TEST_F(MainMenu, ADisplayFontPickedReachesTheViewsOfEveryViewerWindow) {
    std::vector<aview::AView*> viewers = OpenViewers(2);
    // The fixed font must be off for the views to take the display font.
    if (core::UseFixed) Command(IDM_USEFIXED);
    rt::SetDialogScript([](rt::CommonDialog& d, int action) {
        EXPECT_EQ(action, rt::kActionFont);
        d.FontName = "MS Sans Serif";
        d.FontSize = 15;
        d.FontBold = false;
        return true;
    });
    core::PickFonts(core::FontDisplay);
    for (aview::AView* v : viewers) {
        EXPECT_EQ(ControlText(v->TheView().Hwnd(), ztview::ZTM_GETFONTNAME), "MS Sans Serif");
        EXPECT_EQ(SendMessageA(v->TheView().Hwnd(), ztview::ZTM_GETFONTSIZE, 0, 0), 1500);
    }
    EXPECT_EQ(ini.values["Fonts|Display Font"], "MS Sans Serif");

    // A font dialog cancelled changes nothing anywhere.
    rt::SetDialogScript([](rt::CommonDialog& d, int) {
        d.FontName = "Courier";
        return false;
    });
    core::PickFonts(core::FontDisplay);
    EXPECT_EQ(core::DisplayFontName, "MS Sans Serif");
    EXPECT_EQ(ini.values["Fonts|Display Font"], "MS Sans Serif");
    for (aview::AView* v : viewers)
        EXPECT_EQ(ControlText(v->TheView().Hwnd(), ztview::ZTM_GETFONTNAME), "MS Sans Serif");
    EXPECT_TRUE(boxes.empty()) << Boxes();
}

TEST_F(MainMenu, FileInformationOffHidesEveryPanelAndOnBringsThemBack) {
    std::vector<aview::AView*> viewers = OpenViewers(2);
    // Starts with the panels shown, so the first command below hides them and the second brings
    // them back.
    if (!core::FileInfo) Command(IDM_FILEINFO);
    for (aview::AView* v : viewers) ASSERT_TRUE(IsWindowVisible(v->FileInfo().Handle()));
    RECT viewWithPanel{};
    GetWindowRect(viewers[0]->TheView().Hwnd(), &viewWithPanel);

    Command(IDM_FILEINFO);
    for (aview::AView* v : viewers) EXPECT_FALSE(IsWindowVisible(v->FileInfo().Handle()));
    RECT viewAlone{};
    GetWindowRect(viewers[0]->TheView().Hwnd(), &viewAlone);
    EXPECT_LT(viewAlone.top, viewWithPanel.top) << "the view takes the panel's place";

    Command(IDM_FILEINFO);
    for (aview::AView* v : viewers) EXPECT_TRUE(IsWindowVisible(v->FileInfo().Handle()));
    RECT again{};
    GetWindowRect(viewers[0]->TheView().Hwnd(), &again);
    EXPECT_EQ(again.top, viewWithPanel.top);
}

TEST_F(MainMenu, WindowItemsArrangeSeveralViewerWindows) {
    // Exactly three viewers are needed, since the checks below compare the places of three
    // windows.
    CloseViewers();
    std::vector<aview::AView*> viewers = OpenViewers(3);
    auto place = [](aview::AView* v) {
        RECT r{};
        GetWindowRect(v->Hwnd(), &r);
        // Turns both corners from screen to MDI client coordinates, so they can be compared
        // directly with the client rectangle, which starts at 0,0.
        MapWindowPoints(nullptr, form->MdiClient(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    RECT client{};
    GetClientRect(form->MdiClient(), &client);

    Command(IDM_TILEVERTICAL);
    std::vector<RECT> r;
    for (aview::AView* v : viewers) r.push_back(place(v));
    for (const RECT& p : r) {
        EXPECT_EQ(p.top, r[0].top);
        EXPECT_EQ(p.bottom - p.top, client.bottom);
    }
    EXPECT_NE(r[0].left, r[1].left);
    EXPECT_NE(r[1].left, r[2].left);

    Command(IDM_TILEHORIZONTAL);
    r.clear();
    for (aview::AView* v : viewers) r.push_back(place(v));
    for (const RECT& p : r) {
        EXPECT_EQ(p.left, r[0].left);
        EXPECT_EQ(p.right - p.left, client.right);
    }
    EXPECT_NE(r[0].top, r[1].top);
    EXPECT_NE(r[1].top, r[2].top);

    Command(IDM_CASCADE);
    r.clear();
    for (aview::AView* v : viewers) r.push_back(place(v));
    // Cascading needn't follow the slot order, so the tops are sorted before the steps are
    // compared: 52, 0, 26 becomes 0, 26, 52, with two steps of 26.
    std::vector<LONG> tops{r[0].top, r[1].top, r[2].top};
    std::sort(tops.begin(), tops.end());
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_EQ(tops[2] - tops[1], tops[1] - tops[0]) << "cascaded by equal steps";

    // Arrange puts the icons of minimised windows in a row along the bottom.
    ShowWindow(viewers[1]->Hwnd(), SW_MINIMIZE);
    ShowWindow(viewers[2]->Hwnd(), SW_MINIMIZE);
    // Moves one icon out of the bottom row, so the arrange command has something to put right.
    SetWindowPos(viewers[2]->Hwnd(), nullptr, 150, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Command(IDM_ARRANGE);
    RECT icon1 = place(viewers[1]), icon2 = place(viewers[2]);
    EXPECT_EQ(icon1.bottom, client.bottom);
    EXPECT_EQ(icon2.bottom, client.bottom);
    EXPECT_NE(icon1.left, icon2.left);
    // Leaves no minimised window for the tests that follow.
    CloseViewers();
}

TEST_F(MainMenu, RenameEditsTheSelectedNameOfTheActiveViewer) {
    std::vector<aview::AView*> viewers = OpenViewers(1);
    aview::AView* active = Viewer(core::ActiveViewer);
    ASSERT_NE(active, nullptr);
    HWND list = active->ListView1().Hwnd();
    // Renaming works on the selected name, so there must be one; an index below 0 means no
    // selection.
    ASSERT_GE(active->ListView1().View().SelectedItem(), 0);
    Command(IDM_RENAME);
    // Null unless a label is being edited, so this shows that the command really opened the edit
    // box.
    HWND edit = ListView_GetEditControl(list);
    ASSERT_NE(edit, nullptr);
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_EQ(std::string(text), "NOTE.TXT");
    // Drops the edit without applying it, so NOTE.TXT keeps its name for the other tests.
    SendMessageA(list, LVM_CANCELEDITLABEL, 0, 0);
    Pump();
    EXPECT_EQ(GetFileAttributesA(files->File("NOTE.TXT").c_str()) != INVALID_FILE_ATTRIBUTES, true);
}

TEST_F(MainMenu, DeleteAndPrintActOnTheActiveViewersFile) {
    OpenViewers(1);
    // The file to be deleted has a folder of its own, apart from the shared files that later tests
    // open.
    TempDir other;
    other.WriteFile("DOOMED.TXT", "Soon gone.\r\n");
    core::FileToOpen = other.File("DOOMED.TXT");
    Command(IDM_NEWVIEWER);
    const int slot = core::ActiveViewer;
    ASSERT_TRUE(WaitFor([&] { return ShownFile(slot) == other.File("DOOMED.TXT"); }));

    core::PrinterFontName = "Courier";
    core::PrinterFontSize = 10;
    Command(IDM_PRINT);  // no printer here: printing says why
    ASSERT_EQ(boxes.size(), 1u) << Boxes();
    EXPECT_NE(boxes[0].text.find("There is some problem that prevents printing."), std::string::npos) << Boxes();

    boxes.clear();
    // Yes for this one command only. The answer goes back to No before any check, so a failed
    // ASSERT can't leave it at Yes for later tests.
    yesNoAnswer = 6;  // vbYes
    Command(IDM_DELETE);
    yesNoAnswer = 7;
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, "Sure you want to delete " + other.File("DOOMED.TXT") + "?");
    EXPECT_EQ(GetFileAttributesA(other.File("DOOMED.TXT").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(files->File("NOTE.TXT").c_str()), INVALID_FILE_ATTRIBUTES);
    Viewer(slot)->Unload();
    Pump();
    EXPECT_TRUE(form->IsLoaded());
}

TEST_F(MainMenu, FontsAboutAndMoveCopyOpenTheirWindowsModalOverTheMainWindow) {
    OpenViewers(1);
    struct Case {
        int id;
        const char* caption;
    };
    const Case cases[] = {
        {IDM_FONTS, "Tarvel Font Selector"}, {IDM_ABOUT, "About Tarvel"}, {IDM_MOVECOPY, "Move & Copy Files"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Must exist before the command is sent: the command returns only after the modal window
        // closes, and it is this timer that closes it.
        CloseWhenShown closer(c.caption);
        Command(c.id);
        EXPECT_TRUE(closer.Seen());
        // A modal window disables its owner while open; if that weren't undone, the main window
        // would take no more input.
        EXPECT_TRUE(IsWindowEnabled(Main())) << "the main window is given back";
        EXPECT_EQ(FindWindowA(nullptr, c.caption), nullptr);
    }
    EXPECT_TRUE(boxes.empty()) << Boxes();
}

TEST_F(MainMenu, SelectAllAndCopyPutTheActiveViewsTextOnTheClipboard) {
    OpenViewers(1);
    ASSERT_NE(core::ActiveViewer, 0);
    ASSERT_TRUE(OpenClipboard(Main()));
    // Emptied first, so text found later must come from the two commands and not from an earlier
    // copy.
    EmptyClipboard();
    CloseClipboard();
    Command(IDM_SELECTALL);
    Command(IDM_COPYSELECTED);
    std::string copied;
    // Opening the clipboard fails while another window holds it, so a failure only means another
    // try, for up to 3 seconds.
    ASSERT_TRUE(WaitFor([&] {
        if (!OpenClipboard(Main())) return false;
        if (HANDLE h = GetClipboardData(CF_TEXT)) {
            if (auto* p = static_cast<const char*>(GlobalLock(h))) {
                // The memory belongs to the clipboard, so the text is copied out before the unlock
                // and the close.
                copied = p;
                GlobalUnlock(h);
            }
        }
        CloseClipboard();
        return !copied.empty();
    }, 3000));
    EXPECT_NE(copied.find("The quick brown fox"), std::string::npos) << copied;
    EXPECT_NE(copied.find("How vexingly quick daft zebras jump!"), std::string::npos) << copied;
}

TEST_F(MainMenu, EveryCommandWithNoViewerWindowDoesNothingAndTheProgramGoesOn) {
    CloseViewers();
    std::string loaded;
    for (rt::Form* f : rt::Forms().Snapshot()) loaded += f->Name() + "[" + f->Tag + "] ";
    ASSERT_EQ(core::ActiveViewer, 0) << loaded;
    // Cancels the common dialogs, such as those for colours and printer setup, which would
    // otherwise wait for a user.
    rt::SetDialogScript([](rt::CommonDialog&, int) { return false; });
    // The toggles stand in pairs, so their settings end as they began.
    const int commands[] = {IDM_RENAME,    IDM_DELETE,     IDM_MOVECOPY,     IDM_FONTS,        IDM_FORECOLOR,
                            IDM_BACKCOLOR, IDM_PRINT,      IDM_PRINTSETUP,   IDM_SELECTALL,    IDM_COPYSELECTED,
                            IDM_USEAPP,    IDM_USEAPP,     IDM_USEFIXED,     IDM_USEFIXED,     IDM_FILEINFO,
                            IDM_FILEINFO,  IDM_REFRESHLIST, IDM_REFRESHLIST, IDM_OPTIONS,      IDM_FULLSCREEN,
                            IDM_FULLSCREEN, IDM_ARRANGE,    IDM_CASCADE,      IDM_TILEVERTICAL, IDM_TILEHORIZONTAL};
    // The font selector and the options dialog need no viewer window.
    CloseWhenShown fontSelector(std::vector<std::string>{"Tarvel Font Selector", "Tarvel 32 Options"});
    // An exception counts as a failure here, including the one thrown when something asks the
    // program to end.
    for (int id : commands) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW(Command(id));
    }
    EXPECT_TRUE(fontSelector.Seen());
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_TRUE(IsWindow(Main()));
    // Only "Move or Copy File(s)..." says why it does nothing.
    ASSERT_EQ(boxes.size(), 1u) << Boxes();
    EXPECT_EQ(boxes[0].text, movecopy::kNoViewerText);
    // Leaves an open viewer again for the tests that follow.
    OpenViewers(1);
}

TEST_F(MainMenu, PrinterSetupShowsTheSetupDialogAndCancelSaysNothing) {
    int32_t flags = 0;
    bool makesDefault = false;
    int action = 0;
    rt::SetDialogScript([&](rt::CommonDialog& d, int a) {
        action = a;
        flags = d.Flags;
        makesDefault = d.PrinterDefault;
        return false;
    });
    Command(IDM_PRINTSETUP);
    EXPECT_EQ(action, rt::kActionPrinter);
    // Tests this one bit only; other flags may be set beside it.
    EXPECT_EQ(flags & 64, 64);
    EXPECT_TRUE(makesDefault);
    EXPECT_TRUE(boxes.empty()) << Boxes();
    EXPECT_TRUE(form->IsLoaded());
}

TEST_F(MainMenu, PrinterSetupWithNoPrinterSaysSoAndTheProgramGoesOn) {
    // No script is installed in this test, so the real printer dialog is asked for.
    Command(IDM_PRINTSETUP);  // the system's dialog: no printer here
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the rest free.
    EXPECT_EQ(boxes[0].text.rfind("There is no printer to set up.", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].style, 48);
    EXPECT_EQ(boxes[0].title, "Tarvel 32");
    EXPECT_TRUE(form->IsLoaded());
}

TEST_F(MainMenu, HelpItemsCallTheHelpEngineWithTheHelpFile) {
    TempDir helpDir;
    helpDir.WriteFile("Tarvel32.HLP", "help");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder with the help file goes in front of the search path, which is how the commands
    // find it. The old path is put back before the checks, so a failed ASSERT can't leave the
    // changed one behind.
    _putenv_s("PATH", (helpDir.Path() + ";" + oldPath).c_str());
    Command(IDM_HELPCONTENTS);
    Command(IDM_HELPSEARCH);
    Command(IDM_HELPONHELP);
    _putenv_s("PATH", oldPath.c_str());
    const std::string file = helpDir.Path() + "\\Tarvel32.HLP";
    ASSERT_EQ(helpCalls.size(), 3u);
    EXPECT_EQ(helpCalls[0].file, file);
    EXPECT_EQ(helpCalls[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(helpCalls[0].data, 10u);
    EXPECT_EQ(helpCalls[1].file, file);
    EXPECT_EQ(helpCalls[1].command, static_cast<UINT>(HELP_PARTIALKEY));
    // The search passes an empty keyword. HelpCall would show empty text for a null pointer too,
    // so this check doesn't tell the two apart.
    EXPECT_EQ(helpCalls[1].keyword, "");
    EXPECT_EQ(helpCalls[2].file, "<null>");
    EXPECT_EQ(helpCalls[2].command, static_cast<UINT>(HELP_HELPONHELP));
    EXPECT_EQ(helpCalls[2].data, 0u);
    for (const HelpCall& c : helpCalls) EXPECT_EQ(c.owner, Main());
    EXPECT_TRUE(boxes.empty()) << Boxes();
}

TEST_F(MainMenu, WithTheHelpFileMissingContentsStillCallsAndTheOthersSaySo) {
    // A help file beside the program could be found in place of the missing one, so the test first
    // makes sure there is none.
    ASSERT_EQ(GetFileAttributesA((rt::App::Path() + "\\Tarvel32.HLP").c_str()), INVALID_FILE_ATTRIBUTES);
    core::HelpFilePath = "C:\\GONE\\Tarvel32.HLP";
    Command(IDM_HELPCONTENTS);
    Command(IDM_HELPSEARCH);
    Command(IDM_HELPONHELP);
    // Contents passes the missing path on to the engine, while the other two stop with a message:
    // one call and two boxes for three commands.
    ASSERT_EQ(helpCalls.size(), 1u);
    EXPECT_EQ(helpCalls[0].file, "C:\\GONE\\Tarvel32.HLP");
    EXPECT_EQ(helpCalls[0].command, static_cast<UINT>(HELP_CONTEXT));
    ASSERT_EQ(boxes.size(), 2u);
    for (const Box& b : boxes) {
        EXPECT_EQ(b.text, core::HelpFileMissingMessage());
        EXPECT_EQ(b.style, 48);
        EXPECT_EQ(b.title, "Tarvel 32");
    }
    EXPECT_TRUE(form->IsLoaded());
}

// Needs no main window, so it builds a menu bar of its own outside the fixture.
TEST(MainMenuBar, ItemsKeepTheirPlacesInTheirMenus) {
    struct Case {
        int id;
        MenuArray menu;
        int index;
    };
    // Positions count from 0 and separators take one too, so adding or removing either shifts the
    // numbers after it.
    const Case cases[] = {{IDM_NEWVIEWER, MenuFile, 0},   {IDM_DELETE, MenuFile, 3},     {IDM_PRINTSETUP, MenuFile, 11},
                          {IDM_EXIT, MenuFile, 13},       {IDM_COPYSELECTED, MenuEdit, 1}, {IDM_REFRESHLIST, MenuOps, 4},
                          {IDM_OPTIONS, MenuOps, 6},      {IDM_TILEHORIZONTAL, MenuWindows, 5},
                          {IDM_ABOUT, menuhelp, 4}};
    MenuBar bar = BuildMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::optional<MenuPlace> place = PlaceOfCommand(c.id);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->menu, c.menu);
        EXPECT_EQ(place->index, c.index);
        // Checks the built menu as well as the lookup, so the two can't drift apart unnoticed for
        // these items.
        EXPECT_EQ(static_cast<int>(GetMenuItemID(bar.Popups[c.menu], c.index)), c.id);
    }
    // Neither 0 nor the first id kept for the child windows is a menu command, so neither may be
    // given a place.
    EXPECT_FALSE(PlaceOfCommand(0));
    EXPECT_FALSE(PlaceOfCommand(kFirstChildId));
    EXPECT_TRUE(MenuChecked(bar, IDM_FILEINFO));
    DestroyMenu(bar.Bar);
}

}  // namespace
