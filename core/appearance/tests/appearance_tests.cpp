// Fonts and colours over a settings store in memory, scripted dialogs and
// plain window objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/appearance/colours.h"
#include "core/appearance/fonts.h"
#include "core/ini_store.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {

using namespace core;

// Keeps settings in a map under a joined key, so a test can see exactly which file, section and
// key was used.
class MemoryIni : public IniStore {
public:
    std::map<std::string, std::string> values;  // "path|section|key"
    std::string Read(const std::string& section, const std::string& key, const std::string& path) override {
        // Looks up with find, because operator[] would add an empty entry and upset the tests that
        // count the stored values.
        auto it = values.find(path + "|" + section + "|" + key);
        return it == values.end() ? "" : it->second;
    }
    void Write(const std::string& section, const std::string& key, const std::string& value,
               const std::string& path) override {
        values[path + "|" + section + "|" + key] = value;
    }
};

// A viewer control that records what it is given and refuses one face.
class RecordingViewer : public rt::Control {
public:
    explicit RecordingViewer(std::string refused = "") : rt::Control(rt::ControlKind::ViewerControl, "TheView"), refused_(std::move(refused)) {}
    std::string face = "Old";
    double size = 8;
    bool bold = false;
    int refreshes = 0;
    rt::OleColor fill = 0, text = 0;
    // Lets a test raise an error in the middle of SetColors, between the background and the text
    // colour.
    std::function<void()> onFill;
    void SetFontName(const std::string& f) override {
        // Raises before the face is recorded, so a refused control still reports its old one.
        if (f == refused_) rt::Raise(rt::errInvalidProperty);
        face = f;
    }
    void SetFontSize(double s) override { size = s; }
    void SetFontBold(bool b) override { bold = b; }
    void Refresh() override { ++refreshes; }
    void SetFillColor(rt::OleColor c) override {
        if (onFill) onFill();
        fill = c;
    }
    void SetTextColor(rt::OleColor c) override { text = c; }

private:
    std::string refused_;
};

// Inherits the constructors of rt::Form so that tests can build plain windows from a name and a
// tag.
class Window : public rt::Form {
public:
    using rt::Form::Form;
};

// Thrown in place of ending the program, so a test can expect the fatal path with EXPECT_THROW.
struct Ended {};

// One recorded message box, with the arguments in the order in which the handler gets them.
struct Box {
    std::string text;
    int style;
    std::string title;
};

// Connects the code under test to the memory store, the recorded message boxes and a scripted
// dialog. The fonts and settings are globals that outlive a test, so SetUp resets them before each
// one.
class Appearance : public ::testing::Test {
protected:
    MemoryIni ini;
    std::vector<Box> boxes;
    std::filesystem::path logDir = std::filesystem::temp_directory_path() / "appearance-tests";
    const std::string iniPath = "C:\\Prog\\Tarvel32.Ini";

    void SetUp() override {
        std::filesystem::create_directories(logDir);
        SetIniStore(&ini);
        // Update_Private_INI_Font builds its path from the data directory; with this path and
        // LaunchCount 0 it arrives at iniPath.
        rt::App::SetPath("C:\\Prog");
        LaunchCount = 0;
        SettingsFilePath = iniPath;
        FixedFontName = PrinterFontName = DisplayFontName = "";
        FixedFontSize = PrinterFontSize = 0;
        DisplayFontSize = FixedFontBold = PrinterFontBold = DisplayFontBold = 0;
        UseFixed = 0;
        // Records the box and answers 1, the OK button, so no test waits for a user.
        rt::SetMsgBoxHandler([this](const std::string& t, int s, const std::string& ti) {
            boxes.push_back({t, s, ti});
            return 1;
        });
        rt::SetEndHandler([] { throw Ended{}; });
    }
    void TearDown() override {
        // The store and the handlers refer to this fixture, so they are detached before it is
        // destroyed.
        SetIniStore(nullptr);
        rt::SetDialogScript(nullptr);
        rt::SetMsgBoxHandler(nullptr);
        rt::SetEndHandler(nullptr);
        // The error code overload keeps a failed removal of the directory from throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(logDir, ignored);
    }
    // Unexpected errors write the log: keep it out of the way.
    void LogToTemp() { rt::App::SetPath(logDir.string()); }
    std::string Ini(const std::string& key) { return ini.Read("Fonts", key, iniPath); }
    void SetIni(const std::string& key, const std::string& value) { ini.Write("Fonts", key, value, iniPath); }
    // The dialog answers with this font (or cancels when face is null).
    std::vector<rt::CommonDialog> seen;
    void Choose(const char* face, double size, bool bold) {
        rt::SetDialogScript([this, face, size, bold](rt::CommonDialog& d, int action) {
            EXPECT_EQ(action, rt::kActionFont);
            // Copied before the answer is filled in, so tests see what PickFonts had put into the
            // dialog.
            seen.push_back(d);
            // Returning false is the user's cancel, and the dialog's values stay as they were.
            if (!face) return false;
            d.FontName = face;
            d.FontSize = size;
            d.FontBold = bold;
            return true;
        });
    }
};

