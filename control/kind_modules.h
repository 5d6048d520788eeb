// Which viewer module serves a file kind, and how the control shows it.
#pragma once

#include "modules/common/file_types.h"

namespace ztview {

enum class ViewRoute {
    Hex,          // the control's own hex view
    Own,          // another view of the control's own (own_views/own_views.h)
    ViewWindow,   // a module's view window, created by ViewClassNames[kind]
    Worksheet,    // a worksheet module driven through its exports (the grid)
    Table,        // a database table read by the control itself, in the grid
    NoViewer,     // no delivered module serves the kind: ViewerNotFount
};

struct KindModule {
    ViewRoute route;
    const char* moduleFile;  // file name in the control's directory; nullptr for none
};

constexpr KindModule ModuleForKind(int kind) {
    switch (kind) {
        case zt::ztHex: return {ViewRoute::Hex, nullptr};
        case zt::ztAscii: case zt::ztWord: case zt::ztWordPerfect: case zt::ztAmiPro:
        case zt::ztQaWindows: case zt::ztQaDos: case zt::ztWorks: case zt::ztWordPerfect6:
        case zt::ztWrite:
            return {ViewRoute::ViewWindow, "ZtWpPa32.dll"};
        case zt::ztExe: case zt::ztPif: case zt::ztGrp: return {ViewRoute::ViewWindow, "ZtMwPa32.dll"};
        case zt::ztMci: case zt::ztWave: return {ViewRoute::ViewWindow, "ZtMci32.dll"};
        case zt::ztLotus: return {ViewRoute::Worksheet, "ZtWk32.dll"};
        case zt::ztLotusWk3: return {ViewRoute::Worksheet, "ZtWk332.dll"};
        default: return {ViewRoute::NoViewer, nullptr};
    }
}

}  // namespace ztview
