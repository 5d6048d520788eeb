#include "control/database_view/paradox_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ztview {

namespace {

// The fixed part of the header; tables of version 4 and later add 32 bytes.
constexpr std::size_t kFixedHeader = 0x58;
constexpr std::size_t kFixedHeader4 = 0x78;
constexpr std::size_t kBlockHeader = 6;
constexpr std::uint64_t kMsPerDay = 86400000;
// Day 1 is 0001-01-01; this is 9999-12-31.
constexpr std::int64_t kLastDay = 3652059;
// The most bytes one read of records takes, so a window of records is never a huge allocation.
constexpr std::uint64_t kMostRecordBytes = 4ull << 20;

unsigned U16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// The numbers in records: big-endian, with the sign bit flipped so that they
// sort as bytes; all bytes zero is a blank field.
std::uint64_t BigEndian(const std::uint8_t* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

bool Blank(const std::uint8_t* p, std::size_t n) {
    return std::all_of(p, p + n, [](std::uint8_t c) { return c == 0; });
}

std::int64_t StoredInteger(const std::uint8_t* p, std::size_t n) {
    const std::uint64_t sign = 1ull << (8 * n - 1);
    const std::uint64_t v = BigEndian(p, n) ^ sign;
    // Back to two's complement of n bytes.
    return static_cast<std::int64_t>(v) - static_cast<std::int64_t>((v & sign) << 1);
}

double StoredDouble(const std::uint8_t* p) {
    std::uint64_t v = BigEndian(p, 8);
    // A positive number has its sign bit set; a negative one has every bit inverted.
    v = (v & (1ull << 63)) ? v & ~(1ull << 63) : ~v;
    return std::bit_cast<double>(v);
}

std::string Printed(const char* format, auto... values) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, values...);
    return n > 0 ? std::string(text, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof text - 1)) : "";
}

std::string NumberText(double v, bool money) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
    if (money && std::fabs(v) < 1e15) return Printed("%.2f", v);
    return Printed("%.15g", v);
}

