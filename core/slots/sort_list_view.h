// Sorting a report-style list view by a typed column: the column header's
// Tag ("numeric", "date", "date/time", "time") says how the column's texts
// become sort keys; the texts are put back after the sort.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace core {

// What the sort needs of a list view: its items' texts by column (0 is the
// item's own text, above 0 a sub-item), each item's Tag, and its sort state.
class SortableListView {
public:
    virtual ~SortableListView() = default;
    virtual int ItemCount() const = 0;
    virtual std::string Text(int item, int column) const = 0;
    virtual void SetText(int item, int column, const std::string& text) = 0;
    virtual std::string ItemTag(int item) const = 0;
    virtual void SetItemTag(int item, const std::string& tag) = 0;
    virtual int SortKey() const = 0;
    virtual int SortOrder() const = 0;  // 0 ascending, 1 descending
    // Sorted := True with the order and key: sorts the items on that column's texts.
    virtual void SortOn(int key, int order) = 0;
};

struct ColumnHeader {
    int Index = 1;  // from 1, as the list view counts its columns
    std::string Tag;
};

// Raises 13 (type mismatch) for a "date/time" or "time" text that is no date.
void SortListViewByType(SortableListView& listView, const ColumnHeader& column);

// A date and time read from a text in the short formats of the locale in use
// here ("M/D/YYYY", "h:mm:ss AM" and both together); nullopt when it is none.
struct DateTimeParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0;
};
std::optional<DateTimeParts> ReadDateTime(const std::string& text);

}  // namespace core
