// Small Paradox tables built in the tests: the header with its field
// descriptions, table name and field names, then data blocks linked in the
// order a test asks for; field values encoded as Paradox stores them
// (big-endian, sign bit flipped, all zeros for a blank field).
#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "control/own_views/testing/byte_writer.h"

namespace ztview::testing {

struct PxFieldShape {
    std::string name;
    std::uint8_t type;
    unsigned size;  // as the header gives it (for BCD: the decimals)
};

struct PxOptions {
    unsigned version = 9;          // 4.x
    unsigned blockCode = 1;        // 1 KB blocks
    std::size_t perBlock = 0;      // records in each block; 0: as many as fit
    std::vector<unsigned> chain;   // the file's block numbers in chain order; empty: 1, 2, 3, ...
    bool encrypted = false;
    unsigned codePage = 437;       // named in the header of 4.x and later tables
    std::string tableName = "people";
};

inline PxOptions PxVersion(unsigned version) {
    PxOptions o;
    o.version = version;
    return o;
}

inline std::size_t PxLength(const PxFieldShape& f) { return f.type == 0x17 ? 17 : f.size; }

// Values as a record stores them.
inline Bytes PxInt(long long v, std::size_t n) {
    const unsigned long long sign = 1ull << (8 * n - 1);
    const unsigned long long mask = n == 8 ? ~0ull : (1ull << (8 * n)) - 1;
    const unsigned long long raw = (static_cast<unsigned long long>(v) & mask) ^ sign;
    Bytes b;
    for (std::size_t i = n; i-- > 0;) b.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    return b;
}
inline Bytes PxDouble(double d) {
    unsigned long long bits = std::bit_cast<unsigned long long>(d);
    bits = (bits >> 63) ? ~bits : bits | (1ull << 63);
    Bytes b;
    for (int i = 7; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return b;
}
inline Bytes PxAlpha(const std::string& s, std::size_t size) {
    Bytes b(s.begin(), s.end());
    b.resize(size, 0);
    return b;
}
// "r" and 7 give "r7" (built so, not by a string sum, which the cross compiler's -Wrestrict misreads).
inline std::string PxName(const char* prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}
inline Bytes PxBlank(std::size_t n) { return Bytes(n, 0); }
inline Bytes PxLogical(bool v) { return {static_cast<std::uint8_t>(v ? 0x81 : 0x80)}; }
// A BLOB field of `size` bytes (a leader, then offset, length and modification number in the .MB file).
inline Bytes PxBlob(const std::string& leader, std::uint32_t length, std::size_t size) {
    Bytes b = PxAlpha(leader, size - 10);
    U32(b, length ? 0x1000 | 0xFF : 0);
    U32(b, length);
    U16(b, length ? 1 : 0);
    return b;
}
inline Bytes PxRecord(std::initializer_list<Bytes> cells) {
    Bytes r;
    for (const Bytes& c : cells) r.insert(r.end(), c.begin(), c.end());
    return r;
}

inline constexpr std::size_t kPxHeaderSize = 0x800;

inline Bytes ParadoxFile(const std::vector<PxFieldShape>& fields, const std::vector<Bytes>& records,
                         const PxOptions& o = {}) {
    std::size_t recordSize = 0;
    for (const auto& f : fields) recordSize += PxLength(f);
    const std::size_t blockSize = o.blockCode * 0x400;
    const std::size_t fit = recordSize ? (blockSize - 6) / recordSize : 1;
    const std::size_t perBlock = o.perBlock ? o.perBlock : fit;
    const std::size_t blocks = (records.size() + perBlock - 1) / perBlock;
    std::vector<unsigned> chain = o.chain;
    for (unsigned b = 1; chain.size() < blocks; ++b) chain.push_back(b);

    Bytes h;
    U16(h, static_cast<unsigned>(recordSize));
    U16(h, kPxHeaderSize);
    U8(h, 2);  // unkeyed
    U8(h, o.blockCode);
    U32(h, static_cast<std::uint32_t>(records.size()));
    U16(h, static_cast<unsigned>(blocks));
    U16(h, static_cast<unsigned>(blocks));
    U16(h, blocks ? chain.front() : 0);
    U16(h, static_cast<unsigned>(blocks));
    h.resize(0x58, 0);
    SetU16(h, 0x21, static_cast<unsigned>(fields.size()));
    h[0x39] = static_cast<std::uint8_t>(o.version);
    if (o.version >= 5) {
        SetU32(h, 0x25, 0xFF00FF00u);
        h.resize(0x78, 0);
        SetU16(h, 0x58, 0x100 + o.version);
        SetU16(h, 0x6A, o.codePage);
        if (o.encrypted) SetU32(h, 0x5C, 0x12345678u);
    } else if (o.encrypted) {
        SetU32(h, 0x25, 0x12345678u);
    }
    for (const auto& f : fields) U8(h, f.type), U8(h, f.size);
    U32(h, 0x12340000u);  // pointers that are valid only in memory
    for (std::size_t i = 0; i < fields.size(); ++i) U32(h, 0x12340100u + static_cast<std::uint32_t>(i));
    const Bytes name = PxAlpha(o.tableName, o.version >= 12 ? 261 : 79);
    h.insert(h.end(), name.begin(), name.end());
    for (const auto& f : fields) Text(h, f.name), U8(h, 0);
    for (std::size_t i = 0; i < fields.size(); ++i) U16(h, static_cast<unsigned>(i + 1));
    Text(h, "ascii"), U8(h, 0);
    h.resize(kPxHeaderSize, 0);

    Bytes file = h;
    file.resize(kPxHeaderSize + blocks * blockSize, 0);
    for (std::size_t i = 0; i < blocks; ++i) {
        const std::size_t at = kPxHeaderSize + (chain[i] - 1) * blockSize;
        const std::size_t first = i * perBlock, n = std::min(perBlock, records.size() - first);
        SetU16(file, at, i + 1 < blocks ? chain[i + 1] : 0);
        SetU16(file, at + 2, i ? chain[i - 1] : 0);
        SetU16(file, at + 4, static_cast<unsigned>((n - 1) * recordSize) & 0xFFFF);
        for (std::size_t r = 0; r < n; ++r) {
            Bytes rec = records[first + r];
            rec.resize(recordSize, 0);
            std::memcpy(file.data() + at + 6 + r * recordSize, rec.data(), recordSize);
        }
    }
    return file;
}

// The table most tests use: a name, an amount of money, a date, a logical.
inline std::vector<PxFieldShape> PxSampleFields() {
    return {{"Name", 0x01, 12}, {"Amount", 0x05, 8}, {"Born", 0x02, 4}, {"Paid", 0x09, 1}};
}
inline std::vector<Bytes> PxSampleRecords() {
    return {
        PxRecord({PxAlpha("Ada", 12), PxDouble(12.5), PxInt(662893, 4), PxLogical(true)}),     // 1815-12-10
        PxRecord({PxAlpha("Brian", 12), PxDouble(-7), PxInt(709187, 4), PxLogical(false)}),    // 1942-09-09
        PxRecord({PxAlpha("Grace", 12), PxDouble(1234.56), PxBlank(4), PxBlank(1)}),
    };
}

}  // namespace ztview::testing
