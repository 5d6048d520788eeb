#include <gtest/gtest.h>

#include "modules/common/view_messages.h"
#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_builder.h"
#include "modules/worksheet/tests/sheet_fixture.h"

namespace zt::testing {
namespace {

using Wk3Sheet = Sheet<Wk3Calls>;

Wk3Builder ThreeSheets() {
    Wk3Builder b;
    b.Bof(20, 2, 5)
        .Label(0, 0, 0, "'first").Number(0, 1, 0, 1.5)
        .Label(1, 0, 0, "'second").Number(1, 1, 3, 2.5)
        .Label(2, 0, 0, "'third")
        .Eof();
    return b;
}

TEST(Wk3Reader, ThreeSheetsGiveTheSheetCount) {
    for (int sheet = 0; sheet < 3; ++sheet) {
        Wk3Sheet s(ThreeSheets().Bytes());
        s.ctx().SheetToIndex = sheet;
        s.host.Answer = 5;
        s.Initialize();
        ASSERT_EQ(s.GetFormat(), 1);
        EXPECT_EQ(s.FillCells(), 5);
        ASSERT_EQ(s.host.Sent.size(), 1u);
        EXPECT_EQ(s.host.Sent[0].Message, VWM_CELLSFILLED);
        EXPECT_EQ(s.host.Sent[0].WParam, 3u);
        EXPECT_EQ(s.host.Sent[0].LParam, sheet);
        EXPECT_EQ(s.ctx().SheetCount, 3);
        EXPECT_EQ(s.ctx().CellsFilled, 1);
        EXPECT_EQ(s.ctx().LastRow, 20);
        EXPECT_EQ(s.ctx().LastColumn, 5);
        const char* names[] = {"first", "second", "third"};
        EXPECT_EQ(s.Text(0, 0), names[sheet]);
    }
}

TEST(Wk3Reader, SecondSheetOnly) {
    Wk3Sheet s(ThreeSheets().Bytes());
    s.ctx().SheetToIndex = 1;
    ASSERT_EQ(s.Open(), 1);
    const auto cells = s.Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].Text, "second");
    EXPECT_EQ(cells[1].Row, 3);
    EXPECT_EQ(cells[1].Text, "2.5");
}

TEST(Wk3Reader, SheetCountComesFromTheBofRecord) {
    // A cell-less record whose third byte is large is no sheet.
    Wk3Sheet s(Wk3Builder().Bof(10, 0, 3).Raw(0x1F, {0, 3, 1, 0x2F, 2, 0, 0x1E, 0}).Number(0, 0, 0, 1).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.ctx().SheetCount, 1);
}

TEST(Wk3Reader, NumbersAreExtendedReals) {
    Wk3Sheet s(Wk3Builder().Bof(5, 0, 5)
                   .Number(0, 0, 0, 0.259218).Number(0, 1, 0, -1234567.0).Number(0, 2, 0, 0)
                   .Number(0, 3, 0, 1e-300).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Text(0, 0), "0.259218");
    EXPECT_EQ(s.Text(0, 1), "-1.23457e+06");
    EXPECT_EQ(s.Text(0, 2), "0");
    EXPECT_EQ(s.Text(0, 3), "1e-300");
}

TEST(Wk3Reader, FormatRecordIsNoCellAndChangesNoFormat) {
    Wk3Sheet s(Wk3Builder().Bof(5, 0, 5).Format({0, 0, 1, 0, 0x71, 0, 0, 0}).Number(0, 0, 0, 2.5)
                   .Format({0, 0, 0, 0}).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Cells().size(), 1u);
    EXPECT_EQ(s.Text(0, 0), "2.5");
}

TEST(Wk3Reader, FormulasShowTheirValueOrTheirText) {
    Wk3Sheet s(Wk3Builder().Bof(5, 0, 5)
                   .Formula(0, 0, 0, 42.5).TextFormula(0, 1, 0, "DEW Group, Inc.").TextFormula(0, 0, 1, "A1")
                   .Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Text(0, 0), "42.5");
    int a = -1;
    EXPECT_EQ(s.Text(0, 1, &a), "DEW Group, Inc.");
    EXPECT_EQ(a, CELL_LEFT);
    EXPECT_EQ(s.Text(1, 0), "A1");
    EXPECT_EQ(s.Cells().size(), 3u);
    EXPECT_EQ(s.GetCell(0, 0, GETCELL_RAW), 1);
    EXPECT_STREQ(s.ctx().WorkText, "Formula");
}

