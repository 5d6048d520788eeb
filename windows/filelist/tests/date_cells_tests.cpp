// The date cells give the texts and keys that the system's conversions and
// formats give (FileTimeToLocalFileTime, FileTimeToSystemTime, GetDateFormatA
// and GetTimeFormatA for LOCALE_SYSTEM_DEFAULT), for every kind of file time.
#include <gtest/gtest.h>
#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "platform/conversions.h"
#include "windows/filelist/date_cells.h"
#include "windows/filelist/date_pictures.h"
#include "windows/filelist/file_list_text.h"
#include "windows/filelist/tests/system_date_cell.h"

namespace {

using namespace filelist;
using filelist::reference::BySystemCalls;
using filelist::reference::SystemCell;

constexpr uint64_t kSecond = 10000000;
constexpr uint64_t kDay = 86400 * kSecond;
constexpr uint64_t kTicks1980 = 138426 * kDay;

FILETIME FileTimeOf(uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// File times of every kind: the edges of 1980, midnight and noon, leap days,
// the far future, values the conversions refuse, and a spread of random ones.
std::vector<uint64_t> TestTicks() {
    std::vector<uint64_t> ticks = {0, 1, kTicks1980 - kDay, kTicks1980 - 1, kTicks1980, kTicks1980 + 1,
                                   kTicks1980 + kDay / 2, (uint64_t{1} << 63) - 1, uint64_t{1} << 63,
                                   (uint64_t{1} << 63) + kDay, ~uint64_t{0}, ~uint64_t{0} - kDay};
    for (uint64_t day = 0; day < 50000; day += 37)
        for (uint64_t second : {0u, 1u, 59u, 3599u, 3600u, 43199u, 43200u, 46800u, 86399u})
            ticks.push_back(kTicks1980 + day * kDay + second * kSecond + day % 7 * 1234567);
    std::mt19937_64 rng(26);
    for (int i = 0; i < 20000; ++i) ticks.push_back(kTicks1980 - 400 * kDay + rng() % (60000 * kDay));
    return ticks;
}

void ExpectSameCells(DateCells& cells, const std::string& decimal) {
    int compared = 0;
    for (uint64_t ticks : TestTicks()) {
        const FILETIME utc = FileTimeOf(ticks);
        for (bool hourZeroIsDateOnly : {false, true}) {
            const SystemCell expected = BySystemCalls(utc, hourZeroIsDateOnly, decimal);
            std::string text = "stale", key = "stale";
            const bool written = cells.Write(utc, hourZeroIsDateOnly, decimal, text, key);
            ASSERT_EQ(written, expected.written) << ticks;
            if (!written) continue;
            ASSERT_EQ(text, expected.text) << ticks;
            ASSERT_EQ(key, expected.key) << ticks;
            ++compared;
        }
    }
    EXPECT_GT(compared, 50000);
}

TEST(DateCells, WriteTheSystemsTextsFromThePictures) {
    DateCells cells;
    // This system's short date and time pictures and its offset are written
    // here, so the comparison below runs through them.
    EXPECT_TRUE(cells.WritesDates());
    EXPECT_TRUE(cells.WritesTimes());
    EXPECT_TRUE(cells.KnowsOffset());
    ExpectSameCells(cells, ".");
    ExpectSameCells(cells, ",");
}

TEST(DateCells, AskingTheSystemOncePerDayAndTimeGivesTheSameTexts) {
    DateCells cells{DateCells::AskTheSystem{}};
    EXPECT_FALSE(cells.WritesDates());
    ExpectSameCells(cells, ".");
}

TEST(DateCells, CalendarFieldsAreThoseOfFileTimeToSystemTime) {
    for (uint64_t ticks : TestTicks()) {
        const FILETIME f = FileTimeOf(ticks);
        SYSTEMTIME st{};
        CalendarTime t{};
        const bool system = FileTimeToSystemTime(&f, &st) != FALSE;
        ASSERT_EQ(CalendarFromTicks(ticks, t), system) << ticks;
        if (!system) continue;
        ASSERT_EQ(t.year, st.wYear) << ticks;
        ASSERT_EQ(t.month, st.wMonth) << ticks;
        ASSERT_EQ(t.day, st.wDay) << ticks;
        ASSERT_EQ(t.hour, st.wHour) << ticks;
        ASSERT_EQ(t.minute, st.wMinute) << ticks;
        ASSERT_EQ(t.second, st.wSecond) << ticks;
    }
}

// The pictures that other locales use give the texts the system gives for
// them, for every second of a day and every day from 1980 to 2107.
TEST(DateCells, PicturesWriteWhatTheSystemWritesForThem) {
    SYSTEMTIME st{};
    char am[64] = {}, pm[64] = {};
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_S1159, am, sizeof am);
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_S2359, pm, sizeof pm);
    for (const char* picture : {"h:mm:ss tt", "HH:mm:ss", "H:mm", "hh.mm.ss t", "tt hh:mm:ss", "H' h 'mm", "h:m:s"}) {
        auto p = FormatPicture::ParseTime(picture);
        ASSERT_TRUE(p) << picture;
        for (int second = 0; second < 86400; ++second) {
            st = SYSTEMTIME{2001, 2, 0, 3, static_cast<WORD>(second / 3600), static_cast<WORD>(second / 60 % 60),
                            static_cast<WORD>(second % 60), 0};
            char system[255] = {};
            GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, picture, system, 254);
            std::string mine;
            ASSERT_TRUE(p->Append(CalendarTime{2001, 2, 3, st.wHour, st.wMinute, st.wSecond}, am, pm, mine));
            ASSERT_EQ(mine, system) << picture << " at second " << second;
        }
    }
    for (const char* picture : {"M/d/yyyy", "MM/dd/yy", "dd.MM.yyyy", "yyyy-MM-dd", "d/M/yy", "d' de 'M' de 'yyyy",
                                "dd-MM-yyyy"}) {
        auto p = FormatPicture::ParseDate(picture);
        ASSERT_TRUE(p) << picture;
        for (uint64_t day = 0; day < 46751; ++day) {
            const FILETIME f = FileTimeOf(kTicks1980 + day * kDay);
            FileTimeToSystemTime(&f, &st);
            char system[255] = {};
            GetDateFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, picture, system, 254);
            std::string mine;
            ASSERT_TRUE(p->Append(CalendarTime{st.wYear, st.wMonth, st.wDay, 0, 0, 0}, "", "", mine));
            ASSERT_EQ(mine, system) << picture << " on day " << day;
        }
    }
}

}  // namespace
