// TARVEL32.EXE from start to end: the first start, a second copy closing the
// first, saved places, the command-line file, drops and the nine-window limit.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"

namespace {

std::string ReadIni(const TempDir& dir, const char* key) {
    char value[256] = {};
    GetPrivateProfileStringA("Miscellaneous", key, "", value, sizeof value, dir.File("Tarvel32.Ini").c_str());
    return value;
}

void WriteIni(const TempDir& dir, const char* key, const char* value) {
    WritePrivateProfileStringA("Miscellaneous", key, value, dir.File("Tarvel32.Ini").c_str());
}

bool RegistryValueExists(const char* key, const char* name) {
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    bool found = RegQueryValueExA(h, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    RegCloseKey(h);
    return found;
}

RECT ParentRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(ProgramStart, FirstStartMaximisedWithOneViewerThenSavesItsPlaces) {
    TempDir dir;
    ProgramRunner program(dir);
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(WindowText(program.MainWindow()).rfind("Tarvel 32", 0), 0u);
    EXPECT_TRUE(IsZoomed(program.MainWindow()));
    EXPECT_EQ(program.ViewerWindows().size(), 1u);
    EXPECT_EQ(GetFileAttributesA(dir.File("Tarvel32.Ini").c_str()) != INVALID_FILE_ATTRIBUTES, true);
    EXPECT_EQ(ReadIni(dir, "Launches"), "0");
    EXPECT_TRUE(RegistryValueExists("SOFTWARE\\Brenlow\\Tarvel32\\Constants", "FileInfo"));
    ASSERT_TRUE(program.Close());
    EXPECT_EQ(ReadIni(dir, "Position"), "0,0,0,0");  // maximised
    EXPECT_EQ(ReadIni(dir, "Viewer Coordinate"), "0,0,0,0");
    EXPECT_FALSE(ReadIni(dir, "Directory").empty());
    EXPECT_EQ(GetFileAttributesA(dir.File("TarvErr.log").c_str()), INVALID_FILE_ATTRIBUTES) << "no error reported";
}

TEST(ProgramStart, SavedPlacesComeBack) {
    TempDir dir;
    WriteIni(dir, "Position", "150,300,5100,9000");
    WriteIni(dir, "Viewer Coordinate", "90,90,3000,6000");
    ProgramRunner program(dir);
    ASSERT_TRUE(program.Start());
    RECT frame{};
    GetWindowRect(program.MainWindow(), &frame);
    EXPECT_FALSE(IsZoomed(program.MainWindow()));
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.top, 20);
    EXPECT_EQ(frame.right - frame.left, 600);
    EXPECT_EQ(frame.bottom - frame.top, 340);
    // The first viewer window takes the saved size at the top left corner.
    HWND viewer = program.ViewerWindows().at(0);
    RECT place = ParentRect(viewer);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.right - place.left, 400);
    EXPECT_EQ(place.bottom - place.top, 200);
    ASSERT_TRUE(program.Close());
    EXPECT_EQ(ReadIni(dir, "Position"), "150,300,5100,9000");
    EXPECT_EQ(ReadIni(dir, "Viewer Coordinate"), "0,0,3000,6000");
}

TEST(ProgramStart, ARestoredViewerTallerThanTheFramesClientAreaIsFittedIntoIt) {
    TempDir dir;
    WriteIni(dir, "Position", "150,300,5100,9000");           // 600 x 340 pixels
    WriteIni(dir, "Viewer Coordinate", "0,0,12000,15000");    // 1000 x 800 pixels
    ProgramRunner program(dir);
    ASSERT_TRUE(program.Start());
    HWND viewer = program.ViewerWindows().at(0);
    RECT client{};
    GetClientRect(GetParent(viewer), &client);
    const RECT place = ParentRect(viewer);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_LE(place.bottom, client.bottom) << "the bottom of the view can be seen";
    EXPECT_LE(place.right, client.right);
    EXPECT_GT(place.bottom - place.top, client.bottom / 2);
    ASSERT_TRUE(program.Close());
}

TEST(ProgramStart, PlacesSavedWhileMinimisedOpenNormal) {
    TempDir dir;
    WriteIni(dir, "Position", "-1,-1,-1,-1");
    WriteIni(dir, "Viewer Coordinate", "-1,-1,-1,-1");
    ProgramRunner program(dir);
    ASSERT_TRUE(program.Start());
    // The main window at its design place (3345, 2730, 10755 x 5460 twips).
    RECT frame{};
    GetWindowRect(program.MainWindow(), &frame);
    EXPECT_FALSE(IsZoomed(program.MainWindow()));
    EXPECT_FALSE(IsIconic(program.MainWindow()));
    EXPECT_EQ(frame.left, 223);
    EXPECT_EQ(frame.top, 182);
    EXPECT_EQ(frame.right - frame.left, 717);
    EXPECT_EQ(frame.bottom - frame.top, 364);
    // The viewer window normal, 7700 wide and 5200 high.
    RECT place = ParentRect(program.ViewerWindows().at(0));
    EXPECT_EQ(place.right - place.left, 513);
    EXPECT_EQ(place.bottom - place.top, 346);
    ASSERT_TRUE(program.Close());
}

