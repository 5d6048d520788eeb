#include "windows/filelist/file_list_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/conversions.h"
#include "platform/text.h"

namespace filelist {

ListViewConstantsRecord ListViewConstants;
bool IncludeHidden = true;
bool IncludeSystem = true;
bool IncludeReadOnly = true;
bool IncludeArchive = true;

namespace {
bool LetterIsY(const std::string& text, size_t index) { return index < text.size() && text[index] == 'Y'; }

constexpr uint32_t kReadOnly = 1, kHidden = 2, kSystem = 4, kDirectory = 16, kArchive = 32;

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

ListViewConstantsRecord ColumnsFromText(const std::string& visible) {
    ListViewConstantsRecord c;
    int16_t p = 1;
    int16_t* visibleFields[6] = {&c.TypeCol, &c.SizeCol, &c.AttributesCol, &c.CreatedCol, &c.AccessedCol,
                                 &c.ModifiedCol};
    for (size_t i = 0; i < 6; ++i) *visibleFields[i] = LetterIsY(visible, i) ? p++ : 0;
    struct KeyField { int16_t* field; size_t letter; } keys[4] = {
        {&c.SizeKeyCol, 1}, {&c.CreatedKeyCol, 3}, {&c.AccessedKeyCol, 4}, {&c.ModifiedKeyCol, 5}};
    for (const auto& k : keys) *k.field = LetterIsY(visible, k.letter) ? ++p : 0;
    return c;
}

void IncludeFlagsFromText(const std::string& attributes) {
    IncludeHidden = LetterIsY(attributes, 0);
    IncludeSystem = LetterIsY(attributes, 1);
    IncludeReadOnly = LetterIsY(attributes, 2);
    IncludeArchive = LetterIsY(attributes, 3);
}

std::vector<ColumnShape> ColumnsToAdd(const ListViewConstantsRecord& c) {
    std::vector<ColumnShape> cols;
    cols.push_back({"File Name", 1200, false, false});
    if (c.TypeCol) cols.push_back({"Type", 1475, false, false});
    if (c.SizeCol) cols.push_back({"Size", 800, true, false});
    if (c.AttributesCol) cols.push_back({"Attributes", 350, false, false});
    if (c.CreatedCol) cols.push_back({"Created", 1350, false, false});
    if (c.AccessedCol) cols.push_back({"Accessed", 900, false, false});
    if (c.ModifiedCol) cols.push_back({"Modified", 1350, false, false});
    const bool details = c.SizeCol || c.AttributesCol || c.CreatedCol || c.AccessedCol || c.ModifiedCol;
    if (details) cols.push_back({"", 2900, false, false});
    if (c.SizeKeyCol) cols.push_back({"", 1, false, true});
    if (c.CreatedCol) cols.push_back({"", 1, false, true});
    if (c.AccessedKeyCol) cols.push_back({"", 1, false, true});
    if (c.ModifiedKeyCol) cols.push_back({"", 1, false, true});
    if (details) cols.push_back({"", 1300, false, false});
    return cols;
}

std::optional<int> SortColumnForHeader(const std::string& caption, int headerPosition,
                                       const ListViewConstantsRecord& c) {
    if (caption == "File Name" || caption == "Type") return headerPosition;
    if (caption == "Attributes") return c.AttributesCol;
    if (caption == "Size") return c.SizeKeyCol;
    if (caption == "Created") return c.CreatedKeyCol;
    if (caption == "Accessed") return c.AccessedKeyCol;
    if (caption == "Modified") return c.ModifiedKeyCol;
    return std::nullopt;
}

bool ShouldList(uint32_t a) {
    if (a & kDirectory) return false;
    if ((a & kSystem) && !IncludeSystem) return false;
    if ((a & kHidden) && !IncludeHidden) return false;
    if ((a & kArchive) && !IncludeArchive) return false;
    if ((a & kReadOnly) && !IncludeReadOnly) return false;
    return true;
}

std::string AttributesText(uint32_t a) {
    std::string s = "....";
    if (a & kReadOnly) s[0] = 'r';
    if (a & kHidden) s[1] = 'h';
    if (a & kSystem) s[2] = 's';
    if (a & kArchive) s[3] = 'a';
    return s;
}

std::string SizeText(uint64_t size) { return SizeText(size, rt::LocaleNumberSeparators()); }

std::string SizeText(uint64_t size, const rt::NumberSeparators& separators) {
    // Past 2^53 the size reaches the text as the nearest double, as Format gives it.
    if (size > (uint64_t{1} << 53)) return rt::Format(static_cast<double>(size), "#,##0");
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, size).ptr;
    const size_t count = static_cast<size_t>(end - digits);
    std::string text;
    text.reserve(count + (count - 1) / 3 * separators.thousands.size());
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) text += separators.thousands;
        text += digits[i];
    }
    return text;
}

std::string SizeKey(uint64_t size) {
    char buf[32] = {' '};
    char* end = std::to_chars(buf + 1, buf + sizeof buf, size).ptr;
    const size_t digits = static_cast<size_t>(end - buf - 1);
    if (digits >= 11) return std::string(buf, end);
    std::string key(12 - digits, '0');  // " 00000000000": eleven digits at least, leading zeros
    key[0] = ' ';
    key.append(buf + 1, digits);
    return key;
}

