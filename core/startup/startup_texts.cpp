#include "core/startup/startup_texts.h"

#include <cctype>

#include "core/program_globals.h"
#include "platform/conversions.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace core {

const std::vector<std::string>& SupportLibraries() {
    static const std::vector<std::string> names = {"MSVCRT20.DLL", "MSVCRT40.DLL"};
    return names;
}

std::string MissingLibraryMessage(const std::string& library) {
    return "The file " + library +
           " is required to run this application.  It cannot be found on your system.  Please insure that it is "
           "located in the Windows\\System directory.";
}

std::string FoundControlVersionText(int major, int minor, int part3, int part4) {
    std::string text = "[";
    text += rt::Format(major, "0");
    text += '.';
    text += rt::Format(minor, "0");
    text += rt::Format(part3, "0");
    text += rt::Format(part4, "0");
    text += ']';
    return text;
}

std::string OldControlMessage(const std::string& foundVersion) {
    return std::string("This program requires a later version of the file ") + "ZTVIEW32.OCX" +
           " then was found on your computer.  The version found was " + foundVersion + CRLF + CRLF +
           "The version you have may work but could cause unexpected errors.  " +
           "The Expected version is [2.0051].  " + CRLF + CRLF +
           "Please install the version of this file that was included with the rest of the program.";
}

std::string HelpFileMissingMessage() {
    return "TARVEL32.HLP cannot be found." + DoubleCRLF +
           "The help file should be installed in the same directory as the application. " +
           "You may need to reinstall the application if " + "you wish to obtain help while running Tarvel 32.";
}

namespace {
std::string WithBackslash(std::string dir) {
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}
}  // namespace

std::string FindHelpFileDirectory(const std::string& programDirectory, const std::string& pathList,
                                  const std::function<bool(const std::string&)>& fileExists) {
    std::string dir = WithBackslash(programDirectory);
    if (fileExists(dir + kHelpFileName)) return dir;
    if (pathList.empty()) return "";
    std::string list = pathList;
    if (list.back() != ';') list += ';';
    size_t start = 0;
    while (start < list.size()) {
        size_t semi = list.find(';', start);
        dir = WithBackslash(list.substr(start, semi - start));
        if (fileExists(dir + kHelpFileName)) return dir;
        start = semi + 1;
    }
    return "";
}

namespace {
bool IsAbsolute(const std::string& path) {
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') return true;
    return !path.empty() && (path[0] == '\\' || path[0] == '/');
}
}  // namespace

std::string CommandLineFilePath(const std::string& commandLine, const std::string& currentDirectory) {
    std::string line = commandLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    size_t lead = line.find_first_not_of(' ');
    if (lead == std::string::npos) return "";
    line = line.substr(lead);
    std::string path, rest;
    if (line[0] == '"') {
        size_t close = line.find('"', 1);
        path = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        rest = close == std::string::npos ? "" : line.substr(close + 1);
    } else {
        // Unquoted, the whole line is the name (its " /M" is split off later).
        size_t switchAt = line.find(" /M");
        path = line.substr(0, switchAt);
        rest = switchAt == std::string::npos ? "" : line.substr(switchAt);
    }
    if (!path.empty() && !IsAbsolute(path) && !currentDirectory.empty()) path = WithBackslash(currentDirectory) + path;
    return path + rest;
}

bool BooleanFromText(const std::string& text) {
    std::string t = rt::Trim(text);
    if (rt::EqualsNoCase(t, "True")) return true;
    if (rt::EqualsNoCase(t, "False")) return false;
    // A number: digits with an optional sign, point and exponent, nothing else.
    bool digit = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if (!(c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) rt::Raise(rt::errTypeMismatch);
    }
    if (!digit) rt::Raise(rt::errTypeMismatch);
    return rt::Val(t) != 0;
}

}  // namespace core
