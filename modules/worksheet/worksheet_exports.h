// The six exports of a worksheet module over one reader, and ReleaseFile,
// which lets go of the file the module keeps open for a context between calls
// (win32_worksheet_host.h). Each module's export file instantiates it with its
// reader's namespace (wk1 or wk3).
#pragma once

#include <windows.h>

#include "modules/worksheet/win32_worksheet_host.h"
#include "modules/worksheet/worksheet_session.h"

#define ZT_WORKSHEET_EXPORTS(reader)                                                                      \
    extern "C" {                                                                                          \
    int WINAPI Initialize(zt::WorksheetContext* ctx) {                              \
        if (ctx == nullptr) return 0;                                                                     \
        zt::WorksheetSession session(*ctx, zt::ModuleHost());                                             \
        return reader::Initialize(session);                                                               \
    }                                                                                                     \
    int WINAPI GetFormat(zt::WorksheetContext* ctx) {                               \
        if (ctx == nullptr) return 0;                                                                     \
        zt::WorksheetSession session(*ctx, zt::ModuleHost());                                             \
        return reader::GetFormat(session);                                                                \
    }                                                                                                     \
    int WINAPI GetFormattedCells(int, zt::WorksheetContext* ctx,                    \
                                                       zt::CellNode* node, int* column, int* x) {         \
        if (ctx == nullptr) return zt::CELL_LEFT;                                                         \
        zt::WorksheetSession session(*ctx, zt::ModuleHost());                                             \
        return reader::GetFormattedCells(session, node, column, x);                                       \
    }                                                                                                     \
    int WINAPI GetCell(zt::WorksheetContext* ctx, unsigned column, int row,         \
                                             int mode) {                                                  \
        if (ctx == nullptr) return 1;                                                                     \
        zt::WorksheetSession session(*ctx, zt::ModuleHost());                                             \
        return reader::GetCell(session, column, row, mode);                                               \
    }                                                                                                     \
    int WINAPI FillCells(zt::WorksheetContext* ctx) {                               \
        if (ctx == nullptr) return 0;                                                                     \
        zt::WorksheetSession session(*ctx, zt::ModuleHost());                                             \
        return reader::FillCells(session);                                                                \
    }                                                                                                     \
    int WINAPI DispCellInfo(zt::WorksheetContext* ctx) {                            \
        if (ctx == nullptr) return 0;                                                                     \
        zt::WorksheetSession session(*ctx, zt::ModuleHost());                                             \
        return reader::DispCellInfo(session);                                                             \
    }                                                                                                     \
    void WINAPI ReleaseFile(zt::WorksheetContext* ctx) {                                                  \
        if (ctx != nullptr) zt::ModuleHost().ReleaseFile(*ctx);                                           \
    }                                                                                                     \
    }                                                                                                     \
                                                                                                          \
    namespace {                                                                                           \
    HINSTANCE g_moduleHandle = nullptr;                                                                   \
    }                                                                                                     \
    BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {                                       \
        if (reason == DLL_PROCESS_ATTACH) g_moduleHandle = instance;                                      \
        return TRUE;                                                                                      \
    }
