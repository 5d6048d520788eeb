// Reading a dBASE table (DBF) for the control's database view: the header,
// the field descriptors and the records, each record read when asked for, so a
// view reads only the window of records it shows. Portable: the file is reached
// through a FileProbe. The header's record size is checked against the fields,
// and its record count against what the file holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/file_kind_detection.h"

namespace ztview {

struct DbaseField {
    std::string name;
    char type = 'C';          // C N F D L M ...
    std::size_t offset = 0;   // in the record, after its deletion flag
    std::size_t length = 0;
    unsigned decimals = 0;
    bool RightAligned() const { return type == 'N' || type == 'F' || type == 'I' || type == 'Y' || type == 'B'; }
};

struct DbaseTable {
    unsigned version = 0;
    // The language driver: which code page the texts are stored in (0: not said).
    unsigned languageDriver = 0;
    std::vector<DbaseField> fields;
    std::uint64_t headerSize = 0;
    std::uint64_t recordSize = 0;
    std::uint64_t claimedRecords = 0;  // as the header says
    std::uint64_t records = 0;         // as many as the file holds whole
    // Empty when the header and the file agree; else what was found wrong.
    std::string trouble;
};

// The most fields a table may have (dBASE allows 255, later ones 1024 or more).
constexpr std::size_t kMostDbaseFields = 2048;

// The Windows code page a language driver names; 0 for one not known.
unsigned DbaseCodePage(unsigned languageDriver);

// nullopt when the file is no dBASE table (its header or its fields cannot be read).
std::optional<DbaseTable> ReadDbaseTable(const FileProbe& file);

struct DbaseRecord {
    bool deleted = false;
    std::vector<std::string> cells;  // one per field, as it is shown (spaces trimmed, dates as YYYY-MM-DD)
};

// Records first..first+count-1 (kept inside the table), read in one piece.
std::vector<DbaseRecord> ReadDbaseRecords(const FileProbe& file, const DbaseTable& table, std::uint64_t first,
                                          std::size_t count);

}  // namespace ztview
