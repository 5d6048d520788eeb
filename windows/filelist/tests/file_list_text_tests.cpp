#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "platform/conversions.h"
#include "windows/filelist/file_list_text.h"

using namespace filelist;

namespace {
std::vector<int> Fields(const ListViewConstantsRecord& c) {
    return {c.TypeCol, c.SizeCol, c.SizeKeyCol, c.AttributesCol, c.CreatedCol, c.CreatedKeyCol,
            c.AccessedCol, c.AccessedKeyCol, c.ModifiedCol, c.ModifiedKeyCol};
}
}  // namespace

TEST(ColumnsFromText, PositionsFollowTheChosenLetters) {
    struct Case { const char* text; std::vector<int> expected; } cases[] = {
        {"YNNNNN", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"YYYYYY", {1, 2, 8, 3, 4, 9, 5, 10, 6, 11}},
        {"NYNNNY", {0, 1, 4, 0, 0, 0, 0, 0, 2, 5}},
        {"yNNNNN", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"YYY", {1, 2, 5, 3, 0, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Fields(ColumnsFromText(c.text)), c.expected) << c.text;
}

TEST(ColumnsToAdd, KeyColumnsSitWhereTheConstantsSay) {
    auto c = ColumnsFromText("YYYYYY");
    auto cols = ColumnsToAdd(c);
    ASSERT_EQ(cols.size(), 13u);
    EXPECT_EQ(cols[c.TypeCol].caption, "Type");
    EXPECT_EQ(cols[c.SizeCol].caption, "Size");
    EXPECT_TRUE(cols[c.SizeCol].rightAligned);
    EXPECT_EQ(cols[c.ModifiedCol].caption, "Modified");
    EXPECT_EQ(cols[7].widthTwips, 2900);
    for (int key : {c.SizeKeyCol, c.CreatedKeyCol, c.AccessedKeyCol, c.ModifiedKeyCol})
        EXPECT_TRUE(cols[key].sortKey) << key;
    EXPECT_EQ(cols[12].widthTwips, 1300);

    auto nameAndType = ColumnsToAdd(ColumnsFromText("YNNNNN"));
    ASSERT_EQ(nameAndType.size(), 2u);
    EXPECT_EQ(nameAndType[1].caption, "Type");
}

TEST(SortColumnForHeader, HeadersSortByTheirKeyColumns) {
    auto c = ColumnsFromText("YYYYYY");
    EXPECT_EQ(SortColumnForHeader("File Name", 0, c), 0);
    EXPECT_EQ(SortColumnForHeader("Type", 1, c), 1);
    EXPECT_EQ(SortColumnForHeader("Size", 2, c), 8);
    EXPECT_EQ(SortColumnForHeader("Attributes", 3, c), 3);
    EXPECT_EQ(SortColumnForHeader("Created", 4, c), 9);
    EXPECT_EQ(SortColumnForHeader("Modified", 6, c), 11);
    EXPECT_EQ(SortColumnForHeader("", 7, c), std::nullopt);
}

TEST(ShouldList, IncludeFlagsFilterByAttribute) {
    IncludeFlagsFromText("NNNN");
    EXPECT_TRUE(ShouldList(0));
    EXPECT_TRUE(ShouldList(0x80));   // normal
    EXPECT_FALSE(ShouldList(0x20));  // archive
    EXPECT_FALSE(ShouldList(0x2));
    EXPECT_FALSE(ShouldList(0x10));  // directories never
    IncludeFlagsFromText("NYYY");
    EXPECT_FALSE(ShouldList(0x22));  // hidden and archive
    EXPECT_TRUE(ShouldList(0x25));
    IncludeFlagsFromText("YYYY");
    EXPECT_TRUE(ShouldList(0x27));
    EXPECT_FALSE(ShouldList(0x30));
}

TEST(CellTexts, AttributesSizesAndKeys) {
    EXPECT_EQ(AttributesText(0x27), "rhsa");
    EXPECT_EQ(AttributesText(0x20), "...a");
    EXPECT_EQ(AttributesText(0), "....");
    EXPECT_EQ(SizeText(1234), "1,234");
    EXPECT_EQ(SizeText(0), "0");
    EXPECT_EQ(SizeText(5000000000ull), "5,000,000,000");
    EXPECT_EQ(SizeKey(1234), " 00000001234");
    EXPECT_LT(SizeKey(999), SizeKey(1000));
    EXPECT_LT(SizeKey(4294967295ull), SizeKey(5000000000ull));
}

TEST(DateKeys, ComeFromTheCalendarFields) {
    EXPECT_DOUBLE_EQ(DateSerial({1899, 12, 30, 0, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(DateSerial({1900, 1, 1, 0, 0, 0}), 2);
    EXPECT_DOUBLE_EQ(DateSerial({2000, 1, 1, 12, 0, 0}), 36526.5);
    EXPECT_EQ(DateKey(DateSerial({2000, 1, 1, 12, 0, 0})), " 36526.500000");
    EXPECT_EQ(DateKey(DateSerial({1980, 1, 1, 6, 0, 0}, false)), " 29221.000000");
    // seconds count, whatever the locale's time format shows
    EXPECT_LT(DateKey(DateSerial({2020, 5, 1, 10, 0, 1})), DateKey(DateSerial({2020, 5, 1, 10, 0, 2})));
    EXPECT_LT(DateKey(DateSerial({1999, 12, 31, 23, 59, 59})), DateKey(DateSerial({2000, 1, 1, 0, 0, 0})));
    EXPECT_LT(std::string(""), DateKey(DateSerial({1980, 1, 1, 0, 0, 0})));
}

TEST(CellTexts, SizesAndDateKeysTakeTheLocalesSeparators) {
    rt::SetNumberSeparators(rt::NumberSeparators{".", ","});
    EXPECT_EQ(SizeText(1234567), "1.234.567");
    EXPECT_EQ(DateKey(DateSerial({2000, 1, 1, 12, 0, 0})), " 36526,500000");
    rt::SetNumberSeparators(std::nullopt);
}

// The cells are written without printf and with separators fetched once a
// listing; their texts are those that the printf forms gave.
namespace {
std::string PrintfDateKey(double serial, const std::string& decimal) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " %012.6f", serial);
    std::string key = buf;
    const size_t point = key.find('.');
    if (point != std::string::npos) key.replace(point, 1, decimal);
    return key;
}
}  // namespace

TEST(CellTexts, SizesAndKeysAreThoseOfThePrintfForms) {
    std::vector<uint64_t> sizes;
    for (uint64_t s = 0; s < 20000; ++s) sizes.push_back(s);
    for (uint64_t p = 10; p < (uint64_t{1} << 62); p *= 10)
        for (uint64_t d : {p - 1, p, p + 1, p * 3 + 7}) sizes.push_back(d);
    for (int shift : {31, 32, 52, 53, 54, 63})
        for (int64_t d : {-1, 0, 1}) sizes.push_back((uint64_t{1} << shift) + static_cast<uint64_t>(d));
    sizes.push_back(~uint64_t{0});
    for (const rt::NumberSeparators& separators :
         {rt::NumberSeparators{",", "."}, rt::NumberSeparators{".", ","}, rt::NumberSeparators{"\xA0\xA0", ","}}) {
        rt::SetNumberSeparators(separators);
        for (uint64_t s : sizes) {
            ASSERT_EQ(SizeText(s, separators), rt::Format(static_cast<double>(s), "#,##0")) << s;
            ASSERT_EQ(SizeText(s), rt::Format(static_cast<double>(s), "#,##0")) << s;
        }
    }
    rt::SetNumberSeparators(std::nullopt);
    for (uint64_t s : sizes) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %011llu", static_cast<unsigned long long>(s));
        ASSERT_EQ(SizeKey(s), buf) << s;
    }
}

TEST(DateKeys, AreThoseOfThePrintfFormForEverySecondOfADay) {
    // 1 January 1980, a leap day, the year 2000 and the last day a key has five digits for.
    for (const CalendarTime day : {CalendarTime{1980, 1, 1, 0, 0, 0}, CalendarTime{2024, 2, 29, 0, 0, 0},
                                   CalendarTime{2000, 1, 1, 0, 0, 0}, CalendarTime{2173, 10, 13, 0, 0, 0}}) {
        EXPECT_EQ(DateKey(DateSerial(day, false), "."), PrintfDateKey(DateSerial(day, false), "."));
        for (int second = 0; second < 86400; ++second) {
            CalendarTime t = day;
            t.hour = second / 3600;
            t.minute = second / 60 % 60;
            t.second = second % 60;
            const double serial = DateSerial(t);
            ASSERT_EQ(DateKey(serial, "."), PrintfDateKey(serial, ".")) << serial;
            if (second % 97 == 0) {
                ASSERT_EQ(DateKey(serial, ","), PrintfDateKey(serial, ",")) << serial;
            }
        }
    }
    // Days and seconds across every year a key is written for.
    std::mt19937 rng(1980);
    for (int i = 0; i < 200000; ++i) {
        const CalendarTime t{1980 + static_cast<int>(rng() % 194), 1 + static_cast<int>(rng() % 12),
                             1 + static_cast<int>(rng() % 28), static_cast<int>(rng() % 24),
                             static_cast<int>(rng() % 60), static_cast<int>(rng() % 60)};
        const double serial = DateSerial(t, i % 5 != 0);
        ASSERT_EQ(DateKey(serial, "."), PrintfDateKey(serial, ".")) << serial;
    }
    for (double odd : {0.0, 0.5, 1e-7, 4095.9999995, 4096.0000005, 99999.9999995, 99999.9999994, 100000.25,
                       2147483647.9999999, 2147483648.5, 1e16, -1.0, -0.25})
        EXPECT_EQ(DateKey(odd, "."), PrintfDateKey(odd, ".")) << odd;
    EXPECT_EQ(DateKey(36526.5, "\xA0\xA0"), " 36526\xA0\xA0" "500000");
}

TEST(Rename, NewNamesStayInTheirDirectory) {
    for (const char* good : {"a.txt", "NEW NAME.DOC", "x"}) EXPECT_TRUE(IsPlainFileName(good)) << good;
    for (const char* bad : {"", "  ", "..\\x.txt", "sub\\x.txt", "a/b", "..", ".", "a..b"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    EXPECT_EQ(PathInDirectory("C:\\", "A.TXT"), "C:\\A.TXT");
    EXPECT_EQ(PathInDirectory("C:\\DOCS", "A.TXT"), "C:\\DOCS\\A.TXT");
}

TEST(CompareListText, IgnoresCase) {
    EXPECT_EQ(CompareListText("abc", "ABC"), 0);
    EXPECT_LT(CompareListText("Alpha", "beta"), 0);
    EXPECT_GT(CompareListText("b", "A"), 0);
}

TEST(FileTargets, ShortNamesServeUnspeltNamesAndLongPaths) {
    const std::string dir = "C:\\DOCS";
    const std::string longName = std::string(250, 'n') + ".txt";
    // What a row keeps beside its text.
    EXPECT_EQ(KeptName(dir, "a.txt", true, ""), "");
    EXPECT_EQ(KeptName(dir, "a.txt", true, "A~1.TXT"), "");
    EXPECT_EQ(KeptName(dir, "b??.txt", false, "___~~ALB.TXT"), "___~~ALB.TXT");
    EXPECT_EQ(KeptName(dir, "???.txt", false, ""), kNoSpelling);
    EXPECT_EQ(KeptName(dir, longName, true, "NNNNNN~1.TXT"), "NNNNNN~1.TXT");
    EXPECT_EQ(KeptName(dir, longName, true, ""), "");

    struct Case {
        const char* what;
        std::string listedName, kept, shortDirectory;
        std::string path;
        PathTrouble trouble;
    };
    const std::string longDir = "C:\\" + std::string(260, 'd');
    const Case cases[] = {
        {"plain", "a.txt", "", "", "C:\\DOCS\\a.txt", PathTrouble::None},
        {"unspelt", "b??.txt", "___~~ALB.TXT", "", "C:\\DOCS\\___~~ALB.TXT", PathTrouble::None},
        {"no spelling", "???.txt", kNoSpelling, "", "", PathTrouble::CannotSpell},
        {"long name", longName, "NNNNNN~1.TXT", "", "C:\\DOCS\\NNNNNN~1.TXT", PathTrouble::None},
        {"long name, no short one", longName, "", "", "", PathTrouble::TooLong},
    };
    for (const Case& c : cases) {
        FileTarget t = TargetOf(dir, c.listedName, c.kept, [] { return std::string(); });
        EXPECT_EQ(t.path, c.path) << c.what;
        EXPECT_EQ(t.trouble, c.trouble) << c.what;
        EXPECT_EQ(t.listed, "C:\\DOCS\\" + c.listedName) << c.what;
        EXPECT_EQ(t.Reachable(), c.trouble == PathTrouble::None) << c.what;
    }
    // A directory too long by itself is reached by its short form, asked only when needed.
    int asked = 0;
    auto shortDir = [&asked] { ++asked; return std::string("C:\\DDDDDD~1"); };
    EXPECT_EQ(TargetOf(longDir, "a.txt", "", shortDir).path, "C:\\DDDDDD~1\\a.txt");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(TargetOf(dir, "a.txt", "", shortDir).path, "C:\\DOCS\\a.txt");
    EXPECT_EQ(asked, 1);
    // 259 characters still open; 260 do not.
    const std::string fits = std::string(259 - dir.size() - 1, 'f');
    EXPECT_TRUE(TargetOf(dir, fits, "", nullptr).Reachable());
    EXPECT_EQ(TargetOf(dir, fits + "g", "", nullptr).trouble, PathTrouble::TooLong);
}

TEST(FileTargets, TroubleMessagesNameTheFile) {
    FileTarget t = TargetOf("C:\\DOCS", std::string(260, 'x'), "", nullptr);
    const std::string text = TargetTroubleMessage(t);
    EXPECT_NE(text.find("too long to be opened"), std::string::npos);
    EXPECT_NE(text.find(t.listed), std::string::npos);
    EXPECT_NE(TargetTroubleMessage(TargetOf("C:\\DOCS", "???.txt", kNoSpelling, nullptr)).find("C:\\DOCS\\???.txt"),
              std::string::npos);
    EXPECT_EQ(TargetTroubleMessage(TargetOf("C:\\DOCS", "a.txt", "", nullptr)), "");
}