// Begins with an empty store, where the missing face key must leave the names empty for all three
// kinds.
TEST_F(Appearance, ReadingFontsStopsAtTheFirstMissingKey) {
    Get_Private_INI_Font(0);
    Get_Private_INI_Font(1);
    Get_Private_INI_Font(2);
    EXPECT_EQ(FixedFontName, "");
    EXPECT_EQ(DisplayFontName, "");

    SetIni("Fixed Font", "Courier");
    SetIni("Fixed Font Bold", "-1");  // no size key: the bold key is not read either
    // A value that the file does not hold: it must survive, because the missing size key stops the
    // read after the face.
    FixedFontSize = 9;
    Get_Private_INI_Font(0);
    EXPECT_EQ(FixedFontName, "Courier");
    EXPECT_FLOAT_EQ(FixedFontSize, 9);
    EXPECT_EQ(FixedFontBold, 0);

    // Covers halves to even in both directions (10.5 down to 10, 11.5 up to 12), text after the
    // number, and text without a number.
    struct Case { const char* size; int16_t expected; } cases[] = {
        {"10.5", 10}, {"11.5", 12}, {"9", 9}, {"12pt", 12}, {"x", 0},
    };
    SetIni("Display Font", "Arial");
    SetIni("Display Font Bold", "-1");
    for (const auto& c : cases) {
        SetIni("Display Font Size", c.size);
        Get_Private_INI_Font(2);
        EXPECT_EQ(DisplayFontSize, c.expected) << c.size;
    }
    EXPECT_EQ(DisplayFontBold, -1);
    SetIni("Printer Font", "Times");
    // The printer size is a float, so the quarter point must come back unrounded.
    SetIni("Printer Font Size", "10.25");
    SetIni("Printer Font Bold", "0");
    Get_Private_INI_Font(1);
    EXPECT_EQ(PrinterFontName, "Times");
    EXPECT_FLOAT_EQ(PrinterFontSize, 10.25f);
}

// 40000 is above 32767, the largest 16-bit value, so CInt raises an error inside the read. The
// report must name the procedure followed by the kind, here 2.
TEST_F(Appearance, AFontSizeOutsideSixteenBitsIsAnUnexpectedError) {
    LogToTemp();
    SettingsFilePath = "C:\\Prog\\Tarvel32.Ini";
    SetIni("Display Font", "Arial");
    SetIni("Display Font Size", "40000");
    // FailUnexpected shows its box and then reaches the end handler, which throws Ended.
    EXPECT_THROW(Get_Private_INI_Font(2), Ended);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].title, "Error In Procedure:Get_Private_INI_Font2");
}

// Checks the text that reaches the file: 8.25 becomes "8" and 10.5 becomes "11". The display size
// is not cut to whole points by CInt on this path.
TEST_F(Appearance, WritingFontsRoundsTheSizeAwayFromZero) {
    Update_Private_INI_Font("Courier New", "T", 8.25f, -1);
    Update_Private_INI_Font("Arial", "D", 10.5f, 0);
    Update_Private_INI_Font("Times", "P", 12.0f, 0);
    // An unknown letter must write nothing; the count of nine below, three keys for each of three
    // fonts, proves it.
    Update_Private_INI_Font("Nothing", "X", 1, 0);
    EXPECT_EQ(Ini("Fixed Font"), "Courier New");
    EXPECT_EQ(Ini("Fixed Font Size"), "8");
    EXPECT_EQ(Ini("Fixed Font Bold"), "-1");
    EXPECT_EQ(Ini("Display Font Size"), "11");
    EXPECT_EQ(Ini("Printer Font"), "Times");
    EXPECT_EQ(ini.values.size(), 9u);
    // Windows-directory mode writes beside the error log there.
    LaunchCount = -1;
    // LaunchCount -1 moves the data directory here, so the same call must now write to another
    // path. SetUp puts the count back to 0 for the next test.
    WindowsDirectory = "C:\\Windows";
    Update_Private_INI_Font("Arial", "D", 9, 0);
    EXPECT_EQ(ini.Read("Fonts", "Display Font", "C:\\Windows\\Tarvel32.Ini"), "Arial");
}

