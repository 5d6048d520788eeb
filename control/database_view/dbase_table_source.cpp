#include "control/database_view/dbase_table_source.h"

#include <algorithm>

#include "control/database_view/dbase_table.h"

namespace ztview {

namespace {

// The widest a column is made, in characters; longer texts are cut at its edge.
constexpr std::size_t kWidestColumn = 60;

// The longest text a field's cells show: dates as YYYY-MM-DD, logicals as True or False.
std::size_t ShownLength(const DbaseField& f) {
    if (f.type == 'D') return std::max<std::size_t>(f.length, 10);
    if (f.type == 'L') return 5;
    return f.length;
}

std::string Counted(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

class DbaseTableSource : public TableSource {
public:
    explicit DbaseTableSource(DbaseTable table) : table_(std::move(table)) {
        for (const DbaseField& f : table_.fields) {
            // As wide as the field's shown text or its name, whichever is longer.
            const std::size_t chars = std::min(kWidestColumn, std::max(ShownLength(f), f.name.size()));
            columns_.push_back({f.name, f.RightAligned(), static_cast<int>(chars)});
        }
    }

    const std::vector<TableColumn>& Columns() const override { return columns_; }
    std::uint64_t RowCount() const override { return table_.records; }
    unsigned CodePage() const override { return DbaseCodePage(table_.languageDriver); }

    std::vector<TableRow> ReadRows(const FileProbe& file, std::uint64_t first, std::size_t count) override {
        std::vector<TableRow> rows;
        for (DbaseRecord& r : ReadDbaseRecords(file, table_, first, count))
            rows.push_back({r.deleted, std::move(r.cells)});
        return rows;
    }

    std::string Description() const override {
        std::string line = "dBASE table, " + Counted(table_.records, " record, ", " records, ") +
                           Counted(table_.fields.size(), " field", " fields");
        if (!table_.trouble.empty()) line += ". " + table_.trouble;
        return line;
    }

private:
    DbaseTable table_;
    std::vector<TableColumn> columns_;
};

}  // namespace

std::unique_ptr<TableSource> OpenDbaseTableSource(const FileProbe& file) {
    auto table = ReadDbaseTable(file);
    if (!table) return nullptr;
    return std::make_unique<DbaseTableSource>(std::move(*table));
}

}  // namespace ztview