// A day number (day 1 = 0001-01-01) as YYYY-MM-DD; a day outside the years 1 to 9999 as its number.
std::string DateText(std::int64_t day) {
    if (day < 1 || day > kLastDay) return std::to_string(day);
    // Days counted from 0000-03-01, so that the leap day ends each year.
    const std::int64_t z = day + 305;
    const std::int64_t era = z / 146097, ofEra = z % 146097;
    const std::int64_t yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const std::int64_t dayOfYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 = March
    const std::int64_t dayOfMonth = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = era * 400 + yearOfEra + (month <= 2 ? 1 : 0);
    return Printed("%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month), static_cast<int>(dayOfMonth));
}

std::string TimeText(std::int64_t ms) {
    if (ms < 0 || ms >= static_cast<std::int64_t>(kMsPerDay)) return std::to_string(ms);
    const int s = static_cast<int>(ms / 1000);
    std::string t = Printed("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    if (ms % 1000) t += Printed(".%03d", static_cast<int>(ms % 1000));
    return t;
}

std::string TimestampText(double ms) {
    if (!(ms >= static_cast<double>(kMsPerDay)) || ms >= static_cast<double>(kLastDay + 1) * kMsPerDay)
        return NumberText(ms, false);
    const auto whole = static_cast<std::int64_t>(ms);
    return DateText(whole / static_cast<std::int64_t>(kMsPerDay)) + " " +
           TimeText(whole % static_cast<std::int64_t>(kMsPerDay));
}

std::string AlphaText(const std::uint8_t* p, std::size_t n) {
    const std::size_t end = std::find(p, p + n, 0) - p;
    std::string s(p, p + end);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The length a field of a fixed-size type has, or 0 for the types whose length varies.
std::size_t FixedLength(std::uint8_t type) {
    switch (static_cast<ParadoxType>(type)) {
        case ParadoxType::Logical: return 1;
        case ParadoxType::Short: return 2;
        case ParadoxType::Date: case ParadoxType::Long: case ParadoxType::Time: case ParadoxType::AutoIncrement:
            return 4;
        case ParadoxType::Currency: case ParadoxType::Number: case ParadoxType::Timestamp: return 8;
        case ParadoxType::Bcd: return 17;
        default: return 0;
    }
}

bool IsBlobType(std::uint8_t type) {
    switch (static_cast<ParadoxType>(type)) {
        case ParadoxType::Memo: case ParadoxType::Blob: case ParadoxType::FormattedMemo: case ParadoxType::Ole:
        case ParadoxType::Graphic:
            return true;
        default: return false;
    }
}

bool KnownType(std::uint8_t type) {
    return FixedLength(type) || IsBlobType(type) || type == static_cast<std::uint8_t>(ParadoxType::Alpha) ||
           type == static_cast<std::uint8_t>(ParadoxType::Bytes);
}

// The length in the record a field of this type and size byte takes, or 0 when the two do not go together.
std::size_t FieldLength(std::uint8_t type, unsigned size) {
    if (static_cast<ParadoxType>(type) == ParadoxType::Bcd) return size <= 32 ? 17 : 0;
    if (std::size_t fixed = FixedLength(type)) return size == fixed ? fixed : 0;
    if (IsBlobType(type)) return size >= 10 ? size : 0;  // a leader and 10 bytes locating the BLOB
    return size >= 1 ? size : 0;
}

const char* BlobPlaceholder(std::uint8_t type) {
    switch (static_cast<ParadoxType>(type)) {
        case ParadoxType::Memo: return "(Memo)";
        case ParadoxType::FormattedMemo: return "(Formatted memo)";
        case ParadoxType::Ole: return "(OLE)";
        case ParadoxType::Graphic: return "(Graphic)";
        default: return "(BLOB)";
    }
}

std::string CellText(const ParadoxField& f, const std::uint8_t* p) {
    const auto type = static_cast<ParadoxType>(f.type);
    if (type == ParadoxType::Alpha) return AlphaText(p, f.length);
    // A field whose size does not fit its type (told when the table was read) is shown empty.
    const std::size_t fixed = FixedLength(f.type);
    if (!KnownType(f.type) || (fixed && f.length != fixed) || (IsBlobType(f.type) && f.length < 10) ||
        Blank(p, f.length))
        return "";
    if (IsBlobType(f.type)) {
        // The last 10 bytes locate the BLOB in the .MB file; its length 0 is an empty field.
        const std::uint8_t* info = p + f.length - 10;
        const std::uint32_t length =
            info[4] | (info[5] << 8) | (info[6] << 16) | (static_cast<std::uint32_t>(info[7]) << 24);
        return length ? BlobPlaceholder(f.type) : "";
    }
    switch (type) {
        case ParadoxType::Short: case ParadoxType::Long: case ParadoxType::AutoIncrement:
            return std::to_string(StoredInteger(p, f.length));
        case ParadoxType::Date: return DateText(StoredInteger(p, 4));
        case ParadoxType::Time: return TimeText(StoredInteger(p, 4));
        case ParadoxType::Number: return NumberText(StoredDouble(p), false);
        case ParadoxType::Currency: return NumberText(StoredDouble(p), true);
        case ParadoxType::Timestamp: return TimestampText(StoredDouble(p));
        case ParadoxType::Logical: return (p[0] ^ 0x80) ? "True" : "False";
        case ParadoxType::Bcd: return "(BCD)";
        case ParadoxType::Bytes: return "(Bytes)";
        default: return "";
    }
}

// The DOS and Windows code pages a table's header may name; 0 for another number.
unsigned KnownCodePage(unsigned codePage) {
    static constexpr unsigned kCodePages[] = {437, 737, 850, 852, 855, 857, 860, 861, 862, 863, 864, 865, 866,
                                              869, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255,
                                              1256, 1257, 1258};
    return std::find(std::begin(kCodePages), std::end(kCodePages), codePage) != std::end(kCodePages) ? codePage : 0;
}

std::string Plural(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void Tell(ParadoxTable& t, std::string what) {
    if (t.trouble.empty()) t.trouble = std::move(what);
}

// Reads the names that follow the field descriptions; false when the header does not hold them.
bool ReadNames(ParadoxTable& t, const std::vector<std::uint8_t>& head, std::size_t at) {
    const std::size_t nameRoom = t.version >= 12 ? 261 : 79;
    if (at + nameRoom > head.size()) return false;
    t.tableName = AlphaText(head.data() + at, nameRoom);
    at += nameRoom;
    for (ParadoxField& f : t.fields) {
        const auto end = std::find(head.begin() + static_cast<std::ptrdiff_t>(at), head.end(), 0);
        if (end == head.end()) return false;
        f.name = AlphaText(head.data() + at, static_cast<std::size_t>(end - head.begin()) - at);
        at = static_cast<std::size_t>(end - head.begin()) + 1;
    }
    return true;
}

// The block headers of a table, read a run of blocks at a time: a probe may
// open the file for every read, and a chain mostly runs through the file in
// order (forwards, or backwards), so one read serves the headers of many
// blocks. A chain that jumps about would read a run for each block: once the
// runs have read twice the file, each block's header is read alone.
class BlockHeaders {
public:
    BlockHeaders(const FileProbe& file, const ParadoxTable& t)
        : file_(file), t_(t), run_(std::max<std::uint64_t>(1, kRunBytes / t.blockSize)) {}

    // The six header bytes of `block`, or an empty span when the file does not hold them.
    std::span<const std::uint8_t> Of(unsigned block) {
        if (block < first_ || block >= first_ + held_) Load(block);
        if (block < first_ || block >= first_ + held_) return {};
        return std::span(bytes_).subspan(static_cast<std::size_t>((block - first_) * t_.blockSize), kBlockHeader);
    }

private:
    static constexpr std::uint64_t kRunBytes = 64 * 1024;

    void Load(unsigned block) {
        std::uint64_t from = block, blocks = run_;
        if (read_ > 2 * file_.Size()) {
            blocks = 0;  // the header alone
        } else if (held_ && block < first_) {
            from = block > run_ ? block - run_ + 1 : 1;  // going backwards: the run ends at this block
        }
        const std::size_t bytes = static_cast<std::size_t>(blocks ? blocks * t_.blockSize : kBlockHeader);
        bytes_ = ReadBytesAt(file_, t_.headerSize + (from - 1) * t_.blockSize, bytes);
        read_ += bytes_.size();
        first_ = from;
        // Blocks whose header was read; the last may be cut short after it.
        held_ = bytes_.size() / t_.blockSize + (bytes_.size() % t_.blockSize >= kBlockHeader ? 1 : 0);
    }

    const FileProbe& file_;
    const ParadoxTable& t_;
    const std::uint64_t run_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t first_ = 0, held_ = 0;
    std::uint64_t read_ = 0;  // bytes the runs have read
};

// Walks the chain of data blocks from the first, keeping one entry per block
// that holds records; stops where a link leaves the file or comes back to a
// block already seen.
void IndexBlocks(ParadoxTable& t, const FileProbe& file) {
    const std::uint64_t size = file.Size();
    const std::uint64_t perBlock = (t.blockSize - kBlockHeader) / t.recordSize;
    std::vector<bool> seen(0x10000, false);
    BlockHeaders headers(file, t);
    unsigned previous = 0;
    for (unsigned block = t.firstBlock; block != 0;) {
        const std::uint64_t at = t.headerSize + (block - 1) * t.blockSize;
        const std::span<const std::uint8_t> head = headers.Of(block);
        if (head.size() < kBlockHeader) {
            if (block <= t.fileBlocks)
                Tell(t, "The file ends after " + std::to_string(t.records) + " of its " +
                            std::to_string(t.claimedRecords) + " records.");
            else if (previous == 0)
                Tell(t, "The first block, " + std::to_string(block) + ", lies past the end of the file.");
            else
                Tell(t, "Block " + std::to_string(previous) + " links to block " + std::to_string(block) +
                            ", which the file does not hold.");
            return;
        }
        if (seen[block]) {
            Tell(t, "The chain of blocks comes back to block " + std::to_string(block) + ".");
            return;
        }
        seen[block] = true;
        const unsigned next = head[0] | (head[1] << 8), back = head[2] | (head[3] << 8);
        const auto lastRecord = static_cast<std::int16_t>(head[4] | (head[5] << 8));
        if (back != previous)
            Tell(t, "Block " + std::to_string(block) + " does not link back to block " + std::to_string(previous) +
                        ".");
        std::uint64_t count = 0;
        if (lastRecord >= 0) {
            count = static_cast<std::uint64_t>(lastRecord) / t.recordSize + 1;
            if (static_cast<std::uint64_t>(lastRecord) % t.recordSize)
                Tell(t, "Block " + std::to_string(block) + " gives a last record between two records.");
            if (count > perBlock) {
                Tell(t, "Block " + std::to_string(block) + " says it holds more records than fit in a block.");
                count = perBlock;
            }
        }
        // A block the file ends inside gives the records it holds whole, and the chain ends there.
        const std::uint64_t whole = (std::min(size - at, t.blockSize) - kBlockHeader) / t.recordSize;
        const bool cut = whole < count;
        count = std::min(count, whole);
        if (count)
            t.blocks.push_back({static_cast<std::uint16_t>(block), static_cast<std::uint16_t>(count), t.records});
        t.records += count;
        if (cut) {
            Tell(t, "The file ends after " + std::to_string(t.records) + " of its " +
                        std::to_string(t.claimedRecords) + " records.");
            return;
        }
        previous = block;
        block = next;
    }
}

}  // namespace

bool ParadoxField::RightAligned() const {
    switch (static_cast<ParadoxType>(type)) {
        case ParadoxType::Short: case ParadoxType::Long: case ParadoxType::AutoIncrement: case ParadoxType::Number:
        case ParadoxType::Currency:
            return true;
        default: return false;
    }
}

std::size_t ParadoxField::DisplayWidth() const {
    switch (static_cast<ParadoxType>(type)) {
        case ParadoxType::Alpha: return length;
        case ParadoxType::Date: return 10;
        case ParadoxType::Short: return 6;
        case ParadoxType::Long: case ParadoxType::AutoIncrement: return 11;
        case ParadoxType::Number: case ParadoxType::Currency: return 16;
        case ParadoxType::Logical: return 5;
        case ParadoxType::Time: return 12;
        case ParadoxType::Timestamp: return 23;
        default: return 16;
    }
}

std::optional<ParadoxTable> ReadParadoxTable(const FileProbe& file) {
    auto head = ReadBytesAt(file, 0, kFixedHeader);
    if (head.size() < kFixedHeader) return std::nullopt;
    ParadoxTable t;
    t.recordSize = U16(head, 0x00);
    t.headerSize = U16(head, 0x02);
    t.fileType = head[0x04];
    const unsigned blockCode = head[0x05];
    t.claimedRecords = U32(head, 0x06);
    t.usedBlocks = U16(head, 0x0A);
    t.fileBlocks = U16(head, 0x0C);
    t.firstBlock = U16(head, 0x0E);
    t.lastBlock = U16(head, 0x10);
    const unsigned fieldCount = U16(head, 0x21);
    t.version = head[0x39];
    // Only data files (.DB, keyed or not), with a block size of 1 to 32 KB.
    if ((t.fileType != 0 && t.fileType != 2) || blockCode < 1 || blockCode > 32 || t.version < 3 ||
        t.version > 12 || fieldCount < 1 || fieldCount > kMostParadoxFields || t.recordSize < 1)
        return std::nullopt;
    t.blockSize = blockCode * 0x400ull;

    // The field descriptions, the table's name and the field names all lie inside the header.
    const std::size_t infoAt = t.version >= 5 ? kFixedHeader4 : kFixedHeader;
    if (t.headerSize < infoAt + 6 * fieldCount) return std::nullopt;
    head = ReadBytesAt(file, 0, static_cast<std::size_t>(t.headerSize));
    if (head.size() < infoAt + 6 * fieldCount) return std::nullopt;
    t.encrypted = (t.version >= 5 ? U32(head, 0x5C) : U32(head, 0x25)) != 0;
    if (t.version >= 5) t.codePage = KnownCodePage(U16(head, 0x6A));
    std::size_t offset = 0;
    bool wrongSize = false, unknownType = false;
    for (unsigned i = 0; i < fieldCount; ++i) {
        ParadoxField f;
        f.type = head[infoAt + 2 * i];
        const unsigned size = head[infoAt + 2 * i + 1];
        f.length = FieldLength(f.type, size);
        if (static_cast<ParadoxType>(f.type) == ParadoxType::Bcd) f.decimals = size;
        if (!KnownType(f.type)) unknownType = true, f.length = size;
        if (f.length == 0) wrongSize = true, f.length = size;
        f.offset = offset;
        offset += f.length;
        t.fields.push_back(std::move(f));
    }
    // After the descriptions: a pointer to the table's name and one per field name, kept only while in memory.
    if (!ReadNames(t, head, infoAt + 2 * fieldCount + 4 + 4 * fieldCount)) return std::nullopt;
    if (unknownType) Tell(t, "A field is of a type this view does not know; it is shown empty.");
    if (wrongSize) Tell(t, "A field's size does not fit its type.");

    if (offset > t.recordSize) {
        // The records cannot be cut into the fields.
        Tell(t, "The fields are longer than the record size the header gives.");
        return t;
    }
    if (t.recordSize + kBlockHeader > t.blockSize) {
        Tell(t, "A record is larger than a block.");
        return t;
    }
    if (offset < t.recordSize) Tell(t, "The record size is larger than its fields.");
    if (t.encrypted) {
        Tell(t, "The table is encrypted; its records are not shown.");
        return t;
    }
    if (t.firstBlock != 0) IndexBlocks(t, file);
    if (t.records != t.claimedRecords)
        Tell(t, "The blocks hold " + Plural(t.records, "record", "records") + "; the header says " +
                    std::to_string(t.claimedRecords) + ".");
    return t;
}

std::vector<std::vector<std::string>> ReadParadoxRecords(const FileProbe& file, const ParadoxTable& table,
                                                         std::uint64_t first, std::size_t count) {
    std::vector<std::vector<std::string>> out;
    if (first >= table.records || table.recordSize == 0 || table.blocks.empty()) return out;
    std::uint64_t wanted = std::min<std::uint64_t>(count, table.records - first);
    wanted = std::min<std::uint64_t>(wanted, std::max<std::uint64_t>(1, kMostRecordBytes / table.recordSize));
    out.reserve(static_cast<std::size_t>(wanted));
    // The block holding `first`: the last whose first record is not after it.
    auto block = std::upper_bound(table.blocks.begin(), table.blocks.end(), first,
                                  [](std::uint64_t r, const ParadoxBlock& b) { return r < b.firstRecord; }) - 1;
    for (std::uint64_t record = first; block != table.blocks.end() && out.size() < wanted; ++block) {
        const std::uint64_t from = record - block->firstRecord;
        const std::uint64_t n = std::min<std::uint64_t>(block->records - from, wanted - out.size());
        const std::uint64_t at = table.headerSize + (block->number - 1ull) * table.blockSize + kBlockHeader +
                                 from * table.recordSize;
        const auto bytes = ReadBytesAt(file, at, static_cast<std::size_t>(n * table.recordSize));
        const std::size_t whole = bytes.size() / table.recordSize;
        for (std::size_t r = 0; r < whole; ++r) {
            const std::uint8_t* p = bytes.data() + r * table.recordSize;
            std::vector<std::string> cells;
            cells.reserve(table.fields.size());
            for (const ParadoxField& f : table.fields)
                cells.push_back(f.offset + f.length <= table.recordSize ? CellText(f, p + f.offset) : "");
            out.push_back(std::move(cells));
        }
        if (whole < n) break;  // the file changed under the view
        record += n;
    }
    return out;
}

}  // namespace ztview
