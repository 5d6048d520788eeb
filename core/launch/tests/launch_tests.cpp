// Launching files against recording services: what is started, what the
// shell and a running Word are asked, and how each failure is answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "core/launch/command_line.h"
#include "core/launch/launcher.h"
#include "core/launch/startup_placement.h"
#include "core/launch/strip_nulls.h"
#include "core/program_globals.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {

using namespace core;
using namespace std::string_literals;

using Log = std::vector<std::string>;

// Plays Word for the launcher. It writes to the same log as the services, so a test can check its
// calls and its release in sequence with theirs.
class RecordingWord : public AutomationObject {
public:
    RecordingWord(Log& log, const std::set<std::string>& known, int32_t failure)
        : log_(log), known_(known), failure_(failure) {}
    // The release is an entry of its own, which lets tests check that Word is let go before its
    // window is raised or the program ends.
    ~RecordingWord() override { log_.push_back("Release"); }
    void CallMethod(const std::string& name, const std::string& argument) override {
        log_.push_back("Call " + name + " " + argument);
        // The call is logged before this raise, so a name Word does not know still leaves its
        // trace. The error stands for "wrong language", and the launcher goes on to its next name.
        if (!known_.count(name)) rt::Raise(rt::errNotSupported);
        // Reached just for a known name; zero means the command succeeds.
        if (failure_) rt::Raise(failure_);
    }

private:
    Log& log_;
    std::set<std::string> known_;
    int32_t failure_;
};

// Only the addresses matter: they serve as two distinct window handles, and the values are not
// read.
int wordWindow = 0, mainWindow = 0;

// Answers the launcher from preset fields and logs each request except MainWindow. A test sets the
// fields, launches, then compares the log, so both the wording and the order of the entries are
// part of what is checked.
class RecordingServices : public LaunchServices {
public:
    Log log;
    // An association buffer with nothing before its first NUL, so by default no program is found.
    std::string found = std::string(256, '\0');
    std::string shortPath = "C:\\DOCS\\SHORT~1.TXT";
    // Zero lets the start succeed; another value is raised as the runtime error of that number.
    // createError and wordCallError work the same way.
    int32_t startError = 0;
    bool wordRunning = false;
    int32_t createError = 0;
    std::set<std::string> wordKnows = {"FileOpen"};
    int32_t wordCallError = 0;

    std::string FindAssociatedProgram(const std::string& name, const std::string& directory) override {
        log.push_back("Find " + name + "|" + directory);
        return found;
    }
    void ShellOpen(Window owner, const std::string& file, const std::string& directory) override {
        // The owner is logged as "main" only when it is the handle MainWindow gave; another owner
        // shows as "?" and fails the comparison.
        log.push_back("ShellOpen "s + (owner == &mainWindow ? "main " : "? ") + file + "|" + directory);
    }
    std::string ShortPathName(const std::string& path) override {
        log.push_back("Short " + path);
        return shortPath;
    }
    void StartCommandLine(const std::string& commandLine) override {
        log.push_back("Start " + commandLine);
        // Raised after logging, so a failed start can still be seen in the log.
        if (startError) rt::Raise(startError);
    }
    Window FindTopLevelWindow(const std::string& className) override {
        log.push_back("FindWindow " + className);
        // Word is found under this one class name; a search for another class gets nullptr even
        // while wordRunning is set.
        return wordRunning && className == "OpusApp" ? &wordWindow : nullptr;
    }
    std::unique_ptr<AutomationObject> CreateObject(const std::string& progId) override {
        log.push_back("Create " + progId);
        if (createError) rt::Raise(createError);
        // The object keeps a reference to this log, so it must not outlive the services.
        return std::make_unique<RecordingWord>(log, wordKnows, wordCallError);
    }
    void BringWindowToTop(Window window) override {
        log.push_back(window == &wordWindow ? "Top Word" : "Top ?");
    }
    Window MainWindow() override { return &mainWindow; }
};

struct Box {
    std::string text;
    int style;
    std::string title;
    bool operator==(const Box&) const = default;
};

// Thrown where the program would end, so that the test process lives on and Launch can tell the
// difference.
struct Ended {};

