// The column index of the row lists: the lists it links are the lists a walk
// links, every cell is found where a walk finds it, and through the readers
// wide, sparse and out-of-order sheets give each cell its own text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "modules/worksheet/cell_index.h"
#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_builder.h"
#include "modules/worksheet/tests/sheet_fixture.h"

namespace zt::testing {
namespace {

using Wk1Sheet = Sheet<Wk1Calls>;
using Wk3Sheet = Sheet<Wk3Calls>;

// One row list built both ways from the same columns: by the index and by walking.
struct TwoRows {
    CellNode indexedHead{};
    CellNode walkedHead{};
    std::vector<std::unique_ptr<CellNode>> nodes;
    RowColumnIndex index;

    TwoRows() {
        indexedHead.Offset = walkedHead.Offset = kNoCell;
        index.Reset(0x1000);
    }
    CellNode* NewNode(int column, std::uint32_t offset) {
        nodes.push_back(std::make_unique<CellNode>());
        CellNode* n = nodes.back().get();
        std::memset(n, 0, sizeof *n);
        n->Column = static_cast<std::uint8_t>(column);
        n->Offset = offset;
        return n;
    }
    void Add(int column, std::uint32_t offset) {
        index.Link(0, &indexedHead, NewNode(column, offset));
        LinkByWalk(&walkedHead, NewNode(column, offset));
    }
    // (column, offset) of each node after the head, checking the back links on the way.
    static std::vector<std::pair<int, std::uint32_t>> List(const CellNode* head) {
        std::vector<std::pair<int, std::uint32_t>> out;
        const CellNode* prev = head;
        for (const CellNode* n = FromAddress<CellNode>(head->Next); n; n = FromAddress<CellNode>(n->Next)) {
            EXPECT_EQ(FromAddress<CellNode>(n->Prev), prev);
            out.emplace_back(n->Column, n->Offset);
            prev = n;
        }
        return out;
    }
};

struct OrderCase {
    const char* name;
    std::vector<int> columns;
};

std::vector<OrderCase> Orders() {
    std::vector<OrderCase> cases;
    OrderCase ascending{"every column ascending", {}}, descending{"every column descending", {}};
    for (int c = 1; c < 256; ++c) ascending.columns.push_back(c);
    for (int c = 255; c >= 1; --c) descending.columns.push_back(c);
    cases.push_back(ascending);
    cases.push_back(descending);
    cases.push_back({"sparse, out of order, with repeats", {200, 3, 77, 3, 255, 1, 200, 100, 3, 2, 254, 1}});
    OrderCase shuffled{"every column twice, shuffled", {}};
    for (int c = 1; c < 256; ++c) shuffled.columns.insert(shuffled.columns.end(), {c, c});
    std::mt19937 random(22);
    std::shuffle(shuffled.columns.begin(), shuffled.columns.end(), random);
    cases.push_back(shuffled);
    cases.push_back({"one column many times", std::vector<int>(300, 9)});
    return cases;
}

TEST(CellIndex, LinksAndFindsAsTheWalkDoes) {
    for (const OrderCase& c : Orders()) {
        TwoRows rows;
        std::uint32_t offset = 100;
        for (int column : c.columns) {
            rows.Add(column, offset++);
            ASSERT_EQ(TwoRows::List(&rows.indexedHead), TwoRows::List(&rows.walkedHead)) << c.name;
        }
        for (int column = 1; column < 256; ++column) {
            const CellNode* walked = FirstByWalk(&rows.walkedHead, column);
            const CellNode* found = rows.index.First(0, &rows.indexedHead, column);
            ASSERT_EQ(found == nullptr, walked == nullptr) << c.name << " column " << column;
            if (found) {
                EXPECT_EQ(found->Offset, walked->Offset) << c.name << " column " << column;
            }
        }
    }
}

TEST(CellIndex, RowsWithoutCellsFindNothing) {
    TwoRows rows;
    rows.Add(5, 1);
    EXPECT_EQ(rows.index.First(1, &rows.walkedHead, 5), nullptr);
    EXPECT_EQ(rows.index.First(100000, &rows.walkedHead, 5), nullptr);
    EXPECT_EQ(rows.index.First(0, &rows.indexedHead, 4), nullptr);
    EXPECT_EQ(rows.index.First(0, &rows.indexedHead, 6), nullptr);
    rows.index.Reset(0x2000);
    EXPECT_EQ(rows.index.First(0, &rows.indexedHead, 5), nullptr);
}

// GetCell's display text of every cell of rows 0..lastRow, columns 0..255,
// "-" for a cell that is not there (GetCell answers 1 and writes nothing).
template <class S>
std::vector<std::string> AllCells(S& s, int lastRow) {
    std::vector<std::string> out;
    for (int r = 0; r <= lastRow; ++r) {
        for (unsigned c = 0; c < 256; ++c) {
            std::strcpy(s.ctx().WorkText, "-");
            EXPECT_EQ(s.GetCell(c, r, GETCELL_DISPLAY), 1) << r << " " << c;
            out.push_back(s.ctx().WorkText);
        }
    }
    return out;
}

TEST(CellIndex, EveryCellOfAWideSheetStoredInAnyOrderIsFound) {
    // 3 rows of 256 columns: column by column, in reverse, and shuffled.
    std::vector<std::pair<int, int>> cells;  // (column, row)
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 3; ++r) cells.emplace_back(c, r);
    std::vector<std::string> expected;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 256; ++c) expected.push_back(std::to_string(r * 1000 + c));
    auto byColumn = cells, reversed = std::vector(cells.rbegin(), cells.rend()), shuffled = cells;
    std::mt19937 random(7);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (const auto& order : {byColumn, reversed, shuffled}) {
        Wk1Builder b;
        b.Bof().Range(255, 2);
        for (auto [c, r] : order) b.Integer(c, r, static_cast<std::int16_t>(r * 1000 + c));
        Wk1Sheet s(b.Eof().Bytes());
        ASSERT_EQ(s.Open(), 1);
        EXPECT_EQ(AllCells(s, 2), expected);
    }
}

