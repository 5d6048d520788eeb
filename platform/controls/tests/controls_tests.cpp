// The stand-in controls on real windows: the drive and directory lists'
// errors and Change events, and the panel's mouse events in twips.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ansi_names.h"
#include "platform/controls/dir_list.h"
#include "platform/controls/drive_list.h"
#include "platform/controls/file_list_box.h"
#include "platform/controls/panel3d.h"
#include "platform/controls/ribbon3d.h"
#include "platform/controls/tab_strip.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace {

// Controls send their notifications to the parent, so without this reflection no list would raise
// Change and no strip Click.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (rt::ReflectToChild(msg, wParam, lParam, result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Gives each test a parent window that starts hidden and a fresh directory with two
// sub-directories. Controls are locals of the test body, so their destructors run before TearDown
// destroys the parent.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::RegisterControlClass("ControlsTestParent", ParentProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        parent_ = CreateWindowExA(0, "ControlsTestParent", "test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test programs that run at the same time out of each other's
        // directories.
        base_ = std::string(temp) + "tarvel_controls_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(base_.c_str(), nullptr);
        // Created out of order and in mixed case, so that a list has something to sort.
        CreateDirectoryA((base_ + "\\beta").c_str(), nullptr);
        CreateDirectoryA((base_ + "\\Alpha").c_str(), nullptr);
    }
    void TearDown() override {
        // RemoveDirectoryA takes empty directories alone, so the sub-directories go before base_,
        // and a test has to delete whatever else it made.
        RemoveDirectoryA((base_ + "\\beta").c_str());
        RemoveDirectoryA((base_ + "\\Alpha").c_str());
        RemoveDirectoryA(base_.c_str());
        DestroyWindow(parent_);
    }
    // Returns the run-time error's number, or 0 when f ends normally; other exceptions pass
    // through and fail the test.
    static int ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const rt::RuntimeError& e) {
            return e.Number();
        }
        return 0;
    }
    HWND parent_ = nullptr;
    std::string base_;
};

char MissingDriveLetter() {
    DWORD drives = GetLogicalDrives();
    // Searches from Z down to C, leaving out A and B; the result is 0 when all of those letters
    // are in use.
    for (int i = 25; i >= 2; --i) {
        if (!(drives & (1u << i))) return static_cast<char>('A' + i);
    }
    return 0;
}

TEST_F(ControlsTest, DriveListRaisesChangeOnceAndError68ForAMissingDrive) {
    rt::DriveList drives;
    ASSERT_NE(drives.Create(parent_, 10), nullptr);
    int changes = 0;
    drives.Change = [&] { ++changes; };
    drives.SetDrive("C:\\windows");
    std::string c = drives.Drive();
    EXPECT_EQ(c.substr(0, 2), "c:");
    // Needs a drive Z:, which Wine maps by default.
    drives.SetDrive("Z:\\tmp");
    EXPECT_EQ(drives.Drive().substr(0, 2), "z:");
    // Taken after both calls because the list may have started on C:, in which case the first call
    // changes nothing; hence at least 1 below, not exactly 2.
    int afterTwo = changes;
    drives.SetDrive("z:");  // the same drive: no change
    EXPECT_EQ(changes, afterTwo);
    EXPECT_GE(afterTwo, 1);
    char missing = MissingDriveLetter();
    ASSERT_NE(missing, 0);
    EXPECT_EQ(ErrorOf([&] { drives.SetDrive(std::string(1, missing) + ":\\x"); }), rt::errDeviceUnavailable);
    EXPECT_EQ(ErrorOf([&] { drives.SetDrive(""); }), rt::errDeviceUnavailable);
    // The two refused names leave the earlier drive selected.
    EXPECT_EQ(drives.Drive().substr(0, 2), "z:");

    // A choice by the user raises Change through the parent's notification.
    int zIndex = static_cast<int>(SendMessageA(drives.Handle(), CB_GETCURSEL, 0, 0));
    // Any entry but the current one will do: the first, or the second when Z: is itself first.
    int other = zIndex == 0 ? 1 : 0;
    SendMessageA(drives.Handle(), CB_SETCURSEL, other, 0);
    int before = changes;
    // CB_SETCURSEL sends no notification, so the message that a user's choice would cause is sent
    // by hand.
    SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(10, CBN_SELCHANGE), reinterpret_cast<LPARAM>(drives.Handle()));
    EXPECT_EQ(changes, before + 1);
    EXPECT_NE(drives.Drive().substr(0, 2), "z:");
}