// Gives each test a scratch directory, an empty launch count, and handlers that catch message
// boxes and the program's end. These are process-wide settings, so TearDown has to undo the
// handlers.
class Launching : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is shared by the fixture's objects, so each test in a run gets its own
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("tarvel-launch-" + std::to_string(++counter_));
        std::filesystem::create_directories(dir_);
        // The error log goes inside the scratch directory whatever the separator.
        rt::App::SetPath((dir_ / "log").string());
        std::filesystem::create_directories(dir_ / "log");
        // A program global that outlives a single test; without the reset, one test's launches
        // would count in the next.
        LaunchCount = 0;
        // Boxes are collected and answered with OK at once, so no test waits for a click. The
        // handler captures this fixture, which is why the previous one must be back before the
        // fixture goes.
        previousBox_ = rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, style, title});
            return rt::vbOK;
        });
        // The exception unwinds through the launcher, so objects it holds, such as Word's, are
        // destroyed on the way to Launch.
        rt::SetEndHandler([] { throw Ended{}; });
    }
    void TearDown() override {
        rt::SetMsgBoxHandler(previousBox_);
        rt::SetEndHandler(nullptr);
        std::error_code ignored;
        // The error_code form does not throw, so a file still held open cannot fail a test that
        // has passed.
        std::filesystem::remove_all(dir_, ignored);
    }
    // Launches and tells whether the program was ended.
    bool Launch(const std::string& file) {
        try {
            Launcher(file, services);
        } catch (const Ended&) {
            return true;
        }
        return false;
    }
    // Builds the 256-character buffer of an association lookup: program, NUL, arguments, then NULs
    // to the end. For "C:\ED.EXE" that is 9 characters and 247 NULs.
    static std::string Found(const std::string& program, const std::string& arguments = "") {
        std::string buffer = program + '\0' + arguments;
        buffer.resize(256, '\0');
        return buffer;
    }

    RecordingServices services;
    std::vector<Box> boxes;

private:
    std::filesystem::path dir_;
    rt::MsgBoxHandler previousBox_;
    static inline int counter_ = 0;
};

const Box kNotLaunchable{"This is not a program or document which can be launched.", 64, "Tarvel 32 Message"};

// The s suffix keeps embedded NULs that a plain literal would lose. "ab  \0cd  \0" shows the
// order: cutting first leaves "ab  ", then the blanks go. Trimming first would stop at the final
// NUL and leave "ab  " behind. Leading blanks stay.
TEST(StripNulls, CutsAtTheFirstNulAndDropsTrailingBlanks) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"C:\\WINDOWS  ", "C:\\WINDOWS"},
        {"\0abc"s, ""},
        {"ab  \0cd  \0"s, "ab"},
        {"  lead", "  lead"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StripNulls(c.text), c.expected) << c.text;
}

// In "C:\my dir\" the last backslash is doubled, because a single one before the closing quote
// would make that quote part of the argument. An empty text stays empty rather than becoming a
// pair of quotes.
TEST(QuoteArgument, QuotesOnlyWhatTheSystemWouldSplitOrAnInterpreterWouldAct) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"C:\\WINDOWS\\NOTEPAD.EXE", "C:\\WINDOWS\\NOTEPAD.EXE"},
        {"C:\\Program Files\\Ed\\ed.exe", "\"C:\\Program Files\\Ed\\ed.exe\""},
        {"C:\\a&calc.bat", "\"C:\\a&calc.bat\""},
        {"C:\\x,y;z=1.txt", "\"C:\\x,y;z=1.txt\""},
        {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteArgument(c.text), c.expected) << c.text;
}

// Two system codes can share one number: 8 and 14 both give 7, and 193 and 5 both give 5. The
// launcher therefore cannot tell those causes apart in its messages.
TEST(StartErrorNumber, SystemCodesBecomeTheNumbersTheLauncherAnswers) {
    EXPECT_EQ(StartErrorNumber(2), 53);
    EXPECT_EQ(StartErrorNumber(3), 76);
    EXPECT_EQ(StartErrorNumber(8), 7);
    EXPECT_EQ(StartErrorNumber(14), 7);
    EXPECT_EQ(StartErrorNumber(193), 5);  // not a program
    EXPECT_EQ(StartErrorNumber(5), 5);    // access denied
}

