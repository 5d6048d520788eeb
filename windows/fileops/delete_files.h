// Deleting files from a viewer window: the shown file after one question
// that depends on its attributes, or every selected file with a question
// only for hidden, read-only and system files; then the directory is listed
// again and a neighbour shown. Plain code over the window (DeleteHost), the
// file system (FileStore) and the question window.
//
// Nothing is lost on the way: a file whose deletion fails gets back the
// attributes that were cleared for it, the view lets a file go before it is
// deleted, and a question closed without an answer deletes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "windows/filelist/file_list_text.h"
#include "windows/fileops/file_store.h"
#include "windows/fileops/question_window.h"

namespace fileops {

// The viewer window as deleting uses it.
class DeleteHost {
public:
    virtual ~DeleteHost() = default;
    virtual int ItemCount() = 0;
    virtual bool IsSelected(int item) = 0;
    virtual std::string ItemText(int item) = 0;
    // The path by which an item's file is reached (the list's target of the row).
    virtual filelist::FileTarget Target(int item) = 0;
    // The file the window shows (CurrentFileName) and its list text.
    virtual std::string CurrentFileName() = 0;
    virtual std::string CurrentItemText() = 0;
    // The attribute question for the shown file (DealWithFlags below, over the window's boxes).
    virtual int DealWithFlags(const std::string& fileName) = 0;
    // The file that the viewer control holds; ReleaseView empties it so that the control lets the file go.
    virtual std::string ViewFile() = 0;
    virtual void ReleaseView() = 0;
    virtual void Enumerate_Files() = 0;
    // Selects the item and shows it.
    virtual void PickItem(int item) = 0;
    // No file is current any more (CurrentFileName and its item text emptied).
    virtual void ForgetShownFile() = 0;
};

// The attribute boxes of the window, which show the attributes of the shown
// file; clearing a box runs its click handler, which changes the file.
class FlagBoxes {
public:
    virtual ~FlagBoxes() = default;
    virtual bool Ticked(uint32_t bit) = 0;
    virtual void Clear(uint32_t bit) = 0;
};

// The texts of the questions and messages.
std::string SureToDeleteText(const std::string& name);
std::string FlaggedText(const std::string& name, uint32_t flag);  // kReadOnly, kSystem or kHidden
std::string SeveralFilesLabel(const std::string& path);
std::string NotAccessibleText(const std::string& path);
std::string NotFoundText(const std::string& path);
inline constexpr const char* kDeleteRequestTitle = "Delete Request";

// Asks the question for the first flag that the boxes show (read-only, then
// system, then hidden; else "Sure you want to delete"), clears the flags on
// OK with the boxes' handlers while Refresh_FileList is held off, and
// returns the box's answer (1 OK, 2 Cancel, 6 Yes, 7 No).
int DealWithFlags(const std::string& fileName, FlagBoxes& boxes);

// The "&Delete File" command: several selected files go to MultiFileDelete,
// one or none to the shown file's question; then the list and a neighbour.
void Command3_Click(DeleteHost& host, FileStore& store, QuestionWindow& question);

// The shown file alone, whatever the list's selection (the full-screen window's Delete).
void DeleteShownFile(DeleteHost& host, FileStore& store);

// Every selected item of the list, in list order.
void MultiFileDelete(DeleteHost& host, FileStore& store, QuestionWindow& question);

}  // namespace fileops