TEST_F(ControlsTest, DirListChangesOnlyForAnotherDirectoryAndRaises76ForABadPath) {
    rt::DirList dirs;
    ASSERT_NE(dirs.Create(parent_, 11), nullptr);
    int changes = 0;
    dirs.Change = [&] { ++changes; };
    dirs.SetPath(base_);
    EXPECT_EQ(changes, 1);
    dirs.SetPath(base_ + "\\");  // the same directory
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ErrorOf([&] { dirs.SetPath(base_ + "\\missing"); }), rt::errPathNotFound);
    EXPECT_EQ(ErrorOf([&] { dirs.SetPath(""); }), rt::errPathNotFound);
    char missing = MissingDriveLetter();
    // A drive that doesn't exist gives the device error, unlike a missing directory on a drive
    // that does.
    EXPECT_EQ(ErrorOf([&] { dirs.SetPath(std::string(1, missing) + ":\\"); }), rt::errDeviceUnavailable);
    // None of the three failed calls raised Change.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(rt::EqualsNoCase(dirs.Path(), base_) || dirs.Path() == base_);

    // The levels first, then the sub-directories sorted without regard to case.
    int n = dirs.EntryCount();
    // The root and the two sub-directories make three at the least; the levels between them add to
    // it.
    ASSERT_GE(n, 3);
    EXPECT_EQ(dirs.EntryPath(n - 2), dirs.Path() + "\\Alpha");
    EXPECT_EQ(dirs.EntryPath(n - 1), dirs.Path() + "\\beta");
    // A root such as "C:\" has three characters.
    EXPECT_EQ(dirs.EntryPath(0).size(), 3u);  // the drive's root

    // A double click on a sub-directory opens it and raises Change.
    SendMessageA(dirs.Handle(), LB_SETCURSEL, n - 1, 0);
    // Selecting by message doesn't open the entry; the double click's notification does, and it
    // travels through the parent.
    SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(11, LBN_DBLCLK), reinterpret_cast<LPARAM>(dirs.Handle()));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(rt::EqualsNoCase(dirs.Path(), base_ + "\\beta")) << dirs.Path();

    // A drive alone goes to that drive's current directory.
    SetCurrentDirectoryA(base_.c_str());
    // Moves the list away first, so that the process's current directory, still base_, is what
    // brings it back. The label after the colon must not count as part of a path.
    dirs.SetPath(base_ + "\\Alpha");
    dirs.SetPath(std::string(1, base_[0]) + ": [LABEL]");
    EXPECT_TRUE(rt::EqualsNoCase(dirs.Path(), rt::ResolveDirectory(base_)));
}

// The 16 x 16 pixels an icon leaves on a white square.
std::vector<COLORREF> IconPixels(HICON icon) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and a
    // bitmap made from it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT square{0, 0, 16, 16};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A null icon leaves the square white, which serves as the picture of nothing drawn.
    if (icon) DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(dc, x, y));
    // A bitmap can't be deleted while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The pixels of the icon square an entry of the list draws, on white.
