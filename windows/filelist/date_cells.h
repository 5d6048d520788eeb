// The Created, Accessed and Modified cells of one listing and their keys:
// the local date in the system default locale's short date format, a blank
// and the local time in its time format (GetDateFormatA and GetTimeFormatA
// with no flags). The texts are written from the locale's pictures and the
// local-time offset, read once a listing, wherever that gives exactly the
// system's texts (checked on sample times when the listing starts); where it
// would not, the system is asked, once per distinct day or time.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "windows/filelist/date_pictures.h"

namespace filelist {

class DateCells {
public:
    DateCells();
    // Asks the system for every distinct day and time, pictures and offset unused (tests).
    struct AskTheSystem {};
    explicit DateCells(AskTheSystem) {}

    // The cell text and its key for a file time. False, with neither, for a
    // local time before 1980 or one the system cannot convert. With
    // hourZeroIsDateOnly a time in the local hour 0 shows the date alone
    // (the cell is the date and a blank) and its key holds the date alone.
    bool Write(const FILETIME& utc, bool hourZeroIsDateOnly, const std::string& decimalSeparator, std::string& text,
               std::string& key);

    // Whether the pictures and the offset are in use (else the system is asked), for tests.
    bool WritesDates() const { return date_.has_value(); }
    bool WritesTimes() const { return time_.has_value(); }
    bool KnowsOffset() const { return offsetTicks_.has_value(); }

private:
    bool LocalTime(const FILETIME& utc, CalendarTime& t, SYSTEMTIME& st, bool& haveSystemTime) const;
    void AppendDate(const CalendarTime& t, SYSTEMTIME& st, bool& haveSystemTime, std::string& out);
    void AppendTime(const CalendarTime& t, SYSTEMTIME& st, bool& haveSystemTime, std::string& out);

    std::optional<FormatPicture> date_, time_;
    std::string am_, pm_;
    std::optional<uint64_t> offsetTicks_;  // local = utc - offset, modulo 2^64 as the system computes it
    std::unordered_map<int, std::string> dateTexts_, timeTexts_;  // the system's answers, by day and by second
};

}  // namespace filelist
