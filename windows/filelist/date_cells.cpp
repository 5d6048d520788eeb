#include "windows/filelist/date_cells.h"

#include <initializer_list>

namespace filelist {

namespace {

uint64_t Ticks(const FILETIME& f) { return (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime; }

FILETIME FileTimeOf(uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

std::string LocaleText(LCTYPE type) {
    char buf[256] = {};
    return GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, type, buf, sizeof buf) > 0 ? std::string(buf) : std::string();
}

std::string SystemDate(const SYSTEMTIME& st) {
    char buf[255] = {};
    GetDateFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, nullptr, buf, 254);
    return buf;
}

std::string SystemTime(const SYSTEMTIME& st) {
    char buf[255] = {};
    GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, nullptr, buf, 254);
    return buf;
}

bool SameFields(const CalendarTime& t, const SYSTEMTIME& st) {
    return t.year == st.wYear && t.month == st.wMonth && t.day == st.wDay && t.hour == st.wHour &&
           t.minute == st.wMinute && t.second == st.wSecond;
}

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t kTicksPerDay = 86400 * kTicksPerSecond;
// 1 January 1980, 00:00, in ticks since 1601.
constexpr uint64_t kTicks1980 = 138426 * kTicksPerDay;

// Sample local times: one- and two-digit days, months, hours, minutes and
// seconds, both halves of the day and its edges, a leap day, several centuries' years.
const uint64_t kSampleTicks[] = {
    kTicks1980,
    kTicks1980 + 9 * kTicksPerDay + (5 * 60 + 9) * kTicksPerSecond,
    kTicks1980 + 7304 * kTicksPerDay + (9 * 3600 + 59 * 60 + 59) * kTicksPerSecond,     // 31 Dec 1999
    kTicks1980 + 7305 * kTicksPerDay + (11 * 3600 + 59 * 60 + 59) * kTicksPerSecond,    // 1 Jan 2000
    kTicks1980 + 7364 * kTicksPerDay + 12 * 3600 * kTicksPerSecond,                     // 29 Feb 2000
    kTicks1980 + 10897 * kTicksPerDay + (12 * 3600 + 30 * 60 + 7) * kTicksPerSecond,    // 2009
    kTicks1980 + 16861 * kTicksPerDay + (13 * 3600 + 5 * 60 + 9) * kTicksPerSecond,     // 2026
    kTicks1980 + 17177 * kTicksPerDay + (23 * 3600 + 59 * 60 + 59) * kTicksPerSecond,   // 2027
    kTicks1980 + 43830 * kTicksPerDay + (10 * 3600 + 10 * 60 + 10) * kTicksPerSecond};  // 2100

// The system's fields for a local time, the day of the week included.
SYSTEMTIME SystemFields(const CalendarTime& t) {
    SYSTEMTIME s{};
    s.wYear = static_cast<WORD>(t.year);
    s.wMonth = static_cast<WORD>(t.month);
    s.wDay = static_cast<WORD>(t.day);
    s.wHour = static_cast<WORD>(t.hour);
    s.wMinute = static_cast<WORD>(t.minute);
    s.wSecond = static_cast<WORD>(t.second);
    FILETIME f{};
    if (SystemTimeToFileTime(&s, &f)) FileTimeToSystemTime(&f, &s);
    return s;
}

}  // namespace

DateCells::DateCells() {
    // The offset from UTC: the system converts every time with the offset in
    // force now, so two far-apart times (winter and summer) give the same one.
    std::optional<uint64_t> offset;
    bool sameOffset = true;
    for (uint64_t utc : {kTicks1980 + 20 * kTicksPerDay, kTicks1980 + 16000 * kTicksPerDay + 3 * kTicksPerDay / 2,
                         kTicks1980 + 12600 * kTicksPerDay}) {
        FILETIME u = FileTimeOf(utc), local{};
        if (!FileTimeToLocalFileTime(&u, &local)) {
            sameOffset = false;
            break;
        }
        const uint64_t o = utc - Ticks(local);
        if (offset && *offset != o) sameOffset = false;
        offset = o;
    }
    if (sameOffset && offset) offsetTicks_ = offset;

    am_ = LocaleText(LOCALE_S1159);
    pm_ = LocaleText(LOCALE_S2359);
    date_ = FormatPicture::ParseDate(LocaleText(LOCALE_SSHORTDATE));
    time_ = FormatPicture::ParseTime(LocaleText(LOCALE_STIMEFORMAT));
    // Each picture is used only if it gives the system's own text for every sample.
    for (uint64_t ticks : kSampleTicks) {
        FILETIME f = FileTimeOf(ticks);
        SYSTEMTIME st{};
        CalendarTime t{};
        if (!FileTimeToSystemTime(&f, &st) || !CalendarFromTicks(ticks, t) || !SameFields(t, st)) {
            date_.reset();
            time_.reset();
            offsetTicks_.reset();
            break;
        }
        std::string mine;
        if (date_ && (!date_->Append(t, am_, pm_, mine) || mine != SystemDate(st))) date_.reset();
        mine.clear();
        if (time_ && (!time_->Append(t, am_, pm_, mine) || mine != SystemTime(st))) time_.reset();
    }
}

bool DateCells::LocalTime(const FILETIME& utc, CalendarTime& t, SYSTEMTIME& st, bool& haveSystemTime) const {
    haveSystemTime = false;
    if (offsetTicks_) return CalendarFromTicks(Ticks(utc) - *offsetTicks_, t);
    FILETIME local{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return false;
    haveSystemTime = true;
    t = CalendarTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
    return true;
}

namespace {

// The system's answer for a day or a second of the day, asked once.
template <typename Ask>
const std::string& Remembered(std::unordered_map<int, std::string>& texts, int key, Ask ask) {
    auto found = texts.find(key);
    if (found == texts.end()) found = texts.emplace(key, ask()).first;
    return found->second;
}

const SYSTEMTIME& FieldsOnce(const CalendarTime& t, SYSTEMTIME& st, bool& haveSystemTime) {
    if (!haveSystemTime) st = SystemFields(t);
    haveSystemTime = true;
    return st;
}

}  // namespace

void DateCells::AppendDate(const CalendarTime& t, SYSTEMTIME& st, bool& haveSystemTime, std::string& out) {
    if (date_ && date_->Append(t, am_, pm_, out)) return;
    out += Remembered(dateTexts_, (t.year * 100 + t.month) * 100 + t.day,
                      [&] { return SystemDate(FieldsOnce(t, st, haveSystemTime)); });
}

void DateCells::AppendTime(const CalendarTime& t, SYSTEMTIME& st, bool& haveSystemTime, std::string& out) {
    if (time_ && time_->Append(t, am_, pm_, out)) return;
    out += Remembered(timeTexts_, (t.hour * 60 + t.minute) * 60 + t.second,
                      [&] { return SystemTime(FieldsOnce(t, st, haveSystemTime)); });
}

bool DateCells::Write(const FILETIME& utc, bool hourZeroIsDateOnly, const std::string& decimalSeparator,
                      std::string& text, std::string& key) {
    CalendarTime t{};
    SYSTEMTIME st{};
    bool haveSystemTime = false;
    if (!LocalTime(utc, t, st, haveSystemTime) || t.year < 1980) return false;
    const bool dateOnly = hourZeroIsDateOnly && t.hour == 0;
    text.clear();
    AppendDate(t, st, haveSystemTime, text);
    text += ' ';
    if (!dateOnly) AppendTime(t, st, haveSystemTime, text);
    key = DateKey(DateSerial(t, !dateOnly), decimalSeparator);
    return true;
}

}  // namespace filelist