TEST(CellIndex, ASparseSheetFindsItsCellsAndNoOthers) {
    struct Cell { int column, row; const char* text; };
    const Cell cells[] = {{255, 8191, "corner"}, {0, 0, "origin"}, {128, 4000, "middle"}, {1, 8191, "low"},
                          {254, 0, "top"},      {128, 3999, "above"}, {129, 4000, "beside"}};
    Wk1Builder b;
    b.Bof().Range(255, 8191);
    for (const Cell& c : cells) b.Label(c.column, c.row, std::string("'") + c.text);
    Wk1Sheet s(b.Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    for (const Cell& c : cells) {
        ASSERT_EQ(s.GetCell(static_cast<unsigned>(c.column), c.row, GETCELL_DISPLAY), 1);
        EXPECT_STREQ(s.ctx().WorkText, c.text) << c.column << " " << c.row;
    }
    int found = 0;
    for (int r : {0, 1, 3999, 4000, 4001, 8190, 8191}) {
        for (unsigned c = 0; c < 256; ++c) {
            std::strcpy(s.ctx().WorkText, "-");
            ASSERT_EQ(s.GetCell(c, r, GETCELL_DISPLAY), 1);
            if (std::strcmp(s.ctx().WorkText, "-") != 0) ++found;
        }
    }
    EXPECT_EQ(found, 7);
}

TEST(CellIndex, ARepeatedCellShowsItsFirstRecordAndAFormulaItsString) {
    Wk1Sheet s(Wk1Builder().Bof().Range(9, 3)
                   .Integer(5, 1, 1).Integer(3, 1, 3).Integer(5, 1, 2)
                   .Formula(7, 2, 1.0).String(7, 2, "text of 7").Formula(0, 2, 1.0).String(0, 2, "text of 0")
                   .Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    ASSERT_EQ(s.GetCell(5, 1, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "1");
    ASSERT_EQ(s.GetCell(7, 2, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "text of 7");
    ASSERT_EQ(s.GetCell(0, 2, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "text of 0");
}

TEST(CellIndex, AnotherSheetInTheSameContextFindsOnlyItsOwnCells) {
    Wk3Sheet s(Wk3Builder().Bof(9, 1, 9)
                   .Label(0, 4, 2, "'sheet one").Label(1, 6, 3, "'sheet two").Label(0, 1, 1, "'one again")
                   .Eof().Bytes());
    s.ctx().SheetToIndex = 0;
    ASSERT_EQ(s.Open(), 1);
    ASSERT_EQ(s.GetCell(4, 2, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "sheet one");
    s.ctx().SheetToIndex = 1;
    ASSERT_EQ(s.Open(), 1);
    std::strcpy(s.ctx().WorkText, "-");
    for (auto [c, r] : {std::pair{4u, 2}, std::pair{1u, 1}}) {
        ASSERT_EQ(s.GetCell(c, r, GETCELL_DISPLAY), 1);
        EXPECT_STREQ(s.ctx().WorkText, "-");
    }
    ASSERT_EQ(s.GetCell(6, 3, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "sheet two");
}

TEST(CellIndex, ACopyOfTheContextStillFindsItsCells) {
    // The index belongs to the context that built it; another block of the
    // same index (here a copy of the context) walks its rows.
    Wk1Sheet s(Wk1Builder().Bof().Range(9, 3).Integer(8, 1, 8).Integer(2, 1, 2).Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    auto copy = std::make_unique<WorksheetContext>(s.ctx());
    WorksheetSession session(*copy, s.host);
    ASSERT_EQ(wk1::GetCell(session, 8, 1, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(copy->WorkText, "8");
    std::strcpy(copy->WorkText, "-");
    ASSERT_EQ(wk1::GetCell(session, 5, 1, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(copy->WorkText, "-");
}

TEST(CellIndex, OpeningAndDroppingASheetLetGoOfItsFile) {
    Wk1Sheet s(Wk1Builder().Bof().Integer(0, 0, 1).Eof().Bytes());
    s.Initialize();
    EXPECT_EQ(s.host.Releases, 1);
    ASSERT_EQ(s.GetFormat(), 1);
    EXPECT_EQ(s.host.Releases, 2);
    s.FillCells();
    ASSERT_EQ(s.GetCell(0, 0, GETCELL_DISPLAY), 1);
    EXPECT_EQ(s.host.Releases, 2);
    s.Initialize();
    EXPECT_EQ(s.host.Releases, 3);
}

}  // namespace
}  // namespace zt::testing
