// A fresh directory under the system's temporary directory, removed with
// everything in it when the test ends.
#pragma once

#include <string>

// Removes a directory with everything in it, flags and all.
void RemoveTree(const std::string& dir);

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& contents) const;
    std::string MakeDir(const std::string& name) const;
    // A file named by a wide name, which the ANSI code page may not spell; its wide path.
    std::wstring WriteWideFile(const std::wstring& name, const std::string& contents) const;

private:
    std::string path_;
};
