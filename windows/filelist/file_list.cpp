#include "windows/filelist/file_list.h"

#include <shellapi.h>

#include "core/error_report.h"
#include "core/path_names.h"
#include "core/program_globals.h"
#include "platform/ansi_names.h"
#include "platform/app.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/win_handles.h"
#include "platform/yield.h"
#include "windows/filelist/date_cells.h"
#include "windows/filelist/file_list_text.h"

namespace filelist {

namespace {

std::string ShortForm(const std::string& path) {
    char buf[MAX_PATH] = {};
    DWORD n = GetShortPathNameA(path.c_str(), buf, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(buf, n) : std::string();
}

}  // namespace

FileTarget FileList::Target(int item) const {
    const std::string directory = rt::Trim(DirectoryPath ? DirectoryPath() : std::string());
    FileTarget target = TargetOf(directory, rt::TrimEnd(view_.ItemText(item)), view_.ItemTag(item),
                                 [&directory] { return ShortForm(directory); });
    return target;
}

bool FileList::Create(HWND parent, int id, const RECT& place) {
    if (!view_.Create(parent, id, place)) return false;
    view_.OnColumnClick = [this](int column) { ColumnClick(column); };
    view_.OnBeforeLabelEdit = [this](int item) { return BeforeLabelEdit(item); };
    view_.OnAfterLabelEdit = [this](int item, const std::string& text) { return AfterLabelEdit(item, text); };
    return true;
}

void FileList::ConfigureListView() {
    try {
        int position = 0;
        for (const ColumnShape& c : ColumnsToAdd(ListViewConstants)) {
            int width = c.sortKey ? 1 : rt::TwipsToPixelsX(c.widthTwips);
            view_.AddColumn(c.caption, width, c.rightAligned);
            if (c.sortKey) view_.SetColumnWidth(position, 0);
            ++position;
        }
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:ConfugureListView");
    }
}

std::string FileList::TypeDescription(const std::string& name, const std::string& extension,
                                      const std::string& directory) {
    if (extension.empty()) return "Unknown";
    if (Catalogue.Find) {
        if (auto found = Catalogue.Find(extension)) return *found;
    }
    char program[MAX_PATH] = {};
    std::string description;
    if (reinterpret_cast<INT_PTR>(FindExecutableA(name.c_str(), directory.c_str(), program)) > 32 && program[0])
        description = std::string("Associated: ") + program;
    else
        description = extension + " File";
    if (Catalogue.Add) Catalogue.Add(extension, description);
    return description;
}

void FileList::Enumerate_Files() {
    try {
        std::string directory;
        {
            rt::WaitCursor wait;
            directory = rt::Trim(DirectoryPath ? DirectoryPath() : std::string());
            FileCount = 0;
            TotalBytes = 0;
            Status("Clearing File List, please wait");
            view_.ClearSelection();
            view_.Clear();
            view_.Enable(false);
        }
        // The list fills under the normal pointer; the status text shows the progress.
        const ListViewConstantsRecord c = ListViewConstants;
        // What every cell of this listing shares: the separators, the date pictures, the local offset.
        const rt::NumberSeparators separators = rt::LocaleNumberSeparators();
        DateCells dates;
        auto writeDate = [&](int item, int column, int keyColumn, const FILETIME& time, bool hourZeroIsDateOnly) {
            if (!column) return;
            std::string text, key;
            if (!dates.Write(time, hourZeroIsDateOnly, separators.decimal, text, key)) return;
            view_.SetSubItem(item, column, std::move(text));
            if (keyColumn) view_.SetSubItem(item, keyColumn, std::move(key));
        };
        WIN32_FIND_DATAW entry;
        const std::wstring pattern = rt::WideFromAnsi(core::JoinPath(directory, "*.*"));
        rt::ScopedFindHandle search(FindFirstFileW(pattern.c_str(), &entry));
        if (search.Valid()) {
            do {
                bool spelt = true;
                std::string name = rt::AnsiSpelling(entry.cFileName, spelt);
                std::string extension;
                if (!core::SplitFileName(name, extension)) continue;
                extension = rt::UCase(rt::Trim(extension));
                if (!ShouldList(entry.dwFileAttributes)) continue;
                // The short name matters only for a name the code page cannot spell or a path too long.
                std::string kept;
                if (!spelt || PathInDirectoryLength(directory, name) > kLongestPath) {
                    bool shortSpelt = true;
                    const std::string shortName = rt::AnsiSpelling(entry.cAlternateFileName, shortSpelt);
                    kept = KeptName(directory, name, spelt, shortSpelt ? shortName : std::string());
                }
                int item = view_.AddItem(name);
                if (!kept.empty()) view_.SetItemTag(item, kept);
                ++FileCount;
                if (FileCount % 25 == 0) Status("Reading Files: " + rt::Format(FileCount, "#,##0"));
                if (c.TypeCol) view_.SetSubItem(item, c.TypeCol, TypeDescription(
                                                    kept.empty() || kept == kNoSpelling ? name : kept, extension,
                                                    directory));
                uint64_t size = (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
                TotalBytes += static_cast<int64_t>(size);
                if (c.SizeCol) {
                    view_.SetSubItem(item, c.SizeCol, SizeText(size, separators));
                    view_.SetSubItem(item, c.SizeKeyCol, SizeKey(size));
                }
                if (c.AttributesCol) view_.SetSubItem(item, c.AttributesCol, AttributesText(entry.dwFileAttributes));
                writeDate(item, c.CreatedCol, c.CreatedKeyCol, entry.ftCreationTime, false);
                writeDate(item, c.AccessedCol, c.AccessedKeyCol, entry.ftLastAccessTime, true);
                writeDate(item, c.ModifiedCol, c.ModifiedKeyCol, entry.ftLastWriteTime, false);
            } while (FindNextFileW(search.Get(), &entry));
        }
        Status("Sorting File Items, please wait");
        view_.Sort(view_.SortKey(), view_.SortDescending());
        view_.Enable(true);
        if (SetCountPanes)
            SetCountPanes(rt::Format(FileCount, "#,##0"), rt::Format(static_cast<double>(TotalBytes), "#,##0"));
        Status("");  // the list is ready: the status line is at rest again
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "Enumerate_Files");
    }
}

void FileList::ColumnClick(int column) {
    if (column < 0 || column >= view_.ColumnCount()) return;
    const std::string caption = view_.ColumnCaption(column);
    try {
        std::optional<int> key = SortColumnForHeader(caption, column, ListViewConstants);
        if (!key) return;
        bool descending = view_.SortDescending();
        if (*key == LastSortKey) descending = !descending;
        LastSortKey = *key;
        view_.Sort(*key, descending);
        rt::DoEvents();
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:ListView1_ColumnClick_Error" + RenameOldPath + caption);
    }
}

bool FileList::BeforeLabelEdit(int item) {
    const FileTarget target = Target(item);
    RenameOldPath = target.Reachable() ? target.path : target.listed;
    if (!target.Reachable()) {
        rt::MsgBox(TargetTroubleMessage(target), rt::vbInformation, "Tarvel 32");
        return false;
    }
    return true;
}

bool FileList::AfterLabelEdit(int item, const std::string& newText) {
    const std::string name = rt::Trim(newText);
    if (!IsPlainFileName(name)) {
        rt::MsgBox("\"" + name + "\" cannot be used as a new name: a name may not hold \\, / or \"..\"." +
                       core::CRLF + "The file keeps its name.",
                   rt::vbExclamation, "Tarvel 32");
        return false;
    }
    const std::string directory = DirectoryPath ? DirectoryPath() : std::string();
    const std::string newPath = PathInDirectory(directory, name);
    if (!MoveFileA(RenameOldPath.c_str(), newPath.c_str())) {
        DWORD error = GetLastError();
        char reason[512] = {};
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                       sizeof reason, nullptr);
        rt::MsgBox("The file " + RenameOldPath + " could not be renamed to " + name + "." + core::CRLF +
                       rt::Trim(reason),
                   rt::vbExclamation, "Tarvel 32");
        return false;
    }
    // The new name is spelt as typed and its path fits, so the row needs no short name now.
    view_.SetItemTag(item, {});
    return true;
}

}  // namespace filelist
