// A context, its read buffer and a test host, with helpers that drive the
// exports the way the viewer control does.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "modules/worksheet/tests/test_host.h"
#include "modules/worksheet/worksheet_calls.h"

namespace zt::testing {

struct CellSeen {
    int Row;
    int Column;
    std::string Text;
    int Alignment;
};

// A context as the control fills it before Initialize: the read buffer and its halves,
// widths of 9 characters, a visible width of 200 and the file name.
inline void PrepareContext(WorksheetContext& ctx, std::vector<std::uint8_t>& buffer, const std::string& name) {
    std::memset(&ctx, 0, sizeof(WorksheetContext));
    buffer.assign(kReadBufferSize, 0);
    ctx.ReadBuffer = ToAddress(buffer.data());
    ctx.ReadLowHalf = ctx.ReadBuffer;
    ctx.ReadHighHalf = ToAddress(buffer.data() + kReadHalfSize);
    std::memset(ctx.ColumnWidths, 13, sizeof ctx.ColumnWidths);
    ctx.VisibleWidth = 200;
    std::strncpy(ctx.FileName, name.c_str(), sizeof ctx.FileName - 1);
}

template <class Reader>
class Sheet {
public:
    explicit Sheet(std::vector<std::uint8_t> bytes = {}, const std::string& name = "sheet") {
        ctx_ = std::make_unique<WorksheetContext>();
        PrepareContext(*ctx_, buffer_, name);
        if (!bytes.empty()) host.Files[name] = std::move(bytes);
    }
    ~Sheet() {
        WorksheetSession s(*ctx_, host);
        Reader::Initialize(s);
    }

    WorksheetContext& ctx() { return *ctx_; }
    WorksheetSession Session() { return WorksheetSession(*ctx_, host); }

    int Initialize() { auto s = Session(); return Reader::Initialize(s); }
    int GetFormat() { auto s = Session(); return Reader::GetFormat(s); }
    int FillCells() { auto s = Session(); return Reader::FillCells(s); }
    int DispCellInfo() { auto s = Session(); return Reader::DispCellInfo(s); }
    int GetCell(unsigned column, int row, int mode) {
        auto s = Session();
        return Reader::GetCell(s, column, row, mode);
    }
    // Initialize, GetFormat and, when it answers 1, FillCells; answers GetFormat's result.
    int Open() {
        Initialize();
        const int got = GetFormat();
        if (got == 1) FillCells();
        return got;
    }

    CellNode* Head(int row) { return Session().Head(row); }

    // The text of the cell at row and column as the grid asks for it, "" when none.
    std::string Text(int row, int column, int* alignment = nullptr) {
        CellNode* head = Head(row);
        if (head == nullptr) return {};
        std::memset(ctx_->OutText, 0, sizeof ctx_->OutText);
        int col = column, x = 0;
        auto s = Session();
        const int a = Reader::GetFormattedCells(s, head, &col, &x);
        if (alignment) *alignment = a;
        if (col != column) return {};
        return ctx_->OutText;
    }

    // Every indexed cell, row by row in list order, with its formatted text.
    std::vector<CellSeen> Cells() {
        std::vector<CellSeen> out;
        for (int r = 0; r <= ctx_->LastRow; ++r) {
            for (CellNode* n = Head(r); n != nullptr; n = WorksheetSession::Next(n)) {
                if (n->Offset == kNoCell) continue;
                std::memset(ctx_->OutText, 0, sizeof ctx_->OutText);
                int col = n->Column, x = 0;
                auto s = Session();
                const int a = Reader::GetFormattedCells(s, Head(r), &col, &x);
                out.push_back({r, n->Column, ctx_->OutText, a});
            }
        }
        return out;
    }

    TestHost host;

private:
    std::unique_ptr<WorksheetContext> ctx_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace zt::testing
