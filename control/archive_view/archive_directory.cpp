/*
 * Lists the entries of ZIP and LZH archives by parsing headers alone, never the packed data. For
 * ZIP, FindZipEnd locates the end record, ReadZipDirectory settles where the central directory
 * starts and then walks its records in one buffer. For LZH there is no directory, so
 * ReadLzhDirectory hops from one entry's header to the next, using the packed size as the stride.
 * Both fill the same ArchiveDirectory, and on damage they put a message in its trouble field and
 * keep what they have. The byte readers do no bounds checks, so a length test has to come before
 * each use of them.
 */
#include "control/archive_view/archive_directory.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ztview {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads up to n bytes at offset (fewer at the end of the file).
Bytes ReadAt(const FileProbe& file, std::uint64_t offset, std::size_t n) {
    Bytes out;
    // This test also keeps the subtraction below from wrapping round when offset lies past the
    // end.
    if (offset >= file.Size()) return out;
    out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(n, file.Size() - offset)));
    const std::size_t got = file.ReadAt(offset, std::as_writable_bytes(std::span(out)));
    // The probe may deliver less than was asked for, so the buffer shrinks to what arrived.
    // Callers compare its size with the size they wanted to notice a short read.
    out.resize(got);
    return out;
}

// Little-endian, like U32 and U64. The caller must have made sure that at + 1 is inside the
// buffer: nothing is checked here.
unsigned U16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t U32(const Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more moved
    // 24 places would not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint64_t U64(const Bytes& b, std::size_t at) {
    return U32(b, at) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
}

// ---- ZIP ----

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kZip64EndSignature = 0x06064B50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLongestComment = 0xFFFF;

std::string ZipMethod(unsigned method) {
    switch (method) {
        case 0: return "Stored";
        case 1: return "Shrunk";
        case 2: case 3: case 4: case 5: return "Reduced";
        case 6: return "Imploded";
        case 8: return "Deflated";
        case 9: return "Deflate64";
        case 10: return "PKWARE DCL";
        case 12: return "BZip2";
        case 14: return "LZMA";
        case 93: return "Zstandard";
        case 95: return "XZ";
        case 96: return "JPEG";
        case 97: return "WavPack";
        case 98: return "PPMd";
        case 99: return "AES";
        default: return "Method " + std::to_string(method);
    }
}

struct ZipEnd {
    std::uint64_t at = 0;  // where the end record starts
    std::uint64_t entries = 0, directorySize = 0, directoryOffset = 0;
    std::string comment;
};

// The end-of-central-directory record: searched backwards from the end over at
// most the record and the longest comment it may carry.
std::optional<ZipEnd> FindZipEnd(const FileProbe& file) {
    const std::uint64_t size = file.Size();
    if (size < kEndSize) return std::nullopt;
    // At most 22 + 65535 = 65557 bytes are read, however large the file is.
    const std::uint64_t span = std::min<std::uint64_t>(size, kEndSize + kLongestComment);
    const std::uint64_t base = size - span;
    const Bytes tail = ReadAt(file, base, static_cast<std::size_t>(span));
    if (tail.size() < kEndSize) return std::nullopt;
    std::optional<std::size_t> loose;  // a record whose comment does not reach the end exactly
    // Runs from the last place a whole record fits down to 0. The signature may also turn up
    // inside a comment, so a record whose comment ends exactly at the file's end wins outright: in
    // a 100-byte file a record at 73 with a 5-byte comment fits, as 73 + 22 + 5 = 100. Failing
    // that, the candidate nearest the end whose comment fits is kept, which admits files with
    // bytes appended.
    for (std::size_t i = tail.size() - kEndSize + 1; i-- > 0;) {
        if (U32(tail, i) != kEndSignature) continue;
        const std::size_t commentLength = U16(tail, i + 20);
        if (i + kEndSize + commentLength == tail.size()) {
            loose = i;
            break;
        }
        if (!loose && i + kEndSize + commentLength <= tail.size()) loose = i;
    }
    if (!loose) return std::nullopt;
    const std::size_t i = *loose;
    ZipEnd end;
    // The index in the tail becomes a file offset here; the directory's place is later judged
    // against it.
    end.at = base + i;
    end.entries = U16(tail, i + 10);
    end.directorySize = U32(tail, i + 12);
    end.directoryOffset = U32(tail, i + 16);
    const std::size_t commentLength = std::min<std::size_t>(U16(tail, i + 20), tail.size() - i - kEndSize);
    end.comment.assign(tail.begin() + static_cast<std::ptrdiff_t>(i + kEndSize),
                       tail.begin() + static_cast<std::ptrdiff_t>(i + kEndSize + commentLength));
    // A ZIP64 archive keeps the true figures in a record its locator points to.
    if ((end.entries == 0xFFFF || end.directorySize == 0xFFFFFFFF || end.directoryOffset == 0xFFFFFFFF) &&
        end.at >= 20) {
        const Bytes locator = ReadAt(file, end.at - 20, 20);
        if (locator.size() == 20 && U32(locator, 0) == kZip64LocatorSignature) {
            const std::uint64_t at = U64(locator, 8);
            // The record has to lie before the end record; any other offset gives an empty buffer,
            // which fails the size test and leaves the 32-bit figures in force.
            const Bytes record = at < end.at ? ReadAt(file, at, 56) : Bytes{};
            if (record.size() == 56 && U32(record, 0) == kZip64EndSignature) {
                end.entries = U64(record, 32);
                end.directorySize = U64(record, 40);
                end.directoryOffset = U64(record, 48);
                // The directory of a ZIP64 archive ends where this record starts, not at the
                // classic end record. ReadZipDirectory counts back from this offset, so it must
                // move along with the figures.
                end.at = at;
            }
        }
    }
    return end;
}

