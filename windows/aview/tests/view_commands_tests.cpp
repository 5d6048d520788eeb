// The view pane commands against a recording view, and Quick View started for
// real with a stand-in program under the system directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/force_formats.h"
#include "core/tests/temp_dir.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/twips.h"
#include "windows/aview/tests/quick_view_stand_in.h"
#include "windows/aview/view_commands.h"

namespace {

using aview::CommandView;
using aview::ViewCommands;

// Records every member set, in order. Loading "" drops the file; a name in
// `unloadable` fails to load and leaves the control without a file.
class RecordingView : public CommandView {
public:
    // One entry per logged setter call, so a test compares names, values and order in a single
    // vector comparison.
    std::vector<std::string> log;
    std::string fileName;
    int16_t typecode = 0;
    // Left empty it matches only the empty path, which leaves the view without a file anyway.
    std::string unloadable;
    // In twips: at 15 twips a pixel this is 150, 86, 187 and 185 pixels.
    core::ControlPlace place{2250, 1290, 2805, 2775};

    std::string FileName() override { return fileName; }
    // The log keeps the name asked for, while fileName keeps what the view then holds, so a failed
    // load shows as a difference between the two.
    void SetFileName(const std::string& path) override {
        log.push_back("FileName=" + path);
        fileName = path == unloadable ? "" : path;
    }
    int16_t Typecode() override { return typecode; }
    void SetTypecode(int16_t code) override {
        log.push_back("Typecode=" + std::to_string(code));
        typecode = code;
    }
    // Answers the code last set; nothing is detected from the file.
    long FileType() override { return typecode; }
    void SetAction(long action) override { log.push_back("Action=" + std::to_string(action)); }
    void SetFontName(const std::string&) override {}
    void SetFontSize(float) override {}
    void SetFontBold(bool) override {}
    // Flags are logged as 1 or 0 so that expected entries stay plain strings.
    void SetVisible(bool visible) override { log.push_back(std::string("Visible=") + (visible ? "1" : "0")); }
    void SetSelectAll(int v) override { log.push_back("SelectAll=" + std::to_string(v)); }
    void SetCopySelected(int v) override { log.push_back("CopySelected=" + std::to_string(v)); }
    void SetFindFlagA(bool v) override { log.push_back(std::string("FindFlagA=") + (v ? "1" : "0")); }
    void SetFindFlagB(bool v) override { log.push_back(std::string("FindFlagB=") + (v ? "1" : "0")); }
    void SetFindTextA(const std::string& t) override { log.push_back("FindTextA=" + t); }
    void SetFindTextB(const std::string& t) override { log.push_back("FindTextB=" + t); }
    core::ControlPlace Place() override { return place; }
};

// Thrown by the end handler in place of ending the process. It is unrelated to rt::RuntimeError,
// so the commands' own catch clauses let it through to the test.
struct Ended {};

class ViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::LoadForceFormats();
        // Both callbacks read the fixture's fields at each call, so a test may change current or
        // hexTicked after SetUp.
        commands.CurrentFileName = [this] { return current; };
        commands.HexModeTicked = [this] { return hexTicked; };
        rt::SetEndHandler([] { throw Ended{}; });
        rt::App::SetPath(logDir.Path());
        // Message boxes are recorded and answered OK at once, so no test waits for a user. The
        // handler replaced here is kept for TearDown.
        previousBox_ = rt::SetMsgBoxHandler([this](const std::string& text, int, const std::string& title) {
            boxes.push_back(text);
            titles.push_back(title);
            return rt::vbOK;
        });
    }
    // The box handler captures this fixture, so it has to be gone before the fixture is destroyed.
    void TearDown() override {
        rt::SetEndHandler(nullptr);
        rt::SetMsgBoxHandler(previousBox_);
    }

    RecordingView view;
    // Holds a reference to view, which is therefore declared first and destroyed later.
    ViewCommands commands{view};
    std::string current = "C:\\DOCS\\LETTER.TXT";
    bool hexTicked = false;
    std::vector<std::string> boxes, titles;
    TempDir logDir;

private:
    rt::MsgBoxHandler previousBox_;
};

using Log = std::vector<std::string>;

// The name must be read before the file is dropped: the third entry can only be SHOWN.DOC if
// ShowHex_Click saved it before setting the empty name.
TEST_F(ViewCommandsTest, HexModeLetsTheFileGoSetsTheCodeAndReloadsIt) {
    view.fileName = "C:\\DOCS\\SHOWN.DOC";
    hexTicked = true;
    commands.ShowHex_Click();
    EXPECT_EQ(view.log, (Log{"FileName=", "Typecode=2", "FileName=C:\\DOCS\\SHOWN.DOC", "Visible=1"}));

    // Cleared so that the second comparison sees the second click alone.
    view.log.clear();
    hexTicked = false;
    commands.ShowHex_Click();
    EXPECT_EQ(view.log, (Log{"FileName=", "Typecode=0", "FileName=C:\\DOCS\\SHOWN.DOC", "Visible=1"}));
}

