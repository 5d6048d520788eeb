/*
 * Sorts a list view that compares texts by swapping a column's texts for keys whose text order
 * matches the order of the values. SortListViewByType picks the key function from the column's
 * Tag, parks each original text in the item's Tag, sorts, and copies the texts back. This relies
 * on an item's Tag moving with it during the sort, and it overwrites whatever the Tags held
 * before. The date and time keys are built from ReadDateTime, which accepts a date, a time or
 * both.
 */
#include "core/slots/sort_list_view.h"

#include <cstdio>

#include "platform/runtime_error.h"
#include "platform/text.h"

namespace core {

namespace {

// Stops after maxDigits even if more digits follow: with a limit of 2, "123/" yields 12 and leaves
// pos on the 3, so the caller's test for the separator fails. False means there was no digit at
// all.
bool ReadNumber(const std::string& s, size_t& pos, int& value, size_t maxDigits) {
    size_t start = pos;
    value = 0;
    while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') value = value * 10 + (s[pos++] - '0');
    return pos > start;
}

bool ReadDatePart(const std::string& s, size_t& pos, DateTimeParts& out) {
    int m = 0, d = 0, y = 0;
    // Works on a copy of the position, so after a failure pos and out are unchanged and
    // ReadDateTime can try the same text as a time.
    size_t p = pos;
    if (!ReadNumber(s, p, m, 2) || p >= s.size() || s[p] != '/') return false;
    ++p;
    if (!ReadNumber(s, p, d, 2) || p >= s.size() || s[p] != '/') return false;
    ++p;
    size_t yStart = p;
    if (!ReadNumber(s, p, y, 4)) return false;
    // Short years fall between 1930 and 2029: 29 becomes 2029, 30 becomes 1930. The number of
    // digits decides, so "0029" stays the year 29.
    if (p - yStart <= 2) y += y < 30 ? 2000 : 1900;
    // February has 29 days here; the leap year test below rejects the 29th in other years.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > days[m - 1]) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return false;
    out.Year = y;
    out.Month = m;
    out.Day = d;
    pos = p;
    return true;
}

bool ReadTimePart(const std::string& s, size_t& pos, DateTimeParts& out) {
    int h = 0, n = 0, sec = 0;
    size_t p = pos;
    if (!ReadNumber(s, p, h, 2) || p >= s.size() || s[p] != ':') return false;
    ++p;
    if (!ReadNumber(s, p, n, 2)) return false;
    if (p < s.size() && s[p] == ':') {
        ++p;
        if (!ReadNumber(s, p, sec, 2)) return false;
    }
    // Looks past the blanks with a second position, so they are consumed only if AM or PM follows.
    size_t q = p;
    while (q < s.size() && s[q] == ' ') ++q;
    std::string rest = rt::UCase(s.substr(q, 2));
    if (rest == "AM" || rest == "PM") {
        // With a marker the hour must be 1 to 12. 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13.
        if (h < 1 || h > 12) return false;
        if (rest == "AM" && h == 12) h = 0;
        if (rest == "PM" && h != 12) h += 12;
        p = q + 2;
    }
    if (h > 23 || n > 59 || sec > 59) return false;
    out.Hour = h;
    out.Minute = n;
    out.Second = sec;
    pos = p;
    return true;
}

// Leading zeros give the parts a fixed width, so that comparing keys as texts compares the dates:
// 3/1/1998 becomes "19980301".
std::string Digits(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

std::string DateKey(const DateTimeParts& t) { return Digits(t.Year, 4) + Digits(t.Month, 2) + Digits(t.Day, 2); }
std::string TimeKey(const DateTimeParts& t) { return Digits(t.Hour, 2) + Digits(t.Minute, 2) + Digits(t.Second, 2); }

DateTimeParts DateOrMismatch(const std::string& text) {
    auto t = ReadDateTime(text);
    if (!t) rt::Raise(rt::errTypeMismatch);
    return *t;
}

}  // namespace

std::optional<DateTimeParts> ReadDateTime(const std::string& raw) {
    std::string s = rt::Trim(raw);
    if (s.empty()) return std::nullopt;
    DateTimeParts t;
    size_t pos = 0;
    bool date = ReadDatePart(s, pos, t);
    if (date) {
        while (pos < s.size() && s[pos] == ' ') ++pos;
        if (pos == s.size()) return t;
    }
    // Reached without a date, or with more text after one. A time alone keeps the default date of
    // DateTimeParts, 12/30/1899.
    if (!ReadTimePart(s, pos, t)) return std::nullopt;
    while (pos < s.size() && s[pos] == ' ') ++pos;
    if (pos != s.size()) return std::nullopt;
    return t;
}

void SortListViewByType(SortableListView& listView, const ColumnHeader& column) {
    const int sortColumn = column.Index - 1;
    // Sorting the same column again flips the order between 0 and 1; a different column starts
    // ascending.
    const int order = listView.SortKey() == sortColumn ? 1 - listView.SortOrder() : 0;
    const std::string& type = column.Tag;
    std::string (*key)(const std::string&) = nullptr;
    if (type == "numeric") {
        key = [](const std::string& text) {
            // Pads to ten characters: "7" and "12" become "0000000007" and "0000000012", which
            // compare correctly as texts. Longer texts get no zeros.
            long zeros = 10 - static_cast<long>(rt::Trim(text).size());
            return std::string(zeros > 0 ? static_cast<size_t>(zeros) : 0, '0') + text;
        };
    } else if (type == "date") {
        key = [](const std::string& text) {
            std::string t = text;
            // A text such as "Mon 3/1/1998" is no date as a whole, so the part after the first
            // blank is tried instead.
            if (!ReadDateTime(t)) {
                size_t blank = t.find(' ');
                t = blank == std::string::npos ? std::string() : t.substr(blank + 1);
            }
            auto date = ReadDateTime(t);
            return date ? DateKey(*date) : t;  // no date: the text itself, as Format gives it
        };
    } else if (type == "date/time") {
        key = [](const std::string& text) {
            DateTimeParts t = DateOrMismatch(text);
            return DateKey(t) + TimeKey(t);
        };
    } else if (type == "time") {
        key = [](const std::string& text) { return TimeKey(DateOrMismatch(text)); };
    } else {
        // Other column types are sorted on their own texts, and the item Tags stay untouched.
        listView.SortOn(sortColumn, order);
        return;
    }
    const int count = listView.ItemCount();
    for (int i = 0; i < count; ++i) {
        std::string text = listView.Text(i, sortColumn);
        listView.SetItemTag(i, text);
        listView.SetText(i, sortColumn, key(text));
    }
    listView.SortOn(sortColumn, order);
    // After the sort index i stands for a different item, so the text must come from that item's
    // own Tag.
    for (int i = 0; i < count; ++i) listView.SetText(i, sortColumn, listView.ItemTag(i));
}

}  // namespace core
