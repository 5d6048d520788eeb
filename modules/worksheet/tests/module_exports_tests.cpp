// ZtWk32.dll and ZtWk332.dll as the viewer control uses them: loaded by file
// name, their six exports bound by name (and by their fixed ordinals), over
// real files, reporting to a window of the control.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/testing/recording_host.h"
#include "modules/worksheet/tests/large_sheet.h"
#include "modules/worksheet/tests/sheet_builder.h"
#include "modules/worksheet/tests/sheet_fixture.h"
#include "modules/common/worksheet_context.h"
#include "platform/win_handles.h"

namespace zt::testing {
namespace {

using InitializeFn = int(WINAPI*)(WorksheetContext*);
using GetFormatFn = int(WINAPI*)(WorksheetContext*);
using GetFormattedCellsFn = int(WINAPI*)(int, WorksheetContext*, CellNode*, int*, int*);
using GetCellFn = int(WINAPI*)(WorksheetContext*, unsigned, int, int);
using FillCellsFn = int(WINAPI*)(WorksheetContext*);
using DispCellInfoFn = int(WINAPI*)(WorksheetContext*);
using ReleaseFileFn = void(WINAPI*)(WorksheetContext*);

const char* const kExportNames[7] = {"Initialize", "GetFormat", "GetFormattedCells", "GetCell",
                                     "FillCells", "DispCellInfo", "ReleaseFile"};

struct Module {
    explicit Module(const char* file) : library(LoadLibraryA((std::string(TARVEL_BIN_DIR_WIN "\\") + file).c_str())) {
        if (!library) return;
        Initialize = library.Proc<InitializeFn>("Initialize");
        GetFormat = library.Proc<GetFormatFn>("GetFormat");
        GetFormattedCells = library.Proc<GetFormattedCellsFn>("GetFormattedCells");
        GetCell = library.Proc<GetCellFn>("GetCell");
        FillCells = library.Proc<FillCellsFn>("FillCells");
        DispCellInfo = library.Proc<DispCellInfoFn>("DispCellInfo");
        ReleaseFile = library.Proc<ReleaseFileFn>("ReleaseFile");
    }
    rt::ScopedLibrary library;
    InitializeFn Initialize = nullptr;
    GetFormatFn GetFormat = nullptr;
    GetFormattedCellsFn GetFormattedCells = nullptr;
    GetCellFn GetCell = nullptr;
    FillCellsFn FillCells = nullptr;
    DispCellInfoFn DispCellInfo = nullptr;
    ReleaseFileFn ReleaseFile = nullptr;
};

// A context as the control fills it, over a file written to the temporary directory.
struct Context {
    Context(const std::vector<std::uint8_t>& bytes, const char* name, HWND viewer) {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        path = std::string(dir) + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        ctx = std::make_unique<WorksheetContext>();
        PrepareContext(*ctx, buffer, path);
        ctx->ViewerWnd = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(viewer));
    }
    ~Context() { DeleteFileA(path.c_str()); }
    std::string path;
    std::unique_ptr<WorksheetContext> ctx;
    std::vector<std::uint8_t> buffer;
};

CellNode* Head(WorksheetContext& ctx, int row) { return FromAddress<CellNode>(ctx.RowIndexPtr) + row; }

TEST(WorksheetModules, ExportsByNameAndByOrdinal) {
    for (const char* file : {"ZtWk32.dll", "ZtWk332.dll"}) {
        Module m(file);
        ASSERT_TRUE(m.library) << file;
        for (int ordinal = 1; ordinal <= 7; ++ordinal) {
            FARPROC byName = GetProcAddress(m.library.Get(), kExportNames[ordinal - 1]);
            FARPROC byOrdinal = GetProcAddress(m.library.Get(), MAKEINTRESOURCEA(ordinal));
            EXPECT_NE(byName, nullptr) << file << " " << kExportNames[ordinal - 1];
            EXPECT_EQ(byName, byOrdinal) << file << " " << ordinal;
        }
        EXPECT_EQ(GetProcAddress(m.library.Get(), "Initialize@4"), nullptr);
    }
}

TEST(WorksheetModules, Wk1FileThroughTheExports) {
    RecordingHost host;
    host.cellsFilledAnswer = 9;
    Module m("ZtWk32.dll");
    ASSERT_NE(m.Initialize, nullptr);
    Context c(Wk1Builder().Bof().Range(5, 5).ColW1(1, 12).Number(0, 0, 1234.5, 0x02).Label(1, 2, "'apples")
                  .Integer(3, 2, -4).Eof().Bytes(),
              "tarvel-wk1-test.wk1", host.Child());
    WorksheetContext& ctx = *c.ctx;
    EXPECT_EQ(m.Initialize(&ctx), 0);
    ASSERT_EQ(m.GetFormat(&ctx), 1);
    EXPECT_NE(ctx.RowIndexHandle, 0u);
    EXPECT_EQ(m.FillCells(&ctx), 9);
    ASSERT_EQ(host.cellsFilled.size(), 1u);
    EXPECT_EQ(host.cellsFilled[0].first, 0u);
    EXPECT_EQ(ctx.CellsFilled, 1);
    EXPECT_EQ(ctx.ColumnWidths[1], 16);

    int column = 0, x = 0;
    EXPECT_EQ(m.GetFormattedCells(0, &ctx, Head(ctx, 0), &column, &x), CELL_RIGHT);
    EXPECT_STREQ(ctx.OutText, "1234.50");
    column = 0;
    x = 0;
    EXPECT_EQ(m.GetFormattedCells(0, &ctx, Head(ctx, 2), &column, &x), CELL_LEFT);
    EXPECT_STREQ(ctx.OutText, "apples");
    EXPECT_EQ(column, 1);
    EXPECT_EQ(x, 13);
    EXPECT_EQ(m.GetCell(&ctx, 3, 2, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(ctx.WorkText, "-4");
    ctx.CurrentRow = 2;
    ctx.CurrentColumn = 1;
    const int n = m.DispCellInfo(&ctx);
    EXPECT_STREQ(ctx.OutText, "B3: [W12] 'apples");
    EXPECT_EQ(n, 17);
    m.Initialize(&ctx);
    EXPECT_EQ(ctx.RowIndexHandle, 0u);
}

WorksheetContext* g_errorContext = nullptr;
std::vector<int> g_busyDuringError;

TEST(WorksheetModules, RefusedFilesSendOneErrorWhileBusy) {
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        int code;
    } cases[] = {
        {"ZtWk32.dll", Wk1Builder().Bof().Password().Number(0, 0, 1).Eof().Bytes(), VERR_CANTOPEN},
        {"ZtWk332.dll", Wk3Builder().Bof(5, 0, 5).Refused().Number(0, 0, 0, 1).Eof().Bytes(), VERR_REFUSED},
    };
    for (auto& k : cases) {
        RecordingHost host;
        Module m(k.file);
        Context c(k.bytes, "tarvel-refused-test.wk", host.Child());
        g_errorContext = c.ctx.get();
        g_busyDuringError.clear();
        host.onError = [](RecordingHost&, int) { g_busyDuringError.push_back(g_errorContext->Busy); };
        m.Initialize(c.ctx.get());
        EXPECT_EQ(m.GetFormat(c.ctx.get()), 0);
        EXPECT_EQ(host.errors, std::vector<int>{k.code}) << k.file;
        EXPECT_EQ(g_busyDuringError, std::vector<int>{1});
        EXPECT_EQ(c.ctx->Busy, 0);
        m.Initialize(c.ctx.get());
    }
}

TEST(WorksheetModules, Wk3SheetsThroughTheExports) {
    RecordingHost host;
    Module m("ZtWk332.dll");
    ASSERT_NE(m.Initialize, nullptr);
    Context c(Wk3Builder().Bof(9, 2, 4).Label(0, 0, 0, "'one").Number(1, 0, 0, 0.259218).Label(2, 0, 0, "'three")
                  .Eof().Bytes(),
              "tarvel-wk3-test.wk3", host.Child());
    WorksheetContext& ctx = *c.ctx;
    ctx.SheetToIndex = 1;
    m.Initialize(&ctx);
    ASSERT_EQ(m.GetFormat(&ctx), 1);
    EXPECT_EQ(m.FillCells(&ctx), 1);
    ASSERT_EQ(host.cellsFilled.size(), 1u);
    EXPECT_EQ(host.cellsFilled[0].first, 3u);
    EXPECT_EQ(host.cellsFilled[0].second, 1);
    int column = 0, x = 0;
    EXPECT_EQ(m.GetFormattedCells(0, &ctx, Head(ctx, 0), &column, &x), CELL_RIGHT);
    EXPECT_STREQ(ctx.OutText, "0.259218");
    m.Initialize(&ctx);
}

TEST(WorksheetModules, AMissingFileAnswersZeroQuietly) {
    RecordingHost host;
    for (const char* file : {"ZtWk32.dll", "ZtWk332.dll"}) {
        Module m(file);
        Context c({}, "tarvel-missing.wk1", host.Child());
        DeleteFileA(c.path.c_str());
        m.Initialize(c.ctx.get());
        EXPECT_EQ(m.GetFormat(c.ctx.get()), 0) << file;
        EXPECT_TRUE(host.all.empty());
    }
}

bool NobodyHoldsIt(const std::string& path) {
    rt::AutoCloseHandle h(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return h.Valid();
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sheets longer than the reading window, so that going from their last cell
// back to their first reads the file again.
std::vector<std::uint8_t> LongWk3Sheet() {
    Wk3Builder b;
    b.Bof(999, 0, 9);
    for (int i = 0; i < 10000; ++i) b.Label(0, i % 10, i / 10, "'cell " + std::to_string(i));
    return b.Eof().Bytes();
}

// GetCell's display text, or "answer N" when it does not answer 1.
std::string CellText(Module& m, WorksheetContext& ctx, unsigned column, int row) {
    ctx.WorkText[0] = '\0';
    const int answer = m.GetCell(&ctx, column, row, GETCELL_DISPLAY);
    return answer == 1 ? std::string(ctx.WorkText) : "answer " + std::to_string(answer);
}

TEST(WorksheetModules, TheContextKeepsOneSharedHandleUntilReleaseFileOrTheNextOpen) {
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        int lastRow;
    } cases[] = {
        {"ZtWk32.dll", LargeMixedSheet(10, 10000), 999},
        {"ZtWk332.dll", LongWk3Sheet(), 999},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        ASSERT_GT(k.bytes.size(), 2u * kReadBufferSize);
        RecordingHost host;
        auto m = std::make_unique<Module>(k.file);
        ASSERT_NE(m->ReleaseFile, nullptr);
        Context c(k.bytes, "tarvel-kept-sheet.wk", host.Child());
        WorksheetContext& ctx = *c.ctx;
        m->Initialize(&ctx);
        ASSERT_EQ(m->GetFormat(&ctx), 1);
        m->FillCells(&ctx);
        ASSERT_EQ(ctx.LastRow, k.lastRow);
        const std::string first = CellText(*m, ctx, 0, 0), last = CellText(*m, ctx, 9, k.lastRow);
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(last.empty());
        EXPECT_FALSE(NobodyHoldsIt(c.path));
        {
            // Others may still write to it, and rename it.
            rt::AutoCloseHandle writer(CreateFileA(c.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                   nullptr, OPEN_EXISTING, 0, nullptr));
            EXPECT_TRUE(writer.Valid());
        }
        const std::string moved = c.path + ".moved";
        DeleteFileA(moved.c_str());
        EXPECT_TRUE(MoveFileA(c.path.c_str(), moved.c_str()));
        EXPECT_TRUE(MoveFileA(moved.c_str(), c.path.c_str()));
        EXPECT_EQ(CellText(*m, ctx, 0, 0), first);

        // Released, the next read opens the file again by its name.
        m->ReleaseFile(&ctx);
        EXPECT_TRUE(NobodyHoldsIt(c.path));
        EXPECT_EQ(CellText(*m, ctx, 9, k.lastRow), last);
        EXPECT_FALSE(NobodyHoldsIt(c.path));

        // Deleted while held: gone once let go, and the next read that needs
        // the file cannot open it, as when it is deleted between two reads.
        EXPECT_TRUE(DeleteFileA(c.path.c_str()));
        m->ReleaseFile(&ctx);
        EXPECT_EQ(GetFileAttributesA(c.path.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(CellText(*m, ctx, 0, 0), "answer 3");

        // The next open lets go of the file read before, and so does Initialize.
        WriteBytes(c.path, k.bytes);
        const std::string other = c.path + ".other";
        WriteBytes(other, k.bytes);
        m->Initialize(&ctx);
        ASSERT_EQ(m->GetFormat(&ctx), 1);
        EXPECT_FALSE(NobodyHoldsIt(c.path));
        std::strncpy(ctx.FileName, other.c_str(), sizeof ctx.FileName - 1);
        m->Initialize(&ctx);
        EXPECT_TRUE(NobodyHoldsIt(c.path));
        ASSERT_EQ(m->GetFormat(&ctx), 1);
        m->FillCells(&ctx);
        EXPECT_FALSE(NobodyHoldsIt(other));
        m->Initialize(&ctx);
        EXPECT_TRUE(NobodyHoldsIt(other));

        // Unloading the module lets go too.
        ASSERT_EQ(m->GetFormat(&ctx), 1);
        EXPECT_FALSE(NobodyHoldsIt(other));
        m.reset();
        EXPECT_TRUE(NobodyHoldsIt(other));
        EXPECT_TRUE(DeleteFileA(other.c_str()));
    }
}

}  // namespace
}  // namespace zt::testing
