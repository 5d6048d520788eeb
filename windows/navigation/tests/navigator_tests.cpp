// Directory changes, stepping and rebuilding in a real window.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>

#include "core/program_globals.h"
#include "core/tests/temp_dir.h"
#include "platform/controls/control_window.h"
#include "platform/msgbox.h"
#include "platform/testing/test_host_window.h"
#include "windows/filelist/file_list_text.h"
#include "windows/navigation/navigator.h"

namespace {

// Takes what the picker reports to the information panel and drops it, so a pick can run without a
// panel window.
class NullPanel : public core::FileInfoPanel {
public:
    void TickAttributeBox(core::AttributeBit) override {}
    void SetInfoLabel(core::InfoLabel, const std::string&) override {}
    HWND PanelWindow() override { return nullptr; }
    void ShowIcon(HICON) override {}
};

// Answers the picker's questions for these tests. The directory path comes from the real directory
// list; the rest returns fixed answers or does nothing. As EnableSelectionTimer starts no timer,
// the tests call Timer1_Timer themselves where a tick is needed.
class Host : public picking::PickHost {
public:
    rt::DirList* dir = nullptr;
    NullPanel panel;
    std::string DirPath() override { return dir->Path(); }
    void SetWindowCaption(const std::string&) override {}
    void UntickAttributeBox(core::AttributeBit) override {}
    core::FileInfoPanel& InfoPanel() override { return panel; }
    void SetInfoCaption(const std::string&) override {}
    void ShowPlayButton(bool) override {}
    void ShowFindButton(bool) override {}
    bool HexModeTicked() override { return false; }
    void ResetMultiSelect() override {}
    void FocusAndSelect(int) override {}
    void EnableSelectionTimer(bool) override {}
    bool IsFormLoaded(const std::string&) override { return false; }
};

// Remembers the last path it was given as the file on show. The tests compare it with
// picker.CurrentFileName, since the two part ways in an empty directory: the control keeps the old
// file while the current name is cleared.
class Control : public picking::ViewControl {
public:
    std::string name;
    int loads = 0;
    std::string FileName() override { return name; }
    void SetFileName(const std::string& p) override { name = p; ++loads; }
    int16_t Typecode() override { return 0; }
    void SetTypecode(int16_t) override {}
    long FileType() override { return 1; }
    void SetAction(long) override {}
    void SetFontName(const std::string&) override {}
    void SetFontSize(float) override {}
    void SetFontBold(bool) override {}
    void SetVisible(bool) override {}
};

// A drive list that also lists a drive letter the system does not have, as a
// drive whose medium is missing.
class DriveListWithEmptyDrive : public rt::DriveList {
public:
    // Looks from Y down to D for a letter whose bit is clear in the system's drive mask; Y, for
    // example, is bit 24. Returns 0 when all of them are taken, and callers have to test for that.
    char EmptyLetter() const {
        for (char letter = 'Y'; letter > 'C'; --letter)
            if (!(GetLogicalDrives() & (1u << (letter - 'A')))) return letter;
        return 0;
    }

protected:
    DWORD SystemDrives() const override {
        char letter = EmptyLetter();
        // With letter 0 the shift would be by a negative count, which is undefined, so no bit is
        // added then. EmptyLetter reads the system's own mask and not this one, so it gives the
        // same letter before and after the bit is added.
        return GetLogicalDrives() | (letter ? 1u << (letter - 'A') : 0u);
    }
};

// Joins real drive, directory and file lists to a picker and a Navigator, with a stub host and
// control. nav keeps references to drive, dirList, list and picker, so those members have to be
// declared before it.
class Navigation : public ::testing::Test {
protected:
    TempDir dir;
    rt::TestHostWindow window;
    DriveListWithEmptyDrive drive;
    rt::DirList dirList;
    filelist::FileList list;
    Host host;
    Control control;
    picking::Picker picker{host, control};
    navigation::Navigator nav{drive, dirList, list, picker};
    std::vector<std::string> boxes;
    std::vector<std::string> titles;
    int fullScreenShows = 0;

