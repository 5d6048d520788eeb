/*
 * Quick_Print runs one short-lived QuickPrintRun: Body picks the way to print, and Run passes what
 * it throws to Answer, which shows a message or reports an unexpected error. Selected text and
 * whole-view text meet in PrintText, while a view without text ends in PrintByControl; both check
 * the printer and its font first. The member step_ ties this together: it locates an error for the
 * report and tells RetryAfterFontQuestion whether the font settings were being applied. A status
 * text shown on the way is withdrawn when printing fails or is cancelled.
 */
#include "core/printing/quick_print.h"

#include <new>

#include "core/appearance/fonts.h"
#include "core/error_report.h"
#include "core/path_names.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/printing/text_printer.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace core {

namespace {

// Must equal the number that CopiedText raises, or a busy clipboard would be reported as an
// unexpected error.
constexpr int kErrClipboardBusy = 521;


class QuickPrintRun {
public:
    // Keeps references, not copies, so all three arguments must outlive the run; Quick_Print uses
    // the object within one expression.
    QuickPrintRun(const std::string& file, PrintableView& view, PrintServices& services)
        : file_(file), view_(view), services_(services) {}

    void Run() {
        try {
            Body();
        } catch (const std::bad_alloc&) {
            // A failed allocation gets the same answer as a text too large for a string.
            Answer(rt::RuntimeError(rt::errOutOfStringSpace));
        } catch (const rt::RuntimeError& e) {
            Answer(e);
        }
    }

private:
    void Body() {
        // Step numbers name places in the code, not their order: a whole-view print passes 0, 6,
        // 5, 4, 1, 2 and 3.
        step_ = 0;
        std::string selection = rt::Trim(services_.CopiedText([this] { view_.SetCopySelected(1); }));
        step_ = 6;
        std::string name, directory, extension;
        ParsePathName(file_, name, directory, extension);
        if (!selection.empty()) {
            PrintText(selection);
            return;
        }
        step_ = 5;
        if (UseApp) {
            std::string type = services_.TypeOfExtension(extension);
            if (!type.empty() && services_.TypeHasPrintCommand(type)) {
                HandToProgram();
                return;
            }
            // Reached only with UseApp on and no usable print command; with UseApp off no status
            // text appears.
            ShowStatus(kPrintingByTarvel);
        }
        PrintView();
    }

    void HandToProgram() {
        ShowStatus(kPrintingByProgram);
        // Lets waiting window messages run, so that the status text can be painted before the
        // hand-over.
        services_.DoEvents();
        std::string shortPath = rt::Trim(services_.ShortPathName(file_));
        bool handed = services_.ShellPrint(shortPath);
        services_.DoEvents();
        if (!handed) {
            ClearStatus();
            rt::MsgBox(HandOverFailedMessage(), rt::vbExclamation, kPrintTitle);
        }
    }

    void PrintView() {
        // Must come before the copy, which takes only what is selected.
        view_.SetSelectAll(1);
        std::string text = services_.CopiedText([this] { view_.SetCopySelected(1); });
        step_ = 4;
        text = rt::Trim(text);
        if (!text.empty()) {
            PrintText(text);
        } else {
            PrintByControl();
        }
        step_ = 3;
    }

    // Plain text in the printer font; after the font question's OK the text
    // already taken is printed again from the start.
    void PrintText(const std::string& text) {
        std::unique_ptr<PageTarget> target = OpenPrinter();
        if (!target) return;
        TextPrinter printer(*target);
        RetryAfterFontQuestion([&] {
            step_ = 1;
            // Each round starts afresh, so after a font question the page still has one blank
            // first line, not two.
            printer.ResetCoordinates();
            printer.Print("");
            SetPrinterFont(printer);
            // From here on a refused property no longer brings up the font question.
            step_ = 2;
            printer.Print(text);
            printer.EndDoc(kDocumentTitle);
        });
    }

    // A view without text: the control prints what it shows.
    void PrintByControl() {
        if (file_.empty()) {
            // The view shows nothing: there is nothing to hand over.
            ClearStatus();
            return;
        }
        std::unique_ptr<PageTarget> target = OpenPrinter();
        if (!target) return;
        TextPrinter printer(*target);
        if (!RetryAfterFontQuestion([&] {
                step_ = 1;
                // Nothing is printed through this target; setting the font only brings up the
                // question if the printer refuses it.
                SetPrinterFont(printer);
            }))
            return;
        // Releases the printer before the control prints on it by itself; `printer` must not be
        // used after this.
        target.reset();
        step_ = 21;
        view_.SetAction(1);
    }

