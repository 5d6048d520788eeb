// A Paradox table (.DB) as a TableSource.
#pragma once

#include <memory>

#include "control/database_view/table_source.h"

namespace ztview {

// nullptr when the file is no Paradox table.
std::unique_ptr<TableSource> OpenParadoxTableSource(const FileProbe& file);

}  // namespace ztview
