// PickItem and the control's events against a recording window and control.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/settings_file.h"
#include "core/tests/temp_dir.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "windows/picking/picker.h"

namespace {

using namespace picking;

// Keeps the labels by kind, so a test reads the last text each one was given; the icon is dropped
// and there is no real window behind it.
class RecordingPanel : public core::FileInfoPanel {
public:
    std::vector<core::AttributeBit> ticked;
    std::map<core::InfoLabel, std::string> labels;
    void TickAttributeBox(core::AttributeBit bit) override { ticked.push_back(bit); }
    void SetInfoLabel(core::InfoLabel l, const std::string& t) override { labels[l] = t; }
    HWND PanelWindow() override { return nullptr; }
    void ShowIcon(HICON) override {}
};

// Stores the last value of each call, so the tests see the state a pick ends in rather than the
// order of its calls.
class RecordingHost : public PickHost {
public:
    std::string dir;
    std::string caption, infoCaption;
    RecordingPanel panel;
    bool findShown = false, playShown = false, hex = false, timerOn = false, chooseFormatLoaded = false;
    int unticks = 0, selected = -1;
    // Runs inside each untick, in the middle of PickOne, and lets a test do there what a yield
    // could let in: another pick, or a change to the list.
    std::function<void()> onUntick;
    std::string DirPath() override { return dir; }
    void SetWindowCaption(const std::string& c) override { caption = c; }
    void UntickAttributeBox(core::AttributeBit) override {
        ++unticks;
        if (onUntick) onUntick();
    }
    core::FileInfoPanel& InfoPanel() override { return panel; }
    void SetInfoCaption(const std::string& c) override { infoCaption = c; }
    void ShowPlayButton(bool s) override { playShown = s; }
    void ShowFindButton(bool s) override { findShown = s; }
    bool HexModeTicked() override { return hex; }
    void ResetMultiSelect() override {}
    void FocusAndSelect(int item) override { selected = item; }
    void EnableSelectionTimer(bool on) override { timerOn = on; }
    bool IsFormLoaded(const std::string& name) override { return chooseFormatLoaded && name == "ChooseFormat"; }
};

// A control that loads synchronously and raises its events inside the assignment.
class FakeControl : public ViewControl {
public:
    // Set by the fixture after construction, since the picker needs the control first. It must be
    // set before a file name is, because the events go straight to it.
    Picker* picker = nullptr;
    std::string fileName;
    int16_t typecode = 0;
    long kind = 1;
    // Zero means no load error, while -1 means no missing viewer, as 0 is itself a kind. A load
    // error wins when both are set.
    int loadError = 0, notFound = -1;
    bool visible = true;
    int loads = 0;
    std::vector<int16_t> typecodesAtLoad;
    std::string fontName;
    std::string FileName() override { return fileName; }
    void SetFileName(const std::string& path) override {
        // Stored before the event is raised, so that the handlers see the new name, and a handler
        // that empties it has the last word.
        fileName = path;
        // Clearing the name counts as no load and raises nothing, which also keeps
        // TheView_LoadError's own clearing from raising a second event.
        if (path.empty()) return;
        ++loads;
        // Noted before the event, since TheView_LoadError may change the type code afterwards.
        typecodesAtLoad.push_back(typecode);
        if (loadError) picker->TheView_LoadError(loadError);
        else if (notFound >= 0) picker->TheView_ViewerNotFount(notFound);
        else picker->TheView_FileChange();
    }
    int16_t Typecode() override { return typecode; }
    void SetTypecode(int16_t c) override { typecode = c; }
    // Forced hex reports kind 2, whatever kind the test has set.
    long FileType() override { return typecode == 2 ? 2 : kind; }
    void SetAction(long) override {}
    void SetFontName(const std::string& n) override {
        // Raised before the name is stored, so fontName keeps the last face that was accepted.
        if (n == "NoSuchFace") rt::Raise(rt::errInvalidProperty);
        fontName = n;
    }
    void SetFontSize(float) override {}
    void SetFontBold(bool) override {}
    void SetVisible(bool v) override { visible = v; }
};

// Each test gets its own directory of small files and a picker joined to the recording parts. The
// host and the control are declared before the picker because it holds references to them.
class Picking : public ::testing::Test {
protected:
    TempDir dir;
    RecordingHost host;
    FakeControl control;
    Picker picker{host, control};
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text
    void SetUp() override {
        host.dir = dir.Path();
        control.picker = &picker;
        picker.FindDescription = [](const std::string& e) -> std::optional<std::string> {
            if (rt::EqualsNoCase(e, "TXT")) return std::string("Text Document");
            return std::nullopt;
        };
        picker.CurrentViewFont = [] { return ViewFont{"Courier New", 10, false}; };
        // Message boxes are recorded instead of shown, title first although the handler receives
        // the text first. The handler captures the fixture, so TearDown must remove it before the
        // fixture goes.
        rt::SetMsgBoxHandler([this](const std::string& t, int, const std::string& ti) {
            boxes.emplace_back(ti, t);
            return 1;
        });
        dir.WriteFile("a.txt", "hello");
        dir.WriteFile("b.txt", "world");
        dir.WriteFile("NOEXT", "x");
        dir.WriteFile("c.qzx", "x");
    }
    void TearDown() override { rt::SetMsgBoxHandler(nullptr); }
};

TEST_F(Picking, FillsThePanelAndShowsTheFile) {
    picker.PickItem(4, "a.txt");
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
    EXPECT_EQ(host.caption, dir.File("a.txt"));
    EXPECT_EQ(control.fileName, dir.File("a.txt"));
    EXPECT_EQ(host.infoCaption, "   File Type: Text Document");
    // One untick for each of the six attribute bits that PickOne goes through.
    EXPECT_EQ(host.unticks, 6);
    // The file holds "hello", hence five bytes.
    EXPECT_EQ(host.panel.labels[core::InfoLabel::Size], "5 Bytes");
    EXPECT_TRUE(host.findShown);  // ASCII offers Find
    EXPECT_EQ(host.selected, 4);
    EXPECT_TRUE(host.timerOn);
    EXPECT_EQ(control.fontName, "Courier New");
    EXPECT_EQ(core::LastDirectory, dir.Path());
}

TEST_F(Picking, AFileNoPathReachesIsToldAndTheViewLetsItsFileGo) {
    picker.PickItem(0, "a.txt");
    ASSERT_EQ(control.fileName, dir.File("a.txt"));
    // No short name to fall back on: the path by the long name is all there is.
    const std::string longName = std::string(255, 'n') + ".txt";
    picker.PickItem(1, longName);
    EXPECT_EQ(picker.CurrentFileName, "");
    EXPECT_EQ(control.fileName, "");
    // Still the one load of a.txt: letting the file go sets an empty name, which the control does
    // not count.
    EXPECT_EQ(control.loads, 1);
    EXPECT_EQ(host.caption, dir.File(longName));
    // The type text follows the listed name's extension, even with no path to open.
    EXPECT_EQ(host.infoCaption, "   File Type: Text Document");
    EXPECT_EQ(host.panel.labels[core::InfoLabel::Modified], "Not Available");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Tarvel 32");
    EXPECT_NE(boxes[0].second.find("too long to be opened"), std::string::npos);
    EXPECT_NE(boxes[0].second.find(dir.File(longName)), std::string::npos);
    EXPECT_TRUE(core::AllowAttributeChange);
    EXPECT_EQ(host.selected, 1);
    EXPECT_TRUE(host.timerOn);
    // The file list's target is the path picking hands on.
    picker.ItemTarget = [this](int, const std::string&) {
        filelist::FileTarget t;
        t.listed = dir.File("b??.txt");
        // The listed name and the path differ on purpose: the caption must show the first, while
        // the picker and the control must get the second.
        t.path = dir.File("b.txt");
        return t;
    };
    picker.PickItem(2, "b??.txt");
    EXPECT_EQ(picker.CurrentFileName, dir.File("b.txt"));
    EXPECT_EQ(control.fileName, dir.File("b.txt"));
    EXPECT_EQ(host.caption, dir.File("b??.txt"));
    EXPECT_EQ(host.panel.labels[core::InfoLabel::Size], "5 Bytes");
    // The count stays at one, so the reachable file brought no message of its own.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Picking, TypeTextsForMissingAndUnknownExtensions) {
    picker.PickItem(0, "NOEXT");
    EXPECT_EQ(host.infoCaption, "   File Type: Unknown");
    // The extension qzx has no description in the fixture, so only the prefix is left, whereas a
    // name without an extension says Unknown.
    picker.PickItem(0, "c.qzx");
    EXPECT_EQ(host.infoCaption, "   File Type: ");
}

TEST_F(Picking, TheSameFileAgainReloadsNothing) {
    picker.PickItem(0, "a.txt");
    // The names match, so no FileChange is raised; the type text was cleared and must still be
    // filled again from the extension.
    picker.PickItem(0, "a.txt");
    EXPECT_EQ(control.loads, 1);
    EXPECT_EQ(host.infoCaption, "   File Type: Text Document");
}

TEST_F(Picking, HexModeLastsAcrossPicksAndLoadErrors) {
    host.hex = true;
    // The test sets both the tick and the code, as PickOne keeps a code of 2 but does not derive
    // it from the tick.
    control.typecode = 2;
    picker.PickItem(0, "a.txt");
    EXPECT_FALSE(host.findShown);
    control.loadError = 3;
    picker.PickItem(1, "b.txt");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Error reading " + dir.File("b.txt"));
    EXPECT_EQ(boxes[0].second, "Can't view this file - format unknown or not supported");
    // The failed file's name is cleared while the type code goes back to 2, because the box is
    // still ticked.
    EXPECT_EQ(control.fileName, "");
    control.loadError = 0;
    picker.PickItem(0, "a.txt");
    // Three loads, all in hex: the first file, the one that failed, and the first again after the
    // error.
    EXPECT_EQ(control.typecodesAtLoad, (std::vector<int16_t>{2, 2, 2}));
}

TEST_F(Picking, ForcedFormatAppliesToOneFileOnly) {
    // Any code but 0 and 2 would do: PickOne resets it to 0 before it sets the name, so the load
    // already sees 0.
    control.typecode = 7;
    picker.PickItem(0, "a.txt");
    EXPECT_EQ(control.typecodesAtLoad.back(), 0);
}

TEST_F(Picking, LoadErrorIsSilentWhileChoosingAFormat) {
    host.chooseFormatLoaded = true;
    control.loadError = 1;
    picker.PickItem(0, "a.txt");
    // Only the message is held back; the type code and the file name are reset all the same, as
    // the next two checks show.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(control.typecode, 0);
    EXPECT_EQ(control.fileName, "");
}

TEST_F(Picking, MissingViewerHidesTheViewUntilTheNextLoad) {
    control.notFound = 3;
    picker.PickItem(0, "c.qzx");
    EXPECT_FALSE(control.visible);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, "Can't find viewer DLL file for filetype: 3.  Please ensure that viewer files are in your path");
    control.notFound = -1;
    // A different file is needed here, since the same name would not load again and so would not
    // raise the FileChange that shows the view.
    picker.PickItem(1, "a.txt");
    EXPECT_TRUE(control.visible);
}

