/*
 * Records an unexpected error in a log file and shows it to the user. ReportError chooses the
 * directory, appends one record, closes the file and only then opens its message boxes;
 * FailUnexpected does the same and then ends the program. The platform, version and directory
 * values come from the program's globals and are read at the time of the report.
 */
#include "core/error_report.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "core/program_globals.h"
#include "platform/app.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace core {

namespace {

constexpr const char* kLogName = "TarvErr.log";

std::string PlatformName() {
    if (PlatformId == 1) return "Win95";
    if (PlatformId == 2) return "NT";
    return "?";
}

void NowTexts(std::string& date, std::string& time) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char d[48], t[48];
    // tm_mon counts from 0 and tm_year from 1900, so a month of 2 is written as 03 and a year of
    // 101 as 2001.
    std::snprintf(d, sizeof d, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    date = d;
    time = t;
}

// The flag must tell where the log was really opened, which after a fallback is no longer the
// first choice.
std::string LogBoxText(bool inProgramDirectory) {
    return std::string("The previous error has been written to a file called TarvErr.LOG which can be found within") +
           (inProgramDirectory ? " the application's directory." : " your Windows directory.") + CRLF + CRLF +
           "This file can be easily loaded into any text editor and examined.  However, to enable us to correct "
           "the problem, you should send the contents of the file to Brenlow Systems." +
           CRLF + CRLF +
           "In addition, please provide a narrative description of what you were doing, whether it can be "
           "repeated, and the steps necessary to recreate the error.  The more detail you provide, the better our "
           "chances of correcting the problem.  Thank you!";
}

std::string LogFailureText() {
    return "Tarvel 32 is attempting to update it's error log." + DoubleCRLF +
           "This attempt has failed.   If this is a network installation, you may not have the right to update or "
           "create files within the application's directory.  You should consult your network administrator for "
           "assistance." +
           DoubleCRLF +
           "If this is not a network based install, you may have problems with your disk or file allocation "
           "tables.  It may even be something as simple as running out of disk space.";
}

// Appending keeps earlier records, and binary mode writes CRLF unchanged. A failed open leaves f
// null, which callers must test. Copies are barred because two owners would close the same file.
struct LogFile {
    std::FILE* f = nullptr;
    explicit LogFile(const std::string& path) : f(std::fopen(path.c_str(), "ab")) {}
    ~LogFile() { if (f) std::fclose(f); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
};

}  // namespace

std::string UnexpectedErrorMessage(int32_t number) {
    return "The error message for error number " + std::to_string(number) + ErrorTextJoin + "\"" +
           rt::ErrorDescription(number) + "\"";
}

// Step 3 of a location "Load" gives "Load3".
std::string LocationWithStep(const std::string& location, int step) {
    return location + rt::Format(step, "0");
}

std::string LogRecord(const std::string& message, const std::string& location, const std::string& date,
                      const std::string& time) {
    return PlatformName() + "|" + date + "|" + time + "|" + rt::Trim(message) + "|" + rt::Trim(location) + "|" +
           VersionText + "|" + rt::Format(WindowsVersion, "0");
}

void ReportError(std::string message, std::string location) {
    bool inProgramDirectory = LaunchCount != -1;
    // Ends the title of the failure box: 1 when a single directory was tried, 2 when the Windows
    // directory was tried after the program's own.
    int stage = 1;
    std::string dir = inProgramDirectory ? rt::App::Path() : WindowsDirectory;
    auto log = std::make_unique<LogFile>(JoinPath(dir, kLogName));
    if (!log->f && inProgramDirectory) {
        inProgramDirectory = false;
        stage = 2;
        log = std::make_unique<LogFile>(JoinPath(WindowsDirectory, kLogName));
    }
    const std::string errorTitle = "Error In Procedure:" + location;
    if (!log->f) {
        // Nothing could be recorded; the error itself is still shown before the program ends.
        rt::MsgBox(LogFailureText(), rt::vbCritical, "Tarvel 32" + std::to_string(stage));
        rt::MsgBox(message, rt::vbCritical, errorTitle);
        return;
    }
    std::string date, time;
    NowTexts(date, time);
    std::string record = LogRecord(message, location, date, time) + CRLF;
    bool written = std::fwrite(record.data(), 1, record.size(), log->f) == record.size();
    // Closing flushes the buffer, so a full disk may show up only here. The close stands on the
    // left of && so that it also runs after a failed write.
    written = std::fclose(log->f) == 0 && written;
    // Keeps the destructor from closing the file a second time.
    log->f = nullptr;
    rt::MsgBox(message, rt::vbCritical, errorTitle);
    // The user is pointed to the log only if the record was written and the file closed without
    // error.
    if (written) rt::MsgBox(LogBoxText(inProgramDirectory), rt::vbOKOnly, rt::App::Title);
}

void FailUnexpected(const rt::RuntimeError& error, const std::string& location) {
    // The text is built from the error's number alone, so any wording carried by the error object
    // is not shown.
    ReportError(UnexpectedErrorMessage(error.Number()), location);
    rt::End();
}

}  // namespace core
