// What the file list shows and sorts by: column positions, the attribute
// filter, cell texts and their fixed-width sort keys. Plain code, no windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace filelist {

// Zero-based column positions, 0 for a column that is not shown.
struct ListViewConstantsRecord {
    int16_t TypeCol = 0;
    int16_t SizeCol = 0;
    int16_t SizeKeyCol = 0;
    int16_t AttributesCol = 0;
    int16_t CreatedCol = 0;
    int16_t CreatedKeyCol = 0;
    int16_t AccessedCol = 0;
    int16_t AccessedKeyCol = 0;
    int16_t ModifiedCol = 0;
    int16_t ModifiedKeyCol = 0;
};

extern ListViewConstantsRecord ListViewConstants;
extern bool IncludeHidden;
extern bool IncludeSystem;
extern bool IncludeReadOnly;
extern bool IncludeArchive;

constexpr const char* kDefaultVisibleColumns = "YNNNNN";
constexpr const char* kDefaultAttributes = "YYYY";

// Positions from the six letters type, size, attributes, created, accessed,
// modified; only an upper-case "Y" shows a column.
ListViewConstantsRecord ColumnsFromText(const std::string& visible);
// Fills IncludeHidden, IncludeSystem, IncludeReadOnly, IncludeArchive from "YYYY".
void IncludeFlagsFromText(const std::string& attributes);

// A column of the list as ConfigureListView adds it.
struct ColumnSpec {
    std::string caption;
    int widthTwips;
    bool rightAligned;
    bool sortKey;  // hidden key column: added 1 wide, then narrowed to 0
};
std::vector<ColumnSpec> ColumnsToAdd(const ListViewConstantsRecord& c);

// The key column that a header click sorts by; nullopt for the blank headers.
std::optional<int> SortColumnForHeader(const std::string& caption, int headerPosition,
                                       const ListViewConstantsRecord& c);

// Whether a directory entry is listed under the Include flags.
bool ShouldList(uint32_t attributes);

std::string AttributesText(uint32_t attributes);  // "rhsa" with "." for clear bits
std::string SizeText(uint64_t size);              // "#,##0"
std::string SizeKey(uint64_t size);               // " 00000000000"

struct CalendarTime {
    int year, month, day, hour, minute, second;
};
// Days since 30 December 1899 with the time as the fraction of a day.
double DateSerial(const CalendarTime& t, bool withTime = true);
// " 00000.000000"
std::string DateKey(double serial);

// A new name typed into the list names a file of the same directory only.
bool IsPlainFileName(const std::string& name);
// The directory, "\" unless the directory is a drive's root of three characters, and the name.
std::string PathInDirectory(const std::string& directory, const std::string& name);

// Case-insensitive order of the list's text sort.
int CompareListText(const std::string& a, const std::string& b);

}  // namespace filelist