TEST_F(Picking, HeldKeyOnlyRearmsTheTimer) {
    picker.PickItem(0, "a.txt");
    picker.KeyHeld = true;
    picker.PickItem(1, "b.txt");
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
    EXPECT_EQ(control.loads, 1);
    // The timer is on after the first pick too; what shows that the second did nothing else is the
    // unchanged name and load count.
    EXPECT_TRUE(host.timerOn);
}

TEST_F(Picking, ASecondPickDuringAPickEndsOnTheLatestFile) {
    bool once = true;
    host.onUntick = [&] {
        // Without this guard the second file's own unticks would queue it again each time, and
        // PickItem's loop would not end.
        if (once) {
            once = false;
            picker.PickItem(1, "b.txt");  // as a click handled in one of the pick's yields
        }
    };
    // The inner pick comes at the first untick and only waits; a.txt is finished first, then b.txt
    // runs, so the final state is that of row 1.
    picker.PickItem(0, "a.txt");
    EXPECT_EQ(picker.CurrentFileName, dir.File("b.txt"));
    EXPECT_EQ(control.fileName, dir.File("b.txt"));
    EXPECT_EQ(host.caption, dir.File("b.txt"));
    EXPECT_EQ(host.selected, 1);
}

// The row text handed in is the list's own; a yield of the pick that lists the
// directory again (a move or delete finished meanwhile, a directory change)
// rewrites or frees it.
TEST_F(Picking, ARowTextRewrittenDuringThePickLeavesThePickedFileItsName) {
    std::vector<std::string> rows = {"a.txt", "b.txt"};
    // The new first row is much longer than the old one, so assigning it can move the string's
    // storage as well as change its text.
    host.onUntick = [&] { rows = {"b.txt - listed again with a name much longer than before.txt", "NOEXT"}; };
    picker.PickItem(0, rows[0]);
    // CurrentItemText is set after the unticks, so it would show the rewritten row if the pick had
    // kept a reference to the list's text.
    EXPECT_EQ(picker.CurrentItemText, "a.txt");
    EXPECT_EQ(picker.CurrentFileName, dir.File("a.txt"));
    EXPECT_EQ(host.infoCaption, "   File Type: Text Document");
}

