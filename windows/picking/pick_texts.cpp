#include "windows/picking/pick_texts.h"

#include "core/path_names.h"
#include "core/program_globals.h"

namespace picking {

namespace {
struct Row {
    const char* caption;
    bool findable;
};

constexpr Row kCaptions[33] = {
    {"(Default) Automatic", false},
    {"ASCII", true},
    {"Hex", false},
    {"Graphic (BMP, PCX, TIF, etc.)", false},
    {"Icon (ICO)", false},
    {"Microsoft Word(DOC)", true},
    {"WordPerfect", true},
    {"AMI Pro", true},
    {"DBase", false},
    {"Paradox", false},
    {"Lotus", false},
    {"Microsoft Excel(XLS)", false},
    {"Lotus (WK3)", false},
    {"ZIP Compressed File", false},
    {"LZH Compressed File", false},
    {"Quattro Pro for Windows", false},
    {"Windows Sound Files (WAV)", false},
    {"Windows Meta Files (WMF)", false},
    {"Q&A for Windows (QAW)", false},
    {"Q&A for DOS (QW)", false},
    {"Microsoft Works Documents (WPS)", true},
    {"Microsoft Works Database (WDB)", false},
    {"(Unused)", false},
    {"WordPerfect 6", true},
    {"Microsoft Works 3", true},
    {"Microsoft Excel 5 (XLS)", false},
    {"Microsoft Works 3 Database (WDB)", false},
    {"Microsoft Write (WRI)", true},
    {"TrueType Font(TTF)", false},
    {"Program (EXE)", false},
    {"Windows Program Information File (PIF)", false},
    {"Program Manager Group (GRP)", false},
    {"MCI Files(AVI, RMI, Mid)", false},
};
}  // namespace

KindCaption CaptionForKind(long kind, const std::string& shownFileName) {
    if (kind >= 0 && kind <= 32) return {kCaptions[kind].caption, kCaptions[kind].findable};
    std::string name, directory, extension;
    core::ParsePathName(shownFileName, name, directory, extension);
    return {extension, false};
}

std::string LoadErrorMessage(int code) {
    switch (code) {
        case 1:  // the typographic apostrophe, in the ANSI code page 1252
            return "Can\x92t find display DLL  Display DLL for this file type is not in the path.";
        case 2: return "Can't create viewer window- Low resources";
        case 3: return "Can't view this file - format unknown or not supported";
        case 4: return "Can't view a sub-directory file";
        case 5: return "Coinitialize failed Library could not be loaded";
        case 6: return "Password protected  The file specified in FileName is a password protected file";
        case 259:
            return "File not found - please check your path and file name." + core::DoubleCRLF +
                   "Note:  If this is a network drive, the file may be in use by another user.";
        default: return "Undefined Error - contact technical support";
    }
}

std::string ViewerNotFoundMessage(int kind) {
    return "Can't find viewer DLL file for filetype: " + (kind ? std::to_string(kind) : std::string()) +
           ".  Please ensure that viewer files are in your path";
}

}  // namespace picking
