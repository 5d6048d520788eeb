// A date cell as the list wrote it with one system call per conversion and
// per format: the texts the date cells must keep giving.
#pragma once

#include <windows.h>

#include <string>

#include "windows/filelist/file_list_text.h"

namespace filelist::reference {

struct SystemCell {
    bool written = false;
    std::string text, key;
};

inline SystemCell BySystemCalls(const FILETIME& utc, bool hourZeroIsDateOnly, const std::string& decimal) {
    SystemCell cell;
    FILETIME local{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st) || st.wYear < 1980) return cell;
    const bool dateOnly = hourZeroIsDateOnly && st.wHour == 0;
    char date[255] = {}, time[255] = {};
    GetDateFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, nullptr, date, 254);
    if (!dateOnly) GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, nullptr, time, 254);
    cell.written = true;
    cell.text = std::string(date) + " " + time;
    CalendarTime t{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
    cell.key = DateKey(DateSerial(t, !dateOnly), decimal);
    return cell;
}

}  // namespace filelist::reference
