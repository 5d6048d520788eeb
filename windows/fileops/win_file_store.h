// The file system of the operations: the system's file calls.
#pragma once

#include "windows/fileops/file_store.h"

namespace fileops {

class WinFileStore : public FileStore {
public:
    std::optional<uint32_t> Attributes(const std::string& path) override;
    bool SetAttributes(const std::string& path, uint32_t attributes) override;
    int Delete(const std::string& path) override;
    // A read-only target is never written over.
    bool Copy(const std::string& from, const std::string& to, bool failIfExists) override;
    // The same volume and file index; where the system gives no index, the same full long path.
    bool SameFile(const std::string& a, const std::string& b) override;
    // The same size and the same bytes, read back from the disk.
    bool CopyMatches(const std::string& source, const std::string& target) override;
    // By the wide forms of the names: the file of the directory with the
    // source's own name, reached by its short path.
    std::optional<std::string> Namesake(const std::string& source, const std::string& directory) override;
    bool CopyToNamesake(const std::string& source, const std::string& directory, bool failIfExists) override;
};

}  // namespace fileops
