// Quick_Print's three ways and its failures, against a recording view,
// clipboard, printer and shell.
#include <gtest/gtest.h>

#include <map>

#include "core/appearance/fonts.h"
#include "core/printing/quick_print.h"
#include "core/printing/testing/recording_page_target.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {

using core::testing::RecordingPageTarget;
using Lines = std::vector<std::string>;

// A view with a selection and a whole text; copying puts one or the other on
// the recording clipboard.
class RecordingView : public core::PrintableView {
public:
    std::string selection, wholeText;
    // Stays true once set, so a test that prints twice resets it to make the first copy give the
    // selection again.
    bool allSelected = false;
    // Points at the clipboard of the services; SetUp must set it before anything is copied.
    std::string* clipboard = nullptr;
    Lines log;
    void SetSelectAll(int v) override {
        log.push_back("SelectAll=" + std::to_string(v));
        allSelected = true;
    }
    void SetCopySelected(int v) override {
        log.push_back("CopySelected=" + std::to_string(v));
        *clipboard = allSelected ? wholeText : selection;
    }
    void SetAction(long a) override { log.push_back("Action=" + std::to_string(a)); }
};

class RecordingServices : public core::PrintServices {
public:
    std::string clipboard = "the user's own clipboard text";
    bool clipboardBusy = false;
    bool printerPresent = true;
    RecordingPageTarget* printer = nullptr;
    std::map<std::string, std::string> types;      // extension -> type
    std::map<std::string, bool> printCommands;     // type -> has one
    bool shellAccepts = true;
    Lines status, shellPrinted, steps;
    std::function<void()> onFontWindow;

    std::string CopiedText(const std::function<void()>& copy) override {
        // Raised before `copy` runs, so the view is never asked to copy.
        if (clipboardBusy) rt::Raise(521);
        std::string before = clipboard;
        // Emptied first, so that a copy which puts nothing there reads as "" and not as the user's
        // text.
        clipboard.clear();
        copy();
        std::string text = clipboard;
        clipboard = before;
        return text;
    }
    std::unique_ptr<core::PageTarget> OpenDefaultPrinter() override {
        steps.push_back("open printer");
        if (!printerPresent) return nullptr;
        // Quick_Print owns and destroys what it gets, so it receives a wrapper; the recorded pages
        // stay in `printer` for the checks.
        return std::make_unique<core::testing::BorrowedPageTarget>(*printer);
    }
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    std::string TypeOfExtension(const std::string& extension) override {
        auto it = types.find(extension);
        return it == types.end() ? "" : it->second;
    }
    // Looking up an unknown type adds it with false, so a type without an entry has no print
    // command.
    bool TypeHasPrintCommand(const std::string& type) override { return printCommands[type]; }
    // The added spaces show that the path is trimmed before it is handed over. A path without a
    // backslash is used whole, as rfind then gives npos and npos + 1 is 0.
    std::string ShortPathName(const std::string& path) override { return "  SHORT~1\\" + path.substr(path.rfind('\\') + 1) + " "; }
    bool ShellPrint(const std::string& path) override {
        shellPrinted.push_back(path);
        return shellAccepts;
    }
    void ShowFontWindow() override {
        steps.push_back("font window");
        // Lets a test change the printer font settings as if the user had chosen them in the
        // window.
        if (onFontWindow) onFontWindow();
    }
    void DoEvents() override { steps.push_back("yield"); }
};

// One message box as shown. The defaulted comparison lets whole lists of boxes be compared, so an
// extra or missing box fails a test too.
struct Box {
    std::string text;
    int style;
    std::string title;
    bool operator==(const Box&) const = default;
};

// Thrown in place of ending the program. It is neither a RuntimeError nor a bad_alloc, so Run
// doesn't catch it and an unexpected end shows up as a failed test.
struct Ended {};

