// Small ZIP and LZH archives built in the tests: directories with the entries
// given (the packed data is filler; nothing is ever unpacked).
#pragma once

#include <string>
#include <vector>

#include "control/own_views/testing/byte_writer.h"

namespace ztview::testing {

struct Member {
    std::string name;
    std::uint32_t size;
    std::uint32_t packed;
    unsigned method;       // ZIP method number
    std::uint16_t date;    // MS-DOS date
    std::uint16_t time;    // MS-DOS time
};

// 1996-05-17 14:30:02 and 2001-12-31 23:59:58.
constexpr std::uint16_t kDate1996 = ((1996 - 1980) << 9) | (5 << 5) | 17;
constexpr std::uint16_t kTime1430 = (14 << 11) | (30 << 5) | 1;
constexpr std::uint16_t kDate2001 = ((2001 - 1980) << 9) | (12 << 5) | 31;
constexpr std::uint16_t kTime2359 = (23 << 11) | (59 << 5) | 29;

inline std::vector<Member> SampleMembers() {
    return {{"README.TXT", 1200, 480, 8, kDate1996, kTime1430},
            {"docs/manual.doc", 30000, 30000, 0, kDate2001, kTime2359},
            {"src/main.c", 5000, 1700, 8, kDate1996, kTime1430}};
}

// A ZIP archive: local headers with filler data, the central directory, the end record.
inline Bytes ZipArchive(const std::vector<Member>& members, const std::string& comment = "") {
    Bytes b;
    std::vector<std::uint32_t> offsets;
    for (const Member& m : members) {
        offsets.push_back(static_cast<std::uint32_t>(b.size()));
        U32(b, 0x04034B50);
        U16(b, 20); U16(b, 0); U16(b, m.method); U16(b, m.time); U16(b, m.date);
        U32(b, 0); U32(b, m.packed); U32(b, m.size);
        U16(b, static_cast<unsigned>(m.name.size())); U16(b, 0);
        Text(b, m.name);
        b.insert(b.end(), std::min<std::uint32_t>(m.packed, 64), 0xAA);  // a little of the data
    }
    const auto directory = static_cast<std::uint32_t>(b.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        U32(b, 0x02014B50);
        U16(b, 20); U16(b, 20); U16(b, 0); U16(b, m.method); U16(b, m.time); U16(b, m.date);
        U32(b, 0); U32(b, m.packed); U32(b, m.size);
        U16(b, static_cast<unsigned>(m.name.size())); U16(b, 0); U16(b, 0); U16(b, 0); U16(b, 0);
        U32(b, 0); U32(b, offsets[i]);
        Text(b, m.name);
    }
    const auto directorySize = static_cast<std::uint32_t>(b.size() - directory);
    U32(b, 0x06054B50);
    U16(b, 0); U16(b, 0);
    U16(b, static_cast<unsigned>(members.size())); U16(b, static_cast<unsigned>(members.size()));
    U32(b, directorySize); U32(b, directory);
    U16(b, static_cast<unsigned>(comment.size()));
    Text(b, comment);
    return b;
}

inline std::string LzhMethodOf(const Member& m) { return m.method == 0 ? "-lh0-" : "-lh5-"; }

// An LZH archive whose entries use header levels 0, 1 and 2 in turn, then the end mark.
inline Bytes LzhArchive(const std::vector<Member>& members) {
    Bytes b;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        const std::size_t filler = std::min<std::uint32_t>(m.packed, 64);
        const unsigned level = static_cast<unsigned>(i % 3);
        if (level == 0) {
            Bytes h;
            U8(h, 0); U8(h, 0);  // size and checksum, set below
            Text(h, LzhMethodOf(m));
            U32(h, m.packed); U32(h, m.size); U16(h, m.time); U16(h, m.date);
            U8(h, 0x20); U8(h, 0);
            std::string name = m.name;
            for (char& c : name) if (c == '/') c = '\\';
            U8(h, static_cast<unsigned>(name.size())); Text(h, name);
            U16(h, 0);  // CRC
            h[0] = static_cast<std::uint8_t>(h.size() - 2);
            b.insert(b.end(), h.begin(), h.end());
        } else if (level == 1) {
            // The name in an extended header, the folder in another.
            const auto slash = m.name.rfind('/');
            const std::string folder = slash == std::string::npos ? "" : m.name.substr(0, slash + 1);
            const std::string leaf = slash == std::string::npos ? m.name : m.name.substr(slash + 1);
            Bytes ext;
            const std::size_t folderExt = folder.empty() ? 0 : 3 + folder.size();
            if (!folder.empty()) {
                U8(ext, 0x02);
                for (char c : folder) U8(ext, c == '/' ? 0xFF : static_cast<unsigned char>(c));
                U16(ext, 0);
            }
            Bytes h;
            U8(h, 0); U8(h, 0);
            Text(h, LzhMethodOf(m));
            U32(h, static_cast<std::uint32_t>(m.packed + ext.size())); U32(h, m.size); U16(h, m.time); U16(h, m.date);
            U8(h, 0x20); U8(h, 1);
            U8(h, static_cast<unsigned>(leaf.size())); Text(h, leaf);
            U16(h, 0);  // CRC
            U8(h, 'M');  // OS
            U16(h, static_cast<unsigned>(folderExt));
            h[0] = static_cast<std::uint8_t>(h.size() - 2);
            b.insert(b.end(), h.begin(), h.end());
            b.insert(b.end(), ext.begin(), ext.end());
        } else {
            Bytes h;
            U16(h, 0);  // whole header size, set below
            Text(h, LzhMethodOf(m));
            U32(h, m.packed); U32(h, m.size);
            // Unix time of the MS-DOS time given, read as UTC.
            const int y = 1980 + (m.date >> 9), mo = (m.date >> 5) & 15, d = m.date & 31;
            const int yy = mo <= 2 ? y - 1 : y;
            const int era = yy / 400, yoe = yy - era * 400;
            const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
            const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
            const long long days = era * 146097LL + doe - 719468;
            const long long secs = days * 86400 + (m.time >> 11) * 3600 + ((m.time >> 5) & 63) * 60 + (m.time & 31) * 2;
            U32(h, static_cast<std::uint32_t>(secs));
            U8(h, 0x20); U8(h, 2);
            U16(h, 0);  // CRC
            U8(h, 'U');
            U16(h, static_cast<unsigned>(3 + m.name.size()));
            U8(h, 0x01); Text(h, m.name);
            U16(h, 0);
            SetU16(h, 0, static_cast<unsigned>(h.size()));
            b.insert(b.end(), h.begin(), h.end());
        }
        b.insert(b.end(), filler, 0xAA);
        // The rest of the packed data, so that the next header lies where the sizes say.
        b.insert(b.end(), m.packed - filler, 0x55);
    }
    U8(b, 0);
    return b;
}

}  // namespace ztview::testing