// Two sources of the name are told apart here: Hex Mode reloads what the view itself holds, while
// pForce and the font change ask CurrentFileName, which still gives LETTER.TXT.
TEST_F(ViewCommandsTest, HexModeAfterAFailedLoadReloadsNothingButForceAndFontReloadTheCurrentFile) {
    view.fileName = "";  // the last load failed: the control holds no file
    hexTicked = true;
    commands.ShowHex_Click();
    EXPECT_EQ(view.log, (Log{"FileName=", "Typecode=2", "FileName=", "Visible=1"}));

    view.log.clear();
    commands.pTheViewFontChange();
    EXPECT_EQ(view.log, (Log{"FileName=C:\\DOCS\\LETTER.TXT"}));

    view.log.clear();
    commands.pForce(-1);
    EXPECT_EQ(view.log, (Log{"FileName=C:\\DOCS\\LETTER.TXT"}));
}

TEST_F(ViewCommandsTest, ForcingARowSetsItsKindAndReloadsWithoutDroppingTheFileFirst) {
    view.fileName = current;
    // The first row, one further in, and the last valid one; kRows itself would raise errSubscript
    // in ForcedKind.
    for (int row : {0, 5, core::ForceFormatTable::kRows - 1}) {
        view.log.clear();
        commands.pForce(row);
        EXPECT_EQ(view.log, (Log{"Typecode=" + std::to_string(core::ForceFormats.Code[row]), "FileName=" + current}))
            << "row " << row;
    }
    // -1 keeps the code in force.
    view.log.clear();
    commands.pForce(-1);
    EXPECT_EQ(view.log, (Log{"FileName=" + current}));
}

TEST_F(ViewCommandsTest, FindResetsItsFourMembersInOrder) {
    commands.FindButton_Click();
    EXPECT_EQ(view.log, (Log{"FindFlagA=0", "FindFlagB=0", "FindTextA=", "FindTextB="}));
}

TEST_F(ViewCommandsTest, AFailingFindIsReportedAndEndsTheProgram) {
    // FindButton_Click calls through CommandView, so this override is reached although it is
    // private here. It raises at the third of the four members.
    class RefusingView : public RecordingView {
        void SetFindTextA(const std::string&) override { rt::Raise(rt::errInvalidProperty); }
    } refusing;
    // A second command object is needed because the fixture's own is bound to the plain recording
    // view.
    ViewCommands c(refusing);
    // The raised error is caught in FindButton_Click and passed to FailUnexpected, whose end of
    // the program arrives here as Ended.
    EXPECT_THROW(c.FindButton_Click(), Ended);
    // Stops the test before titles[0] is read from an empty vector.
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles[0], "Error In Procedure:AView:FindButton_Error");
}

