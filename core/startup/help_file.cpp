// Finding the help file, and the warning when it is missing.
#include <cstdlib>

#include "core/program_globals.h"
#include "core/startup/startup.h"
#include "core/startup/startup_texts.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/win_handles.h"

namespace core {

namespace {
bool FileListed(const std::string& path) {
    WIN32_FIND_DATAA fd{};
    rt::ScopedFindHandle find(FindFirstFileA(path.c_str(), &fd));
    if (!find.Valid()) return false;
    return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
}  // namespace

int16_t Help_File_In_Path() {
    try {
        const char* path = std::getenv("PATH");
        std::string dir = FindHelpFileDirectory(rt::App::Path(), path ? path : "", FileListed);
        if (dir.empty()) return 0;
        HelpFilePath = dir + kHelpFileName;
        return -1;
    } catch (...) {
        return 0;  // every error is passed over
    }
}

void HelpFileMissing() { rt::MsgBox(HelpFileMissingMessage(), rt::vbExclamation, "Tarvel 32"); }

}  // namespace core