// With 15 twips to a pixel, 37.5 is 2.5 pixels and goes down to 2, while 52.5 is 3.5 and goes up
// to 4. 2392 is about 159.47 and becomes 159; -37.5 mirrors its positive twin.
TEST(StartupPlacement, PixelsRoundToTheNearestWithHalvesToEven) {
    struct Case {
        double twips;
        long pixels;
    } cases[] = {
        {2400, 160}, {2250, 150}, {37.5, 2}, {52.5, 4}, {22.5, 2}, {7.5, 0}, {2399, 160}, {2392, 159}, {-37.5, -2}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PixelsFromTwips(c.twips, 15), c.pixels) << c.twips;
    // The two scales differ on purpose of the check: 15 for x and width, 12 for y and height. 300
    // / 12 gives 25 and 1500 / 12 gives 125, so swapped scales would show.
    StartupPlacement p = PlacementFromControl({2250, 300, 2400, 1500}, 15, 12);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 25);
    EXPECT_EQ(p.width, 160);
    EXPECT_EQ(p.height, 125);
}

// The empty log means that not even an associated program is looked up.
TEST_F(Launching, AFileWithoutExtensionDoesNothing) {
    EXPECT_FALSE(Launch("C:\\DOCS\\README"));
    EXPECT_TRUE(services.log.empty());
    EXPECT_TRUE(boxes.empty());
}

// The whole log is compared, so a program file must cause exactly one request: no association
// lookup and no short path. The extension's case is ignored for the choice but kept in the
// command.
TEST_F(Launching, ProgramFilesStartDirectlyWhateverTheCaseOfTheirExtension) {
    struct Case {
        std::string file, command;
    } cases[] = {
        {"C:\\TOOLS\\Setup.Exe", "C:\\TOOLS\\Setup.Exe"},
        {"C:\\TOOLS\\go.bat", "C:\\TOOLS\\go.bat"},
        {"C:\\TOOLS\\edit.com", "C:\\TOOLS\\edit.com"},
        {"C:\\TOOLS\\dos.PIF", "C:\\TOOLS\\dos.PIF"},
        // A blank in the path must not make the system try "C:\My.exe" first.
        {"C:\\My Tools\\run it.exe", "\"C:\\My Tools\\run it.exe\""},
    };
    for (const auto& c : cases) {
        services.log.clear();
        EXPECT_FALSE(Launch(c.file));
        EXPECT_EQ(services.log, Log{"Start " + c.command}) << c.file;
    }
    EXPECT_TRUE(boxes.empty());
}

// The directory handed over is the program's own, set in SetUp, and not the one the shortcut lies
// in.
TEST_F(Launching, AShortcutGoesToTheShellWithTheProgramsDirectory) {
    services.shortPath = "C:\\LINKS\\GONE~1.LNK";
    EXPECT_FALSE(Launch("C:\\LINKS\\Gone target.lnk"));
    EXPECT_EQ(services.log, (Log{"Short C:\\LINKS\\Gone target.lnk",
                                 "ShellOpen main C:\\LINKS\\GONE~1.LNK|" + rt::App::Path()}));
    EXPECT_TRUE(boxes.empty());
}