TEST_F(ViewCommandsTest, PlayPlaysTheShownFileAndSwallowsItsErrors) {
    std::vector<std::string> played;
    view.fileName = "C:\\SOUNDS\\DING.WAV";
    // The name is recorded before the error is raised, so the test can tell a swallowed failure
    // from a sound that was never asked for.
    commands.PlaySound = [&](const std::string& file) {
        played.push_back(file);
        rt::Raise(rt::errFileNotFound);
    };
    EXPECT_NO_THROW(commands.PlayButton_Click());
    EXPECT_EQ(played, (std::vector<std::string>{"C:\\SOUNDS\\DING.WAV"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewCommandsTest, TheIconLaunchesTheTrimmedFileWithThePictureDisabledMeanwhile) {
    Log steps;
    // The trailing blanks must be gone from the launch step below.
    current = "C:\\DOCS\\LETTER.TXT   ";
    commands.EnablePictureIcon = [&](bool on) { steps.push_back(on ? "enable" : "disable"); };
    commands.Launch = [&](const std::string& file) { steps.push_back("launch " + file); };
    commands.PictureIcon_Click();
    EXPECT_EQ(steps, (Log{"disable", "launch C:\\DOCS\\LETTER.TXT", "enable"}));
}

TEST_F(ViewCommandsTest, FullScreenAndQuickPrintHandOnTheShownFile) {
    Log steps;
    // Differs from current, so a command that took its name from CurrentFileName would show
    // LETTER.TXT in the steps.
    view.fileName = "C:\\DOCS\\SHOWN.DOC";
    commands.ShowFullScreen = [&](const std::string& file) { steps.push_back("full " + file); };
    commands.QuickPrint = [&](const std::string& file) { steps.push_back("print " + file); };
    commands.SetBusyPointer = [&](bool busy) { steps.push_back(busy ? "hourglass" : "arrow"); };
    commands.DoEvents = [&] { steps.push_back("yield"); };
    // Full Screen adds one step and leaves the pointer alone; the four steps after it come from
    // pPrint.
    commands.Command1_Click(ViewCommands::kFullScreen);
    commands.pPrint();
    EXPECT_EQ(steps, (Log{"full C:\\DOCS\\SHOWN.DOC", "hourglass", "print C:\\DOCS\\SHOWN.DOC", "yield", "arrow"}));
}

TEST(QuickViewCommandLine, SwitchesThenTheQuotedShortPath) {
    EXPECT_EQ(aview::QuickViewCommandLine("C:\\MYDOCS~1\\LETTER.TXT"), " -d -v -f:\"C:\\MYDOCS~1\\LETTER.TXT\"");
    // No short form: the line ends with the switch.
    EXPECT_EQ(aview::QuickViewCommandLine(""), " -d -v -f:");
    EXPECT_EQ(aview::QuickViewProgram("C:\\WINDOWS\\SYSTEM"), "C:\\WINDOWS\\SYSTEM\\viewers\\quikview.exe");
}

// ---- Quick View for real ----

using aview::testing::StandInQuickView;
using aview::testing::SystemDir;

// The buffer starts zeroed, so a path that has no short form, such as one that does not exist,
// comes back as an empty string.
std::string ShortPath(const std::string& path) {
    char buffer[1000] = {};
    GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    return buffer;
}

TEST_F(ViewCommandsTest, QuickViewStartsOverThePaneWithTheQuotedShortPath) {
    StandInQuickView quickView;
    ASSERT_TRUE(quickView.Ok());
    TempDir dir;
    // Blanks in both the directory and the file name make this a path that would fall apart on a
    // command line if it were neither shortened nor quoted.
    std::string file = dir.MakeDir("long directory name") + "\\a letter to send.txt";
    dir.WriteFile("long directory name\\a letter to send.txt", "text");
    // Blanks are added here and again by ShortPathName below; the expected command line has
    // neither, so both the path and its short form must be trimmed.
    current = file + "  ";
    commands.SystemDirectory = [] { return SystemDir(); };
    commands.ShortPathName = [](const std::string& path) { return ShortPath(path) + "   "; };
    // Building the place from the display's own twips per pixel keeps the expected pixels the same
    // at every scaling. At 15 twips a pixel, 150 becomes 2250 and is turned back into 150 for the
    // startup record.
    int tx = rt::TwipsPerPixelX(), ty = rt::TwipsPerPixelY();
    view.place = {150.0 * tx, 90.0 * ty, 400.0 * tx, 300.0 * ty};
    commands.Picture1_Click();

    std::string commandLine, place;
    // The program runs on its own, so its record is polled for, 200 times at 50 ms, about ten
    // seconds at most.
    ASSERT_TRUE(quickView.WaitForRecord(commandLine, place));
    // The line starts with a blank and holds no program name: the program is given separately, as
    // the run line.
    EXPECT_EQ(commandLine, " -d -v -f:\"" + ShortPath(file) + "\"");
    // Flags 7 (show, size, position), then x, y, width, height in pixels, and the show command 1.
    EXPECT_EQ(place, "7 150 90 400 300 1");
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(commands.QuickViewRunner().ProcHandle(), 0);
    WaitForSingleObject(reinterpret_cast<HANDLE>(static_cast<intptr_t>(commands.QuickViewRunner().ProcHandle())),
                        10000);
}

TEST_F(ViewCommandsTest, ASecondQuickViewClosesTheHandlesOfTheFirst) {
    StandInQuickView quickView;
    ASSERT_TRUE(quickView.Ok());
    commands.SystemDirectory = [] { return SystemDir(); };
    commands.ShortPathName = [](const std::string&) { return std::string("C:\\A.TXT"); };
    commands.Picture1_Click();
    // Both values are saved now because the second start replaces them in the runner.
    HANDLE firstProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(commands.QuickViewRunner().ProcHandle()));
    HANDLE firstThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(commands.QuickViewRunner().ThrdHandle()));
    DWORD flags = 0;
    // Shows that the call succeeds while the handle is open, which gives its failure after the
    // second start a meaning.
    ASSERT_TRUE(GetHandleInformation(firstProcess, &flags));
    commands.Picture1_Click();
    EXPECT_NE(commands.QuickViewRunner().ProcHandle(), 0);
    EXPECT_FALSE(GetHandleInformation(firstProcess, &flags)) << "the first process handle was closed";
    EXPECT_FALSE(GetHandleInformation(firstThread, &flags)) << "the first thread handle was closed";
    WaitForSingleObject(reinterpret_cast<HANDLE>(static_cast<intptr_t>(commands.QuickViewRunner().ProcHandle())),
                        10000);
}

// A failed start is told in a message box and does not end the program, unlike the failing Find
// above: no Ended is thrown and the process handle stays 0.
TEST_F(ViewCommandsTest, QuickViewMissingFromTheSystemDirectoryTellsAndGoesOn) {
    commands.SystemDirectory = [] { return std::string("C:\\no\\such\\system"); };
    commands.ShortPathName = [](const std::string&) { return std::string(); };
    EXPECT_NO_THROW(commands.Picture1_Click());
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error Starting Application"}));
    EXPECT_EQ(commands.QuickViewRunner().ProcHandle(), 0);
    // A path with no short form leaves the line ending with the switch.
    EXPECT_EQ(commands.QuickViewRunner().CommandLine(), " -d -v -f:");
    // Both lines are set before the start is tried, so they can still be read after it failed.
    EXPECT_EQ(commands.QuickViewRunner().RunLine(), "C:\\no\\such\\system\\viewers\\quikview.exe");
}

}  // namespace