TEST(Wk3Reader, SmallNumbersAndLabels) {
    const std::int16_t fraction = static_cast<std::int16_t>((-3 << 4) | (6 << 1) | 1);
    Wk3Sheet s(Wk3Builder().Bof(5, 0, 5)
                   .SmallNumber(0, 0, 0, 84).SmallNumber(0, 1, 0, fraction)
                   .Label(0, 2, 0, "\"right").Label(0, 3, 0, "|=").Label(0, 4, 0, "plain")
                   .Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Text(0, 0), "42");
    EXPECT_EQ(s.Text(0, 1), "-0.1875");
    int a = -1;
    EXPECT_EQ(s.Text(0, 2, &a), "right");
    EXPECT_EQ(a, CELL_RIGHT);
    EXPECT_EQ(s.Text(0, 3), std::string(13, '='));
    EXPECT_EQ(s.Text(0, 4), "plain");
    s.GetCell(1, 0, GETCELL_RAW);
    EXPECT_STREQ(s.ctx().WorkText, "-0.1875");
    s.GetCell(0, 0, GETCELL_RAW);
    EXPECT_STREQ(s.ctx().WorkText, "42");
    s.GetCell(2, 0, GETCELL_RAW);
    EXPECT_STREQ(s.ctx().WorkText, "\"right");
}

TEST(Wk3Reader, LaterFileNumbers) {
    // packed: 5643647; -0.6 (6000 / 10^4, negative); doubles.
    Wk3Sheet s(Wk3Builder().Bof(5, 0, 5, 0x1003)
                   .Packed(0, 0, 0, 0x15875FC0u).Packed(0, 1, 0, (6000u << 6) | 0x34u).Double(0, 2, 0, 83408.4)
                   .Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Text(0, 0), "5.64365e+06");
    EXPECT_EQ(s.Text(0, 1), "-0.6");
    EXPECT_EQ(s.Text(0, 2), "83408.4");
}

TEST(Wk3Reader, ColumnWidthsApplyToTheIndexedSheetOnly) {
    Wk3Sheet s(Wk3Builder().Bof(5, 1, 5).ColumnWidths(0, {{0, 11}, {5, 17}}).ColumnWidths(1, {{0, 30}})
                   .Number(0, 0, 0, 1).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.ctx().ColumnWidths[0], 15);
    EXPECT_EQ(s.ctx().ColumnWidths[5], 21);
    EXPECT_EQ(s.ctx().ColumnWidths[1], 13);
}

TEST(Wk3Reader, RefusedRecordSendsOneErrorWhileBusy) {
    Wk3Sheet s(Wk3Builder().Bof(5, 0, 5).Number(0, 0, 0, 1).Refused().Eof().Bytes());
    EXPECT_EQ(s.Open(), 0);
    ASSERT_EQ(s.host.Sent.size(), 1u);
    EXPECT_EQ(s.host.Sent[0].Message, VWM_ERROR);
    EXPECT_EQ(s.host.Sent[0].WParam, static_cast<std::uintptr_t>(VERR_REFUSED));
    EXPECT_EQ(s.host.Sent[0].BusyDuringSend, 1);
    EXPECT_EQ(s.ctx().Busy, 0);
}

TEST(Wk3Reader, LastRowZeroMeans8192AndNoCellsAnswerZero) {
    Wk3Sheet s(Wk3Builder().Bof(0, 0, 5).Number(0, 0, 8192, 1).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.ctx().LastRow, 8192);
    EXPECT_EQ(s.Text(8192, 0), "1");
    Wk3Sheet empty(Wk3Builder().Bof(5, 0, 5).Format({0, 0}).Eof().Bytes());
    EXPECT_EQ(empty.Open(), 0);
}

TEST(Wk3Reader, DispCellInfoUsesTwoLetters) {
    Wk3Sheet s(Wk3Builder().Bof(5, 0, 30).Label(0, 27, 1, "'x").Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    s.ctx().CurrentColumn = 27;
    s.ctx().CurrentRow = 1;
    s.DispCellInfo();
    EXPECT_STREQ(s.ctx().OutText, "AB2:  'x");
}

}  // namespace
}  // namespace zt::testing