// The lookup gets the bare name and the directory with its closing backslash, while the short path
// is asked for the full path. The short form has no blank and so needs no quotes.
TEST_F(Launching, ADocumentStartsItsProgramWithItsShortPath) {
    services.found = Found("C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_FALSE(Launch("C:\\DOCS\\Read me.txt"));
    EXPECT_EQ(services.log, (Log{"Find Read me.txt|C:\\DOCS\\", "Short C:\\DOCS\\Read me.txt",
                                 "Start C:\\WINDOWS\\NOTEPAD.EXE C:\\DOCS\\SHORT~1.TXT"}));
    EXPECT_TRUE(boxes.empty());
}

// Each part is quoted by itself. Without quotes the program would receive "C:\DOCS\a", "-p" and
// "evil.txt" as three arguments.
TEST_F(Launching, TheFoundProgramAndTheFileStayOneArgumentEach) {
    services.found = Found("C:\\Program Files\\Ed\\ed.exe");
    // Where the system keeps no short names the long path comes back.
    services.shortPath = "C:\\DOCS\\a -p evil.txt";
    EXPECT_FALSE(Launch("C:\\DOCS\\a -p evil.txt"));
    EXPECT_EQ(services.log.back(), "Start \"C:\\Program Files\\Ed\\ed.exe\" \"C:\\DOCS\\a -p evil.txt\"");
}

TEST_F(Launching, NoProgramTextMeansNothingToLaunch) {
    struct Case {
        // One buffer starts with a NUL, the other is filled to its end without any. Both count as
        // no program.
        std::string found;
    } cases[] = {{std::string(256, '\0')}, {std::string(256, 'A')}};
    for (const auto& c : cases) {
        services.log.clear();
        boxes.clear();
        services.found = c.found;
        EXPECT_FALSE(Launch("C:\\DOCS\\a.xyz"));
        EXPECT_EQ(boxes, std::vector<Box>{kNotLaunchable});
        // Searching backwards from position 0 can match only there, so this is a test for the
        // prefix "Start".
        for (const auto& call : services.log) EXPECT_EQ(call.rfind("Start", 0), std::string::npos) << call;
    }
}

TEST_F(Launching, Rundll32WithExtensionTakesTheArgumentsAndTheFile) {
    services.found = Found("RUNDLL32.EXE", "shell32.dll,Control_RunDLL  ");
    // The arguments begin at index 13, after 12 characters and a NUL, and their own NUL stands at
    // 41. Index 100 must therefore be ignored, and the two blanks before the NUL are dropped.
    services.found[100] = 'x';  // beyond the arguments' own NUL
    services.shortPath = "C:\\WINDOWS\\SYSTEM\\MAIN.CPL";
    EXPECT_FALSE(Launch("C:\\WINDOWS\\SYSTEM\\main.cpl"));
    EXPECT_EQ(services.log.back(), "Start RUNDLL32.EXE shell32.dll,Control_RunDLL C:\\WINDOWS\\SYSTEM\\MAIN.CPL");
}

// The file appears nowhere in the command, and its short path is not even asked for.
TEST_F(Launching, Rundll32WithoutExtensionStartsTheAssociationAlone) {
    services.found = Found("rundll32", "mmsys.cpl,ShowAudio ");
    EXPECT_FALSE(Launch("C:\\MEDIA\\a.wav"));
    EXPECT_EQ(services.log, (Log{"Find a.wav|C:\\MEDIA\\", "Start rundll32 mmsys.cpl,ShowAudio"}));
}

// The four names are tried in a fixed order, and the later ones are still called after the German
// one has succeeded. Word gets the long path, is released, and only then is its window raised.
TEST_F(Launching, ARunningWordOpensTheDocumentUnderTheNameOfItsLanguage) {
    services.found = Found("C:\\MSOFFICE\\WINWORD\\WINWORD.EXE");
    services.wordRunning = true;
    // The literal is split because a hex escape takes in every hex digit that follows, and "f" is
    // one.
    services.wordKnows = {"Datei\xD6" "ffnen"};
    const std::string file = "C:\\DOCS\\Brief.doc";
    EXPECT_FALSE(Launch(file));
    EXPECT_EQ(services.log, (Log{"Find Brief.doc|C:\\DOCS\\", "FindWindow OpusApp", "Create Word.Basic",
                                 "Call FileOpen " + file, "Call Datei\xD6" "ffnen " + file,
                                 "Call FichierOuvrir " + file, "Call ArchivoAbrir " + file, "Release",
                                 "Top Word"}));
    EXPECT_TRUE(boxes.empty());
}

// Each round misses one condition for automation. The first has the name in capitals but no
// running Word, the second a running Word but a lower-case name.
TEST_F(Launching, WordIsStartedWhenItDoesNotRunOrItsNameIsNotInCapitals) {
    for (const std::string program : {"C:\\MSOFFICE\\WINWORD\\WINWORD.EXE", "C:\\MSOFFICE\\winword.exe"}) {
        services.log.clear();
        services.found = Found(program);
        services.wordRunning = program.find("WINWORD.EXE") == std::string::npos;
        EXPECT_FALSE(Launch("C:\\DOCS\\Brief.doc"));
        EXPECT_EQ(services.log.back(), "Start " + program + " C:\\DOCS\\SHORT~1.TXT");
    }
}

// The answer depends on the error and on how the file was started: the .txt files go through the
// associated program, the .exe files start directly. Error 5 thus gives a plain message for a
// document but ends the program for an executable.
TEST_F(Launching, FailuresToStartAreAnsweredByNumberAndStage) {
    const std::string reinstall =
        " as the file to load can not be found.  If you no longer have this application then you should reassign "
        "the file extension type to the program you are currently using.";
    struct Case {
        std::string file;
        int32_t error;
        bool ended;
        Box box;
    } cases[] = {
        {" C:\\DOCS\\a.txt", 5, false, {"Program C:\\ED.EXE C:\\DOCS\\a.txt can not be launched at this time", 0, "Tarvel32"}},
        {"C:\\TOOLS\\x.exe", 5, true, {UnexpectedErrorMessage(5), 16, "Error In Procedure:LauncherC:\\TOOLS\\x.exe"}},
        {"C:\\DOCS\\a.txt", 7, false, {"There is insufficient memory to launch the application.", 64, "Tarvel 32"}},
        {"C:\\TOOLS\\x.exe", 7, false, {"There is insufficient memory to launch the application.", 64, "Tarvel 32"}},
        {"C:\\DOCS\\a.txt", 53, false, {"Program associated with C:\\DOCS\\a.txt cannot be found.", 64, "Tarvel 32"}},
        {"C:\\TOOLS\\x.exe", 53, false, {"Program associated with C:\\TOOLS\\x.exe cannot be found.", 64, "Tarvel 32"}},
        {"C:\\DOCS\\a.txt", 76, false, {"Program C:\\ED.EXE using C:\\DOCS\\a.txt" + reinstall, 0, "Tarvel32"}},
        {"C:\\TOOLS\\x.exe", 76, false, {"", 16, "Error In Procedure:LauncherC:\\TOOLS\\x.exe"}},
        {"C:\\DOCS\\a.txt", 70, true, {UnexpectedErrorMessage(70), 16, "Error In Procedure:LauncherC:\\DOCS\\a.txt"}},
    };
    // Used by the documents only; the .exe cases start without a lookup.
    services.found = Found("C:\\ED.EXE");
    for (const auto& c : cases) {
        boxes.clear();
        services.startError = c.error;
        EXPECT_EQ(Launch(c.file), c.ended) << c.file << " " << c.error;
        ASSERT_FALSE(boxes.empty()) << c.file << " " << c.error;
        // Only the first box is compared.
        EXPECT_EQ(boxes.front(), c.box) << c.file << " " << c.error;
    }
}

// No object was created, so there is no "Release", and the launcher does not fall back to starting
// Word's program file.
TEST_F(Launching, WordsAutomationOutOfReachEndsTheProgramAfterTheReport) {
    services.found = Found("C:\\MSOFFICE\\WINWORD.EXE");
    services.wordRunning = true;
    services.createError = 429;
    EXPECT_TRUE(Launch("C:\\DOCS\\Brief.doc"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), (Box{UnexpectedErrorMessage(429), 16, "Error In Procedure:LauncherC:\\DOCS\\Brief.doc"}));
    EXPECT_EQ(services.log.back(), "Create Word.Basic");
}

// FileOpen is known here but fails with an error other than "not supported", so no further name is
// tried and the window is not raised.
TEST_F(Launching, AFailingWordCommandReleasesWordBeforeTheReport) {
    services.found = Found("C:\\MSOFFICE\\WINWORD.EXE");
    services.wordRunning = true;
    services.wordCallError = 440;
    EXPECT_TRUE(Launch("C:\\DOCS\\Brief.doc"));
    EXPECT_EQ(services.log.back(), "Release");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().text, UnexpectedErrorMessage(440));
}

}  // namespace
