// The move-and-copy loop: copies or moves the selected files of a viewer
// window into a target directory, asking before it overwrites a file there.
// Plain code over the file system (FileStore), the question window and the
// few things the dialog lends it (MoveCopyHost).
//
// Nothing is lost on the way: a source is deleted only after its copy has
// been made and found to match it at the target; a copy onto the very file
// it comes from is refused; a failed copy keeps the source and says so; a
// question closed without an answer ends the run as Cancel does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "windows/filelist/file_list_text.h"
#include "windows/fileops/file_store.h"
#include "windows/fileops/question_window.h"

namespace fileops {

enum class Method { Copy = 0, Move = 1 };

// One selected item: its text, and the path by which its file is reached
// (the list's target of the row; without one, the source directory and the text).
struct MoveCopyItem {
    MoveCopyItem(std::string text) : Text(std::move(text)) {}
    MoveCopyItem(const char* text) : Text(text) {}
    MoveCopyItem(std::string text, filelist::FileTarget source) : Text(std::move(text)), Source(std::move(source)) {}
    std::string Text;
    std::optional<filelist::FileTarget> Source;
};

struct MoveCopyJob {
    std::string SourceDirectory;      // the viewer window's directory
    std::string TargetDirectory;      // the dialog's directory
    std::vector<MoveCopyItem> Items;  // the selected items, in list order
    Method How = Method::Copy;
};

class MoveCopyHost {
public:
    virtual ~MoveCopyHost() = default;
    // Lets pending window messages through once.
    virtual void LetMessagesThrough() = 0;
    // Before a source is deleted: the viewer control lets it go if it shows it.
    virtual void ReleaseFile(const std::string& path) = 0;
};

// Runs the job; a file that no path reaches is told and left alone. A name
// that the code page cannot spell keeps its own name at the target (the
// store's namesake calls). False when a question was answered "&Cancel" (the viewer is then not refreshed).
bool ProcessMoveCopy(const MoveCopyJob& job, FileStore& store, QuestionWindow& question, MoveCopyHost& host);

// The texts of the questions and messages.
std::string CannotBeCopiedText(const std::string& source);
std::string AlreadyExistsLabel(const std::string& target);
inline constexpr const char* kFileErrorCaption = "File Error";
inline constexpr const char* kStillFailedText = "Still failed";
inline constexpr const char* kCopyFailedText = "Copy Failed...  The target file may be in the use.";
std::string SameFileText(const std::string& source, const std::string& target);
std::string SameDirectoryText(const std::string& directory);
std::string CopyMismatchText(const std::string& source, const std::string& target, bool removed);
std::string SourceKeptText(const std::string& source, const std::string& target);
inline constexpr const char* kSourceStaysText = "The file stays where it is.";

}  // namespace fileops
