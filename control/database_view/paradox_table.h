// Reading a Paradox table (.DB, versions 3 to 7) for the control's database
// view: the header (sizes, counts, the fields' types, sizes and names, the
// table's name) and the chain of data blocks, indexed once when the table is
// opened (one small entry per block), so a window of records anywhere in a
// large table is found without walking the file again. Portable: the file is
// reached through a FileProbe. Every size, count, offset and block link read
// from the file is checked against the file; what disagrees is told in
// `trouble` and the records before the damage are kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/file_kind_detection.h"

namespace ztview {

// The field type codes of a Paradox table.
enum class ParadoxType : std::uint8_t {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoIncrement = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct ParadoxField {
    std::string name;
    std::uint8_t type = 0;    // a ParadoxType, or a code this reader does not know
    std::size_t offset = 0;   // in the record
    std::size_t length = 0;   // bytes in the record
    unsigned decimals = 0;    // BCD fields only
    bool RightAligned() const;
    // How many characters the field's texts take at most (the column's width).
    std::size_t DisplayWidth() const;
};

// One data block of the chain, in the order the chain gives.
struct ParadoxBlock {
    std::uint16_t number = 0;       // 1 is the block right after the header
    std::uint16_t records = 0;      // whole records this reader takes from it
    std::uint64_t firstRecord = 0;  // index of its first record in the table
};

struct ParadoxTable {
    unsigned fileType = 0;       // 0 keyed, 2 unkeyed
    unsigned version = 0;        // 3, 4 (3.x); 5..9 (4.x); 10, 11 (5.x); 12 (7.x)
    std::uint64_t headerSize = 0;
    std::uint64_t blockSize = 0;
    std::uint64_t recordSize = 0;
    std::uint64_t claimedRecords = 0;  // as the header says
    unsigned usedBlocks = 0, fileBlocks = 0, firstBlock = 0, lastBlock = 0;  // as the header says
    // The code page its texts are stored in, as the header names it (4.x and later); 0: not said.
    unsigned codePage = 0;
    std::string tableName;
    std::vector<ParadoxField> fields;
    bool encrypted = false;
    std::vector<ParadoxBlock> blocks;  // the chain's blocks that hold records
    std::uint64_t records = 0;         // as many as the blocks hold whole
    // Empty when the header, the blocks and the file agree; else the first thing found wrong.
    std::string trouble;
};

// The most fields a Paradox table has.
constexpr std::size_t kMostParadoxFields = 255;

// nullopt when the file is no Paradox table (its header or its fields cannot be read).
std::optional<ParadoxTable> ReadParadoxTable(const FileProbe& file);

// Records first..first+count-1 (kept inside the table), each as one text per
// field as it is shown: empty for a blank field, dates as YYYY-MM-DD, times as
// HH:MM:SS, memo and other BLOB fields as a placeholder.
std::vector<std::vector<std::string>> ReadParadoxRecords(const FileProbe& file, const ParadoxTable& table,
                                                         std::uint64_t first, std::size_t count);

}  // namespace ztview