// The ZIP64 extra field's sizes for the fields the entry marks as 0xFFFFFFFF.
void ReadZip64Sizes(const std::uint8_t* extra, std::size_t length, ArchiveEntry& entry, bool bigSize, bool bigPacked) {
    std::size_t at = 0;
    while (at + 4 <= length) {
        const unsigned id = extra[at] | (extra[at + 1] << 8);
        const std::size_t n = extra[at + 2] | (extra[at + 3] << 8);
        if (at + 4 + n > length) return;
        if (id == 0x0001) {
            Bytes field(extra + at + 4, extra + at + 4 + n);
            std::size_t p = 0;
            // The 64-bit values are present only for the saturated fields, unpacked size first.
            // With only the packed size saturated, p is still 0 and the first eight bytes are the
            // packed size.
            if (bigSize && p + 8 <= n) entry.size = U64(field, p), p += 8;
            if (bigPacked && p + 8 <= n) entry.packed = U64(field, p);
            return;
        }
        at += 4 + n;
    }
}

}  // namespace

// The date word holds 7 bits of year from 1980, 4 of month and 5 of day: 0x5A21 gives 45, 1 and 1,
// so 2025-01-01. The day is not compared with the month's length.
std::optional<ArchiveTime> TimeFromDos(std::uint16_t date, std::uint16_t time) {
    ArchiveTime t;
    t.year = 1980 + (date >> 9);
    t.month = (date >> 5) & 0x0F;
    t.day = date & 0x1F;
    t.hour = time >> 11;
    t.minute = (time >> 5) & 0x3F;
    // Seconds are stored halved in 5 bits, so odd seconds cannot occur, and the stored values 30
    // and 31 come out as 60 and 62 and are refused below. A date word of zero is refused for its
    // month 0.
    t.second = (time & 0x1F) * 2;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

ArchiveTime TimeFromUnix(std::uint32_t seconds) {
    // Days since 1970-01-01 to a civil date (proleptic Gregorian).
    const std::int64_t days = seconds / 86400;
    const std::uint32_t rest = seconds % 86400;
    // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last, so
    // it does not shift the months before it. The input is unsigned, so z is never negative and
    // plain division serves.
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // An era is 400 years or 146097 days. The corrections take out the leap days so that dividing
    // by 365 gives the year of the era, 0 to 399. For 1970-01-01, z is 719468, era 4, doe 135080
    // and yoe 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March follow a pattern of 153 days in five months. Continuing the
    // example, doy is 306 and mp is 10, which gives day 1 and month 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    ArchiveTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they add one: 369 + 1600 + 1
    // = 1970.
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<ArchiveDirectory> ReadZipDirectory(const FileProbe& file) {
    const auto end = FindZipEnd(file);
    if (!end) return std::nullopt;
    ArchiveDirectory dir;
    dir.format = ArchiveFormat::Zip;
    dir.comment = end->comment;
    // An archive without entries is valid and has no directory record to look for, so the search
    // for its start is skipped.
    if (end->entries == 0) return dir;

    // The directory lies before the end record. An archive with something in
    // front of it (a self-extracting one) gives offsets from its own start:
    // then the directory is taken to end where the end record starts.
    std::uint64_t size = end->directorySize;
    // Clamping keeps end->at - size below from wrapping round. The listing still goes on, with the
    // trouble already noted.
    if (size > end->at) {
        dir.trouble = "The archive's directory is larger than the file.";
        size = end->at;
    }
    std::uint64_t offset = end->directoryOffset;
    auto startsDirectory = [&](std::uint64_t at) {
        const Bytes s = ReadAt(file, at, 4);
        return s.size() == 4 && U32(s, 0) == kCentralSignature;
    };
    // The stated offset is used if the directory fits there and its signature is found. Otherwise
    // the place counted back from the end record is tried: with 1000 bytes in front, a stated
    // offset of 5000, size 300 and the end record at 6300, the directory is found at 6000.
    if (offset > end->at - size || !startsDirectory(offset)) {
        if (startsDirectory(end->at - size)) {
            offset = end->at - size;
        } else if (offset >= end->at) {
            dir.trouble = "The archive's directory is not where it says.";
            return dir;
        } else {
            // Neither place is convincing, so everything from the stated offset up to the end
            // record is read. If no entry starts there, the loop below reports damage after entry
            // 0.
            size = end->at - offset;
        }
    }
    bool cut = false;
    if (size > kZipDirectoryLimit) {
        size = kZipDirectoryLimit;
        cut = true;
    }
    const Bytes cd = ReadAt(file, offset, static_cast<std::size_t>(size));
    // A read that came up short counts as cut too, which changes the message given when the
    // entries run out.
    if (cd.size() < size) cut = true;
    // The claimed count is not enough to size the memory by: a count of 65535 over 460 bytes of
    // directory reserves just 10 entries.
    dir.entries.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(end->entries, cd.size() / kCentralSize)));

    std::size_t at = 0;
    // Stops at the stated count, so bytes after the last entry are ignored. Each check that fails
    // keeps an earlier trouble message, as that one names the first cause.
    while (dir.entries.size() < end->entries) {
        if (at + kCentralSize > cd.size()) {
            if (dir.trouble.empty())
                dir.trouble = cut ? "The archive's directory is too long to list whole."
                                  : "The archive's directory ends before its last entry.";
            break;
        }
        if (U32(cd, at) != kCentralSignature) {
            if (dir.trouble.empty()) dir.trouble = "The archive's directory is damaged after entry " +
                                                   std::to_string(dir.entries.size()) + ".";
            break;
        }
        const unsigned flags = U16(cd, at + 8);
        const unsigned method = U16(cd, at + 10);
        const std::size_t nameLength = U16(cd, at + 28);
        const std::size_t extraLength = U16(cd, at + 30);
        const std::size_t commentLength = U16(cd, at + 32);
        // The name, extra field and comment follow the 46 fixed bytes in this order. Their full
        // length is checked once here, so the slices taken below need no tests of their own.
        const std::size_t whole = kCentralSize + nameLength + extraLength + commentLength;
        if (at + whole > cd.size()) {
            if (dir.trouble.empty()) dir.trouble = "The archive's directory ends inside entry " +
                                                   std::to_string(dir.entries.size() + 1) + ".";
            break;
        }
        ArchiveEntry entry;
        entry.name.assign(cd.begin() + static_cast<std::ptrdiff_t>(at + kCentralSize),
                          cd.begin() + static_cast<std::ptrdiff_t>(at + kCentralSize + nameLength));
        std::replace(entry.name.begin(), entry.name.end(), '\\', '/');
        // Flag bit 11 marks a UTF-8 name; without it the name is taken to be in the OEM code page.
        entry.spelling = (flags & 0x0800) ? NameSpelling::Utf8 : NameSpelling::Oem;
        entry.encrypted = (flags & 1) != 0;
        entry.method = ZipMethod(method);
        entry.time = TimeFromDos(static_cast<std::uint16_t>(U16(cd, at + 14)), static_cast<std::uint16_t>(U16(cd, at + 12)));
        entry.packed = U32(cd, at + 20);
        entry.size = U32(cd, at + 24);
        // Must follow the two 32-bit reads: their values decide which sizes the extra field
        // replaces. The flags are passed by value, so overwriting entry.size does not disturb the
        // test for the packed size.
        ReadZip64Sizes(cd.data() + at + kCentralSize + nameLength, extraLength, entry, entry.size == 0xFFFFFFFF,
                       entry.packed == 0xFFFFFFFF);
        dir.entries.push_back(std::move(entry));
        at += whole;
    }
    return dir;
}