// Follows one choice of 10.5 points through all its stops. The controls and the variable get 10,
// while the file gets "11". Two windows are loaded, and a label stands before one viewer, to show
// that the loops pass over other controls and go on to the next window.
TEST_F(Appearance, PickingTheDisplayFontPutsItOnEveryViewerControl) {
    Window a("AView", "FileView:1"), b("MaxForm", "");
    RecordingViewer va, vb;
    rt::Control label(rt::ControlKind::Label, "Label1");
    a.AddControl(label);
    a.AddControl(va);
    b.AddControl(vb);
    // PickFonts goes through the loaded forms, so a window must be loaded for its viewer to be
    // reached.
    a.Load();
    b.Load();
    DisplayFontName = "Old";
    DisplayFontSize = 8;
    Choose("Courier", 10.5, true);
    PickFonts(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].DialogTitle, "Select Viewer Font");
    EXPECT_EQ(seen[0].Flags, 1025);
    // The dialog must open on the font held in the variables, not on an empty one.
    EXPECT_EQ(seen[0].FontName, "Old");
    EXPECT_DOUBLE_EQ(seen[0].FontSize, 8);
    for (RecordingViewer* v : {&va, &vb}) {
        EXPECT_EQ(v->face, "Courier");
        EXPECT_DOUBLE_EQ(v->size, 10);  // whole points, halves to even
        EXPECT_TRUE(v->bold);
        // One refresh for each control shows that face, size and weight are set first and drawn
        // together.
        EXPECT_EQ(v->refreshes, 1);
    }
    EXPECT_EQ(DisplayFontName, "Courier");
    EXPECT_EQ(DisplayFontSize, 10);
    EXPECT_EQ(DisplayFontBold, -1);
    EXPECT_EQ(Ini("Display Font"), "Courier");
    EXPECT_EQ(Ini("Display Font Size"), "11");  // the file rounds halves away from zero
    EXPECT_EQ(Ini("Display Font Bold"), "-1");
    EXPECT_TRUE(boxes.empty());
    a.Unload();
    b.Unload();
}

// UseFixed selects the font that the viewers show, so the display font with -1, the fixed font
// with 0 and the printer font with either value must be written and kept without reaching a
// control.
TEST_F(Appearance, AFontThatIsNotInUseIsStoredWithoutTouchingTheControls) {
    Window a("AView", "FileView:1");
    RecordingViewer va;
    a.AddControl(va);
    a.Load();
    struct Case { int16_t kind; int16_t useFixed; const char* title; int flags; const char* faceKey; } cases[] = {
        {2, -1, "Select Viewer Font", 1025, "Display Font"},
        {0, 0, "Select Fixed Width Font", 17409, "Fixed Font"},
        {1, 0, "Select Printer Font", 1026, "Printer Font"},
        {1, -1, "Select Printer Font", 1026, "Printer Font"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, because seen[0] must be the dialog of this case and not the first
        // one recorded.
        seen.clear();
        UseFixed = c.useFixed;
        Choose("Lucida", 9, false);
        PickFonts(c.kind);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].DialogTitle, c.title);
        EXPECT_EQ(seen[0].Flags, c.flags);
        EXPECT_EQ(Ini(c.faceKey), "Lucida");
        EXPECT_EQ(va.face, "Old");
        EXPECT_EQ(va.refreshes, 0);
    }
    EXPECT_EQ(FixedFontName, "Lucida");
    EXPECT_EQ(PrinterFontName, "Lucida");
    // The counterpart: with UseFixed on, the same fixed kind must now reach the viewer.
    UseFixed = -1;
    Choose("Fixedsys", 12, false);
    PickFonts(0);
    EXPECT_EQ(va.face, "Fixedsys");
    EXPECT_DOUBLE_EQ(va.size, 12);
    a.Unload();
}

// The printer variables start empty, so PickFonts has to read the file before it fills the dialog.
// The dialog is cancelled, since only what it opened with matters here.
TEST_F(Appearance, ThePrinterFontIsReadFromTheSettingsBeforeTheDialog) {
    SetIni("Printer Font", "Times");
    SetIni("Printer Font Size", "11");
    SetIni("Printer Font Bold", "-1");
    Choose(nullptr, 0, false);
    PickFonts(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].FontName, "Times");
    EXPECT_DOUBLE_EQ(seen[0].FontSize, 11);
    EXPECT_TRUE(seen[0].FontBold);
}