std::vector<COLORREF> EntryIconPixels(HWND parent, const rt::DirList& dirs, int entry, int indent) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Filled in as the system would for an owner-drawn list box, so that the entry is painted into
    // the test's bitmap instead of on the screen.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(dirs.Handle()));
    item.itemID = static_cast<UINT>(entry);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = dirs.Handle();
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 400, 16};
    // Drawing requests go to the parent, which reflects them to the list.
    SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    std::vector<COLORREF> pixels;
    // The picture starts after a margin of 2 pixels and 8 more for each level: an indent of 3 puts
    // it at 26.
    const int left = 2 + indent * 8;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            COLORREF c = GetPixel(dc, left + x, y);
            // Turns the list's background into white, so that the result can be compared with
            // IconPixels whatever the system's window colour is.
            pixels.push_back(c == GetSysColor(COLOR_WINDOW) ? RGB(255, 255, 255) : c);
        }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The small picture the shell gives for a folder.
HICON ShellFolderIcon() {
    SHFILEINFOA info{};
    // SHGFI_USEFILEATTRIBUTES makes the shell go by the given attribute, so no directory called
    // "folder" has to exist. The caller owns the icon and has to destroy it.
    UINT flags = SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES;
    SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info, flags);
    return info.hIcon;
}

// The folder pictures are the shell's own, read from its resources: a
// sub-directory shows the very picture the shell gives for a folder, and the
// levels down to the directory show the shell's open folder (Wine's shell
// gives its closed folder for both when asked for a folder's open picture).
TEST_F(ControlsTest, DirListDrawsTheShellsFolderPictures) {
    rt::DirList dirs;
    ASSERT_NE(dirs.Create(parent_, 11), nullptr);
    dirs.SetPath(base_);
    const int n = dirs.EntryCount();
    ASSERT_GE(n, 3);
    HICON closed = ShellFolderIcon();
    ASSERT_NE(closed, nullptr);
    const std::vector<COLORREF> level = EntryIconPixels(parent_, dirs, 0, 0);
    // The two sub-directories lie one step deeper than the last level. With three levels n is 5:
    // the levels have indents 0 to 2, and entries 3 and 4 have indent 3, which is n - 2.
    const std::vector<COLORREF> subdirectory = EntryIconPixels(parent_, dirs, n - 1, n - 2);
    EXPECT_EQ(subdirectory, IconPixels(closed));
    // Rules out an entry without a picture, which would also differ from the closed folder.
    EXPECT_NE(level, IconPixels(nullptr));
    EXPECT_NE(level, subdirectory);
    // Entry 1 is a level too, since base_ lies below the root.
    EXPECT_EQ(EntryIconPixels(parent_, dirs, 1, 1), level);
    DestroyIcon(closed);
}