// ---- LZH ----

namespace {

// 22 bytes up to and including the name's length, no name, and 2 bytes of CRC.
constexpr std::size_t kLevel0Least = 24;   // header through an empty name and its CRC
constexpr std::size_t kLevel2Base = 26;    // the fixed part of a level-2 header
constexpr std::size_t kLongestExtension = 0xFFFF;

bool IsLzhMethod(const Bytes& h, std::size_t at) {
    return at + 5 <= h.size() && h[at] == '-' && h[at + 1] == 'l' && h[at + 4] == '-';
}

std::string LzhMethod(const Bytes& h, std::size_t at) { return std::string(h.begin() + static_cast<std::ptrdiff_t>(at), h.begin() + static_cast<std::ptrdiff_t>(at + 5)); }

// A name part as the archive spells it: 0xFF and '\' separate folders.
std::string PathPart(const std::uint8_t* p, std::size_t n) {
    std::string s(p, p + n);
    for (char& c : s)
        if (c == '\\' || static_cast<unsigned char>(c) == 0xFF) c = '/';
    return s;
}

// What the extended headers add to an entry. An empty name or folder or an unset time means that
// no header supplied it, and the caller falls back on the base header.
struct Extensions {
    std::string name, folder;
    std::optional<std::uint32_t> unixTime;
    bool damaged = false;
};

// Walks the chain of extended headers that starts with `first` bytes at `at`.
// Each is its type, its data and the size of the next; `budget` bounds the bytes
// they may take (the level-2 header's size, or what the file holds).
Extensions ReadExtensions(const FileProbe& file, std::uint64_t at, std::size_t first, std::uint64_t budget,
                          std::uint64_t& used) {
    Extensions x;
    used = 0;
    std::size_t next = first;
    while (next != 0) {
        // A size covers the type byte, the data and the 2-byte size of the next header, so 3 is
        // the least. As each round uses up at least 3 bytes of the budget, a hostile or broken
        // chain cannot run forever.
        if (next < 3 || next > kLongestExtension || used + next > budget) {
            x.damaged = true;
            return x;
        }
        const Bytes e = ReadAt(file, at + used, next);
        if (e.size() < next) {
            x.damaged = true;
            return x;
        }
        // A header of 8 bytes has 5 bytes of data, between its type byte and the next size.
        const std::size_t data = next - 3;
        switch (e[0]) {
            case 0x01: x.name = PathPart(e.data() + 1, data); break;
            case 0x02: x.folder = PathPart(e.data() + 1, data); break;
            case 0x54:
                if (data >= 4) x.unixTime = U32(e, 1);
                break;
            default: break;
        }
        used += next;
        // The last two bytes of the header give the next one's size; 0 ends the chain.
        next = U16(e, next - 2);
    }
    return x;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::optional<ArchiveDirectory> ReadLzhDirectory(const FileProbe& file) {
    ArchiveDirectory dir;
    dir.format = ArchiveFormat::Lzh;
    const std::uint64_t size = file.Size();
    if (size == 0) return std::nullopt;
    std::uint64_t at = 0;
    auto stop = [&](const std::string& why) {
        dir.trouble = why + " after entry " + std::to_string(dir.entries.size()) + ".";
    };
    while (at < size) {
        // A level-0 or level-1 base header takes at most 255 + 2 = 257 bytes, so one read holds it
        // whole. Level 2 needs only its fixed part from this buffer.
        const Bytes h = ReadAt(file, at, 256 + 2);
        if (h.empty() || h[0] == 0) break;  // the archive's end mark
        // Too short for a header, yet the method is readable: this is an LZH archive that was cut,
        // so it is reported rather than refused, even at the first entry.
        if (h.size() < 22 && IsLzhMethod(h, 2)) {
            stop("The archive is cut short");
            break;
        }
        if (h.size() < 22 || !IsLzhMethod(h, 2)) {
            // A bad first header means the file is not LZH at all, and the caller may try another
            // format. After a good entry the same fault counts as damage.
            if (dir.entries.empty()) return std::nullopt;
            stop("The archive is damaged");
            break;
        }
        const unsigned level = h[20];
        ArchiveEntry entry;
        entry.method = LzhMethod(h, 2);
        entry.packed = U32(h, 7);
        entry.size = U32(h, 11);
        std::uint64_t dataAt = 0;
        std::uint64_t packed = entry.packed;
        if (level == 0 || level == 1) {
            // The stored size leaves out itself and the checksum byte. A 3-character name needs 22
            // + 3 + 2 = 27 bytes, stored as 25.
            const std::size_t headerSize = h[0] + 2u;
            const std::size_t nameLength = h[21];
            if (headerSize < kLevel0Least || 22 + nameLength + 2 > headerSize || headerSize > h.size()) {
                if (dir.entries.empty()) return std::nullopt;
                stop(headerSize > h.size() ? "The archive is cut short" : "The archive is damaged");
                break;
            }
            entry.name = PathPart(h.data() + 22, nameLength);
            entry.time = TimeFromDos(static_cast<std::uint16_t>(U16(h, 17)), static_cast<std::uint16_t>(U16(h, 15)));
            dataAt = at + headerSize;
            if (level == 1) {
                // The skip size counts the extended headers that follow the base header.
                std::uint64_t used = 0;
                // The base header's last two bytes give the first extension's size. The budget is
                // capped by the skip size, so entry.packed - used below cannot go under zero, and
                // by what is left of the file.
                const Extensions x = ReadExtensions(file, dataAt, U16(h, headerSize - 2),
                                                    std::min<std::uint64_t>(entry.packed, size - dataAt), used);
                if (x.damaged) {
                    stop("An entry's extended header is damaged");
                    break;
                }
                if (!x.name.empty()) entry.name = x.name;
                entry.name = JoinFolder(x.folder, entry.name);
                if (x.unixTime) entry.time = TimeFromUnix(*x.unixTime);
                dataAt += used;
                // Takes the extensions off the skip size: 1000 with 40 bytes of extensions leaves
                // 960 bytes of data, which is both the size shown and the distance to the next
                // entry.
                packed = entry.packed - used;
                entry.packed = packed;
            }
        } else if (level == 2) {
            if (h.size() < kLevel2Base) {
                stop("The archive is cut short");
                break;
            }
            // At level 2 the size is a 16-bit word that covers the entire header, extensions
            // included.
            const std::size_t headerSize = U16(h, 0);
            if (headerSize < kLevel2Base) {
                if (dir.entries.empty()) return std::nullopt;
                stop("The archive is damaged");
                break;
            }
            if (at + headerSize > size) {
                stop("The archive is cut short");
                break;
            }
            std::uint64_t used = 0;
            const Extensions x =
                ReadExtensions(file, at + kLevel2Base, U16(h, 24), headerSize - kLevel2Base, used);
            if (x.damaged) {
                stop("An entry's extended header is damaged");
                break;
            }
            entry.name = JoinFolder(x.folder, x.name);
            // Level 2 keeps Unix seconds at the offset where levels 0 and 1 have the DOS words. An
            // extension with a time takes precedence.
            entry.time = TimeFromUnix(x.unixTime.value_or(U32(h, 15)));
            // Goes by the header's stated size, not by the bytes the chain used, so padding after
            // the last extension is skipped.
            dataAt = at + headerSize;
        } else {
            // Without a known layout the next header cannot be found, so the walk has to end here.
            stop("An entry has a header of an unknown level");
            break;
        }
        // Added before the data is checked, so an entry whose data is cut off is still listed and
        // counted in the message.
        dir.entries.push_back(std::move(entry));
        if (packed > size - std::min(size, dataAt)) {
            stop("The archive is cut short");
            break;
        }
        at = dataAt + packed;
    }
    return dir;
}

}  // namespace ztview