    void SetUp() override {
        ASSERT_TRUE(window) << "needs a display";
        drive.Create(window.Get(), 1);
        dirList.Create(window.Get(), 2);
        list.Create(window.Get(), 3, RECT{200, 0, 780, 560});
        host.dir = &dirList;
        filelist::ListViewConstants = filelist::ColumnsFromText("YNNNNN");
        filelist::IncludeFlagsFromText("YYYY");
        list.ConfigureListView();
        list.DirectoryPath = [this] { return dirList.Path(); };
        list.View().SetMultiSelect(true);
        dirList.Change = [this] { nav.Dir1_Change(); };
        nav.ShowInFullScreen = [this] { ++fullScreenShows; };
        // Takes the place of the message box, which would stop the test until someone answered it.
        // The answer is 1, the value of IDOK.
        rt::SetMsgBoxHandler([this](const std::string& t, int, const std::string& title) {
            boxes.push_back(t);
            titles.push_back(title);
            return 1;
        });
        drive.Change = [this] { nav.Drive1_Change(); };
        for (const char* n : {"a.txt", "b.txt", "c.txt"}) dir.WriteFile(n, n);
        dir.MakeDir("empty");
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken out before the fixture is destroyed.
        rt::SetMsgBoxHandler(nullptr);
        core::MoveCopyRefresh = false;
    }
};

TEST_F(Navigation, NothingIsListedBeforeTheWindowIsReady) {
    dirList.SetPath(dir.Path());
    EXPECT_EQ(list.View().Count(), 0);
    nav.DirChangeReady = true;
    // The path is already dir's, so the test goes to another directory and back to get a real
    // change once the flag is set.
    dirList.SetPath(dir.Path() + "\\empty");
    dirList.SetPath(dir.Path());
    // Three rows although the directory holds four entries: the subdirectory "empty" is not listed
    // as a file.
    EXPECT_EQ(list.View().Count(), 3);
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
    EXPECT_EQ(list.View().SelectedItem(), 0);
}

TEST_F(Navigation, AnEmptyDirectoryKeepsTheShownFileButNoCurrentFile) {
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    ASSERT_EQ(picker.CurrentItemText, "a.txt");
    dirList.SetPath(dir.Path() + "\\empty");
    EXPECT_EQ(list.View().Count(), 0);
    EXPECT_EQ(control.name, dir.File("a.txt"));
    // Nothing of the previous directory is left for the panel's commands to act on.
    EXPECT_EQ(picker.CurrentFileName, "");
    EXPECT_EQ(picker.CurrentItemText, "");
    // Back in the first directory, its first file is current again.
    dirList.SetPath(dir.Path());
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
    EXPECT_EQ(picker.CurrentItemText, "a.txt");
}

TEST_F(Navigation, ARebuildThatFindsAnEmptyDirectoryLeavesNoCurrentFile) {
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    // The list still shows three rows when the files go; it is the rebuild that notices, clears
    // the current file and reports once.
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) DeleteFileA(dir.File(n).c_str());
    nav.pProcess_Change();
    EXPECT_EQ(list.View().Count(), 0);
    EXPECT_EQ(picker.CurrentFileName, "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "No match found");
}

// From a.txt, row 0: Previous stays, Next twice reaches c.txt, row 2, a third Next stays, and
// Previous gives b.txt. These are five calls, two of them without a move.
TEST_F(Navigation, NextAndPreviousStopAtTheEnds) {
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    nav.pPrevious();
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
    nav.pNext();
    nav.pNext();
    EXPECT_EQ(picker.CurrentFileName, dir.File("c.txt"));
    nav.pNext();
    EXPECT_EQ(picker.CurrentFileName, dir.File("c.txt"));
    EXPECT_EQ(list.View().SelectedItem(), 2);
    nav.pPrevious();
    EXPECT_EQ(picker.CurrentFileName, dir.File("b.txt"));
    EXPECT_EQ(fullScreenShows, 5);  // after every step, made or not
}

TEST_F(Navigation, RebuildSelectsTheSameFileOrSaysNoMatch) {
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    nav.pNext();  // b.txt
    // "0.txt" sorts before the others, so b.txt moves from row 1 to row 2. A rebuild that kept the
    // row number would select a.txt.
    dir.WriteFile("0.txt", "new first");
    nav.pProcess_Change();
    EXPECT_EQ(list.View().Count(), 4);
    EXPECT_EQ(list.View().ItemText(list.View().SelectedItem()), "b.txt");
    EXPECT_TRUE(boxes.empty());
    DeleteFileA(dir.File("b.txt").c_str());
    // With MoveCopyRefresh set, a rebuild that no longer finds its file shows no message. Both
    // b.txt, picked before, and c.txt, selected since, are gone by then, so there is nothing to
    // match.
    core::MoveCopyRefresh = true;
    list.View().Select(list.View().FindItem("c.txt"));
    DeleteFileA(dir.File("c.txt").c_str());
    nav.pProcess_Change();
    EXPECT_TRUE(boxes.empty());
    core::MoveCopyRefresh = false;
    list.View().Select(0);
    DeleteFileA(dir.File("0.txt").c_str());
    nav.pProcess_Change();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "No match found");
}

TEST_F(Navigation, AClickShowsTheClickedFileWhileAKeyIsStillHeld) {
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    nav.KeyDown();  // its key-up went to another window
    list.View().ClearSelection();
    list.View().Select(2);
    nav.ListView1_Click();
    EXPECT_EQ(picker.CurrentFileName, dir.File("c.txt"));
    // The click ends the wait for the key-up. Were KeyHeld left true, the follow timer would go on
    // waiting for a key that comes up elsewhere.
    EXPECT_FALSE(picker.KeyHeld);
}

TEST_F(Navigation, FollowTimerWaitsForTheKeys) {
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    nav.KeyDown();
    list.View().ClearSelection();
    list.View().Select(2);
    nav.Timer1_Timer();
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
    nav.KeyUp();
    nav.Timer1_Timer();
    EXPECT_EQ(picker.CurrentFileName, dir.File("c.txt"));
}

