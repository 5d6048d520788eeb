#include "modules/worksheet/wk1_reader.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "modules/common/view_messages.h"
#include "modules/worksheet/cell_format.h"

namespace zt::wk1 {
namespace {

constexpr int kDefaultLimit = 100;

std::uint8_t WidthEntry(unsigned width) { return static_cast<std::uint8_t>(std::min(width + 4u, 255u)); }

bool IsValueCell(int type) {
    return type == kInteger || type == kNumber || type == kLabel || type == kFormula || type == kString;
}

bool IsIndexed(int type) { return type == kBlank || IsValueCell(type) || type == kIndexedTable; }

// The label of a LABEL record: prefix and text in the plain or the counted layout.
struct Label {
    bool Ok = false;
    char Prefix = 0;
    std::string_view Text;
};

Label ReadLabel(const WorksheetContext& ctx, const ByteView& d) {
    Label l;
    auto prefix = d.U8(5);
    if (!prefix) return l;
    l.Ok = true;
    l.Prefix = static_cast<char>(*prefix);
    if (ctx.CountedLabels != 0) {
        l.Text = d.Bytes(7, d.U8(6).value_or(0));
    } else {
        l.Text = d.Text(6);
    }
    return l;
}

int FormatCell(WorksheetSession& session, const Record& r, int column) {
    WorksheetContext& ctx = session.Context();
    const ByteView& d = r.Data;
    const LotusFormat format = FormatFromByte(d.U8(0).value_or(0));
    switch (r.Type) {
        case kInteger:
            if (auto v = d.I16(5)) return FormatInteger(ctx, *v, format, column);
            break;
        case kNumber:
        case kFormula:
            if (auto v = d.F64(5)) return FormatNumber(ctx, *v, format, column);
            break;
        case kLabel:
            if (Label l = ReadLabel(ctx, d); l.Ok) return FormatLabelText(ctx, l.Prefix, l.Text, column, false);
            break;
        case kString:
            // The text value of a formula: no prefix.
            return FormatPlainText(ctx, d.Text(5));
        default:
            break;
    }
    return CELL_LEFT;
}

void FormatRawCell(WorksheetContext& ctx, const Record& r) {
    static constexpr char kLetters[] = "FSCP,   ";
    const ByteView& d = r.Data;
    const LotusFormat format = FormatFromByte(d.U8(0).value_or(0x70));
    char tag[16] = "";
    if (kLetters[format.Type] != ' ') std::snprintf(tag, sizeof tag, "(%c%d)", kLetters[format.Type], format.Digits);
    std::string value;
    if (r.Type == kInteger) {
        if (auto v = d.I16(5)) value = std::to_string(*v);
    } else if (r.Type == kNumber) {
        if (auto v = d.F64(5)) value = GeneralText(*v);
    } else if (r.Type == kFormula) {
        value = "Formula";
    }
    SetWorkText(ctx, Concat({tag, " ", value}));
}

void CellText(WorksheetSession& session, const Record& r, int mode) {
    WorksheetContext& ctx = session.Context();
    const ByteView& d = r.Data;
    const bool display = mode == GETCELL_DISPLAY;
    switch (r.Type) {
        case kBlank:
            return;
        case kInteger:
            if (!display) break;
            if (auto v = d.I16(5)) FormatInteger(ctx, *v, FormatFromByte(d.U8(0).value_or(0)), 0);
            return;
        case kNumber:
        case kFormula:
            if (!display) break;
            if (auto v = d.F64(5)) FormatNumber(ctx, *v, FormatFromByte(d.U8(0).value_or(0)), 0);
            return;
        case kLabel: {
            Label l = ReadLabel(ctx, d);
            if (!l.Ok) return;
            const std::size_t limit = ctx.CountedLabels != 0 ? 254 : LabelCopyLimit(ctx);
            if (display) {
                SetWorkText(ctx, l.Text, limit);
            } else {
                SetWorkText(ctx, Concat({std::string_view(&l.Prefix, 1), l.Text}), limit);
            }
            return;
        }
        case kString:
            SetWorkText(ctx, d.Text(5), LabelCopyLimit(ctx));
            return;
        default:
            break;
    }
    FormatRawCell(ctx, r);
}

}  // namespace

const CellFormatter& Formatter() {
    static constexpr CellFormatter kFormatter{&FormatCell, &CellText};
    return kFormatter;
}

int Initialize(WorksheetSession& session) {
    InitializeContext(session);
    session.Context().DefaultFormatType = 0;
    session.Context().DefaultFormatDigits = 0;
    return 0;
}

CellValue ReadCellValue(const WorksheetContext& ctx, const Record& r) {
    CellValue v;
    const ByteView& d = r.Data;
    if (r.Type == kInteger) {
        if (auto n = d.I16(5)) v = {ValueKind::Number, static_cast<double>(*n), {}};
    } else if (r.Type == kNumber || r.Type == kFormula) {
        if (auto n = d.F64(5)) v = {ValueKind::Number, *n, {}};
    } else if (r.Type == kLabel) {
        if (Label l = ReadLabel(ctx, d); l.Ok) v = {ValueKind::Text, 0, l.Text};
    } else if (r.Type == kString) {
        v = {ValueKind::Text, 0, d.Text(5)};
    }
    return v;
}

int GetFormat(WorksheetSession& session) {
    WorksheetContext& ctx = session.Context();
    session.ReleaseFile();
    session.FreeRowIndex();
    ctx.WindowOffset = 0;
    ctx.ReadPos = 0;
    ctx.LastColumn = kDefaultLimit;
    ctx.LastRow = kDefaultLimit;
    // Cells in the default format print by the general format unless WINDOW1 names one.
    ctx.DefaultFormatType = kFormatSpecial;
    ctx.DefaultFormatDigits = kSpecialGeneral;
    std::uint32_t size = 0;
    if (!session.Host().FileSize(ctx, size)) return 0;
    ctx.FileLength = size;
    if (!session.Load()) return 0;

    std::uint32_t pos = 0;
    for (;;) {
        Record r;
        if (session.ReadRecord(pos, r) != ReadResult::Ok) return 0;
        const ByteView& d = r.Data;
        if (r.Type == kEof) return 0;
        if (IsValueCell(r.Type)) break;
        if (r.Type == kPassword) {
            session.SendError(VERR_CANTOPEN);
            return 0;
        }
        if (r.Type == kRange) {
            auto column = d.U16(4), row = d.U16(6);
            if (column && row) {
                ctx.LastColumn = *column;
                ctx.LastRow = *row;
            }
        } else if (r.Type == kWindow1) {
            if (auto width = d.U8(6)) {
                ctx.DefaultWidth = *width;
                std::fill(std::begin(ctx.ColumnWidths), std::end(ctx.ColumnWidths), WidthEntry(*width));
            }
            if (auto format = d.U8(4)) {
                const LotusFormat f = FormatFromByte(*format);
                ctx.DefaultFormatType = static_cast<std::uint8_t>(f.Type);
                ctx.DefaultFormatDigits = static_cast<std::uint8_t>(f.Digits);
            }
        } else if (r.Type == kColW1 && ctx.IgnoreColumnWidths == 0) {
            auto column = d.U16(0);
            auto width = d.U8(2);
            if (column && width && *column < kColumnWidthCount) ctx.ColumnWidths[*column] = WidthEntry(*width);
        }
        pos = r.NextPos();
    }
    return session.AllocRowIndex(std::max(ctx.LastRow, 1)) ? 1 : 0;
}

int FillCells(WorksheetSession& session) {
    WorksheetContext& ctx = session.Context();
    std::uint32_t pos = session.FilePos();
    while (pos < ctx.FileLength) {
        Record r;
        const ReadResult got = session.ReadRecord(pos, r);
        if (ReadFailed(got)) return 0;
        if (got == ReadResult::EndOfFile || r.Type == kEof) break;
        if (IsIndexed(r.Type)) {
            auto column = r.Data.U16(1), row = r.Data.U16(3);
            if (column && row && *column <= 255 && *row <= ctx.LastRow) {
                if (r.Type == kString) {
                    session.ReplaceCell(*row, *column, pos);
                } else {
                    session.InsertCell(*row, *column, pos);
                }
            }
        }
        pos = r.NextPos();
    }
    const long result = session.SendCellsFilled(0, 0);
    ctx.CellsFilled = 1;
    return static_cast<int>(result);
}

int GetFormattedCells(WorksheetSession& session, const CellNode* node, int* column, int* x) {
    return zt::GetFormattedCells(session, Formatter(), node, column, x);
}

int GetCell(WorksheetSession& session, unsigned column, int row, int mode) {
    return zt::GetCell(session, Formatter(), column, row, mode);
}

int DispCellInfo(WorksheetSession& session) { return zt::DispCellInfo(session, Formatter()); }

}  // namespace zt::wk1