// The middle one of three windows refuses the face. The message must fit the kind, and neither
// file nor variables may change, which holds because the controls are tried before anything is
// stored.
TEST_F(Appearance, AFontThatAViewerControlRefusesIsNotStored) {
    Window a("AView", "FileView:1"), b("AView", "FileView:2"), c("AView", "FileView:3");
    RecordingViewer va, vb("BadFace"), vc;
    a.AddControl(va);
    b.AddControl(vb);
    c.AddControl(vc);
    a.Load();
    b.Load();
    c.Load();
    struct Case { int16_t kind; int16_t useFixed; const char* message; const char* faceKey; } cases[] = {
        {2, 0, "Display Font is Invalid", "Display Font"},
        {0, -1, "Fixed Format Font is Invalid", "Fixed Font"},
    };
    for (const auto& k : cases) {
        boxes.clear();
        UseFixed = k.useFixed;
        // A known old value in file and variables makes an unwanted write visible.
        SetIni(k.faceKey, "Stored");
        FixedFontName = DisplayFontName = "Stored";
        FixedFontSize = 9;
        DisplayFontSize = 9;
        Choose("BadFace", 14, true);
        PickFonts(k.kind);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, k.message);
        // 48 is vbExclamation.
        EXPECT_EQ(boxes[0].style, 48);
        EXPECT_EQ(boxes[0].title, "Tarvel 32");
        EXPECT_EQ(Ini(k.faceKey), "Stored");
        // No size was stored beforehand, so an empty answer shows that the write was never
        // started, not merely that the face was kept.
        EXPECT_EQ(Ini(std::string(k.faceKey) + " Size"), "");
        EXPECT_EQ(FixedFontName, "Stored");
        EXPECT_EQ(DisplayFontName, "Stored");
        EXPECT_FLOAT_EQ(FixedFontSize, 9);
        EXPECT_EQ(DisplayFontSize, 9);
        EXPECT_EQ(vb.face, "Old");
        EXPECT_EQ(vc.face, "Old");  // the windows after the refusing one are not reached
    }
    a.Unload();
    b.Unload();
    c.Unload();
}

