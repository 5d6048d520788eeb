/*
 * Keeps the fixed, printer and display fonts in global variables and moves them between the
 * settings file, the font dialog and the viewer controls. A table entry for each kind ties
 * together its keys, dialog settings and variables, so one code path serves all three. PickFonts
 * fills the dialog from the variables, tries the choice on the viewer controls where that font is
 * in use, writes it to the file and only then changes the variables. That order matters: an
 * exception at an earlier stage skips the later ones.
 */
#include "core/appearance/fonts.h"

#include "core/appearance/cmdialog.h"
#include "core/error_report.h"
#include "core/ini_store.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace core {

// An empty name means that no font has been read or chosen yet; PickFonts tests the printer's name
// for this.
std::string FixedFontName;
float FixedFontSize = 0;
int16_t FixedFontBold = 0;
std::string PrinterFontName;
float PrinterFontSize = 0;
int16_t PrinterFontBold = 0;
std::string DisplayFontName;
int16_t DisplayFontSize = 0;
int16_t DisplayFontBold = 0;

namespace {

constexpr const char* kSection = "Fonts";

struct FontKeys {
    const char* face;
    const char* size;
    const char* bold;
};

constexpr FontKeys kFixedKeys{"Fixed Font", "Fixed Font Size", "Fixed Font Bold"};
constexpr FontKeys kPrinterKeys{"Printer Font", "Printer Font Size", "Printer Font Bold"};
constexpr FontKeys kDisplayKeys{"Display Font", "Display Font Size", "Display Font Bold"};

// Answers nullptr for an unknown letter, and the caller then writes nothing.
const FontKeys* KeysOfLetter(const std::string& letter) {
    if (letter == "T") return &kFixedKeys;
    if (letter == "P") return &kPrinterKeys;
    if (letter == "D") return &kDisplayKeys;
    return nullptr;
}

std::string FlagText(int16_t flag) { return rt::Format(flag, "0"); }

// Puts the font on every viewer control of every loaded window, first to last.
void ApplyToViewerControls(const std::string& face, double size, bool bold, int& step, int windowStep,
                           int controlStep) {
    // The step is passed by reference so that PickFonts can still report how far the loops came
    // after an exception has left them.
    rt::Forms().ForEach([&](rt::Form& window) {
        step = windowStep;
        for (rt::Control* control : window.Controls()) {
            step = controlStep;
            if (control->Kind() != rt::ControlKind::ViewerControl) continue;
            // The face goes first because a refusal is thrown from here: it ends both loops before
            // this control's size and weight change, and later windows are not reached.
            control->SetFontName(face);
            control->SetFontSize(size);
            control->SetFontBold(bold);
            control->Refresh();
        }
    });
}

// Builds the procedure name for an error report from the kind, the step, UseFixed and the three
// fonts. Kind 2 failing at step 2 with UseFixed 0 begins "PickFonts220Fixed=".
std::string PickFontsLocation(int16_t kind, int step) {
    return "PickFonts" + std::to_string(kind) + std::to_string(step) + rt::Format(UseFixed, "0") + "Fixed=" +
           FixedFontName + rt::Format(FixedFontSize, "0.0") + rt::Format(FixedFontBold, "0") + "Disp=" +
           DisplayFontName + rt::Format(DisplayFontSize, "0.00") + std::to_string(DisplayFontBold) + "Printer=" +
           PrinterFontName + rt::Format(PrinterFontSize, "0.00") + std::to_string(PrinterFontBold);
}

const char* RefusedMessage(int16_t kind) {
    switch (kind) {
        case FontFixed: return "Fixed Format Font is Invalid";
        case FontPrinter: return "Printer Font is Invalid";
        default: return "Display Font is Invalid";
    }
}

// One font kind: its keys in the settings file, how the font dialog is
// prepared for it, and the variables that hold it.
struct FontEntry {
    const FontKeys* keys;
    // Progress numbers that appear only in the error text: before the dialog, while it is open,
    // and while the variables are being set.
    int stepBefore, stepAfter, stepStored;
    int32_t flags;
    const char* title;
    const char* letter;
    std::string* face;
    // Exactly one of the two size pointers is set in each entry; the code tests singleSize and
    // otherwise uses wholeSize.
    float* singleSize;   // the fixed and printer sizes
    int16_t* wholeSize;  // the display size, in whole points
    int16_t* bold;
};

// The entries are built once and point at the global variables, so a write through them changes
// the program's font. An unknown kind gives nullptr, which the callers take as nothing to do.
const FontEntry* FontEntryOf(int16_t kind) {
    static const FontEntry fixed{&kFixedKeys,      5, 6, 12, 17409, "Select Fixed Width Font", "T",
                                 &FixedFontName,   &FixedFontSize,   nullptr,          &FixedFontBold};
    static const FontEntry printer{&kPrinterKeys,  3, 4, 15, 1026, "Select Printer Font", "P",
                                   &PrinterFontName, &PrinterFontSize, nullptr,        &PrinterFontBold};
    static const FontEntry display{&kDisplayKeys,  1, 2, 22, 1025, "Select Viewer Font", "D",
                                   &DisplayFontName, nullptr,        &DisplayFontSize, &DisplayFontBold};
    switch (kind) {
        case FontFixed: return &fixed;
        case FontPrinter: return &printer;
        case FontDisplay: return &display;
        default: return nullptr;
    }
}

}  // namespace

