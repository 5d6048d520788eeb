// A dBASE table (DBF) as a TableSource.
#pragma once

#include <memory>

#include "control/database_view/table_source.h"

namespace ztview {

// nullptr when the file is no dBASE table.
std::unique_ptr<TableSource> OpenDbaseTableSource(const FileProbe& file);

}  // namespace ztview
