#include "modules/worksheet/wk3_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "modules/common/view_messages.h"
#include "modules/worksheet/cell_format.h"

namespace zt::wk3 {
namespace {

constexpr int kRowsWhenZero = 8192;

bool IsCell(int type) {
    switch (type) {
        case kLabel: case kNumber: case kSmallNumber: case kFormula:
        case kPacked: case kDouble: case kDoubleFormula:
            return true;
        default:
            return false;
    }
}

// The numeric value of a number or formula record; nullopt when it has none (a
// formula whose value is a text, or a record too short).
std::optional<double> NumberValue(const Record& r) {
    const ByteView& d = r.Data;
    switch (r.Type) {
        case kNumber:
            return d.F80(4);
        case kFormula:
            if (IsF80Special(d, 4)) return std::nullopt;
            return d.F80(4);
        case kPacked:
            if (auto w = d.U32(4)) return DecodePackedNumber(*w);
            return std::nullopt;
        case kDouble:
        case kDoubleFormula:
            return d.F64(4);
        default:
            return std::nullopt;
    }
}

int FormatCell(WorksheetSession& session, const Record& r, int column) {
    WorksheetContext& ctx = session.Context();
    const ByteView& d = r.Data;
    switch (r.Type) {
        case kLabel:
            if (auto prefix = d.U8(4)) return FormatLabelText(ctx, static_cast<char>(*prefix), d.Text(5), column, true);
            return CELL_LEFT;
        case kSmallNumber:
            if (auto w = d.I16(4)) return FormatSmallNumber(ctx, *w, DefaultFormat(ctx), column);
            return CELL_LEFT;
        case kFormulaText:
            return FormatPlainText(ctx, d.Text(4));
        default:
            if (auto v = NumberValue(r)) return FormatNumber(ctx, *v, DefaultFormat(ctx), column);
            return CELL_LEFT;
    }
}

void CellText(WorksheetSession& session, const Record& r, int mode) {
    WorksheetContext& ctx = session.Context();
    const ByteView& d = r.Data;
    const bool display = mode == GETCELL_DISPLAY;
    switch (r.Type) {
        case kLabel: {
            auto prefix = d.U8(4);
            if (!prefix) return;
            const std::string_view text = d.Text(5);
            if (display) {
                SetWorkText(ctx, text, LabelCopyLimit(ctx));
            } else {
                const char first[1] = {static_cast<char>(*prefix)};
                SetWorkText(ctx, Concat({std::string_view(first, 1), text}), LabelCopyLimit(ctx));
            }
            return;
        }
        case kFormulaText:
            SetWorkText(ctx, d.Text(4), LabelCopyLimit(ctx));
            return;
        case kSmallNumber: {
            auto w = d.I16(4);
            if (!w) return;
            if (display) {
                FormatSmallNumber(ctx, *w, DefaultFormat(ctx), 0);
                return;
            }
            double v = 0;
            int n = 0;
            SetWorkText(ctx, DecodeSmallNumber(*w, v, n) ? GeneralText(v) : std::to_string(n));
            return;
        }
        default:
            break;
    }
    const std::optional<double> value = NumberValue(r);
    if (display) {
        if (value) FormatNumber(ctx, *value, DefaultFormat(ctx), 0);
        return;
    }
    if (r.Type == kFormula || r.Type == kDoubleFormula) {
        SetWorkText(ctx, "Formula");
    } else if (value) {
        SetWorkText(ctx, GeneralText(*value));
    }
}

// One pass over the header records. To the first cell: stops there (answer 1);
// whole file: answers 1 when the file holds a cell.
int Scan(WorksheetSession& session, bool toFirstCell) {
    WorksheetContext& ctx = session.Context();
    ctx.WindowOffset = 0;
    ctx.ReadPos = 0;
    std::uint32_t size = 0;
    if (!session.Host().FileSize(ctx, size)) return 0;
    ctx.FileLength = size;
    if (!session.Load()) return 0;

    bool sawCell = false;
    std::uint32_t pos = 0;
    for (;;) {
        Record r;
        const ReadResult got = session.ReadRecord(pos, r);
        if (ReadFailed(got)) return 0;
        if (got == ReadResult::EndOfFile || r.Type == kEof) return sawCell ? 1 : 0;
        const ByteView& d = r.Data;
        if (IsCell(r.Type)) {
            if (toFirstCell) return ctx.RowIndexPtr != 0 ? 1 : 0;
            sawCell = true;
        } else if (r.Type == kRefused) {
            session.SendError(VERR_REFUSED);
            return 0;
        } else if (r.Type == kBof) {
            auto first = d.U8(6), last = d.U8(10), column = d.U8(11);
            auto row = d.U16(8);
            if (first && last && column && row) {
                ctx.FirstSheet = *first;
                ctx.SheetCount = *last + 1;
                ctx.LastColumn = *column;
                const std::int32_t lastRow = *row == 0 ? kRowsWhenZero : *row;
                if (toFirstCell) {
                    session.FreeRowIndex();
                    if (!session.AllocRowIndex(lastRow)) return 0;
                } else {
                    ctx.LastRow = lastRow;
                }
            }
        } else if (r.Type == kColumnWidths) {
            // The sheet number first, then (column, width) pairs.
            auto sheet = d.U16(0);
            if (sheet && *sheet == ctx.SheetToIndex) {
                for (std::size_t at = 4; d.Has(at, 2); at += 2) {
                    const std::uint8_t column = *d.U8(at);
                    ctx.ColumnWidths[column] = static_cast<std::uint8_t>(std::min(*d.U8(at + 1) + 4, 255));
                }
            }
        }
        pos = r.NextPos();
    }
}

}  // namespace

double DecodePackedNumber(std::uint32_t word) {
    double v = static_cast<double>(word >> 6);
    if (word & 0x10) v /= std::pow(10.0, static_cast<double>(word & 0x0F));
    if (word & 0x20) v = -v;
    return v;
}

const CellFormatter& Formatter() {
    static constexpr CellFormatter kFormatter{&FormatCell, &CellText};
    return kFormatter;
}

CellValue ReadCellValue(const WorksheetContext&, const Record& r) {
    CellValue v;
    const ByteView& d = r.Data;
    if (r.Type == kLabel) {
        if (d.Has(4, 1)) v = {ValueKind::Text, 0, d.Text(5)};
    } else if (r.Type == kFormulaText) {
        v = {ValueKind::Text, 0, d.Text(4)};
    } else if (r.Type == kSmallNumber) {
        double x = 0;
        int n = 0;
        if (auto w = d.I16(4)) v = {ValueKind::Number, DecodeSmallNumber(*w, x, n) ? x : n, {}};
    } else if (auto n = NumberValue(r)) {
        v = {ValueKind::Number, *n, {}};
    }
    return v;
}

int Initialize(WorksheetSession& session) {
    InitializeContext(session);
    session.Context().DefaultFormatType = kFormatSpecial;
    session.Context().DefaultFormatDigits = kSpecialDefault;
    return 0;
}

int GetFormat(WorksheetSession& session) {
    session.ReleaseFile();
    session.FreeRowIndex();
    if (Scan(session, false) != 1) return 0;
    return Scan(session, true);
}

int FillCells(WorksheetSession& session) {
    WorksheetContext& ctx = session.Context();
    std::uint32_t pos = session.FilePos();
    // The cell of the formula just indexed whose value is a text.
    bool textFormula = false;
    int formulaRow = -1, formulaColumn = -1;
    while (pos < ctx.FileLength) {
        Record r;
        const ReadResult got = session.ReadRecord(pos, r);
        if (ReadFailed(got)) return 0;
        if (got == ReadResult::EndOfFile || r.Type == kEof) break;
        const bool follows = textFormula;
        textFormula = false;
        if (IsCell(r.Type) || r.Type == kFormulaText) {
            auto row = r.Data.U16(0);
            auto sheet = r.Data.U8(2), column = r.Data.U8(3);
            if (row && sheet && column && *row <= ctx.LastRow && *sheet == ctx.SheetToIndex) {
                if (r.Type == kFormulaText) {
                    if (follows && *row == formulaRow && *column == formulaColumn)
                        session.ReplaceCell(*row, *column, pos);
                } else {
                    session.InsertCell(*row, *column, pos);
                    if (r.Type == kFormula && IsF80Special(r.Data, 4)) {
                        textFormula = true;
                        formulaRow = *row;
                        formulaColumn = *column;
                    }
                }
            }
        }
        pos = r.NextPos();
    }
    ctx.CellsFilled = 1;
    return static_cast<int>(session.SendCellsFilled(static_cast<std::uintptr_t>(ctx.SheetCount),
                                                    ctx.SheetToIndex));
}

int GetFormattedCells(WorksheetSession& session, const CellNode* node, int* column, int* x) {
    return zt::GetFormattedCells(session, Formatter(), node, column, x);
}

int GetCell(WorksheetSession& session, unsigned column, int row, int mode) {
    return zt::GetCell(session, Formatter(), column, row, mode);
}

int DispCellInfo(WorksheetSession& session) { return zt::DispCellInfo(session, Formatter()); }

}  // namespace zt::wk3
