// Reading the directory of a ZIP or LZH/LHA archive without unpacking it:
// each entry's name, sizes, date and time and method. Portable: the file is
// reached through a FileProbe. Every size, count and offset the archive gives
// is checked against the file before it is used; a damaged or cut directory
// gives the entries read up to the damage and says where it stopped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/file_kind_detection.h"

namespace ztview {

struct ArchiveTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// How an entry's name is spelt in the archive.
enum class NameSpelling { Oem, Utf8 };

struct ArchiveEntry {
    std::string name;  // as the archive spells it; path parts joined by '/'
    NameSpelling spelling = NameSpelling::Oem;
    std::uint64_t size = 0;    // unpacked
    std::uint64_t packed = 0;  // as stored
    std::optional<ArchiveTime> time;
    std::string method;
    bool encrypted = false;
};

enum class ArchiveFormat { Zip, Lzh };

struct ArchiveDirectory {
    ArchiveFormat format = ArchiveFormat::Zip;
    std::vector<ArchiveEntry> entries;
    // Empty when the whole directory was read; else why the listing stops early.
    std::string trouble;
    std::string comment;  // the archive's comment (ZIP), as the archive spells it
};

// The most central-directory bytes a ZIP listing reads (about 300,000 entries).
constexpr std::uint64_t kZipDirectoryLimit = 32ull << 20;

// nullopt when the file is no archive of that format (no end record, no first
// header): nothing of it can be listed.
std::optional<ArchiveDirectory> ReadZipDirectory(const FileProbe& file);
std::optional<ArchiveDirectory> ReadLzhDirectory(const FileProbe& file);

// MS-DOS date and time words; nullopt when they name no date.
std::optional<ArchiveTime> TimeFromDos(std::uint16_t date, std::uint16_t time);
// Seconds since 1970 (UTC) as a calendar time.
ArchiveTime TimeFromUnix(std::uint32_t seconds);

}  // namespace ztview
