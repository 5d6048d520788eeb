// The Win32 helpers of the module protocol, with real windows and modules.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "modules/common/protocol.h"
#include "platform/win_handles.h"

namespace {

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A top-level test window of a class of its own.
HWND MakeWindow(const char* className, WNDPROC proc, DWORD style, int x, int y, int cx, int cy) {
    // The result of RegisterClassA is not checked here; a failure shows as a null window, which
    // the callers assert on. DestroyWindow leaves the class registered, so each caller brings its
    // own class name.
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, "", style, x, y, cx, cy, nullptr, nullptr, wc.hInstance, nullptr);
}

TEST(GlobalViewClass, RegistersWithEightExtraBytesAndTwiceCountsAsSuccess) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    ASSERT_TRUE(zt::RegisterGlobalViewClass(inst, "ZTVTESTCLASS32", PlainProc));
    // The platform refuses the second registration with ERROR_CLASS_ALREADY_EXISTS, which the
    // helper turns into true.
    EXPECT_TRUE(zt::RegisterGlobalViewClass(inst, "ZTVTESTCLASS32", PlainProc));
    WNDCLASSEXA wc{};
    // GetClassInfoExA needs the structure size filled in before the call.
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(inst, "ZTVTESTCLASS32", &wc));
    EXPECT_EQ(wc.cbWndExtra, 8);
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    // A class may carry a system colour number plus one in place of a real brush handle.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A module that found the class already there does not remove it.
    rt::ScopedLibrary other(zt::LoadChildModule(inst, "CommonTestChild.dll"));
    ASSERT_TRUE(other);
    HINSTANCE otherInst = other.Get();
    // This succeeds without recording otherInst as the maker of the class, so the removal on the
    // next line finds no entry and returns before UnregisterClassA.
    EXPECT_TRUE(zt::RegisterGlobalViewClass(otherInst, "ZTVTESTCLASS32", PlainProc));
    zt::UnregisterGlobalViewClass(otherInst, "ZTVTESTCLASS32");
    EXPECT_TRUE(GetClassInfoExA(inst, "ZTVTESTCLASS32", &wc));
    // The first registration recorded this module and name, so this call does remove the class.
    zt::UnregisterGlobalViewClass(inst, "ZTVTESTCLASS32");
    EXPECT_FALSE(GetClassInfoExA(inst, "ZTVTESTCLASS32", &wc));
}

// A control that records the last mouse message it was handed.
struct Received { UINT message = 0; WPARAM wParam = 0; LPARAM lParam = 0; };
Received g_received;
LRESULT CALLBACK RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // 77 marks the answer as this procedure's own, which shows that HandMouseBack passes the
    // control's result back to its caller.
    if (zt::IsHandedBackMouseMessage(m)) { g_received = {m, wp, lp}; return 77; }
    return DefWindowProcA(w, m, wp, lp);
}

