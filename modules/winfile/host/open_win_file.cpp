// OpenWinFile: loads the child module for the file's kind from the host's
// own directory and has it list the file through AddStringItem.
#include <cstring>

#include "modules/common/protocol.h"
#include "modules/winfile/host/string_list.h"
#include "modules/winfile/host/view_window.h"

namespace winfile {
namespace {

constexpr int kWinFileKinds = 32;

const char* WinFileModuleName(int kind) {
    switch (kind) {
    case zt::ztExe: return "ZTEXE32.DLL";
    case zt::ztPif: return "ZTPIF32.DLL";
    case zt::ztGrp: return "ZTGRP32.DLL";
    default: return "";
    }
}

}  // namespace

const char* WinFileTypeName(int kind) {
    switch (kind) {
    case zt::ztExe: return "EXE Files";
    case zt::ztPif: return "Program Information Files";
    case zt::ztGrp: return "Program Manager Group Files";
    default: return "";
    }
}

int OpenWinFile(HWND window, WinFileContext& context, int kind, const char* path) {
    context.FileKind = kind;
    context.Tracking = 0;
    context.SelStart = context.SelEnd = -1;
    FreeLines(context);
    if (context.ChildModule) FreeLibrary(context.ChildModule);
    context.ChildModule = nullptr;
    context.pReadWinFile = nullptr;
    InvalidateRect(window, nullptr, TRUE);  // the old lines are gone

    if (kind < 0 || kind >= kWinFileKinds || !*WinFileModuleName(kind)) return 0;
    context.ChildModule = zt::LoadChildModule(g_module, WinFileModuleName(kind));
    if (!context.ChildModule) return 0;
    context.pReadWinFile = zt::BindExport<ReadWinFileProc>(context.ChildModule, "ReadWinFile");
    context.pAddStringItem = zt::BindExport<AddStringItemProc>(g_module, "AddStringItem");
    if (!context.pReadWinFile || !context.pAddStringItem) return 0;

    context.TopLine = 0;
    context.HorzOffset = 0;
    std::memset(context.Path, 0, sizeof context.Path);
    if (path) std::strncpy(context.Path, path, sizeof context.Path - 1);

    // The lines that the child added show even when it stopped part-way.
    const int answer = context.pReadWinFile(&context);
    InvalidateRect(window, nullptr, FALSE);
    return answer;
}

}  // namespace winfile
