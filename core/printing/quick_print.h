// Printing the file of the active viewer window, by the first of three ways
// that applies: the view's selected text as plain text; the file handed to
// the print command of the program that owns its type (when the user prefers
// that and the registry names one); the whole text of the view as plain text,
// or, for a view without text, the viewer control's own printing. Plain text
// goes to the default printer in the printer font.
//
// The view's text is taken through the clipboard, and the clipboard is given
// back as it was. Every failure ends in a message box; only an error that no
// answer expects is reported and ends the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/printing/page_target.h"
#include "core/printing/printable_view.h"

namespace core {

class PrintServices {
public:
    virtual ~PrintServices() = default;
    // Runs `copy`, which puts the view's text on the clipboard, and answers
    // that text; whatever the clipboard held before is put back. Raises 521
    // when another program holds the clipboard.
    virtual std::string CopiedText(const std::function<void()>& copy) = 0;
    // The default printer; nullptr when the system has none.
    virtual std::unique_ptr<PageTarget> OpenDefaultPrinter() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // The type registered for an extension ("" when none), and whether that
    // type has a print command.
    virtual std::string TypeOfExtension(const std::string& extension) = 0;
    virtual bool TypeHasPrintCommand(const std::string& type) = 0;
    // The short form of a path; "" when the system gives none.
    virtual std::string ShortPathName(const std::string& path) = 0;
    // Hands the file to its program's print command, minimized; false when
    // the system refused.
    virtual bool ShellPrint(const std::string& path) = 0;
    // The font window, modal.
    virtual void ShowFontWindow() = 0;
    virtual void DoEvents() = 0;
};

void Quick_Print(const std::string& file, PrintableView& view, PrintServices& services);

inline constexpr const char* kPrintTitle = "Tarvel 32 Message";
inline constexpr const char* kPrintingByProgram = "Printing file using it's controlling application";
inline constexpr const char* kPrintingByTarvel = "Printing file using Tarvel 32";
inline constexpr const char* kDocumentTitle = "Tarvel 32";

std::string PrinterFontQuestion();
std::string PrinterProblemMessage();
std::string TooLargeToPrintMessage();
std::string ClipboardBusyMessage();
std::string HandOverFailedMessage();

}  // namespace core