    // Runs `body` until it is through: a printer font refused at step 1 asks
    // the font question, and OK runs it again. False when the user cancelled.
    template <typename Body>
    bool RetryAfterFontQuestion(Body body) {
        // There is no limit on rounds: closing the font window without a usable font brings the
        // question again, until Cancel.
        while (true) {
            try {
                body();
                return true;
            } catch (const rt::RuntimeError& e) {
                if (e.Number() != rt::errInvalidProperty || step_ != 1) throw;
                if (!AskForPrinterFont()) return false;
            }
        }
    }

    static void SetPrinterFont(TextPrinter& printer) {
        // Reads the settings anew on every call, which is how a choice made in the font window
        // reaches the next round.
        printer.SetFontName(PrinterFontName);
        printer.SetFontBold(PrinterFontBold != 0);
        printer.SetFontSize(PrinterFontSize);
    }

    std::unique_ptr<PageTarget> OpenPrinter() {
        std::unique_ptr<PageTarget> target = services_.OpenDefaultPrinter();
        if (!target) ShowPrinterProblem();
        return target;
    }

    bool AskForPrinterFont() {
        int answer = rt::MsgBox(PrinterFontQuestion(), rt::vbOKCancel | rt::vbExclamation, kPrintTitle);
        if (answer != rt::vbOK) {
            ClearStatus();
            return false;
        }
        services_.ShowFontWindow();
        return true;
    }

    void ShowPrinterProblem() {
        ClearStatus();
        rt::MsgBox(PrinterProblemMessage(), rt::vbExclamation, kPrintTitle);
    }

    void Answer(const rt::RuntimeError& e) {
        switch (e.Number()) {
            // A property refused outside the font step ends the run without a message.
            case rt::errInvalidProperty: ClearStatus(); return;
            case rt::errPrinter: return ShowPrinterProblem();
            case rt::errOutOfStringSpace:
                ClearStatus();
                rt::MsgBox(TooLargeToPrintMessage(), rt::vbOKOnly, "");
                return;
            case kErrClipboardBusy:
                ClearStatus();
                rt::MsgBox(ClipboardBusyMessage(), rt::vbExclamation, kPrintTitle);
                return;
            default: FailUnexpected(e, LocationWithStep("Quick_Print", step_));
        }
    }

    void ShowStatus(const std::string& text) {
        services_.SetStatusText(text);
        statusShown_ = true;
    }
    // A status text that promised printing goes when the printing did not happen.
    void ClearStatus() {
        // Clears only a text that this run has set, leaving any other status text alone.
        if (statusShown_) services_.SetStatusText("");
        statusShown_ = false;
    }

    const std::string& file_;
    PrintableView& view_;
    PrintServices& services_;
    int step_ = 0;
    bool statusShown_ = false;
};

}  // namespace

std::string PrinterFontQuestion() {
    return "The printer font has not been set yet.  Press the OK button to launch the font setup window or CANCEL to "
           "abort printing attempt.";
}

std::string PrinterProblemMessage() {
    // The tests compare this text character by character, including its leading and trailing
    // spaces.
    return " There is some problem that prevents printing.  Some possible causes are:  " + CRLF + CRLF +
           "* You don't have a printer selected from the Windows Control Panel." + CRLF + CRLF +
           "* Your printer is not online." + CRLF + CRLF + "* Your printer is jammed or out of paper." + CRLF + CRLF +
           "* You tried to print a form to a printer than can accept only text. ";
}

std::string TooLargeToPrintMessage() {
    return "This document exceeds the maximum size which can be printed by this program.";
}

std::string ClipboardBusyMessage() {
    return "Another program is using the clipboard, through which the text to print is taken from the view.  "
           "Please try again when that program is done.";
}

std::string HandOverFailedMessage() {
    return "The program that prints this type of file could not be started, so the file was not printed.";
}

void Quick_Print(const std::string& file, PrintableView& view, PrintServices& services) {
    QuickPrintRun(file, view, services).Run();
}

}  // namespace core
