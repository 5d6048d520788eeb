// What the file list shows and sorts by: column positions, the attribute
// filter, cell texts and their fixed-width sort keys. Plain code, no windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/conversions.h"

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
struct ColumnShape {
    std::string caption;
    int widthTwips;
    bool rightAligned;
    bool sortKey;  // hidden key column: added 1 wide, then narrowed to 0
};
std::vector<ColumnShape> ColumnsToAdd(const ListViewConstantsRecord& c);

// The key column that a header click sorts by; nullopt for the blank headers.
std::optional<int> SortColumnForHeader(const std::string& caption, int headerPosition,
                                       const ListViewConstantsRecord& c);

// Whether a directory entry is listed under the Include flags.
bool ShouldList(uint32_t attributes);

std::string AttributesText(uint32_t attributes);  // "rhsa" with "." for clear bits
std::string SizeText(uint64_t size);              // "#,##0", grouped by the locale's separator
std::string SizeKey(uint64_t size);               // " 00000000000"
// The same text with separators fetched once for a whole listing.
std::string SizeText(uint64_t size, const rt::NumberSeparators& separators);

struct CalendarTime {
    int year, month, day, hour, minute, second;
};
// Days since 30 December 1899 with the time as the fraction of a day.
double DateSerial(const CalendarTime& t, bool withTime = true);
// " 00000.000000", with the locale's decimal separator
std::string DateKey(double serial);
std::string DateKey(double serial, const std::string& decimalSeparator);

// A new name typed into the list names a file of the same directory only.
bool IsPlainFileName(const std::string& name);
// The directory, "\" unless the directory is a drive's root of three characters, and the name.
std::string PathInDirectory(const std::string& directory, const std::string& name);
// The length of that path, without making it.
size_t PathInDirectoryLength(const std::string& directory, const std::string& name);

// The longest path that the system's file calls of this program take (the
// platform's MAX_PATH less the closing NUL).
constexpr size_t kLongestPath = 259;

// How an operation reaches the file of a row. A name that the ANSI code page
// cannot spell, or a path longer than kLongestPath, is reached through the
// file's short name (and the directory's short form when the path is still
// too long).
enum class PathTrouble { None, TooLong, CannotSpell };
struct FileTarget {
    std::string path;    // the path to hand to the system; empty when trouble
    std::string listed;  // the directory and the row's text, as the list shows them
    PathTrouble trouble = PathTrouble::None;
    bool Reachable() const { return trouble == PathTrouble::None; }
};

// What a row keeps beside its text: the entry's short name when the long
// name cannot be spelt or the path by the long name is too long, else "".
// kNoSpelling stands for a name that cannot be spelt and has no short name
// ("?" is never part of a file's name).
constexpr const char* kNoSpelling = "?";
std::string KeptName(const std::string& directory, const std::string& listedName, bool nameSpelt,
                     const std::string& shortName);

// The target of a row from what it keeps; shortDirectory gives the
// directory's short form, asked only when the path is still too long.
FileTarget TargetOf(const std::string& directory, const std::string& listedName, const std::string& kept,
                    const std::function<std::string()>& shortDirectory);

// What the user is told about a file that cannot be reached.
std::string TargetTroubleMessage(const FileTarget& target);

// Case-insensitive order of the list's text sort.
int CompareListText(const std::string& a, const std::string& b);

}  // namespace filelist