// The viewer window's panes by their control numbers: drive 101, directory 102,
// file list 103, split bar 104.
RECT ChildPlace(HWND viewer, int id) { return ParentRect(GetDlgItem(viewer, id)); }

TEST(ProgramStart, SplitBarDragAndNarrowingMoveThePanes) {
    TempDir dir;
    WriteIni(dir, "Viewer Coordinate", "0,0,6000,9000");  // 600 x 400 pixels
    ProgramRunner program(dir);
    ASSERT_TRUE(program.Start());
    HWND viewer = program.ViewerWindows().at(0);
    HWND split = GetDlgItem(viewer, 104);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(ChildPlace(viewer, 104).left, 140);                                        // 2100 twips
    EXPECT_EQ(ChildPlace(viewer, 103).right - ChildPlace(viewer, 103).left, 137);         // 2055 twips

    // Dragged 150 pixels to the right: the left pane widens, the split bar follows.
    PostMessageA(split, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
    PostMessageA(split, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 10));
    PostMessageA(split, WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_TRUE(WaitUntil([&] { return ChildPlace(viewer, 104).left == 290; }, 5000)) << ChildPlace(viewer, 104).left;
    EXPECT_EQ(ChildPlace(viewer, 103).right - ChildPlace(viewer, 103).left, 286);  // the split less 60 twips
    EXPECT_EQ(ChildPlace(viewer, 102).right - ChildPlace(viewer, 102).left, 286);

    // Narrowed past the split: the split goes to 85% of the width.
    SetWindowPos(viewer, nullptr, 0, 0, 250, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    EXPECT_TRUE(WaitUntil(
        [&] {
            GetClientRect(viewer, &client);
            return client.right < 250 && ChildPlace(viewer, 104).left < client.right;
        },
        5000));
    long expectedTwips = static_cast<long>(0.85 * client.right * 15 + 0.5);
    EXPECT_NEAR(ChildPlace(viewer, 104).left, expectedTwips / 15, 1);
    ASSERT_TRUE(program.Close());
}

TEST(ProgramStart, SecondStartClosesTheFirstCopy) {
    TempDir dir;
    ProgramRunner first(dir);
    ASSERT_TRUE(first.Start());
    HANDLE firstProcess = first.Detach();
    ProgramRunner second(dir);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(WaitForSingleObject(firstProcess, 15000), WAIT_OBJECT_0) << "the first copy was asked to close";
    CloseHandle(firstProcess);
    EXPECT_TRUE(IsWindow(second.MainWindow()));
    EXPECT_EQ(ReadIni(dir, "Launches"), "1");
    ASSERT_TRUE(second.Close());
}

TEST(ProgramStart, CommandLineFileReachesTheFirstViewerWithoutItsSwitch) {
    TempDir dir;
    dir.WriteFile("a b.txt", "some text\r\n");
    ProgramRunner program(dir);
    std::string file = dir.File("a b.txt");
    ASSERT_TRUE(program.Start("\"" + file + "\" /M"));
    HWND viewer = program.ViewerWindows().at(0);
    // The start picks the file: the window's caption is its path.
    EXPECT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(viewer).c_str(), file.c_str()) == 0; }, 10000))
        << WindowText(viewer);
    ASSERT_TRUE(program.Close());
}

TEST(ProgramStart, DroppedFilesOpenViewersCascadeAndStopAtNine) {
    TempDir dir;
    for (const char* name : {"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt", "f6.txt", "f7.txt", "f8.txt", "f9.txt"})
        dir.WriteFile(name, name);
    ProgramRunner program(dir);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.DropFiles({dir.File("f1.txt")}));
    ASSERT_TRUE(WaitUntil([&] { return program.ViewerWindows().size() == 2; }, 10000));

    ASSERT_TRUE(program.DropFiles({dir.File("f2.txt"), dir.File("f3.txt"), dir.File("f4.txt")}));
    ASSERT_TRUE(WaitUntil([&] { return program.ViewerWindows().size() == 5; }, 10000));
    // Cascaded: no window maximised, each one down and to the right of the next.
    std::vector<HWND> viewers = program.ViewerWindows();
    for (HWND v : viewers) EXPECT_FALSE(IsZoomed(v));
    std::vector<LONG> tops;
    for (HWND v : viewers) tops.push_back(ParentRect(v).top);
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(std::unique(tops.begin(), tops.end()), tops.end()) << "cascaded windows have their own tops";

    // Four more fill the nine slots; the fifth shows the limit once.
    ASSERT_TRUE(program.DropFiles({dir.File("f5.txt"), dir.File("f6.txt"), dir.File("f7.txt"), dir.File("f8.txt"),
                                   dir.File("f9.txt")}));
    EXPECT_EQ(program.AnswerMessageBox(40000), "Maximum of 9 file viewers already displayed");
    EXPECT_TRUE(WaitUntil([&] { return program.ViewerWindows().size() == 9; }, 20000));
    EXPECT_EQ(program.AnswerMessageBox(1000), "");
    ASSERT_TRUE(program.Close());
}

}  // namespace