class QuickPrint : public ::testing::Test {
protected:
    void SetUp() override {
        view.clipboard = &services.clipboard;
        services.printer = &printer;
        // At 10 units a character a line holds 100 characters, far more than any text printed
        // here.
        printer.width = 1000;
        printer.height = 1000;
        // These settings are globals that the tests change, so each test starts from the same
        // values.
        core::UseApp = false;
        core::PrinterFontName = "Courier New";
        core::PrinterFontSize = 12;
        core::PrinterFontBold = 0;
        previous_ = rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, style, title});
            // Read when the box is shown, so a test can change its answer between two prints.
            return answer;
        });
        rt::SetEndHandler([] { throw Ended{}; });
    }
    void TearDown() override {
        rt::SetMsgBoxHandler(previous_);
        rt::SetEndHandler(nullptr);
    }
    void Print(const std::string& file = "C:\\DOCS\\LETTER.DOC") { core::Quick_Print(file, view, services); }

    RecordingView view;
    RecordingServices services;
    RecordingPageTarget printer;
    std::vector<Box> boxes;
    int answer = rt::vbOK;

private:
    rt::MsgBoxHandler previous_;
};

TEST_F(QuickPrint, TheSelectionPrintsAsPlainTextWhateverUseAppSays) {
    core::UseApp = true;
    // The key has no dot, as it must match the extension that ParsePathName takes from the file
    // name.
    services.types["DOC"] = "Word.Document";
    services.printCommands["Word.Document"] = true;
    view.selection = "   the selected part  ";
    Print();
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.PageTexts(0, 0), (Lines{"", "the selected part"}));
    const auto& line = printer.documents[0].pages[0][1];
    EXPECT_EQ(line.font.name, "Courier New");
    EXPECT_EQ(line.font.size, 12);
    EXPECT_TRUE(printer.documents[0].ended);
    EXPECT_TRUE(services.status.empty());
    EXPECT_TRUE(services.shellPrinted.empty());
    // A single copy and no SelectAll: with a selection the rest of the view is never touched.
    EXPECT_EQ(view.log, (Lines{"CopySelected=1"}));
    EXPECT_EQ(services.clipboard, "the user's own clipboard text");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(QuickPrint, AFileWhoseTypeHasAPrintCommandGoesToItsProgramAsItsShortPath) {
    core::UseApp = true;
    services.types["DOC"] = "Word.Document";
    services.printCommands["Word.Document"] = true;
    view.wholeText = "never printed here";
    Print("C:\\DOCS\\LETTER.DOC");
    EXPECT_EQ(services.status, (Lines{"Printing file using it's controlling application"}));
    EXPECT_EQ(services.shellPrinted, (Lines{"SHORT~1\\LETTER.DOC"}));
    // Two yields and no "open printer": the hand-over needs no printer of its own.
    EXPECT_EQ(services.steps, (Lines{"yield", "yield"}));
    EXPECT_TRUE(printer.documents.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(QuickPrint, AHandOverTheSystemRefusesIsToldAndTheStatusGoes) {
    core::UseApp = true;
    services.types["DOC"] = "Word.Document";
    services.printCommands["Word.Document"] = true;
    services.shellAccepts = false;
    Print();
    // The empty text at the end is the withdrawal of the promise to print.
    EXPECT_EQ(services.status, (Lines{"Printing file using it's controlling application", ""}));
    // Style 48 is the exclamation icon with an OK button alone.
    EXPECT_EQ(boxes, (std::vector<Box>{{core::HandOverFailedMessage(), 48, "Tarvel 32 Message"}}));
}

TEST_F(QuickPrint, WithoutAPrintCommandTheWholeViewPrintsInTheProgramsName) {
    core::UseApp = true;
    services.types["DOC"] = "Word.Document";  // no print command
    view.wholeText = "line one\r\nline two\r\n";
    // Three ways to have no print command: a type without one, an extension that isn't registered,
    // and no extension at all.
    for (const char* file : {"C:\\DOCS\\LETTER.DOC", "C:\\DOCS\\LETTER.XYZ", "C:\\DOCS\\NOEXT"}) {
        printer.documents.clear();
        services.status.clear();
        view.log.clear();
        // Without this the second file's first copy would give the whole text and print it as a
        // selection.
        view.allSelected = false;
        Print(file);
        EXPECT_EQ(services.status, (Lines{"Printing file using Tarvel 32"})) << file;
        ASSERT_EQ(printer.documents.size(), 1u) << file;
        EXPECT_EQ(printer.PageTexts(0, 0), (Lines{"", "line one", "line two"})) << file;
        // The view is left with all of its text selected.
        EXPECT_EQ(view.log, (Lines{"CopySelected=1", "SelectAll=1", "CopySelected=1"})) << file;
    }
    EXPECT_TRUE(services.shellPrinted.empty());
    EXPECT_EQ(services.clipboard, "the user's own clipboard text");
}

TEST_F(QuickPrint, WithUseAppOffTheViewPrintsWithoutAStatusText) {
    view.wholeText = "all of it";
    Print();
    EXPECT_TRUE(services.status.empty());
    EXPECT_EQ(printer.PageTexts(0, 0), (Lines{"", "all of it"}));
}

TEST_F(QuickPrint, ALongTextFillsSeveralPages) {
    printer.height = 12 * 10;  // ten lines of the 12-point printer font
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "line " + std::to_string(i) + "\r\n";
    view.wholeText = text;
    Print();
    ASSERT_EQ(printer.documents.at(0).pages.size(), 3u);
    EXPECT_EQ(printer.PageTexts(0, 2).back(), "line 25");
}

TEST_F(QuickPrint, AViewWithoutTextIsPrintedByTheControl) {
    // Spaces alone count as no text, because the copied text is trimmed before it is tested.
    view.wholeText = "   ";
    Print("C:\\PICS\\PHOTO.BMP");
    EXPECT_EQ(view.log, (Lines{"CopySelected=1", "SelectAll=1", "CopySelected=1", "Action=1"}));
    // The printer is opened to check the font, but no document is begun on it before the control
    // prints.
    EXPECT_TRUE(printer.documents.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(QuickPrint, AViewThatShowsNoFilePrintsNothingAndClaimsNothing) {
    core::UseApp = true;
    Print("");
    EXPECT_EQ(view.log, (Lines{"CopySelected=1", "SelectAll=1", "CopySelected=1"}));
    // UseApp is on and no type is registered, so the status text was shown before the empty file
    // name was noticed, and then had to go.
    EXPECT_EQ(services.status, (Lines{"Printing file using Tarvel 32", ""}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(QuickPrint, ThePrinterFontQuestionWhenNoneWasChosen) {
    core::PrinterFontName = "";
    view.wholeText = "text";

    answer = rt::vbCancel;
    Print();
    // Style 49 is the exclamation icon (48) with OK and Cancel (1).
    EXPECT_EQ(boxes, (std::vector<Box>{{core::PrinterFontQuestion(), 49, "Tarvel 32 Message"}}));
    // The blank line comes before the font is refused, yet a cancelled run must leave no document
    // behind.
    EXPECT_TRUE(printer.documents.empty());

    // OK: the font window, then the text already taken prints in the font chosen there.
    boxes.clear();
    answer = rt::vbOK;
    // Changes the setting while the window is open; the next round reads it and succeeds, so the
    // question comes only once.
    services.onFontWindow = [] { core::PrinterFontName = "Times New Roman"; };
    view.log.clear();
    view.allSelected = false;
    Print();
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.PageTexts(0, 0), (Lines{"", "text"}));
    EXPECT_EQ(printer.documents[0].pages[0][1].font.name, "Times New Roman");
    // The text was taken once.
    EXPECT_EQ(view.log, (Lines{"CopySelected=1", "SelectAll=1", "CopySelected=1"}));
}

TEST_F(QuickPrint, ASelectionAsksForThePrinterFontToo) {
    // The recording printer has just three fonts, so a name that is set but not among them is
    // refused as well.
    core::PrinterFontName = "Not On This Printer";
    view.selection = "part";
    answer = rt::vbCancel;
    Print();
    EXPECT_EQ(boxes, (std::vector<Box>{{core::PrinterFontQuestion(), 49, "Tarvel 32 Message"}}));
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(QuickPrint, NoDefaultPrinterIsToldAndTheProgramGoesOn) {
    services.printerPresent = false;
    core::UseApp = true;
    // The selection is printed before any status text is set, while the whole view is printed
    // after; both must end in the same single box.
    for (bool selection : {true, false}) {
        boxes.clear();
        services.status.clear();
        view.selection = selection ? "part" : "";
        view.wholeText = "whole";
        view.allSelected = false;
        EXPECT_NO_THROW(Print());
        EXPECT_EQ(boxes, (std::vector<Box>{{core::PrinterProblemMessage(), 48, "Tarvel 32 Message"}}));
        // No status text is left claiming that the file prints.
        if (!selection) {
            EXPECT_EQ(services.status, (Lines{"Printing file using Tarvel 32", ""}));
        }
    }
    // A view without text is not handed to the control without a printer either.
    view.selection = view.wholeText = "";
    view.log.clear();
    view.allSelected = false;
    Print();
    // No "Action=1" at the end: the missing printer stops the run before the control is asked to
    // print.
    EXPECT_EQ(view.log, (Lines{"CopySelected=1", "SelectAll=1", "CopySelected=1"}));
}

TEST_F(QuickPrint, APrinterThatFailsIsTold) {
    // The failure comes at the very end, when the page is already recorded, so the document exists
    // and must be marked as aborted.
    printer.failEndDoc = true;
    view.wholeText = "text";
    EXPECT_NO_THROW(Print());
    EXPECT_EQ(boxes, (std::vector<Box>{{core::PrinterProblemMessage(), 48, "Tarvel 32 Message"}}));
    EXPECT_TRUE(printer.documents.at(0).aborted);
}

TEST_F(QuickPrint, ABusyClipboardIsToldAndNothingPrints) {
    services.clipboardBusy = true;
    view.wholeText = "text";
    EXPECT_NO_THROW(Print());
    // The first copy already fails, so the message is shown before any way of printing has been
    // chosen.
    EXPECT_EQ(boxes, (std::vector<Box>{{core::ClipboardBusyMessage(), 48, "Tarvel 32 Message"}}));
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(QuickPrint, ATextTooLargeToPrintIsTold) {
    class HugeView : public RecordingView {
        // Raises from within the copy, so the error has to pass through CopiedText to reach Run.
        // It touches no clipboard, which is why `huge` needs none set.
        void SetCopySelected(int) override { rt::Raise(rt::errOutOfStringSpace); }
    } huge;
    core::Quick_Print("C:\\BIG.TXT", huge, services);
    EXPECT_EQ(boxes, (std::vector<Box>{{core::TooLargeToPrintMessage(), 0, "Tarvel32"}}));
}

// Needs no fixture, as the texts depend on no setting. They are spelled out here because the other
// tests compare boxes with the functions themselves and would not notice a changed wording.
TEST(QuickPrintTexts, TheMessagesAreTheProgramsOwn) {
    EXPECT_EQ(core::PrinterProblemMessage(),
              " There is some problem that prevents printing.  Some possible causes are:  \r\n\r\n"
              "* You don't have a printer selected from the Windows Control Panel.\r\n\r\n"
              "* Your printer is not online.\r\n\r\n* Your printer is jammed or out of paper.\r\n\r\n"
              "* You tried to print a form to a printer than can accept only text. ");
    EXPECT_EQ(core::PrinterFontQuestion(),
              "The printer font has not been set yet.  Press the OK button to launch the font setup window or "
              "CANCEL to abort printing attempt.");
}

}  // namespace