void Get_Private_INI_Font(int16_t kind) {
    try {
        const FontEntry* font = FontEntryOf(kind);
        if (!font) return;
        const FontKeys* keys = font->keys;
        std::string face = Read_INI_String(kSection, keys->face, SettingsFilePath);
        // Each value is stored as soon as it is read, so a missing size leaves the new face beside
        // the old size and weight.
        if (face.empty()) return;
        *font->face = face;
        std::string size = Read_INI_String(kSection, keys->size, SettingsFilePath);
        if (size.empty()) return;
        // Val takes the leading number, so "12pt" gives 12 and "x" gives 0. For the display font
        // CInt then rounds halves to even: 10.5 becomes 10 and 11.5 becomes 12. A value beyond 16
        // bits, such as 40000, raises an error.
        double points = rt::Val(size);
        if (font->singleSize) *font->singleSize = static_cast<float>(points);
        else *font->wholeSize = rt::CInt(points);
        std::string bold = Read_INI_String(kSection, keys->bold, SettingsFilePath);
        if (bold.empty()) return;
        *font->bold = rt::CInt(rt::Val(bold));
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, "Get_Private_INI_Font" + std::to_string(kind));
    }
}

void Update_Private_INI_Font(const std::string& face, const std::string& letter, float size, int16_t bold) {
    try {
        const FontKeys* keys = KeysOfLetter(letter);
        if (!keys) return;
        // The path is built from the data directory of the current mode and not taken from
        // SettingsFilePath, which the read uses.
        const std::string path = JoinPath(DataDirectory(), "Tarvel32.Ini");
        IniStore& store = CurrentIniStore();
        store.Write(kSection, keys->face, face, path);
        // Format rounds halves away from zero, so 10.5 is written as "11" although CInt makes the
        // display variable 10.
        store.Write(kSection, keys->size, rt::Format(size, "0"), path);
        store.Write(kSection, keys->bold, FlagText(bold), path);
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, "Update_Private_INI_Font");
    }
}

void PickFonts(int16_t kind) {
    int step = 0;
    try {
        const FontEntry* font = FontEntryOf(kind);
        if (!font) return;
        step = font->stepBefore;
        // The printer font is read on first need, so that the dialog opens on the stored font.
        if (kind == FontPrinter && PrinterFontName.empty()) Get_Private_INI_Font(FontPrinter);
        rt::CommonDialog& dialog = CMDialog1();
        dialog.FontName = *font->face;
        dialog.FontSize = font->singleSize ? *font->singleSize : *font->wholeSize;
        dialog.FontBold = *font->bold != 0;
        dialog.Flags = font->flags;
        dialog.DialogTitle = font->title;
        step = font->stepAfter;
        // A cancel is thrown from here as errDialogCancelled, so the code below runs only for a
        // confirmed choice.
        dialog.SetAction(rt::kActionFont);
        step = 10;
        const std::string face = dialog.FontName;
        const float size = static_cast<float>(dialog.FontSize);
        const int16_t bold = dialog.FontBold ? -1 : 0;
        // Rounded before anything is applied, so a size that CInt cannot hold fails while
        // controls, file and variables are still unchanged.
        const int16_t wholeSize = font->wholeSize ? rt::CInt(size) : 0;

        // The viewer controls take the font first: a font that one of them
        // refuses is not written to the settings and not kept.
        if (kind == FontFixed && UseFixed != 0 && !face.empty())
            ApplyToViewerControls(face, size, bold != 0, step, 12, 12);
        // UseFixed decides which of the two fonts the viewer controls show. The printer font meets
        // neither condition and is only stored.
        if (kind == FontDisplay && UseFixed == 0) ApplyToViewerControls(face, wholeSize, bold != 0, step, 23, 24);

        step = 25;
        // Gets the unrounded size, so the file and the whole-point variable can differ by one.
        Update_Private_INI_Font(face, font->letter, size, bold);
        step = font->stepStored;
        *font->face = face;
        if (font->singleSize) *font->singleSize = size;
        else *font->wholeSize = wholeSize;
        *font->bold = bold;
    } catch (const rt::RuntimeError& e) {
        // A refused font gets a message box, a cancel or a lack of fonts ends quietly, and any
        // other error is reported with the step reached.
        switch (e.Number()) {
            case rt::errInvalidProperty:
                rt::MsgBox(RefusedMessage(kind), rt::vbExclamation, "Tarvel 32");
                return;
            case rt::errDialogCancelled:
            case rt::errNoFonts:
                return;
            default:
                FailUnexpected(e, PickFontsLocation(kind, step));
        }
    }
}

}  // namespace core