TEST_F(Picking, RefusedFontShowsTheFontErrorBox) {
    picker.CurrentViewFont = [] { return ViewFont{"NoSuchFace", 10, false}; };
    picker.PickItem(0, "a.txt");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Font Error");
    EXPECT_EQ(boxes[0].second, "The previously selected font NoSuchFace is no longer valid.");
    // The refusal is handled inside ApplyViewFont, so the load and the rest of the pick go on and
    // the type text is still shown.
    EXPECT_EQ(host.infoCaption, "   File Type: Text Document");
}

TEST_F(Picking, FindResultZeroSaysTextNotFound) {
    // A result other than 0 must stay silent, so it is tried first, while the list of boxes is
    // still empty.
    picker.TheView_FindResult(1);
    EXPECT_TRUE(boxes.empty());
    picker.TheView_FindResult(0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, "Text not found.");
}

TEST_F(Picking, StockErrorReportsTheErrorItCarries) {
    rt::App::SetPath(dir.Path());
    // The number passed in must reach the text: 53 appears there with its own description.
    picker.TheView_Error(53);
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Error In Procedure:AView:TheView_Error");
    EXPECT_EQ(boxes[0].second,
              "An error occured while attempting to read the file.The error message for error number 53 is: \n\n\"File not found\"");
}

}  // namespace
