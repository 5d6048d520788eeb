// A file held open by another process (hold_file.exe beside the test
// program) for as long as the object lives.
#pragma once

#include <windows.h>

#include <string>

namespace fileops_test {

class HeldFile {
public:
    // share: "none" (no other opening at all) or "read" (others may read, not delete).
    HeldFile(const std::string& path, const char* share);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Holding() const { return holding_; }

private:
    HANDLE ready_ = nullptr, release_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool holding_ = false;
};

}  // namespace fileops_test
