// The viewer slots with real MDI child windows of a real frame: nine
// windows, the tenth refused, a freed middle slot taken again, the active
// child, and centring a window on the screen.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <functional>
#include <vector>

#include "core/main_window.h"
#include "core/slots/viewer_slots.h"
#include "core/slots/window_helpers.h"
#include "platform/forms/win_controls.h"
#include "platform/forms/win_form.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

namespace {

using namespace core;

HWND frame = nullptr, mdiClient = nullptr;

LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefFrameProcA(h, mdiClient, m, w, l);
}

class ChildViewer;

LRESULT CALLBACK ChildProc(HWND h, UINT m, WPARAM w, LPARAM l);

class ChildViewer : public rt::WinForm {
public:
    ChildViewer() : rt::WinForm("AView", "FileView:") {}
    int slot = 0;
    static inline std::function<void()> duringLoad;

    LRESULT Handle(UINT m, WPARAM w, LPARAM l) {
        switch (m) {
            case WM_MDIACTIVATE:
                if (reinterpret_cast<HWND>(l) == Hwnd()) ActiveViewer = static_cast<int16_t>(slot);
                break;
            case WM_CLOSE: Unload(); return 0;
            case WM_DESTROY: NoteDestroyed(); break;
        }
        return DefMDIChildProcA(Hwnd(), m, w, l);
    }

protected:
    void Form_Load() override {
        slot = ActiveViewer;
        MDICREATESTRUCTA mc{};
        mc.szClass = "SlotTestChild";
        mc.szTitle = "Viewer";
        mc.hOwner = GetModuleHandleA(nullptr);
        mc.x = mc.y = mc.cx = mc.cy = CW_USEDEFAULT;
        mc.style = WS_CHILD | WS_OVERLAPPEDWINDOW;  // hidden until MakeNewViewer shows it
        mc.lParam = reinterpret_cast<LPARAM>(this);
        HWND h = reinterpret_cast<HWND>(SendMessageA(mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mc)));
        ASSERT_NE(h, nullptr);
        if (duringLoad) duringLoad();
    }
    void Form_Unload() override {
        ActiveViewer = 0;
        EmptyViewerSlot(slot);
    }
};

LRESULT CALLBACK ChildProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
        auto* mc = static_cast<MDICREATESTRUCTA*>(cs->lpCreateParams);
        auto* self = reinterpret_cast<ChildViewer*>(mc->lParam);
        self->SetHwnd(h);
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ChildViewer*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self && self->Hwnd() == h) return self->Handle(m, w, l);
    return DefMDIChildProcA(h, m, w, l);
}

class SlotWindows : public ::testing::Test {
protected:
    std::vector<std::string> boxes;
    ViewerFactory previous;

    static void SetUpTestSuite() {
        HINSTANCE inst = GetModuleHandleA(nullptr);
        WNDCLASSA fc{};
        fc.lpfnWndProc = FrameProc;
        fc.hInstance = inst;
        fc.lpszClassName = "SlotTestFrame";
        RegisterClassA(&fc);
        WNDCLASSA cc{};
        cc.lpfnWndProc = ChildProc;
        cc.hInstance = inst;
        cc.lpszClassName = "SlotTestChild";
        RegisterClassA(&cc);
        frame = CreateWindowA("SlotTestFrame", "Tarvel 32", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                              nullptr, nullptr, inst, nullptr);
        CLIENTCREATESTRUCT ccs{};
        mdiClient = CreateWindowA("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 880, 650,
                                  frame, nullptr, inst, &ccs);
    }
    static void TearDownTestSuite() { DestroyWindow(frame); }