// Runs both quiet errors against all three kinds. No message box, no write and no change to a
// control or to the display font may follow.
TEST_F(Appearance, CancelOrNoFontsChangeNothing) {
    Window a("AView", "FileView:1");
    RecordingViewer va;
    a.AddControl(va);
    a.Load();
    DisplayFontName = "Keep";
    DisplayFontSize = 9;
    for (int error : {rt::errDialogCancelled, rt::errNoFonts}) {
        // Raises the error directly from the script, because returning false could only produce
        // the cancel.
        rt::SetDialogScript([error](rt::CommonDialog&, int) -> bool { rt::Raise(error); });
        for (int16_t kind : {0, 1, 2}) PickFonts(kind);
    }
    EXPECT_TRUE(ini.values.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(DisplayFontName, "Keep");
    EXPECT_EQ(va.face, "Old");
    a.Unload();
}

// An error that PickFonts does not expect must be reported with its full state, so every font gets
// a recognisable value first.
TEST_F(Appearance, OtherErrorsInPickFontsNameTheStepAndTheFonts) {
    LogToTemp();
    FixedFontName = "Courier";
    FixedFontSize = 10;
    FixedFontBold = -1;
    DisplayFontName = "Arial";
    DisplayFontSize = 9;
    PrinterFontName = "Times";
    PrinterFontSize = 11.5f;
    rt::SetDialogScript([](rt::CommonDialog&, int) -> bool { rt::Raise(rt::errInvalidCall); });
    EXPECT_THROW(PickFonts(2), Ended);
    ASSERT_FALSE(boxes.empty());
    // Reads as kind 2, step 2 (dialog open), UseFixed 0, then each font as face, size and weight.
    // The weight follows without a gap, so "9.000" is size 9.00 and weight 0, and "11.500" is
    // 11.50 and 0.
    EXPECT_EQ(boxes[0].title, "Error In Procedure:PickFonts220Fixed=Courier10.0-1Disp=Arial9.000Printer=Times11.500");
}

// Goes through the three ways out of the dialog: a chosen colour, a cancel that gives -1, and an
// unexpected error that ends the program.
TEST_F(Appearance, TheColourDialogOpensOnRedAndGivesMinusOneOnCancel) {
    rt::CommonDialog before;
    rt::SetDialogScript([&](rt::CommonDialog& d, int action) {
        EXPECT_EQ(action, rt::kActionColor);
        // Taken before the script changes the colour, so the checks below see the red that the
        // dialog opened with.
        before = d;
        d.Color = 0x00FF00;
        return true;
    });
    EXPECT_EQ(ShowColorDialog(), 0x00FF00);
    EXPECT_EQ(before.DialogTitle, "Set Colors");
    EXPECT_EQ(before.Color, 255);
    EXPECT_EQ(before.Flags, 1);
    rt::SetDialogScript([](rt::CommonDialog&, int) { return false; });
    EXPECT_EQ(ShowColorDialog(), -1);
    LogToTemp();
    rt::SetDialogScript([](rt::CommonDialog&, int) -> bool { rt::Raise(rt::errInvalidCall); });
    EXPECT_THROW(ShowColorDialog(), Ended);
    EXPECT_EQ(boxes[0].title, "Error In Procedure:ShowColorDialog");
}

// Puts one control of each handled kind on a window, together with tagged and unhandled ones, and
// checks both colours of each. Distinct values for back and fore would show up a swapped pair.
TEST_F(Appearance, SetColorsPaintsByKindAndLeavesNoColorControlsAlone) {
    WindowBackColor = 0x112233;
    WindowForeColor = 0x445566;
    // The system colours that a new control starts with; finding them afterwards means that
    // SetColors did not write to the control.
    const rt::OleColor untouched = static_cast<rt::OleColor>(0x80000005u);
    const rt::OleColor untouchedFore = static_cast<rt::OleColor>(0x80000008u);
    Window w("AView", "FileView:2");
    rt::Control picture(rt::ControlKind::PictureBox, "Picture3"), noColorPicture(rt::ControlKind::PictureBox, "Picture1"),
        list(rt::ControlKind::ListView, "ListView1"), listBox(rt::ControlKind::ListBox, "List1"),
        dir(rt::ControlKind::DirListBox, "Dir1"), drive(rt::ControlKind::DriveListBox, "Drive1"),
        opaque(rt::ControlKind::Label, "Label2"), transparent(rt::ControlKind::Label, "Label3"),
        noColorLabel(rt::ControlKind::Label, "Label4"), button(rt::ControlKind::CommandButton, "Command1"),
        panel(rt::ControlKind::Panel3D, "SSPanel1");
    RecordingViewer view;
    noColorPicture.Tag = "NoColor";
    noColorLabel.Tag = "NoColor";
    // Differs from Label2 only in this style, so its unchanged background can come only from the
    // opaque test.
    transparent.SetBackStyle(rt::kBackStyleTransparent);
    for (rt::Control* c : std::initializer_list<rt::Control*>{&picture, &noColorPicture, &list, &listBox, &dir, &drive,
                                                           &opaque, &transparent, &noColorLabel, &button, &panel, &view})
        w.AddControl(*c);
    SetColors(w);
    // A picture box takes the background only, and a drive list stays as it was although the
    // directory list beside it is painted.
    struct Case { rt::Control* control; rt::OleColor back, fore; } cases[] = {
        {&picture, 0x112233, untouchedFore},     {&noColorPicture, untouched, untouchedFore},
        {&list, 0x112233, 0x445566},             {&listBox, 0x112233, 0x445566},
        {&dir, 0x112233, 0x445566},              {&drive, untouched, untouchedFore},
        {&opaque, 0x112233, 0x445566},           {&transparent, untouched, 0x445566},
        {&noColorLabel, untouched, untouchedFore}, {&button, untouched, untouchedFore},
        {&panel, untouched, untouchedFore},      {&view, 0x112233, 0x445566},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->BackColor(), c.back) << c.control->Name();
        EXPECT_EQ(c.control->ForeColor(), c.fore) << c.control->Name();
    }
    // Fill and text exist only on the recording viewer, so they are checked outside the table.
    EXPECT_EQ(view.fill, 0x112233);
    EXPECT_EQ(view.text, 0x445566);

    LogToTemp();
    // Fails halfway through the viewer's four colours, to show that an error from a control is
    // reported.
    view.onFill = [] { rt::Raise(rt::errInvalidCall); };
    EXPECT_THROW(SetColors(w), Ended);
    // The window's tag closes the title and tells which window was being painted.
    EXPECT_EQ(boxes[0].title, "Error In Procedure:SetColorsFileView:2");
}

}  // namespace