TEST_F(ControlsTest, DirListOpensADirectoryWhoseNameTheCodePageCannotSpell) {
    const std::wstring wideBase = rt::WideFromAnsi(base_);
    // The test counts on an ANSI code page that lacks these characters; with one that has them,
    // the check that spelt is false fails.
    const std::wstring japanese = wideBase + L"\\\x65E5\x672C\x8A9E";
    ASSERT_TRUE(CreateDirectoryW(japanese.c_str(), nullptr));
    rt::DirList dirs;
    ASSERT_NE(dirs.Create(parent_, 11), nullptr);
    dirs.SetPath(base_);
    // Listed as the system's ANSI listing spells it.
    bool spelt = true;
    WIN32_FIND_DATAW fd{};
    // Looking up the exact path yields the entry's bare name, without the directories before it.
    HANDLE h = FindFirstFileW(japanese.c_str(), &fd);
    FindClose(h);
    const std::string spelling = rt::AnsiSpelling(fd.cFileName, spelt);
    EXPECT_FALSE(spelt);
    int n = -1;
    for (int i = 0; i < dirs.EntryCount(); ++i) {
        char shown[MAX_PATH] = {};
        SendMessageA(dirs.Handle(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(shown));
        // Holds the position plus one, so that a match at entry 0 would still pass the check for
        // more than 0.
        if (spelling == shown) n = i + 1;
    }
    ASSERT_GT(n, 0) << spelling;
    // Opened, it is the current directory by its short name, which the ANSI calls take.
    SendMessageA(dirs.Handle(), LB_SETCURSEL, n - 1, 0);
    SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(11, LBN_DBLCLK), reinterpret_cast<LPARAM>(dirs.Handle()));
    const DWORD attributes = GetFileAttributesA(dirs.Path().c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << dirs.Path();
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // Creating a file through the ANSI path and finding it through the wide one shows that both
    // lead to the same directory.
    HANDLE file = CreateFileA((dirs.Path() + "\\in.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_NE(GetFileAttributesW((japanese + L"\\in.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    // Deleted here because TearDown knows nothing of this directory and couldn't remove base_
    // around it.
    DeleteFileW((japanese + L"\\in.txt").c_str());
    RemoveDirectoryW(japanese.c_str());
}

TEST_F(ControlsTest, PanelRaisesMouseEventsInTwips) {
    rt::Panel3D panel;
    ASSERT_NE(panel.Create(parent_, 12), nullptr);
    MoveWindow(panel.Handle(), 10, 10, 50, 100, FALSE);
    long downX = -1, moveX = -1, upY = -1;
    int upButton = 0;
    // Press and move record x and the release records y, so both axes' scales are checked.
    panel.MouseDown = [&](int, int, long x, long) { downX = x; };
    panel.MouseMove = [&](int, int, long x, long) { moveX = x; };
    panel.MouseUp = [&](int button, int, long, long y) { upButton = button; upY = y; };
    SendMessageA(panel.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 5));
    SendMessageA(panel.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7, 5));
    // The released button is no longer among the held keys, so wParam is 0 and the button has to
    // come from the message itself.
    SendMessageA(panel.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(7, 9));
    EXPECT_EQ(downX, 4 * rt::TwipsPerPixelX());
    EXPECT_EQ(moveX, 7 * rt::TwipsPerPixelX());
    EXPECT_EQ(upButton, 1);
    EXPECT_EQ(upY, 9 * rt::TwipsPerPixelY());
}

TEST_F(ControlsTest, TwipsPlacementRoundsToWholePixels) {
    rt::Ribbon3D line;
    ASSERT_NE(line.Create(parent_, 13), nullptr);
    // At 15 twips to the pixel, 150 is exactly 10 pixels and reads back unchanged, while 10 is two
    // thirds of a pixel and rounds up to one.
    rt::MoveInTwips(line.Handle(), 150, 30, 10, -40);
    rt::TwipsRect place = rt::PlaceInTwips(line.Handle());
    EXPECT_EQ(place.Left, 150);
    EXPECT_EQ(place.Width, rt::TwipsPerPixelX());  // 10 twips read back as one pixel
    EXPECT_EQ(place.Height, 0);                    // a negative height is not applied
}

TEST_F(ControlsTest, FileListShowsTheDirectorysFilesSortedAndFollowsItsPath) {
    auto write = [](const std::string& path, DWORD attributes) {
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(h);
        // Set after creation, because a new file may get the archive bit by itself and each file
        // should carry just the bit under test.
        SetFileAttributesA(path.c_str(), attributes);
    };
    const std::string files = base_ + "\\Alpha";
    write(files + "\\b.txt", FILE_ATTRIBUTE_ARCHIVE);
    write(files + "\\A.doc", FILE_ATTRIBUTE_READONLY);
    write(files + "\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    write(files + "\\system.sys", FILE_ATTRIBUTE_SYSTEM);
    rt::FileListBox list;
    ASSERT_NE(list.Create(parent_, 14), nullptr);
    int changes = 0;
    list.PathChange = [&] { ++changes; };
    list.SetPath(files);
    auto shown = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < list.ListCount(); ++i) names.push_back(list.List(i));
        // The object's count and the window's own must agree each time the names are read.
        EXPECT_EQ(SendMessageA(list.Handle(), LB_GETCOUNT, 0, 0), list.ListCount());
        return names;
    };
    // By default the archive and read-only files pass, while the hidden and system ones are left
    // out.
    EXPECT_EQ(shown(), (std::vector<std::string>{"A.doc", "b.txt"}));
    EXPECT_EQ(changes, 1);
    char first[MAX_PATH] = {};
    SendMessageA(list.Handle(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "A.doc");

    list.Filter.Hidden = list.Filter.System = true;
    write(files + "\\c.txt", FILE_ATTRIBUTE_NORMAL);
    // The new filter and the new file are picked up by this call.
    list.Refresh();
    EXPECT_EQ(shown(), (std::vector<std::string>{"A.doc", "b.txt", "c.txt", "hidden.txt", "system.sys"}));
    list.SetPattern("*.txt");
    // A new pattern takes effect without a Refresh.
    EXPECT_EQ(shown(), (std::vector<std::string>{"b.txt", "c.txt", "hidden.txt"}));
    list.SetPath(files);
    EXPECT_EQ(changes, 1);  // the same directory: no change

    EXPECT_EQ(ErrorOf([&] { list.SetPath(base_ + "\\missing"); }), rt::errPathNotFound);
    // After the failed call the list still has its old path and its three names.
    EXPECT_EQ(list.Path(), files);
    EXPECT_EQ(list.ListCount(), 3);
    for (const char* name : {"b.txt", "A.doc", "hidden.txt", "system.sys", "c.txt"}) {
        // DeleteFileA refuses a read-only file, so the attributes are reset first; Alpha has to be
        // empty for TearDown.
        SetFileAttributesA((files + "\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA((files + "\\" + name).c_str());
    }
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 0);
}

}  // namespace

namespace {

TEST_F(ControlsTest, TabStripSelectsByIndexFromOneAndRaisesClickForUserAndCode) {
    rt::TabStrip strip;
    ASSERT_NE(strip.Create(parent_, 40, nullptr), nullptr);
    // At 15 twips to the pixel this is 300 by 200 pixels, which fits inside the parent.
    rt::MoveInTwips(strip.Handle(), 0, 0, 4500, 3000);
    strip.AddTab("File List Items", "i1", "Select options for File List");
    strip.AddTab("Limitations && Restrictions", "i2", "Specify restrictions");
    ShowWindow(parent_, SW_SHOW);
    UpdateWindow(parent_);
    int clicks = 0;
    // Set after the tabs are added, so the count starts with the first tab already selected.
    strip.Click = [&] { ++clicks; };
    EXPECT_EQ(strip.Count(), 2);
    EXPECT_EQ(strip.SelectedIndex(), 1);
    EXPECT_EQ(strip.Key(2), "i2");
    // A click on the second tab, as the user's.
    RECT tab{};
    // The control counts from 0, so item 1 is the second tab; the click goes to its middle.
    SendMessageA(strip.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageA(strip.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(strip.Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(strip.SelectedIndex(), 2);
    // One click by the user raises Click exactly once, through the reflected notification.
    EXPECT_EQ(clicks, 1);
    strip.Select(1);
    EXPECT_EQ(strip.SelectedIndex(), 1);
    EXPECT_EQ(clicks, 2);
    strip.Select(3);  // no such tab
    EXPECT_EQ(strip.SelectedIndex(), 1);
    EXPECT_EQ(clicks, 2);
    // The client area lies inside the strip, below the tabs.
    rt::TwipsRect area = strip.ClientArea();
    // The strip sits at the parent's origin, so the tab's bottom edge can be compared directly;
    // the - 1 lets the area begin right at that edge.
    EXPECT_GT(area.Top, rt::PixelsToTwipsY(tab.bottom) - 1);
    EXPECT_GT(area.Left, 0);
    EXPECT_LT(area.Left + area.Width, 4500);
    EXPECT_LT(area.Top + area.Height, 3000);
    EXPECT_GT(area.Height, 1500);
    // The tool tips ask for their texts by the tab.
    HWND tips = reinterpret_cast<HWND>(SendMessageA(strip.Handle(), TCM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = tips;
    // Position 1 from 0, so the second tab's text is expected.
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_GETDISPINFOA;
    // Takes the same way as a real request: to the parent, reflected to the strip, with the answer
    // written into info.
    SendMessageA(parent_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.lpszText, "Specify restrictions");
}

}  // namespace