    void SetUp() override {
        ASSERT_NE(mdiClient, nullptr) << "no display";
        previous = SetViewerFactory([] { return std::make_unique<ChildViewer>(); });
        rt::SetMsgBoxHandler([this](const std::string& t, int, const std::string&) {
            boxes.push_back(t);
            return 1;
        });
        ChildViewer::duringLoad = nullptr;
    }
    void TearDown() override {
        for (int i = 1; i <= kViewerSlots; ++i)
            if (FileViewer(i)) FileViewer(i)->Unload();
        rt::CollectUnloadedForms();
        SetViewerFactory(previous);
        rt::SetMsgBoxHandler(nullptr);
    }
    static int ChildCount() {
        int n = 0;
        for (HWND c = GetWindow(mdiClient, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
        return n;
    }
    static HWND ActiveChild() { return reinterpret_cast<HWND>(SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, 0)); }
    static HWND WindowOf(int slot) { return static_cast<HWND>(FileViewer(slot)->Handle()); }
};

TEST_F(SlotWindows, NineChildWindowsThenTheMaximumMessage) {
    for (int i = 1; i <= 9; ++i) {
        MakeNewViewer();
        ASSERT_NE(FileViewer(i), nullptr);
        EXPECT_EQ(FileViewer(i)->Tag, "FileView:" + std::to_string(i));
        EXPECT_TRUE(IsWindowVisible(WindowOf(i)));
        EXPECT_TRUE(IsWindowEnabled(WindowOf(i)));
        EXPECT_EQ(ActiveChild(), WindowOf(i));
        EXPECT_EQ(ActiveViewer, i);  // showing activated it
    }
    MakeNewViewer();
    EXPECT_EQ(boxes, std::vector<std::string>{"Maximum of 9 file viewers already displayed"});
    EXPECT_EQ(ChildCount(), 9);
    EXPECT_EQ(ActiveViewer, 0);
}

TEST_F(SlotWindows, ClosingAMiddleWindowFreesItsSlot) {
    for (int i = 0; i < 5; ++i) MakeNewViewer();
    HWND third = WindowOf(3);
    SendMessageA(third, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(third));
    EXPECT_EQ(FileViewer(3), nullptr);
    EXPECT_EQ(ChildCount(), 4);
    rt::CollectUnloadedForms();
    MakeNewViewer();
    EXPECT_EQ(ActiveViewer, 3);
    EXPECT_EQ(FileViewer(3)->Tag, "FileView:3");
    EXPECT_EQ(ActiveChild(), WindowOf(3));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SlotWindows, ActivationDuringTheLoadDoesNotRedirectTheNewWindow) {
    MakeNewViewer();
    MakeNewViewer();
    ChildViewer::duringLoad = [] {
        SendMessageA(mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(WindowOf(1)), 0);
    };
    MakeNewViewer();
    ASSERT_NE(FileViewer(3), nullptr);
    EXPECT_EQ(FileViewer(3)->Tag, "FileView:3");
    EXPECT_EQ(FileViewer(1)->Tag, "FileView:1");
    EXPECT_TRUE(IsWindowVisible(WindowOf(3)));
    EXPECT_EQ(ActiveChild(), WindowOf(3));
    EXPECT_EQ(ActiveViewer, 3);
}

TEST(WindowHelpers, CenterFormPlacesTheWindowInTheMiddleOfTheScreen) {
    class Popup : public rt::WinForm {
    public:
        Popup() : rt::WinForm("Splash") {}
    protected:
        void Form_Load() override {
            SetHwnd(CreateWindowA("STATIC", "", WS_POPUP, 5, 7, 301, 200, nullptr, nullptr, nullptr, nullptr));
        }
    } popup;
    popup.Load();
    ASSERT_NE(popup.Hwnd(), nullptr);
    CenterForm(popup);
    RECT r{};
    GetWindowRect(popup.Hwnd(), &r);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Halves of the twips differences, back in pixels.
    EXPECT_EQ(r.left, rt::TwipsToPixelsX((rt::PixelsToTwipsX(sw) - rt::PixelsToTwipsX(301)) / 2));
    EXPECT_EQ(r.top, rt::TwipsToPixelsY((rt::PixelsToTwipsY(sh) - rt::PixelsToTwipsY(200)) / 2));
    EXPECT_EQ(r.right - r.left, 301);
    popup.Unload();
    EXPECT_EQ(popup.Hwnd(), nullptr);
}

class PlainWindow : public rt::WinForm {
public:
    PlainWindow(const char* name, int w, int h) : rt::WinForm(name), w_(w), h_(h) {}

protected:
    void Form_Load() override {
        SetHwnd(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, w_, h_, nullptr, nullptr, nullptr, nullptr));
    }

private:
    int w_, h_;
};

