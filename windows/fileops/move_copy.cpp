#include "windows/fileops/move_copy.h"

#include "core/error_report.h"
#include "core/program_globals.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "windows/filelist/file_list_text.h"

namespace fileops {

namespace {

constexpr const char* kTitle = "Tarvel 32";

class MoveCopyRun {
public:
    MoveCopyRun(const MoveCopyJob& job, FileStore& store, QuestionWindow& question, MoveCopyHost& host)
        : job_(job), store_(store), question_(question), host_(host) {}

    bool Run() {
        if (store_.SameFile(job_.SourceDirectory, job_.TargetDirectory)) {
            rt::MsgBox(SameDirectoryText(job_.TargetDirectory), rt::vbExclamation, kTitle);
            return false;
        }
        for (const MoveCopyItem& item : job_.Items) {
            const std::string name = rt::TrimEnd(item.Text);
            if (item.Source && !item.Source->Reachable()) {
                rt::MsgBox(filelist::TargetTroubleMessage(*item.Source), rt::vbInformation, kTitle);
                continue;
            }
            source_ = item.Source ? item.Source->path : filelist::PathInDirectory(job_.SourceDirectory, name);
            target_ = filelist::PathInDirectory(job_.TargetDirectory, name);
            // "?" is no part of any file's name: the list shows it for what the code page cannot spell.
            spelt_ = name.find('?') == std::string::npos;
            try {
                if (!OneFile()) return false;
            } catch (const rt::RuntimeError& e) {
                core::ReportError(core::UnexpectedErrorMessage(e.Number()) + "The file being processed is: " +
                                      source_ + ">" + target_,
                                  "MoveCopy:ProcessMoveCopy");
                rt::End();
            }
        }
        return true;
    }

private:
    bool Moving() const { return job_.How == Method::Move; }

    // A message about a copy that did not happen; in Move mode it says that the source stays.
    void TellFailure(const std::string& text, int style, const char* title) {
        rt::MsgBox(Moving() ? text + core::DoubleCRLF + kSourceStaysText : text, style, title);
    }

    // Whether the target file is there; for a name the code page cannot
    // spell, the path that reaches it becomes the target's path.
    bool TargetExists() {
        if (spelt_) return store_.Attributes(target_).has_value();
        std::optional<std::string> found = store_.Namesake(source_, job_.TargetDirectory);
        if (found) target_ = *found;
        return found.has_value();
    }
    bool CopyOnto(bool failIfExists) {
        if (spelt_) return store_.Copy(source_, target_, failIfExists);
        if (!store_.CopyToNamesake(source_, job_.TargetDirectory, failIfExists)) return false;
        TargetExists();
        return true;
    }

    // One item; false when the run ends here (Cancel).
    bool OneFile() {
        targetExisted_ = TargetExists();
        if (targetExisted_ && store_.SameFile(source_, target_)) {
            rt::MsgBox(SameFileText(source_, target_), rt::vbExclamation, kTitle);
            return true;
        }
        if (CopyOnto(!yesToAll_)) {
            Landed();
            return true;
        }
        const bool targetThere = TargetExists();
        if (!targetThere || !targetExisted_) {
            // What a failed copy left of a file it was making is no file of the user's.
            if (!targetExisted_ && targetThere) store_.Delete(target_);
            TellFailure(CannotBeCopiedText(source_), rt::vbExclamation, kTitle);
            return true;
        }
        if (!yesToAll_) {
            switch (AskYesNoAll(question_, kFileErrorCaption, AlreadyExistsLabel(target_))) {
                case kAnswerYes:
                    if (CopyOnto(false)) Landed();
                    else TellFailure(kStillFailedText, rt::vbOKOnly, "");
                    return true;
                case kAnswerYesToAll: yesToAll_ = true; break;
                case kAnswerNo: host_.LetMessagesThrough(); return true;
                case kAnswerCancel: return false;
                default: return true;
            }
        }
        OverwriteClearingFlags();
        return true;
    }

    // Yes to All: the target's hidden, read-only and system flags go, then
    // the copy overwrites it; a failed copy gives the target its flags back.
    void OverwriteClearingFlags() {
        std::optional<uint32_t> before = store_.Attributes(target_);
        if (before && (*before & kFlagBits)) store_.SetAttributes(target_, *before & ~kFlagBits);
        if (CopyOnto(false)) {
            Landed();
            return;
        }
        if (before && (*before & kFlagBits) && store_.Attributes(target_)) store_.SetAttributes(target_, *before);
        TellFailure(kCopyFailedText, rt::vbOKOnly, "");
    }

    // After a copy that the system reports done: the copy must match the
    // source before anything else happens; then Copy yields and Move deletes
    // the source.
    void Landed() {
        if (!store_.CopyMatches(source_, target_)) {
            // A copy that this run made and that is not whole goes again; one that overwrote a file stays.
            bool removed = !targetExisted_ && store_.Delete(target_) == 0;
            TellFailure(CopyMismatchText(source_, target_, removed), rt::vbExclamation, kTitle);
            return;
        }
        if (!Moving()) {
            host_.LetMessagesThrough();
            return;
        }
        host_.ReleaseFile(source_);
        if (store_.Delete(source_) != 0) rt::MsgBox(SourceKeptText(source_, target_), rt::vbExclamation, kTitle);
    }

    const MoveCopyJob& job_;
    FileStore& store_;
    QuestionWindow& question_;
    MoveCopyHost& host_;
    bool yesToAll_ = false;
    bool targetExisted_ = false;
    bool spelt_ = true;
    std::string source_, target_;
};

}  // namespace

bool ProcessMoveCopy(const MoveCopyJob& job, FileStore& store, QuestionWindow& question, MoveCopyHost& host) {
    return MoveCopyRun(job, store, question, host).Run();
}

std::string CannotBeCopiedText(const std::string& source) { return "File: " + source + " Cannot be Copied."; }

std::string AlreadyExistsLabel(const std::string& target) {
    return "File: " + target + " Already Exist.  Overwrite?";
}

std::string SameFileText(const std::string& source, const std::string& target) {
    return "File: " + source + " and " + target + " are the same file, so it is not copied onto itself.";
}

std::string SameDirectoryText(const std::string& directory) {
    return "The files are already in " + directory + "." + core::CRLF +
           "Choose another directory to copy or move them to.";
}

std::string CopyMismatchText(const std::string& source, const std::string& target, bool removed) {
    return CannotBeCopiedText(source) + core::DoubleCRLF + "The copy at " + target + " does not match the file" +
           (removed ? " and was removed." : ".");
}

std::string SourceKeptText(const std::string& source, const std::string& target) {
    return "File: " + source + " was copied to " + target +
           " but cannot be removed from where it is, so both are kept.";
}

}  // namespace fileops
