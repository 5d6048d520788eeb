// By-hand timing under Wine of every cell's text of a worksheet through the
// module, as the grid asks for it (GetFormat, FillCells, then GetCell of each
// cell, row by row), written to standard output one row a line, and on
// standard error the time that took inside the process. Also writes the test
// sheet: 100,000 cells of labels, integers, numbers and formulas over 10
// columns (or COLUMNS, up to 256: a wide sheet).
//   wk1_read_all.exe make PATH [COLUMNS]
//   wk1_read_all.exe PATH [MODULE.dll]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/worksheet_context.h"
#include "modules/worksheet/tests/large_sheet.h"
#include "modules/worksheet/tests/sheet_fixture.h"
#include "platform/win_handles.h"

namespace {

using namespace zt;
using namespace zt::testing;

constexpr int kColumns = 10;
constexpr int kCells = 100000;

int MakeSheet(const char* path, int columns) {
    const std::vector<std::uint8_t> bytes = LargeMixedSheet(columns, kCells);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return 0;
}

using InitializeFn = int(WINAPI*)(WorksheetContext*);
using GetFormatFn = int(WINAPI*)(WorksheetContext*);
using GetCellFn = int(WINAPI*)(WorksheetContext*, unsigned, int, int);
using FillCellsFn = int(WINAPI*)(WorksheetContext*);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "make") == 0)
        return MakeSheet(argv[2], argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 256) : kColumns);
    if (argc < 2) {
        std::fprintf(stderr, "usage: wk1_read_all PATH [MODULE.dll] | make PATH [COLUMNS]\n");
        return 2;
    }
    const std::string module = argc > 2 ? argv[2] : "ZtWk32.dll";
    rt::ScopedLibrary library(LoadLibraryA((std::string(TARVEL_BIN_DIR_WIN "\\") + module).c_str()));
    auto initialize = library.Proc<InitializeFn>("Initialize");
    auto getFormat = library.Proc<GetFormatFn>("GetFormat");
    auto getCell = library.Proc<GetCellFn>("GetCell");
    auto fillCells = library.Proc<FillCellsFn>("FillCells");
    if (!initialize || !getFormat || !getCell || !fillCells) return 1;
    auto ctx = std::make_unique<WorksheetContext>();
    std::vector<std::uint8_t> buffer;
    PrepareContext(*ctx, buffer, argv[1]);
    const auto start = std::chrono::steady_clock::now();
    if (getFormat(ctx.get()) != 1) return 1;
    fillCells(ctx.get());
    std::string out;
    for (int row = 0; row <= ctx->LastRow; ++row) {
        for (int column = 0; column <= ctx->LastColumn; ++column) {
            if (column) out += ',';
            if (getCell(ctx.get(), static_cast<unsigned>(column), row, GETCELL_DISPLAY) == 1) out += ctx->WorkText;
        }
        out += '\n';
    }
    std::fprintf(stderr, "every cell's text in %.1f ms\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    std::fwrite(out.data(), 1, out.size(), stdout);
    initialize(ctx.get());
    return 0;
}
