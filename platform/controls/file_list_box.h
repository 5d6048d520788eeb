// The file list box: the files of one directory, by name, filtered by
// their attributes and a pattern ("*.*"), sorted with letter case ignored.
// Setting Path lists that directory and raises PathChange, as the run
// time's file list did; a path that does not exist raises error 76, a drive
// that is not there error 68, and the list keeps what it showed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/file_list_model.h"

namespace rt {

class FileListBox {
public:
    FileListBox() = default;
    ~FileListBox();
    FileListBox(const FileListBox&) = delete;
    FileListBox& operator=(const FileListBox&) = delete;

    HWND Create(HWND parent, int id, bool visible = true);
    HWND Handle() const { return hwnd_; }

    // The directory listed: "C:\" at a root, else without a trailing "\".
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path);
    const std::string& Pattern() const { return pattern_; }
    // Lists the directory again with the new pattern.
    void SetPattern(const std::string& pattern);
    // Reads the directory again.
    void Refresh();

    int ListCount() const { return static_cast<int>(names_.size()); }
    const std::string& List(int index) const { return names_.at(static_cast<size_t>(index)); }

    FileListFilter Filter;
    std::function<void()> PathChange;

private:
    void Fill();

    HWND hwnd_ = nullptr;
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> names_;
};

}  // namespace rt