TEST_F(Navigation, ADriveWithoutMediumPutsTheDriveListBack) {
    char empty = drive.EmptyLetter();
    ASSERT_NE(empty, 0);
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    const char listed = static_cast<char>(tolower(dirList.Path()[0]));
    ASSERT_EQ(drive.Drive()[0], listed);
    drive.SetDrive(std::string(1, empty) + ":");  // as the user's choice, it raises Change
    // One box and no second: putting the list back to the old drive must not count as another
    // drive change that fails.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "There is no diskette in the drive.");
    EXPECT_EQ(titles[0], "Error Occured in Drive Change Routines");
    // The drive list is back on the drive of the directory that is still listed.
    EXPECT_EQ(drive.Drive()[0], listed);
    EXPECT_EQ(dirList.Path(), dir.Path());
    EXPECT_EQ(list.View().Count(), 3);
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
}

TEST_F(Navigation, AfterAHeaderSortTheRebuildAndTheStepsStartFromThePickedFile) {
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    nav.pNext();  // b.txt
    list.ColumnClick(0);  // by name, descending: c, b, a
    ASSERT_EQ(list.View().ItemText(0), "c.txt");
    ASSERT_EQ(list.View().SelectedItem(), 1);
    EXPECT_EQ(list.View().FocusedItem(), 1);
    // What an attribute box with the refresh option calls: no error, the same file again.
    nav.pProcess_Change();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(picker.CurrentFileName, dir.File("b.txt"));
    EXPECT_EQ(list.View().ItemText(list.View().SelectedItem()), "b.txt");
    list.ColumnClick(0);  // ascending again
    nav.pNext();
    EXPECT_EQ(picker.CurrentFileName, dir.File("c.txt"));
    nav.pPrevious();
    nav.pPrevious();
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
}

TEST_F(Navigation, FilesWhoseNamesCannotBeSpeltArePickedToggledAndLaunched) {
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) DeleteFileA(dir.File(n).c_str());
    const std::wstring japanese = dir.WriteWideFile(L"\x65E5\x672C\x8A9E.txt", "japanese");
    dir.WriteWideFile(L"\x4E2D\x6587.txt", "chinese");  // reads alike: "??.txt" against "???.txt"
    // The name has 254 characters, which is within the limit of 255 for one name, but with the
    // directory in front the path goes past the 260 of MAX_PATH.
    dir.WriteWideFile(std::wstring(250, L'n') + L".txt", "long");
    std::vector<std::string> launched;
    nav.Launch = [&launched](const std::string& path) { launched.push_back(path); };
    nav.DirChangeReady = true;
    dirList.SetPath(dir.Path());
    ASSERT_EQ(list.View().Count(), 3);
    std::vector<std::string> shown;
    for (int row = 0; row < 3; ++row) {
        list.View().ClearSelection();
        list.View().Select(row);
        nav.Timer1_Timer();
        ASSERT_EQ(picker.CurrentFileName, list.Target(row).path);
        EXPECT_EQ(control.name, picker.CurrentFileName);
        // The picked path has to open through the ANSI call although the file's own full path
        // would not. The content read then tells which file was reached, which the row's text
        // could not.
        HANDLE h = CreateFileA(control.name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << control.name;
        char buf[16] = {};
        DWORD got = 0;
        ReadFile(h, buf, sizeof buf, &got, nullptr);
        CloseHandle(h);
        shown.emplace_back(buf, got);
        nav.ListView1_DblClick();
        EXPECT_EQ(launched.back(), picker.CurrentFileName);
    }
    std::vector<std::string> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"chinese", "japanese", "long"}));
    // The attribute boxes act on the picked file's path.
    const int row = static_cast<int>(std::find(shown.begin(), shown.end(), "japanese") - shown.begin());
    // find returns the end, here index 3, when the content was not seen; the row would then not
    // exist.
    ASSERT_LT(row, 3);
    list.View().ClearSelection();
    list.View().Select(row);
    nav.Timer1_Timer();
    ASSERT_TRUE(core::ToggleFileAttribute(picker.CurrentFileName, core::AttrReadOnly));
    EXPECT_TRUE(GetFileAttributesW(japanese.c_str()) & FILE_ATTRIBUTE_READONLY);
    // The second toggle takes the bit off again. Windows refuses to delete a read-only file, so it
    // would otherwise stay in the way when the directory is removed.
    ASSERT_TRUE(core::ToggleFileAttribute(picker.CurrentFileName, core::AttrReadOnly));
    EXPECT_FALSE(GetFileAttributesW(japanese.c_str()) & FILE_ATTRIBUTE_READONLY);
    // A rebuild finds the same file again, not the other one whose name reads alike.
    nav.pProcess_Change();
    EXPECT_EQ(list.View().SelectedItem() >= 0 ? list.Target(list.View().SelectedItem()).path : "",
              picker.CurrentFileName);
    // listed is the path as the row's text spells it, question marks included, whereas path is the
    // one that opens the file.
    EXPECT_EQ(dir.File(list.View().ItemText(list.View().SelectedItem())), list.Target(list.View().SelectedItem()).listed);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
