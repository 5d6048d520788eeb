#include <gtest/gtest.h>

#include "modules/common/view_messages.h"
#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_builder.h"
#include "modules/worksheet/tests/sheet_fixture.h"

namespace zt::testing {
namespace {

using Wk1Sheet = Sheet<Wk1Calls>;

TEST(Wk1Reader, LimitsWithoutARangeRecord) {
    Wk1Sheet s(Wk1Builder().Bof().Number(0, 0, 1).Number(0, 100, 2).Number(0, 101, 3).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.ctx().LastColumn, 100);
    EXPECT_EQ(s.ctx().LastRow, 100);
    EXPECT_EQ(s.Text(100, 0), "2");
    EXPECT_EQ(s.Head(101), nullptr);  // row 102 is not in the index
}

TEST(Wk1Reader, RangeSetsTheLimitsAndALastRowOfZeroCountsAsOne) {
    Wk1Sheet s(Wk1Builder().Bof().Range(3, 0).Integer(1, 0, 7).Integer(0, 1, 8).Integer(0, 2, 9).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.ctx().LastColumn, 3);
    EXPECT_EQ(s.ctx().LastRow, 1);
    EXPECT_EQ(s.Text(0, 1), "7");
    EXPECT_EQ(s.Text(1, 0), "8");
    EXPECT_EQ(s.Head(2), nullptr);
}

TEST(Wk1Reader, WidthsFromWindow1AndColW1) {
    struct Case {
        const char* name;
        Wk1Builder file;
        int ignoreColumnWidths;
        int widthA, widthB, widthC;
    };
    Case cases[] = {
        {"COLW1 after WINDOW1", Wk1Builder().Bof().Window1(10).ColW1(1, 20), 0, 14, 24, 14},
        {"WINDOW1 after COLW1 resets", Wk1Builder().Bof().ColW1(1, 20).Window1(10), 0, 14, 14, 14},
        {"ignored COLW1", Wk1Builder().Bof().Window1(10).ColW1(1, 20), 1, 14, 14, 14},
        {"COLW1 of column 800 ignored", Wk1Builder().Bof().ColW1(800, 20).ColW1(2, 3), 0, 13, 13, 7},
    };
    for (auto& c : cases) {
        Wk1Sheet s(c.file.Number(0, 0, 1).Eof().Bytes());
        s.ctx().IgnoreColumnWidths = c.ignoreColumnWidths;
        ASSERT_EQ(s.Open(), 1) << c.name;
        EXPECT_EQ(s.ctx().ColumnWidths[0], c.widthA) << c.name;
        EXPECT_EQ(s.ctx().ColumnWidths[1], c.widthB) << c.name;
        EXPECT_EQ(s.ctx().ColumnWidths[2], c.widthC) << c.name;
    }
}

TEST(Wk1Reader, PasswordRecordSendsOneErrorWhileBusy) {
    Wk1Sheet s(Wk1Builder().Bof().Password().Number(0, 0, 1).Eof().Bytes());
    s.Initialize();
    EXPECT_EQ(s.GetFormat(), 0);
    ASSERT_EQ(s.host.Sent.size(), 1u);
    EXPECT_EQ(s.host.Sent[0].Message, VWM_ERROR);
    EXPECT_EQ(s.host.Sent[0].WParam, static_cast<std::uintptr_t>(VERR_CANTOPEN));
    EXPECT_EQ(s.host.Sent[0].LParam, 0);
    EXPECT_EQ(s.host.Sent[0].BusyDuringSend, 1);
    EXPECT_EQ(s.ctx().Busy, 0);
}

TEST(Wk1Reader, UnreadableOrEmptyFilesAnswerZero) {
    Wk1Sheet missing({}, "/nonexistent/file.wk1");
    EXPECT_EQ(missing.Open(), 0);
    EXPECT_TRUE(missing.host.Sent.empty());
    Wk1Sheet noCells(Wk1Builder().Bof().Range(2, 2).Blank(0, 0).Eof().Bytes());
    EXPECT_EQ(noCells.Open(), 0);
    Wk1Sheet cut(Wk1Builder().Bof().Range(2, 2).Bytes());
    EXPECT_EQ(cut.Open(), 0);
}

TEST(Wk1Reader, CellsOutOfOrderAreIndexedInColumnOrder) {
    Wk1Sheet s(Wk1Builder().Bof().Range(5, 5)
                   .Integer(4, 2, 4).Integer(2, 2, 2).Integer(0, 2, 0).Integer(3, 2, 3).Integer(1, 2, 1)
                   .Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    std::vector<int> columns;
    for (CellNode* n = s.Head(2); n != nullptr; n = WorksheetSession::Next(n)) {
        columns.push_back(n->Column);
        if (CellNode* next = WorksheetSession::Next(n)) {
            EXPECT_EQ(WorksheetSession::Next(n), next);
            EXPECT_EQ(FromAddress<CellNode>(next->Prev), n);
        }
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(s.Text(2, c), std::to_string(c));
    EXPECT_EQ(+s.Head(2)->Prev, 0u);
}

TEST(Wk1Reader, AWideSheetStoredColumnByColumnIsIndexedInColumnOrder) {
    // As 1-2-3 writes it: every row of a column, then the next column; one
    // column comes twice (the later record follows the earlier one).
    Wk1Builder b;
    b.Bof().Range(255, 2);
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 3; ++r) b.Integer(c, r, static_cast<std::int16_t>(r * 1000 + c));
    b.Integer(7, 1, 9999);
    Wk1Sheet s(b.Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    for (int r = 0; r < 3; ++r) {
        std::vector<int> expected, columns;
        for (int c = 0; c < 256; ++c) {
            expected.push_back(c);
            if (r == 1 && c == 7) expected.push_back(c);
        }
        for (CellNode* n = s.Head(r); n != nullptr; n = WorksheetSession::Next(n)) columns.push_back(n->Column);
        EXPECT_EQ(columns, expected) << r;
        for (int c = 0; c < 256; c += 51) EXPECT_EQ(s.Text(r, c), std::to_string(r * 1000 + c));
    }
    EXPECT_EQ(s.Text(1, 7), "1007");
}

TEST(Wk1Reader, ABlankBeforeTheFirstValueIsNotIndexed) {
    Wk1Sheet s(Wk1Builder().Bof().Range(3, 3).Blank(0, 0).Number(1, 0, 2.5).Blank(2, 0).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    const auto cells = s.Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].Column, 1);
    EXPECT_EQ(cells[1].Column, 2);
    EXPECT_EQ(cells[1].Text, "");
}

TEST(Wk1Reader, FillCellsSendsCellsFilledAndAnswersTheControl) {
    Wk1Sheet s(Wk1Builder().Bof().Number(0, 0, 1).Eof().Bytes());
    s.host.Answer = 77;
    s.Initialize();
    ASSERT_EQ(s.GetFormat(), 1);
    EXPECT_EQ(s.FillCells(), 77);
    ASSERT_EQ(s.host.Sent.size(), 1u);
    EXPECT_EQ(s.host.Sent[0].Message, VWM_CELLSFILLED);
    EXPECT_EQ(s.host.Sent[0].WParam, 0u);
    EXPECT_EQ(s.ctx().CellsFilled, 1);
}

TEST(Wk1Reader, CellTypesAsTheGridShowsThem) {
    Wk1Sheet s(Wk1Builder().Bof().Range(9, 9)
                   .Number(0, 0, 1234.5, 0x02)     // fixed, 2 decimals
                   .Integer(1, 0, 5, 0x32)         // percent, 2 decimals
                   .Label(2, 0, "^mid")
                   .Formula(3, 0, 42, 0x71)        // general
                   .Formula(4, 0, 0, 0x71).String(4, 0, "text of formula")
                   .Label(5, 0, "Xplain")          // unknown prefix
                   .Number(6, 0, 3.25, 0xFF)       // default format: general without WINDOW1
                   .Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    int a = -1;
    EXPECT_EQ(s.Text(0, 0, &a), "1234.50");
    EXPECT_EQ(a, CELL_RIGHT);
    EXPECT_EQ(s.Text(0, 1), "500.00%");
    EXPECT_EQ(s.Text(0, 2, &a), "mid");
    EXPECT_EQ(a, CELL_CENTER);
    EXPECT_EQ(s.Text(0, 3), "42");
    EXPECT_EQ(s.Text(0, 4, &a), "text of formula");
    EXPECT_EQ(a, CELL_LEFT);
    EXPECT_EQ(s.Text(0, 5, &a), "Xplain");
    EXPECT_EQ(a, CELL_LEFT);
    EXPECT_EQ(s.Text(0, 6), "3.25");
}

TEST(Wk1Reader, StringOfAFormulaInColumnAReplacesItsValue) {
    Wk1Sheet s(Wk1Builder().Bof().Range(3, 3).Formula(0, 1, 0).String(0, 1, "abc").Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Text(1, 0), "abc");
    EXPECT_EQ(s.Cells().size(), 1u);
}

TEST(Wk1Reader, Window1FormatIsTheDefault) {
    Wk1Sheet s(Wk1Builder().Bof().Window1(9, 0x22).Number(0, 0, 1234.5, 0xFF).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Text(0, 0), "$1,234.50");
}

TEST(Wk1Reader, CountedLabels) {
    Wk1Sheet s(Wk1Builder().Bof().CountedLabel(0, 0, '"', "abcdef").Eof().Bytes());
    s.ctx().CountedLabels = 1;
    ASSERT_EQ(s.Open(), 1);
    int a = -1;
    EXPECT_EQ(s.Text(0, 0, &a), "abcdef");
    EXPECT_EQ(a, CELL_RIGHT);
    EXPECT_EQ(s.GetCell(0, 0, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "abcdef");
    EXPECT_EQ(s.GetCell(0, 0, GETCELL_RAW), 1);
    EXPECT_STREQ(s.ctx().WorkText, "\"abcdef");
}

TEST(Wk1Reader, GetCellByMode) {
    Wk1Sheet s(Wk1Builder().Bof().Range(5, 5)
                   .Number(0, 0, 3.14159, 0x02).Integer(1, 0, 12, 0x71).Formula(2, 0, 9, 0x01)
                   .Label(3, 0, "'apples").Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    struct Case { unsigned column; int mode; const char* text; } cases[] = {
        {0, GETCELL_DISPLAY, "3.14"}, {0, GETCELL_RAW, "(F2) 3.14159"},
        {1, GETCELL_DISPLAY, "12"}, {1, GETCELL_RAW, " 12"},
        {2, GETCELL_DISPLAY, "9.0"}, {2, GETCELL_RAW, "(F1) Formula"},
        {3, GETCELL_DISPLAY, "apples"}, {3, GETCELL_RAW, "'apples"},
    };
    for (const auto& c : cases) {
        std::strcpy(s.ctx().WorkText, "unchanged");
        EXPECT_EQ(s.GetCell(c.column, 0, c.mode), 1);
        EXPECT_STREQ(s.ctx().WorkText, c.text) << c.column << " " << c.mode;
    }
    std::strcpy(s.ctx().WorkText, "unchanged");
    EXPECT_EQ(s.GetCell(4, 0, GETCELL_DISPLAY), 1);
    EXPECT_EQ(s.GetCell(0, 99, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "unchanged");
    s.ctx().VisibleWidth = 3;
    s.GetCell(3, 0, GETCELL_DISPLAY);
    EXPECT_STREQ(s.ctx().WorkText, "app");
}

TEST(Wk1Reader, DispCellInfo) {
    Wk1Sheet s(Wk1Builder().Bof().Range(800, 5).ColW1(1, 12).Label(1, 2, "'apples").Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    s.ctx().CurrentColumn = 1;
    s.ctx().CurrentRow = 2;
    int n = s.DispCellInfo();
    EXPECT_STREQ(s.ctx().OutText, "B3: [W12] 'apples");
    EXPECT_EQ(n, static_cast<int>(std::strlen(s.ctx().OutText)));
    s.ctx().CurrentColumn = 0;
    n = s.DispCellInfo();
    EXPECT_EQ(std::string(s.ctx().OutText), "A3:  " + std::string(254, ' '));
    struct Case { int column; const char* letters; } cases[] = {{25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {799, "ADT"}};
    for (const auto& c : cases) {
        s.ctx().CurrentColumn = c.column;
        s.ctx().CurrentRow = 40;  // beyond the index: no cell is read
        s.DispCellInfo();
        EXPECT_EQ(std::string(s.ctx().OutText).substr(0, std::strlen(c.letters) + 3), std::string(c.letters) + "41:");
    }
}

TEST(Wk1Reader, GetFormattedCellsWalksFromTheHead) {
    Wk1Sheet s(Wk1Builder().Bof().Range(5, 5).Integer(2, 0, 22).Integer(4, 0, 44).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    int column = 0, x = 0;
    auto session = s.Session();
    std::strcpy(s.ctx().OutText, "");
    EXPECT_EQ(wk1::GetFormattedCells(session, s.Head(0), &column, &x), CELL_RIGHT);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(x, 26);
    EXPECT_STREQ(s.ctx().OutText, "22");
    column = 3;
    EXPECT_EQ(wk1::GetFormattedCells(session, s.Head(0), &column, &x), CELL_RIGHT);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(x, 39);
    EXPECT_STREQ(s.ctx().OutText, "44");
    // Past the row's last cell: nothing, x unchanged.
    column = 5;
    std::strcpy(s.ctx().OutText, "kept");
    EXPECT_EQ(wk1::GetFormattedCells(session, s.Head(0), &column, &x), CELL_LEFT);
    EXPECT_EQ(x, 39);
    EXPECT_STREQ(s.ctx().OutText, "kept");
    // A cell beyond the visible width is not formatted.
    s.ctx().VisibleWidth = 20;
    column = 0;
    x = 0;
    EXPECT_EQ(wk1::GetFormattedCells(session, s.Head(0), &column, &x), CELL_LEFT);
    EXPECT_STREQ(s.ctx().OutText, "kept");
}

TEST(Wk1Reader, InitializeFreesEverythingAndTwiceIsHarmless) {
    Wk1Sheet s(Wk1Builder().Bof().Range(9, 9).Integer(1, 1, 1).Integer(2, 1, 2).Integer(3, 3, 3).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.host.LiveNodes, 3);
    EXPECT_EQ(s.host.LiveBlocks, 1);
    s.Initialize();
    s.Initialize();
    EXPECT_EQ(s.host.LiveNodes, 0);
    EXPECT_EQ(s.host.LiveBlocks, 0);
    EXPECT_EQ(s.ctx().RowIndexHandle, 0u);
    // GetFormat again without Initialize does not leak the earlier index.
    ASSERT_EQ(s.Open(), 1);
    ASSERT_EQ(s.GetFormat(), 1);
    EXPECT_EQ(s.host.LiveBlocks, 1);
}

TEST(Wk1Reader, CellsOutsideTheIndexAreRejected) {
    Wk1Sheet s(Wk1Builder().Bof().Range(300, 5).Integer(0, 0, 1).Integer(256, 1, 2).Integer(3, 6, 3)
                   .Integer(255, 1, 4).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    const auto cells = s.Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].Column, 255);
    EXPECT_EQ(cells[1].Text, "4");
}

}  // namespace
}  // namespace zt::testing