TEST(WindowHelpers, CenterOnMainFormUsesTheMainWindowsSizeOnly) {
    PlainWindow main("Frame", 600, 450), dialog("About", 200, 150);
    dialog.Load();
    CenterOnMainForm(dialog);  // no main window handed over: the dialog stays where it is
    RECT r{};
    GetWindowRect(dialog.Hwnd(), &r);
    EXPECT_EQ(r.left, 0);
    SetMainWindow(&main);
    CenterOnMainForm(dialog);  // handed over but not loaded: the same
    GetWindowRect(dialog.Hwnd(), &r);
    EXPECT_EQ(r.left, 0);
    main.Load();
    main.Move(rt::PixelsToTwipsX(100), rt::PixelsToTwipsY(80));
    CenterOnMainForm(dialog);
    GetWindowRect(dialog.Hwnd(), &r);
    EXPECT_EQ(r.left, 200);  // (600 - 200) / 2, the main window's own place not added
    EXPECT_EQ(r.top, 150);
    SetMainWindow(nullptr);
    dialog.Unload();
    main.Unload();
}

TEST(WindowHelpers, TheFourMemoryFiguresAreTheLoadAndThreeByteCounts) {
    const auto texts = CurrentMemoryFigureTexts();
    ASSERT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0].back(), '%');
    for (int i = 1; i < 4; ++i) {
        const std::string& figure = texts[static_cast<size_t>(i)];
        EXPECT_FALSE(figure.empty());
        EXPECT_EQ(figure.find_first_not_of("0123456789,"), std::string::npos) << figure;
        EXPECT_NE(figure[0], '-');
    }
}

TEST(WindowHelpers, TileBackgroundCoversTheWindowRowByRow) {
    PlainWindow target("ChooseFormat", 50, 30);
    target.Load();
    HDC screen = GetDC(nullptr);
    // A 4 x 3 tile: red with a blue top-left pixel.
    HDC tileDc = CreateCompatibleDC(screen);
    HBITMAP tile = CreateCompatibleBitmap(screen, 4, 3);
    HGDIOBJ oldTile = SelectObject(tileDc, tile);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(tileDc, x, y, x == 0 && y == 0 ? RGB(0, 0, 255) : RGB(255, 0, 0));
    SelectObject(tileDc, oldTile);
    DeleteDC(tileDc);
    RECT client{};
    GetClientRect(target.Hwnd(), &client);
    HDC canvas = CreateCompatibleDC(screen);
    HBITMAP canvasBm = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ oldCanvas = SelectObject(canvas, canvasBm);
    TileBackground(target.Hwnd(), canvas, tile);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            COLORREF want = (x % 4 == 0 && y % 3 == 0) ? RGB(0, 0, 255) : RGB(255, 0, 0);
            ASSERT_EQ(GetPixel(canvas, x, y), want) << x << "," << y;
        }
    SelectObject(canvas, oldCanvas);
    DeleteObject(canvasBm);
    DeleteDC(canvas);
    DeleteObject(tile);
    ReleaseDC(nullptr, screen);
    TileBackground(target.Hwnd(), nullptr, nullptr);  // nothing to paint with: nothing happens
    target.Unload();
}

TEST(WindowHelpers, HootIsSilentWithoutItsSoundFile) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    rt::App::SetPath(std::string(temp) + "no-owl-here");
    Hoot();  // no file, no default sound, no error
    // The sound is looked for on a player thread; stop it before the test
    // program ends, or the thread may still be running while the process goes.
    sndPlaySoundA(nullptr, 0);
    SUCCEED();
}

}  // namespace
