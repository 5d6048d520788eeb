#include "modules/worksheet/cell_format.h"

#include <algorithm>

#include <cmath>
#include <cstring>

#include "modules/worksheet/number_text.h"

namespace zt {
namespace {

constexpr std::size_t kWorkTextChars = 254;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int month0, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month0 == 1 && IsLeap(year) ? 29 : kDays[month0];
}

bool IsDateSubtype(int subtype) {
    return subtype == 2 || subtype == 3 || subtype == 4 || subtype == 9 || subtype == 10;
}

std::string DateText(double v, int subtype) {
    if (v == 0) return {};
    DateParts d;
    if (!SerialToDate(v, d)) return GeneralText(v);
    switch (subtype) {
        case 2: return Concat({TwoDigitText(d.Day), "-", MonthName(d.Month), "-", TwoDigitText(d.Year)});
        case 3: return Concat({TwoDigitText(d.Day), "-", MonthName(d.Month)});
        case 4: return Concat({MonthName(d.Month), "-", TwoDigitText(d.Year)});
        case 9: return Concat({TwoDigitText(d.Month), "/", TwoDigitText(d.Day), "/", TwoDigitText(d.Year)});
        default: return Concat({TwoDigitText(d.Month), "/", TwoDigitText(d.Day)});
    }
}

std::string BarGraph(double v, int width) {
    if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(width), '*');
    if (width < std::fabs(v)) return std::string(static_cast<std::size_t>(width), '*');
    const auto count = static_cast<std::size_t>(std::floor(std::fabs(v)));
    return std::string(count, v > 0 ? '+' : '-');
}

// A special format with subtype 15 takes the worksheet's default; a default that is
// itself special 15 is the general format.
LotusFormat Resolve(const WorksheetContext& ctx, LotusFormat f) {
    if (f.Type == kFormatSpecial && f.Digits == kSpecialDefault) {
        f = DefaultFormat(ctx);
        if (f.Type == kFormatSpecial && f.Digits == kSpecialDefault) f.Digits = kSpecialGeneral;
    }
    return f;
}

// The text of a double by format; hasText false when the format gives none.
std::string DoubleText(double v, LotusFormat f, int width, bool& hasText) {
    hasText = true;
    const int d = f.Digits;
    switch (f.Type) {
        case 0: case 5: case 6: return FixedText(v, d);
        case 1: return ScientificText(v, d);
        case 2: {
            std::string t = InsertThousands(FixedText(std::fabs(v), d), d);
            return v > 0 ? Concat({"$", t}) : Concat({"($", t, ")"});
        }
        case 3: return Concat({FixedText(v * 100, d), "%"});
        case 4: return InsertThousands(FixedText(v, d), d);
        default: break;
    }
    if (d == kSpecialBarGraph) return BarGraph(v, width);
    if (d == kSpecialGeneral || d == kSpecialDefault) return GeneralText(v);
    if (IsDateSubtype(d)) return DateText(v, d);
    hasText = false;
    return {};
}

int Finish(WorksheetContext& ctx, std::string text, LotusFormat f, int width, bool overflowCheck) {
    if (overflowCheck && text.size() > static_cast<std::size_t>(width))
        text.assign(static_cast<std::size_t>(width), '*');
    std::memset(ctx.WorkText, 0, sizeof ctx.WorkText);
    CopyField(ctx.WorkText, kWorkTextChars + 1, text);
    CopyField(ctx.OutText, sizeof ctx.OutText, ctx.WorkText);
    return f.Type == kFormatSpecial && f.Digits == kSpecialBarGraph ? CELL_LEFT : CELL_RIGHT;
}

}  // namespace

std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::size_t n = 0;
    for (auto p : pieces) n += p.size();
    std::string out;
    out.reserve(n);
    for (auto p : pieces) out.append(p.data(), p.size());
    return out;
}

