/*
 * Turns a version resource into labelled lines. The resource is loaded first, then its fixed
 * fields and first translation are fetched; the translation selects the string block from which
 * each key is read. If any of these steps fails, no line is sent, whereas a single missing string
 * only drops its own line.
 */
#include "modules/winfile/exe/version_lines.h"

#include <cstdio>

namespace exe {
namespace {

constexpr const char* kVersionKeys[] = {
    "OriginalFilename", "CompanyName",     "FileDescription", "FileVersion",    "InternalName",
    "LegalCopyright",   "LegalTrademarks", "ProductName",     "ProductVersion",
};

// Indexed by the file type number; the "Unknown" at 6 is a filler that keeps the static library at
// 7.
constexpr const char* kFileTypeNames[] = {
    "Unknown", "Application", "Dynamic-link library (DLL)", "Device driver",
    "Font",    "Virtual device driver", "Unknown", "Static-link library",
};
constexpr std::uint32_t kDriverFileType = 3;
constexpr std::uint32_t kFontFileType = 4;

constexpr const char* kDriverSubtypeNames[] = {
    "Unknown",        "Printer driver", "Keyboard driver", "Language driver",
    "Display driver", "Mouse driver",   "Network driver",  "System driver",
    "Installable driver", "Sound driver", "Communications driver",
};

constexpr const char* kFontSubtypeNames[] = {"Unknown", "Raster font", "Vector font", "TrueType font"};

template <std::size_t N>
const char* NameAt(const char* const (&names)[N], std::uint32_t index) {
    // N is taken from the array itself, so a number beyond the table gives null and the caller
    // leaves the line out.
    return index < N ? names[index] : nullptr;
}

// Each 32-bit half packs two 16-bit parts, high word first: 0x00060001 and 0x1DB10000 give
// "6.1.7601.0".
std::string FourPartVersion(std::uint32_t ms, std::uint32_t ls) {
    char text[48];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF);
    return text;
}

}  // namespace

std::string StringBlockPath(const Translation& translation) {
    char text[40];
    // Four hex digits each, zero-padded: language 0x0409 with code page 1252 (0x04E4) gives
    // "\StringFileInfo\040904E4\".
    std::snprintf(text, sizeof text, "\\StringFileInfo\\%04X%04X\\", translation.language, translation.codePage);
    return text;
}

void ListVersionLines(const std::string& path, VersionSource& versions, const LineSink& line) {
    if (path.empty() || !versions.Load(path)) return;
    const auto root = versions.Root();
    const auto translation = versions.FirstTranslation();
    if (!root || !translation) return;

    const std::string block = StringBlockPath(*translation);
    // Copying each key into a std::string makes the == tests below compare text instead of
    // pointers.
    for (const std::string key : kVersionKeys) {
        const auto value = versions.Value(block + key);
        if (!value || value->empty()) continue;
        if (key == "FileVersion") {
            line(key + ": \t" + FourPartVersion(root->fileVersionMS, root->fileVersionLS) + " (" + *value + ")");
        } else if (key == "ProductVersion") {
            line(key + ": \t" + FourPartVersion(root->productVersionMS, root->productVersionLS) + " (" + *value +
                 ")");
        } else {
            line(key + ": \t" + *value);
        }
    }

    if (const char* type = NameAt(kFileTypeNames, root->fileType)) {
        line(std::string("FileType:\t") + type);
        // Subtype numbers depend on the type: 2 is a keyboard driver under type 3 but a vector
        // font under type 4. Other types get no subtype line.
        const char* subtype = nullptr;
        if (root->fileType == kDriverFileType) subtype = NameAt(kDriverSubtypeNames, root->fileSubtype);
        if (root->fileType == kFontFileType) subtype = NameAt(kFontSubtypeNames, root->fileSubtype);
        if (subtype) line(std::string("SubFileType:\t") + subtype);
    }
}

}  // namespace exe