double DateSerial(const CalendarTime& t, bool withTime) {
    double days = static_cast<double>(DaysFromCivil(t.year, static_cast<unsigned>(t.month),
                                                    static_cast<unsigned>(t.day)) -
                                      DaysFromCivil(1899, 12, 30));
    if (withTime) days += (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
    return days;
}

std::string DateKey(double serial) { return DateKey(serial, rt::LocaleNumberSeparators().decimal); }

namespace {

// The six decimals of a serial from 4096 days on, rounded as printf rounds
// the double's exact value (to nearest, ties to even), by integer arithmetic
// on its bits: the serial is m * 2^-shift exactly, its fraction below 2^40.
bool FixedSixDecimals(double serial, uint64_t& whole, uint32_t& decimals) {
    if (!(serial >= 4096.0 && serial < 2147483648.0)) return false;
    uint64_t bits = 0;
    std::memcpy(&bits, &serial, sizeof bits);
    const int shift = 1075 - static_cast<int>((bits >> 52) & 0x7FF);  // 22 to 40 in this range
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    whole = m >> shift;
    const uint64_t scaled = (m & ((uint64_t{1} << shift) - 1)) * 1000000u;  // below 2^60
    uint64_t q = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1), half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
    if (q == 1000000) {
        ++whole;
        q = 0;
    }
    decimals = static_cast<uint32_t>(q);
    return true;
}

}  // namespace

std::string DateKey(double serial, const std::string& decimalSeparator) {
    char buf[48];
    std::string key;
    uint64_t whole = 0;
    uint32_t decimals = 0;
    if (FixedSixDecimals(serial, whole, decimals)) {
        // " %012.6f": the whole days at least five digits with leading zeros.
        char* end = std::to_chars(buf, buf + sizeof buf, whole).ptr;
        const size_t digits = static_cast<size_t>(end - buf);
        key += ' ';
        if (digits < 5) key.append(5 - digits, '0');
        key.append(buf, digits);
        key += decimalSeparator;
        char six[6];
        for (int i = 5; i >= 0; --i) {
            six[i] = static_cast<char>('0' + decimals % 10);
            decimals /= 10;
        }
        key.append(six, 6);
        return key;
    }
    if (serial >= 0 && std::isfinite(serial) && serial < 1e15) {
        // The digits of " %012.6f" (to_chars rounds as printf does) without the C library's locale.
        const auto end = std::to_chars(buf, buf + sizeof buf, serial, std::chars_format::fixed, 6).ptr;
        const size_t length = static_cast<size_t>(end - buf);
        key += ' ';
        if (length < 12) key.append(12 - length, '0');
        key.append(buf, length);
    } else {
        std::snprintf(buf, sizeof buf, " %012.6f", serial);
        key = buf;
    }
    const size_t point = key.find('.');
    if (point != std::string::npos) key.replace(point, 1, decimalSeparator);
    return key;
}

bool IsPlainFileName(const std::string& name) {
    std::string n = rt::Trim(name);
    if (n.empty() || n == "." || n == "..") return false;
    if (n.find_first_of("\\/") != std::string::npos) return false;
    return n.find("..") == std::string::npos;
}

std::string PathInDirectory(const std::string& directory, const std::string& name) {
    return directory + (directory.size() == 3 ? "" : "\\") + name;
}

size_t PathInDirectoryLength(const std::string& directory, const std::string& name) {
    return directory.size() + (directory.size() == 3 ? 0 : 1) + name.size();
}

std::string KeptName(const std::string& directory, const std::string& listedName, bool nameSpelt,
                     const std::string& shortName) {
    if (nameSpelt && PathInDirectoryLength(directory, listedName) <= kLongestPath) return {};
    if (!shortName.empty()) return shortName;
    return nameSpelt ? std::string() : std::string(kNoSpelling);
}

FileTarget TargetOf(const std::string& directory, const std::string& listedName, const std::string& kept,
                    const std::function<std::string()>& shortDirectory) {
    FileTarget target;
    target.listed = PathInDirectory(directory, listedName);
    if (kept == kNoSpelling) {
        target.trouble = PathTrouble::CannotSpell;
        return target;
    }
    const std::string& name = kept.empty() ? listedName : kept;
    std::string path = PathInDirectory(directory, name);
    if (path.size() > kLongestPath && shortDirectory) {
        std::string shortened = shortDirectory();
        if (!shortened.empty()) path = PathInDirectory(shortened, name);
    }
    if (path.size() > kLongestPath) {
        target.trouble = PathTrouble::TooLong;
        return target;
    }
    target.path = std::move(path);
    return target;
}

std::string TargetTroubleMessage(const FileTarget& target) {
    switch (target.trouble) {
        case PathTrouble::TooLong:
            return "The path of this file is too long to be opened (more than " + std::to_string(kLongestPath) +
                   " characters):\r\n\r\n" + target.listed;
        case PathTrouble::CannotSpell:
            return "The name of this file holds characters that this program cannot use, and the file has no "
                   "short name to reach it by:\r\n\r\n" +
                   target.listed;
        case PathTrouble::None: break;
    }
    return {};
}

int CompareListText(const std::string& a, const std::string& b) {
    std::string ua = rt::UCase(a), ub = rt::UCase(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

}  // namespace filelist