void CopyField(char* field, std::size_t size, std::string_view text) {
    if (size == 0) return;
    const std::size_t n = std::min(text.size(), size - 1);
    if (n > 0) std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

LotusFormat DefaultFormat(const WorksheetContext& ctx) {
    return {ctx.DefaultFormatType & 7, ctx.DefaultFormatDigits & 15};
}

const char* MonthName(int month) {
    static constexpr const char* kNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

bool SerialToDate(double serial, DateParts& date) {
    // 2958465 is 31 December 9999.
    if (!(serial > 0 && serial < 2958466)) return false;
    long days = static_cast<long>(std::floor(serial)) - 1;
    int year = 1900;
    while (days > (IsLeap(year) ? 366 : 365)) {
        days -= IsLeap(year) ? 366 : 365;
        ++year;
    }
    int month0 = 0;
    if (days > 31) {
        do {
            days -= MonthLength(month0, year);
            ++month0;
        } while (month0 < 11 && MonthLength(month0, year) < days);
    }
    date.Year = year - 1900;
    date.Month = month0 + 1;
    date.Day = static_cast<int>(days);
    return true;
}

std::string InsertThousands(std::string_view text, int digits) {
    std::string out(text);
    std::size_t first = out.find_first_of("0123456789");
    if (first == std::string::npos) return out;
    std::size_t end = out.size();
    if (digits > 0) {
        const std::size_t point = out.find('.', first);
        if (point != std::string::npos) end = point;
    }
    std::size_t last = first;
    while (last < end && out[last] >= '0' && out[last] <= '9') ++last;
    for (std::size_t at = last; at > first + 3; at -= 3) out.insert(at - 3, 1, ',');
    return out;
}

int ColumnWidth(const WorksheetContext& ctx, int column) {
    if (column < 0 || column >= kColumnWidthCount) return 13;
    return ctx.ColumnWidths[column];
}

int FormatNumber(WorksheetContext& ctx, double value, LotusFormat format, int column) {
    const LotusFormat f = Resolve(ctx, format);
    const int width = ColumnWidth(ctx, column);
    bool hasText = false;
    std::string text = DoubleText(value, f, width, hasText);
    return Finish(ctx, std::move(text), f, width, true);
}

int FormatInteger(WorksheetContext& ctx, std::int16_t value, LotusFormat format, int column) {
    const LotusFormat f = Resolve(ctx, format);
    const int width = ColumnWidth(ctx, column);
    const int d = f.Digits;
    const std::string dec = d == 0 ? std::string() : Concat({".", std::string(static_cast<std::size_t>(d), '0')});
    const int n = value;
    std::string text;
    switch (f.Type) {
        case 0: case 5: case 6: text = Concat({IntegerText(n), dec}); break;
        case 1: text = Concat({ScientificText(n, d), " "}); break;
        case 2: {
            const std::string t = InsertThousands(IntegerText(n < 0 ? -n : n), 0);
            text = n > 0 ? Concat({"$", t, dec}) : Concat({"($", t, dec, ")"});
            break;
        }
        case 3: text = Concat({IntegerText(n * 100), dec, "%"}); break;
        case 4: text = InsertThousands(Concat({IntegerText(n), dec}), d); break;
        default:
            if (d == kSpecialBarGraph) {
                text = BarGraph(n, width);
            } else if (d == kSpecialGeneral || d == kSpecialDefault) {
                text = IntegerText(n);
            } else if (IsDateSubtype(d)) {
                // A date held as an integer serial shows as the date.
                return FormatNumber(ctx, n, f, column);
            }
            break;
    }
    return Finish(ctx, std::move(text), f, width, false);
}

bool DecodeSmallNumber(std::int16_t word, double& value, int& integer) {
    static constexpr double kFactors[8] = {5000, 500, 0.05, 0.005, 0.0005, 0.00005, 0.0625, 0.015625};
    if ((word & 1) == 0) {
        integer = word >> 1;
        return false;
    }
    value = kFactors[(word >> 1) & 7] * (word >> 4);
    return true;
}

int FormatSmallNumber(WorksheetContext& ctx, std::int16_t word, LotusFormat format, int column) {
    const LotusFormat f = Resolve(ctx, format);
    const int width = ColumnWidth(ctx, column);
    double v = 0;
    int n = 0;
    std::string text;
    if (DecodeSmallNumber(word, v, n)) {
        bool hasText = false;
        text = DoubleText(v, f, width, hasText);
        if (!hasText) text = GeneralText(v);
    } else {
        text = IntegerText(n);
    }
    return Finish(ctx, std::move(text), f, width, true);
}

int FormatLabelText(WorksheetContext& ctx, char prefix, std::string_view text, int column, bool repeatBar) {
    switch (prefix) {
        case '"':
            CopyField(ctx.OutText, sizeof ctx.OutText, text);
            return CELL_RIGHT;
        case '\'':
            CopyField(ctx.OutText, sizeof ctx.OutText, text);
            return CELL_LEFT;
        case '^':
            CopyField(ctx.OutText, sizeof ctx.OutText, text);
            return CELL_CENTER;
        case '\\':
            break;
        case '|':
            if (repeatBar) break;
            [[fallthrough]];
        default: {
            // An unknown prefix is part of the text.
            const char first[1] = {prefix};
            CopyField(ctx.OutText, sizeof ctx.OutText, Concat({std::string_view(first, 1), text}));
            return CELL_LEFT;
        }
    }
    const std::size_t width = static_cast<std::size_t>(ColumnWidth(ctx, column));
    CopyField(ctx.OutText, sizeof ctx.OutText,
              text.empty() ? std::string() : std::string(width, text.front()));
    return CELL_LEFT;
}

int FormatPlainText(WorksheetContext& ctx, std::string_view text) {
    CopyField(ctx.OutText, sizeof ctx.OutText, text);
    return CELL_LEFT;
}

}  // namespace zt
