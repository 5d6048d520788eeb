#include "control/database_view/paradox_table_source.h"

#include <algorithm>

#include "control/database_view/paradox_table.h"

namespace ztview {

namespace {

// The widest a column is made, in characters; longer texts are cut at its edge.
constexpr std::size_t kWidestColumn = 60;

std::string Counted(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

class ParadoxTableSource : public TableSource {
public:
    explicit ParadoxTableSource(ParadoxTable table) : table_(std::move(table)) {
        for (const ParadoxField& f : table_.fields) {
            const std::size_t chars = std::min(kWidestColumn, std::max(f.DisplayWidth(), f.name.size()));
            columns_.push_back({f.name, f.RightAligned(), static_cast<int>(chars)});
        }
    }

    const std::vector<TableColumn>& Columns() const override { return columns_; }
    std::uint64_t RowCount() const override { return table_.records; }
    unsigned CodePage() const override { return table_.codePage; }

    std::vector<TableRow> ReadRows(const FileProbe& file, std::uint64_t first, std::size_t count) override {
        std::vector<TableRow> rows;
        for (auto& cells : ReadParadoxRecords(file, table_, first, count)) rows.push_back({false, std::move(cells)});
        return rows;
    }

    std::string Description() const override {
        std::string line = "Paradox table, " + Counted(table_.records, " record, ", " records, ") +
                           Counted(table_.fields.size(), " field", " fields");
        if (!table_.trouble.empty()) line += ". " + table_.trouble;
        return line;
    }

private:
    ParadoxTable table_;
    std::vector<TableColumn> columns_;
};

}  // namespace

std::unique_ptr<TableSource> OpenParadoxTableSource(const FileProbe& file) {
    auto table = ReadParadoxTable(file);
    if (!table) return nullptr;
    return std::make_unique<ParadoxTableSource>(std::move(*table));
}

}  // namespace ztview
