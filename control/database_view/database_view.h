// The control's view of database tables (kind 8, class "ZTVDBASE32"): the
// records in rows under the field names as column heads, read from the file a
// screenful at a time as they are drawn. Select All and Copy give the records
// as text (tabs between cells, CR LF between records, the heads first); the
// information line counts the records and fields and says where the header
// and the file disagree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control/database_view/table_source.h"
#include "control/own_views/own_view.h"

namespace ztview {

class DatabaseView : public OwnView {
public:
    DatabaseView() = default;
    ~DatabaseView() override;

    void SelectAll() override;
    void Copy() override;
    void ApplyFont(const LOGFONTA& font) override;

private:
    OpenOutcome Read(const std::string& path, int kind) override;
    void DrawContent(HDC dc, POINT at, double scale) override;
    bool MayScale() const override { return false; }

    void Measure(const LOGFONTA& font);

    std::string path_;
    std::unique_ptr<TableSource> source_;
    std::vector<int> columnLeft_;  // pixels from the content's left, per column, and the right end
    int lineHeight_ = 16;
    bool allSelected_ = false;
};

}  // namespace ztview
