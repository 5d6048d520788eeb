#include "control/database_view/dbase_table.h"

#include <algorithm>

namespace ztview {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::uint8_t kFieldsEnd = 0x0D;
// The most bytes one read of records takes, so a window of records is never a huge allocation.
constexpr std::uint64_t kMostRecordBytes = 4ull << 20;

bool KnownVersion(unsigned v) {
    switch (v) {
        case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63:
        case 0x83: case 0x8B: case 0x8E: case 0xCB: case 0xF5: case 0xFB:
            return true;
        default: return false;
    }
}

std::string Trimmed(const std::uint8_t* p, std::size_t n) {
    std::size_t a = 0, b = n;
    while (a < b && (p[a] == ' ' || p[a] == 0)) ++a;
    while (b > a && (p[b - 1] == ' ' || p[b - 1] == 0)) --b;
    std::string s(p + a, p + b);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return s;
}

std::string CellText(const DbaseField& f, const std::uint8_t* p) {
    std::string s = Trimmed(p, f.length);
    if (f.type == 'D' && s.size() == 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
    if (f.type == 'L') {
        if (s == "T" || s == "t" || s == "Y" || s == "y") return "True";
        if (s == "F" || s == "f" || s == "N" || s == "n") return "False";
        return "";
    }
    return s;
}

}  // namespace

unsigned DbaseCodePage(unsigned languageDriver) {
    struct Driver {
        unsigned id, codePage;
    };
    static constexpr Driver kDrivers[] = {
        {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x1F, 852},  {0x26, 866},  {0x57, 1252}, {0x64, 852},
        {0x65, 866},  {0x66, 865},  {0x67, 861},  {0x6A, 737},  {0x6B, 857},  {0x7D, 1255}, {0x7E, 1256},
        {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
    };
    for (const Driver& d : kDrivers)
        if (d.id == languageDriver) return d.codePage;
    return 0;
}

std::optional<DbaseTable> ReadDbaseTable(const FileProbe& file) {
    const auto head = ReadBytesAt(file, 0, kHeaderSize);
    if (head.size() < kHeaderSize || !KnownVersion(head[0])) return std::nullopt;
    DbaseTable t;
    t.version = head[0];
    t.languageDriver = head[29];
    t.claimedRecords = head[4] | (head[5] << 8) | (head[6] << 16) | (static_cast<std::uint32_t>(head[7]) << 24);
    t.headerSize = head[8] | (head[9] << 8);
    t.recordSize = head[10] | (head[11] << 8);
    if (t.headerSize < kHeaderSize + 1 || t.recordSize < 1 || head[1] > 250 || head[2] < 1 || head[2] > 12 ||
        head[3] < 1 || head[3] > 31)
        return std::nullopt;

    // The descriptors run from byte 32 to their end mark, inside the header.
    const auto descriptors = ReadBytesAt(file, kHeaderSize, static_cast<std::size_t>(t.headerSize - kHeaderSize));
    std::size_t offset = 0;
    bool ended = false;
    for (std::size_t at = 0; at < descriptors.size(); at += kDescriptorSize) {
        if (descriptors[at] == kFieldsEnd) {
            ended = true;
            break;
        }
        if (at + kDescriptorSize > descriptors.size() || t.fields.size() == kMostDbaseFields) break;
        DbaseField f;
        const auto* d = descriptors.data() + at;
        const std::size_t nameEnd = std::find(d, d + 11, 0) - d;
        f.name = Trimmed(d, nameEnd);
        f.type = static_cast<char>(d[11]);
        f.length = d[16];
        f.decimals = d[17];
        // Character fields of more than 255 bytes keep the high byte where the decimals go.
        if (f.type == 'C') f.length |= static_cast<std::size_t>(d[17]) << 8, f.decimals = 0;
        f.offset = offset;
        offset += f.length;
        t.fields.push_back(std::move(f));
    }
    if (t.fields.empty() || !ended) return std::nullopt;
    if (offset + 1 > t.recordSize) {
        // The fields do not fit the record: the records cannot be cut into them.
        t.trouble = "The fields are longer than the record size the header gives.";
        t.records = 0;
        return t;
    }
    if (offset + 1 < t.recordSize) t.trouble = "The record size is larger than its fields.";
    const std::uint64_t room = file.Size() > t.headerSize ? file.Size() - t.headerSize : 0;
    t.records = std::min<std::uint64_t>(t.claimedRecords, room / t.recordSize);
    if (t.records < t.claimedRecords)
        t.trouble = "The file ends after " + std::to_string(t.records) + " of its " +
                    std::to_string(t.claimedRecords) + " records.";
    return t;
}

std::vector<DbaseRecord> ReadDbaseRecords(const FileProbe& file, const DbaseTable& table, std::uint64_t first,
                                          std::size_t count) {
    std::vector<DbaseRecord> out;
    if (first >= table.records || table.recordSize == 0) return out;
    std::uint64_t n = std::min<std::uint64_t>(count, table.records - first);
    n = std::min<std::uint64_t>(n, std::max<std::uint64_t>(1, kMostRecordBytes / table.recordSize));
    const auto bytes = ReadBytesAt(file, table.headerSize + first * table.recordSize,
                              static_cast<std::size_t>(n * table.recordSize));
    const std::size_t whole = bytes.size() / table.recordSize;
    out.reserve(whole);
    for (std::size_t r = 0; r < whole; ++r) {
        const std::uint8_t* p = bytes.data() + r * table.recordSize;
        DbaseRecord rec;
        rec.deleted = p[0] == '*';
        rec.cells.reserve(table.fields.size());
        for (const DbaseField& f : table.fields) {
            // Checked when the table was read: every field lies inside the record.
            rec.cells.push_back(f.offset + 1 + f.length <= table.recordSize ? CellText(f, p + 1 + f.offset) : "");
        }
        out.push_back(std::move(rec));
    }
    return out;
}

}  // namespace ztview
