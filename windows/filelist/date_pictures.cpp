#include "windows/filelist/date_pictures.h"

namespace filelist {

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr int64_t kSecondsPerDay = 86400;

// Civil date of a day count from 1 January 1970 (proleptic Gregorian).
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void AppendNumber(int value, int width, std::string& out) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i) out += '0';
    while (n > 0) out += digits[--n];
}

}  // namespace

bool CalendarFromTicks(uint64_t ticks, CalendarTime& t) {
    if (ticks >= (uint64_t{1} << 63)) return false;
    const uint64_t seconds = ticks / kTicksPerSecond;
    // Days from 1 January 1601 to 1 January 1970: 134774.
    const int64_t days = static_cast<int64_t>(seconds / kSecondsPerDay) - 134774;
    const int64_t secondOfDay = static_cast<int64_t>(seconds % kSecondsPerDay);
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return true;
}

std::optional<FormatPicture> FormatPicture::ParseDate(std::string_view picture) { return Parse(picture, false); }

std::optional<FormatPicture> FormatPicture::ParseTime(std::string_view picture) { return Parse(picture, true); }

std::optional<FormatPicture> FormatPicture::Parse(std::string_view p, bool time) {
    FormatPicture result;
    auto literal = [&result](std::string_view text) {
        if (result.elements_.empty() || result.elements_.back().field != Field::Literal)
            result.elements_.push_back({Field::Literal, 0, {}});
        result.elements_.back().text.append(text);
    };
    size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\'') {
            const size_t close = p.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;               // unclosed
            if (close + 1 < p.size() && p[close + 1] == '\'') return std::nullopt;  // doubled quote
            if (close == i + 1) return std::nullopt;                                  // '' on its own
            literal(p.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (!IsLetter(c)) {
            literal(p.substr(i, 1));
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < p.size() && p[i + run] == c) ++run;
        Field field;
        if (!time && c == 'd' && run <= 2) field = Field::Day;
        else if (!time && c == 'M' && run <= 2) field = Field::Month;
        else if (!time && c == 'y' && run == 2) field = Field::Year2;
        else if (!time && c == 'y' && run == 4) field = Field::Year4;
        else if (time && c == 'h' && run <= 2) field = Field::Hour12;
        else if (time && c == 'H' && run <= 2) field = Field::Hour24;
        else if (time && c == 'm' && run <= 2) field = Field::Minute;
        else if (time && c == 's' && run <= 2) field = Field::Second;
        else if (time && c == 't' && run <= 2) field = Field::Marker;
        else return std::nullopt;
        result.elements_.push_back({field, static_cast<uint8_t>(run), {}});
        i += run;
    }
    return result;
}

bool FormatPicture::Append(const CalendarTime& t, const std::string& am, const std::string& pm,
                           std::string& out) const {
    if (t.year > 9999) return false;
    for (const Element& e : elements_) {
        switch (e.field) {
            case Field::Literal: out += e.text; break;
            case Field::Day: AppendNumber(t.day, e.width, out); break;
            case Field::Month: AppendNumber(t.month, e.width, out); break;
            case Field::Year2: AppendNumber(t.year % 100, 2, out); break;
            case Field::Year4: AppendNumber(t.year, 4, out); break;
            case Field::Hour12: AppendNumber(t.hour % 12 == 0 ? 12 : t.hour % 12, e.width, out); break;
            case Field::Hour24: AppendNumber(t.hour, e.width, out); break;
            case Field::Minute: AppendNumber(t.minute, e.width, out); break;
            case Field::Second: AppendNumber(t.second, e.width, out); break;
            case Field::Marker: {
                const std::string& marker = t.hour < 12 ? am : pm;
                if (e.width == 1) out.append(marker, 0, marker.empty() ? 0 : 1);
                else out += marker;
                break;
            }
        }
    }
    return true;
}

}  // namespace filelist
