#include <gtest/gtest.h>

#include "windows/filelist/date_pictures.h"

using namespace filelist;

namespace {

constexpr uint64_t kSecond = 10000000;
constexpr uint64_t kDay = 86400 * kSecond;

CalendarTime At(uint64_t ticks) {
    CalendarTime t{};
    EXPECT_TRUE(CalendarFromTicks(ticks, t)) << ticks;
    return t;
}

std::string Date(const char* picture, const CalendarTime& t) {
    auto p = FormatPicture::ParseDate(picture);
    std::string out;
    if (p) p->Append(t, "AM", "PM", out);
    return p ? out : "<refused>";
}

std::string Time(const char* picture, const CalendarTime& t, const char* am = "AM", const char* pm = "PM") {
    auto p = FormatPicture::ParseTime(picture);
    std::string out;
    if (p) p->Append(t, am, pm, out);
    return p ? out : "<refused>";
}

bool operator==(const CalendarTime& a, const CalendarTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

TEST(CalendarFromTicks, CountsFrom1601AsTheSystemDoes) {
    EXPECT_TRUE((At(0) == CalendarTime{1601, 1, 1, 0, 0, 0}));
    EXPECT_TRUE((At(134774 * kDay) == CalendarTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_TRUE((At(138426 * kDay) == CalendarTime{1980, 1, 1, 0, 0, 0}));
    EXPECT_TRUE((At(138426 * kDay - 1) == CalendarTime{1979, 12, 31, 23, 59, 59}));
    EXPECT_TRUE((At((138426 + 7364) * kDay + 86399 * kSecond + 9999999) == CalendarTime{2000, 2, 29, 23, 59, 59}));
    EXPECT_TRUE((At((138426 + 43889) * kDay) == CalendarTime{2100, 3, 1, 0, 0, 0}));  // 2100 is no leap year
    EXPECT_TRUE((At((uint64_t{1} << 63) - 1) == CalendarTime{30828, 9, 14, 2, 48, 5}));
    CalendarTime t{};
    EXPECT_FALSE(CalendarFromTicks(uint64_t{1} << 63, t));
    EXPECT_FALSE(CalendarFromTicks(~uint64_t{0}, t));
}

TEST(FormatPicture, WritesTheNumericElements) {
    const CalendarTime morning{2007, 3, 4, 0, 5, 9}, evening{1999, 12, 31, 23, 59, 58}, noon{2010, 10, 10, 12, 0, 0};
    EXPECT_EQ(Date("M/d/yyyy", morning), "3/4/2007");
    EXPECT_EQ(Date("MM/dd/yy", morning), "03/04/07");
    EXPECT_EQ(Date("dd.MM.yyyy", evening), "31.12.1999");
    EXPECT_EQ(Date("yyyy-MM-dd", noon), "2010-10-10");
    EXPECT_EQ(Date("d' de 'M", morning), "4 de 3");
    EXPECT_EQ(Time("h:mm:ss tt", morning), "12:05:09 AM");
    EXPECT_EQ(Time("h:mm:ss tt", evening), "11:59:58 PM");
    EXPECT_EQ(Time("h:mm:ss tt", noon), "12:00:00 PM");
    EXPECT_EQ(Time("HH:mm:ss", morning), "00:05:09");
    EXPECT_EQ(Time("H.m.s", morning), "0.5.9");
    EXPECT_EQ(Time("hh 't' t", evening), "11 t P");
    EXPECT_EQ(Time("tt h", morning, "", ""), " 12");
    EXPECT_EQ(Time("t h", morning, "", ""), " 12");
}

TEST(FormatPicture, RefusesWhatItDoesNotWriteItself) {
    const CalendarTime t{2007, 3, 4, 13, 5, 9};
    for (const char* refused : {"ddd d", "dddd", "MMM d", "MMMM", "d.M.y", "yyy", "yyyyy", "gg yyyy", "d x M",
                                "'open", "d''M", "d '' M", "h:mm"})
        EXPECT_EQ(Date(refused, t), "<refused>") << refused;
    for (const char* refused : {"hhh:mm", "h:mmm", "sss", "ttt", "h:mm x", "'open", "h''", "HH:mm:ss.fff", "d"})
        EXPECT_EQ(Time(refused, t), "<refused>") << refused;
    auto p = FormatPicture::ParseDate("yyyy");
    ASSERT_TRUE(p);
    std::string out;
    EXPECT_FALSE(p->Append(CalendarTime{10000, 1, 1, 0, 0, 0}, "", "", out));
    EXPECT_EQ(out, "");
}

}  // namespace
