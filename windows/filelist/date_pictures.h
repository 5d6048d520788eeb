// The file list's date and time texts written from the locale's pictures
// (its short date and time formats) without a system call per cell. Only the
// numeric picture elements are written here; a picture with any other element
// is refused, and the caller then asks the system as before. Plain code, no
// windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/filelist/file_list_text.h"

namespace filelist {

// A FILETIME's 100-nanosecond ticks since 1 January 1601 as calendar fields,
// as FileTimeToSystemTime gives them; false for ticks of 2^63 or more, which
// it refuses.
bool CalendarFromTicks(uint64_t ticks, CalendarTime& t);

// A parsed picture: literal runs and numeric fields.
class FormatPicture {
public:
    // Date pictures: d, dd, M, MM, yy, yyyy. Time pictures: h, hh, H, HH, m,
    // mm, s, ss, t, tt (t and tt the morning or afternoon designator, or its
    // first character). Text in single quotes and characters other than
    // letters are copied. nullopt for anything else (day and month names,
    // eras, a lone y, doubled quotes, an unclosed quote).
    static std::optional<FormatPicture> ParseDate(std::string_view picture);
    static std::optional<FormatPicture> ParseTime(std::string_view picture);

    // Appends the text of t; the designators are used by time pictures only.
    // False (and nothing appended) for a year past 9999.
    bool Append(const CalendarTime& t, const std::string& am, const std::string& pm, std::string& out) const;

private:
    enum class Field : uint8_t { Literal, Day, Month, Year2, Year4, Hour12, Hour24, Minute, Second, Marker };
    struct Element {
        Field field;
        uint8_t width;      // 1 or 2 digits; for Marker 1 (first character) or 2 (whole)
        std::string text;   // Literal only
    };
    static std::optional<FormatPicture> Parse(std::string_view picture, bool time);
    std::vector<Element> elements_;
};

}  // namespace filelist