TEST(MouseHandBack, SendsTheSameMessageWithThePointInTheChosenWindow) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    // A popup without border or caption has its client area at the window's corner, so the child
    // positions below add up directly to control coordinates.
    HWND control = MakeWindow("HandBackTestControl", RecordingProc, WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
    ASSERT_NE(control, nullptr);
    HWND view = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 300, 200, control, nullptr,
                              inst, nullptr);
    HWND pane = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 5, 7, 200, 100, view, nullptr,
                              inst, nullptr);
    ASSERT_TRUE(view && pane);

    // Pane point (3, 4) is view point (8, 11) and control point (18, 31).
    EXPECT_EQ(zt::HandMouseBack(pane, control, view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4)), 77);
    EXPECT_EQ(g_received.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(g_received.wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(LOWORD(g_received.lParam), 8);
    EXPECT_EQ(HIWORD(g_received.lParam), 11);

    // With the control as both receiver and coordinate window, view point (3, 4) moves by the
    // view's position (10, 20) to (13, 24).
    zt::HandMouseBack(view, control, control, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(g_received.message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(LOWORD(g_received.lParam), 13);
    EXPECT_EQ(HIWORD(g_received.lParam), 24);

    // Cleared first, so that a message of 0 afterwards proves nothing reached the control.
    // WM_MBUTTONDOWN is 0x207, one past the range.
    g_received = {};
    EXPECT_EQ(zt::HandMouseBack(view, control, control, WM_MBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(g_received.message, 0u);
    // Destroying the control also destroys its descendants, view and pane.
    DestroyWindow(control);
}

TEST(ChildModules, LoadFromTheHostsDirectoryAndBindByName) {
    HMODULE host = GetModuleHandleA(nullptr);
    std::string dir = zt::ModuleDirectory(host);
    ASSERT_FALSE(dir.empty());
    // The closing backslash lets callers append a file name directly.
    EXPECT_EQ(dir.back(), '\\');

    rt::ScopedLibrary child(zt::LoadChildModule(host, "CommonTestChild.dll"));
    ASSERT_TRUE(child);
    using AnswerFn = int(WINAPI*)(int);
    auto answer = zt::BindExport<AnswerFn>(child.Get(), "ChildAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(20), 41);
    // The name must match the export exactly; the decorated stdcall form, with its count of
    // argument bytes, is not found.
    EXPECT_EQ(zt::BindExport<AnswerFn>(child.Get(), "ChildAnswer@4"), nullptr);

    EXPECT_EQ(zt::LoadChildModule(host, "NoSuchChild32.dll"), nullptr);
    EXPECT_EQ(zt::LoadChildModule(host, ""), nullptr);
    EXPECT_EQ(zt::ThisModule(), host);
}

// A host whose own path is far longer than the 124 or 150 characters that a
// shorter buffer would keep still finds its children beside it.
TEST(ChildModules, AHostInADirectoryWithALongPathLoadsItsChildFromThere) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test runs at the same time out of each other's directory.
    const std::string base = std::string(temp) + "tarvel-hostpath-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(base.c_str(), nullptr)) << base;
    std::string dir = base;
    std::vector<std::string> made;
    // CreateDirectoryA makes one level at a time. Each step adds 41 characters, so a base shorter
    // than 200 ends between 200 and 240, below that function's limit of 248.
    while (dir.size() < 200) {
        dir += "\\" + std::string(40, 'p');
        ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << dir;
        made.push_back(dir);
    }
    const std::string source = zt::ModuleDirectory(GetModuleHandleA(nullptr)) + "CommonTestChild.dll";
    const std::string hostPath = dir + "\\LongPathHost.dll";
    const std::string childPath = dir + "\\CommonTestChild.dll";
    // One DLL serves as both host and child, since this test depends on where the files lie and
    // calls none of their exports.
    ASSERT_TRUE(CopyFileA(source.c_str(), hostPath.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(source.c_str(), childPath.c_str(), FALSE));
    {
        // The inner scope unloads both libraries before the files are deleted, because Windows
        // does not delete a DLL that is still loaded.
        rt::ScopedLibrary host(LoadLibraryA(hostPath.c_str()));
        ASSERT_TRUE(host);
        EXPECT_EQ(zt::ModuleDirectory(host.Get()), dir + "\\");
        rt::ScopedLibrary child(zt::LoadChildModule(host.Get(), "CommonTestChild.dll"));
        ASSERT_TRUE(child);
        char loaded[MAX_PATH] = {};
        GetModuleFileNameA(child.Get(), loaded, MAX_PATH);
        // A child of the same name also lies beside the test program, so the full path is compared
        // to show which copy was loaded.
        EXPECT_EQ(std::string(loaded), childPath);
    }
    DeleteFileA(hostPath.c_str());
    DeleteFileA(childPath.c_str());
    // RemoveDirectoryA takes only empty directories, so the deepest goes first and base last.
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryA(it->c_str());
    RemoveDirectoryA(base.c_str());
}

// Counts from program start and is not reset, so the expected 2 relies on no earlier WM_APP
// reaching CountingProc.
int g_dispatched = 0;
LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_APP) { ++g_dispatched; return 0; }
    return DefWindowProcA(w, m, wp, lp);
}

TEST(AllowOtherProcessing, DispatchesWhatIsPendingAndKeepsAQuit) {
    HWND w = MakeWindow("PumpTestWindow", CountingProc, WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(w, nullptr);
    // Posted messages wait in the thread's queue, so the count stays 0 until AllowOtherProcessing
    // dispatches them.
    PostMessageA(w, WM_APP, 0, 0);
    PostMessageA(w, WM_APP, 0, 0);
    EXPECT_EQ(zt::AllowOtherProcessing(nullptr, 0), TRUE);
    EXPECT_EQ(g_dispatched, 2);

    PostQuitMessage(3);
    // A pending quit must survive this call with its exit code 3, or the host's own message loop
    // would not learn that it should end.
    EXPECT_EQ(zt::AllowOtherProcessing(nullptr, 0), TRUE);
    MSG msg;
    // PM_REMOVE takes the quit off the queue, so it cannot end a message loop in a later test.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(w);
}

}  // namespace
