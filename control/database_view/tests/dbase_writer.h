// A small dBASE III table built in the tests.
#pragma once

#include <string>
#include <vector>

#include "control/own_views/testing/byte_writer.h"

namespace ztview::testing {

struct FieldShape {
    std::string name;
    char type;
    unsigned length;
    unsigned decimals;
};

inline std::vector<FieldShape> SampleFields() {
    return {{"NAME", 'C', 12, 0}, {"AMOUNT", 'N', 8, 2}, {"BORN", 'D', 8, 0}, {"PAID", 'L', 1, 0}};
}

// Rows of cell texts, each padded to its field (numbers to the right).
inline Bytes DbaseFile(const std::vector<FieldShape>& fields, const std::vector<std::vector<std::string>>& rows,
                       const std::vector<bool>& deleted = {}) {
    unsigned recordSize = 1;
    for (const auto& f : fields) recordSize += f.length;
    Bytes b;
    U8(b, 0x03);
    U8(b, 96); U8(b, 7); U8(b, 15);
    U32(b, static_cast<std::uint32_t>(rows.size()));
    U16(b, static_cast<unsigned>(32 + 32 * fields.size() + 1));
    U16(b, recordSize);
    b.resize(32, 0);
    for (const auto& f : fields) {
        Bytes d(32, 0);
        for (std::size_t i = 0; i < f.name.size() && i < 10; ++i) d[i] = static_cast<std::uint8_t>(f.name[i]);
        d[11] = static_cast<std::uint8_t>(f.type);
        d[16] = static_cast<std::uint8_t>(f.length);
        d[17] = static_cast<std::uint8_t>(f.decimals);
        b.insert(b.end(), d.begin(), d.end());
    }
    U8(b, 0x0D);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        U8(b, r < deleted.size() && deleted[r] ? '*' : ' ');
        for (std::size_t c = 0; c < fields.size(); ++c) {
            std::string cell = c < rows[r].size() ? rows[r][c] : "";
            cell.resize(std::min<std::size_t>(cell.size(), fields[c].length));
            const std::string pad(fields[c].length - cell.size(), ' ');
            Text(b, fields[c].type == 'N' ? pad + cell : cell + pad);
        }
    }
    U8(b, 0x1A);
    return b;
}

// A table of `records` records, fields NO (N 7) and NAME (C 8): record i
// (from 0) holds i + 1 and "R" i + 1; every 7th record is deleted. Built
// straight into bytes, for tables too large to describe row by row.
inline Bytes CountingTable(std::uint32_t records) {
    const Bytes head = DbaseFile({{"NO", 'N', 7, 0}, {"NAME", 'C', 8, 0}}, {});
    Bytes b(head.begin(), head.end() - 1);  // without its end mark
    SetU32(b, 4, records);
    b.reserve(b.size() + std::size_t{records} * 16 + 1);
    for (std::uint32_t i = 0; i < records; ++i) {
        const std::string no = std::to_string(i + 1), name = "R" + no;
        U8(b, i % 7 == 6 ? '*' : ' ');
        Text(b, std::string(7 - no.size(), ' ') + no);
        Text(b, name + std::string(8 - name.size(), ' '));
    }
    U8(b, 0x1A);
    return b;
}

inline std::vector<std::vector<std::string>> SampleRows() {
    return {{"Ada", "12.50", "18151210", "T"}, {"Brian", "7.00", "19420909", "F"}, {"Grace", "1234.56", "", "?"}};
}

}  // namespace ztview::testing
