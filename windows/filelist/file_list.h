// A viewer window's file list: its columns, the listing of a directory, the
// sort on a header click and the rename by label edit. The viewer window
// creates it in its left pane and connects the hooks below.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/listview/list_view.h"
#include "windows/filelist/file_list_text.h"

namespace filelist {

// The file-type catalogue as the list uses it: look an extension up, add a new one.
struct CatalogueAccess {
    std::function<std::optional<std::string>(const std::string& extension)> Find;
    std::function<void(const std::string& extension, const std::string& description)> Add;
};

class FileList {
public:
    bool Create(HWND parent, int id, const RECT& place);
    rt::ListView& View() { return view_; }
    HWND Hwnd() const { return view_.Hwnd(); }

    // Adds the columns that ListViewConstants names; once, when the window loads.
    void ConfigureListView();
    // Lists the directory that DirectoryPath names.
    void Enumerate_Files();
    void ColumnClick(int column);
    bool BeforeLabelEdit(int item);
    bool AfterLabelEdit(int item, const std::string& newText);

    // The path by which every operation on a row's file reaches it (view,
    // launch, attributes, rename, delete, move and copy, print): the listed
    // path, or the file's short path when the listed name cannot be spelt in
    // the ANSI code page or the listed path is too long. A file that no path
    // reaches has trouble set and an empty path; TargetTroubleMessage says why.
    FileTarget Target(int item) const;

    int32_t FileCount = 0;
    int64_t TotalBytes = 0;
    int LastSortKey = 0;
    std::string RenameOldPath;

    // The path of the window's directory list.
    std::function<std::string()> DirectoryPath;
    // The main window's status text and its panes 4 (files) and 5 (bytes).
    std::function<void(const std::string&)> SetStatusText;
    std::function<void(const std::string& files, const std::string& bytes)> SetCountPanes;
    CatalogueAccess Catalogue;

private:
    std::string TypeDescription(const std::string& name, const std::string& extension,
                                const std::string& directory);
    void Status(const std::string& text) {
        if (SetStatusText) SetStatusText(text);
    }

    rt::ListView view_;
};

}  // namespace filelist
