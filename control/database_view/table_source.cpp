#include "control/database_view/table_source.h"

#include "control/database_view/dbase_table_source.h"
#include "control/database_view/paradox_table_source.h"
#include "modules/common/file_types.h"

namespace ztview {

namespace {

struct TableKind {
    int kind;
    std::unique_ptr<TableSource> (*open)(const FileProbe&);
};

// One row per kind a table source serves.
constexpr TableKind kTableKinds[] = {
    {zt::ztDbase, &OpenDbaseTableSource},
    {zt::ztParadox, &OpenParadoxTableSource},
};

const TableKind* RowFor(int kind) {
    for (const TableKind& row : kTableKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace

bool ServesTableKind(int kind) { return RowFor(kind) != nullptr; }

std::unique_ptr<TableSource> OpenTableSource(const FileProbe& file, int kind) {
    const TableKind* row = RowFor(kind);
    return row ? row->open(file) : nullptr;
}

}  // namespace ztview
