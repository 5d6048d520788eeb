// What deleting, moving and copying need of the file system, so that the
// decisions run the same over real files (win_file_store.h) and over a
// scripted store in the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fileops {

// Attribute bits, the system's values.
constexpr uint32_t kReadOnly = 0x1;
constexpr uint32_t kHidden = 0x2;
constexpr uint32_t kSystem = 0x4;
constexpr uint32_t kFlagBits = kReadOnly | kHidden | kSystem;

class FileStore {
public:
    virtual ~FileStore() = default;
    // The entry's attributes; nullopt when nothing of that name is there.
    virtual std::optional<uint32_t> Attributes(const std::string& path) = 0;
    // False when the attributes could not be written.
    virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;
    // Deletes one file: 0, or the run-time error number of the failure (53 no
    // such file, 75 the file is there but refused, 76 no such directory).
    virtual int Delete(const std::string& path) = 0;
    // Copies one file with its contents and times; with failIfExists an
    // existing target is left alone and the copy fails.
    virtual bool Copy(const std::string& from, const std::string& to, bool failIfExists) = 0;
    // True when both paths reach one file or directory (two spellings, two routes).
    virtual bool SameFile(const std::string& a, const std::string& b) = 0;
    // True when the target holds the source's size and bytes.
    virtual bool CopyMatches(const std::string& source, const std::string& target) = 0;

    // For a source whose own name the code page cannot spell (it is reached by
    // its short name): the path that reaches the file of the directory that
    // bears the source's own name, nullopt when there is none.
    virtual std::optional<std::string> Namesake(const std::string& source, const std::string& directory) = 0;
    // Copies such a source into the directory under its own name, as Copy does.
    virtual bool CopyToNamesake(const std::string& source, const std::string& directory, bool failIfExists) = 0;
};

}  // namespace fileops
