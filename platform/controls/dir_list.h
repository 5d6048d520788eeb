// The directory list: the levels of the current path as open folders from
// the drive's root down, then the current directory's sub-directories.
// Setting Path from code to another directory raises Change, as the run
// time's directory list did; a double click on an entry opens it and raises
// Change too. A path that does not exist raises error 76, a drive that is
// not there error 68. A sub-directory whose name the ANSI code page cannot
// spell is listed as the system spells it and opened by its short name.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/control_window.h"

namespace rt {

class DirList : public ReflectTarget {
public:
    DirList() = default;
    ~DirList() override;
    DirList(const DirList&) = delete;
    DirList& operator=(const DirList&) = delete;

    HWND Create(HWND parent, int id, bool visible = true);
    HWND Handle() const { return hwnd_; }

    // The current directory: "C:\" at a root, else without a trailing "\".
    const std::string& Path() const { return path_; }
    // A drive alone ("c:" or a drive list's "c: [LABEL]") goes to that drive's
    // current directory; a relative path is taken against the process's current directory.
    void SetPath(const std::string& path);
    // Reads the sub-directories again.
    void Refresh();
    // The path an entry stands for (the entries as listed, from the top).
    std::string EntryPath(int index) const;
    int EntryCount() const { return static_cast<int>(entries_.size()); }

    std::function<void()> Change;

    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct Entry {
        std::string Text;
        int Indent = 0;
        bool Open = false;
    };
    void Fill();
    void DrawEntry(const DRAWITEMSTRUCT& item);

    HWND hwnd_ = nullptr;
    std::string path_;
    std::vector<std::string> levels_;
    // A sub-directory as listed, and the name that reaches it (its short name
    // when the code page cannot spell the listed one).
    struct SubDirectory {
        std::string Shown;
        std::string Name;
    };
    std::vector<SubDirectory> subdirs_;
    std::vector<Entry> entries_;
};

// The full, normal form of a directory path, or error 68/76 when it is not a directory.
std::string ResolveDirectory(const std::string& path);

}  // namespace rt
