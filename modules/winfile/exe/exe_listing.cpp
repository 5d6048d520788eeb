/*
 * Writes a text description of a program file, line by line, to a sink the caller supplies.
 * ListExecutableInfo sends the file name first, then classifies the bytes and branches: a DOS
 * program gets a short fixed block, while NE and PE files get version lines followed by three name
 * tables. Lines go out as they are produced, so a result of 0 can follow lines already sent.
 */
#include "modules/winfile/exe/exe_listing.h"

#include <string>

#include "modules/winfile/exe/exe_layout.h"
#include "modules/winfile/exe/ne_names.h"
#include "modules/winfile/exe/ne_resources.h"
#include "modules/winfile/exe/pe_names.h"
#include "modules/winfile/exe/version_lines.h"

namespace exe {
namespace {

std::string_view FileNamePart(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void ListDosProgram(const ExeBytes& file, const LineSink& line) {
    line("");
    line("FileVersion: \tNot available");
    line("");
    line("FileType: \tDOS executable");
    line("FileSize: \t" + std::to_string(file.Size()) + " bytes");
}

void ListNames(const std::vector<std::string>& names, const LineSink& line) {
    for (const std::string& name : names) line(name);
}

// The three name tables, each after an empty line and its title.
bool ListNameTables(const ExeBytes& file, const ExeLayout& layout, const LineSink& line) {
    const NameSink tabbed = [&line](std::string_view name) {
        std::string text;
        text.reserve(name.size() + 1);
        text.push_back('\t');
        text.append(name);
        line(text);
    };
    if (layout.kind == ExeKind::Ne) {
        line("");
        line("Resident Name Table:");
        if (!ListNeResidentNames(file, layout.newHeader, tabbed)) return false;
        line("");
        line("Imported Name Table:");
        if (!ListNeImportedNames(file, layout.newHeader, tabbed)) return false;
        line("");
        line("Non-Resident Name Table:");
        return ListNeNonResidentNames(file, layout.newHeader, tabbed);
    }
    // The PE branch has no failure result, unlike the NE one, where a table that cannot be listed
    // ends the listing. The last title is sent with no names under it.
    const PeImage image(file, layout.newHeader);
    line("");
    line("Resident Name Table:");
    ListNames(GetExportedNames(image), line);
    line("");
    line("Imported Name Table:");
    ListNames(GetImportedModuleNames(image), line);
    line("");
    line("Non-Resident Name Table:");
    return true;
}

}  // namespace

int ListExecutableInfo(std::string_view path, const ExeBytes* file, VersionSource& versions, const LineSink& sink) {
    const LineSink line = [&sink](const std::string& text) {
        // Every line passes through here, so the limit also counts the leading tab and any label.
        sink(text.size() > kMaxLineLength ? text.substr(0, kMaxLineLength) : text);
    };
    line("Filename: \t" + std::string(FileNamePart(path)));
    if (!file) return 0;

    const ExeLayout layout = ClassifyExecutable(*file);
    switch (layout.kind) {
    case ExeKind::NotProgram:
    case ExeKind::Unsupported:
        return 0;
    case ExeKind::Dos:
        ListDosProgram(*file, line);
        return 1;
    case ExeKind::Ne:
    case ExeKind::Pe:
        break;
    }
    // An NE file is checked for a version resource first, while a PE file goes straight to the
    // version lines.
    if (layout.kind == ExeKind::Pe || NeHasVersionResource(*file, layout.newHeader)) {
        ListVersionLines(std::string(path), versions, line);
    }
    return ListNameTables(*file, layout, line) ? 1 : 0;
}

}  // namespace exe
