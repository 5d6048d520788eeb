#include "windows/fileops/delete_files.h"

#include "core/error_report.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace fileops {

namespace {

constexpr const char* kCommandLocation = "AView:Command3_Click";
constexpr const char* kMultiLocation = "AView:MultiFileDelete";

// The failure of a deletion, told as the window tells it; the caller goes on.
void TellDeleteFailure(int error, const std::string& path, const char* location) {
    switch (error) {
        case rt::errFileNotFound:
        case rt::errPathFileAccess: rt::MsgBox(NotAccessibleText(path)); return;
        case rt::errPathNotFound: rt::MsgBox(NotFoundText(path)); return;
        default: core::FailUnexpected(rt::RuntimeError(error), location);
    }
}

// Deletes one file after the view let it go. When the deletion fails, the
// file gets back the attributes it had before anything was cleared for it.
void DeleteOne(DeleteHost& host, FileStore& store, const std::string& path,
                std::optional<uint32_t> attributesBefore, const char* location) {
    if (rt::EqualsNoCase(rt::Trim(host.ViewFile()), path)) host.ReleaseView();
    int error = store.Delete(path);
    if (error == 0) return;
    if (attributesBefore) {
        std::optional<uint32_t> now = store.Attributes(path);
        if (now && *now != *attributesBefore) store.SetAttributes(path, *attributesBefore);
    }
    TellDeleteFailure(error, path, location);
}

// The position of the shown file in the list, for the neighbour after a
// delete when no item is selected; the first item when it is not listed.
int ShownItemPosition(DeleteHost& host) {
    const std::string shown = host.CurrentItemText();
    for (int i = 0, n = host.ItemCount(); i < n; ++i)
        if (host.ItemText(i) == shown) return i;
    return 0;
}

void ListAgainAndPickNeighbour(DeleteHost& host, FileStore& store, int firstSelected) {
    host.Enumerate_Files();
    int count = host.ItemCount();
    if (count <= 1) {
        // Nothing is shown now: a file that went is no longer the one the window acts on.
        const std::string shown = rt::Trim(host.CurrentFileName());
        if (!shown.empty() && !store.Attributes(shown)) host.ForgetShownFile();
        return;
    }
    int item = firstSelected <= 0 ? 0 : firstSelected - 1;
    if (item >= count) item = count - 1;
    host.PickItem(item);
}

// The shown file with its question; the list and a neighbour when the answer lets it go.
void DeleteShownFileAt(DeleteHost& host, FileStore& store, int position) {
    const std::string name = host.CurrentFileName();
    if (name.empty()) return;
    const std::string path = rt::Trim(name);
    std::optional<uint32_t> before = store.Attributes(path);
    int answer = host.DealWithFlags(name);
    if (answer != rt::vbOK && answer != rt::vbYes) return;
    DeleteOne(host, store, path, before, kCommandLocation);
    ListAgainAndPickNeighbour(host, store, position);
}

}  // namespace

std::string SureToDeleteText(const std::string& name) { return "Sure you want to delete " + name + "?"; }

std::string FlaggedText(const std::string& name, uint32_t flag) {
    const char* kind = flag == kReadOnly ? "Read Only" : flag == kSystem ? "System" : "Hidden";
    return name + " is flagged as a " + kind + " File.  Delete anyway?";
}

std::string SeveralFilesLabel(const std::string& path) {
    return "File: " + path + " is a System, Hidden, or Read Only File." + core::DoubleCRLF +
           "Are you sure you wish to Delete this File?";
}

std::string NotAccessibleText(const std::string& path) {
    return "Sorry, the file:" + path + " can not be accessed as requested at this time.";
}

std::string NotFoundText(const std::string& path) { return "Sorry, the file:" + path + " could not be found."; }

int DealWithFlags(const std::string& fileName, FlagBoxes& boxes) {
    try {
        const std::string name = rt::Trim(fileName);
        // The first flag the boxes show asks, and OK clears it and the flags after it.
        struct Case {
            uint32_t flag;
            uint32_t alsoCleared;
        };
        const Case cases[] = {{kReadOnly, kSystem | kHidden}, {kSystem, kHidden}, {kHidden, 0}};
        for (const Case& c : cases) {
            if (!boxes.Ticked(c.flag)) continue;
            int answer = rt::MsgBox(FlaggedText(name, c.flag), rt::vbOKCancel | rt::vbQuestion, kDeleteRequestTitle);
            if (answer == rt::vbOK) {
                const bool refresh = core::Refresh_FileList;
                core::Refresh_FileList = false;
                boxes.Clear(c.flag);
                for (uint32_t bit : {kSystem, kHidden})
                    if ((c.alsoCleared & bit) && boxes.Ticked(bit)) boxes.Clear(bit);
                if (refresh) core::Refresh_FileList = true;
            }
            return answer;
        }
        return rt::MsgBox(SureToDeleteText(name), rt::vbYesNo);
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "Aview:DealWithFlags%");
    }
}

void Command3_Click(DeleteHost& host, FileStore& store, QuestionWindow& question) {
    try {
        int firstSelected = -1;
        int selected = 0;
        for (int i = 0, n = host.ItemCount(); i < n && selected <= 1; ++i) {
            if (!host.IsSelected(i)) continue;
            if (selected == 0) firstSelected = i;
            ++selected;
        }
        if (selected > 1) {
            MultiFileDelete(host, store, question);
            ListAgainAndPickNeighbour(host, store, firstSelected);
            return;
        }
        DeleteShownFileAt(host, store, firstSelected >= 0 ? firstSelected : ShownItemPosition(host));
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, kCommandLocation);
    }
}

void DeleteShownFile(DeleteHost& host, FileStore& store) {
    try {
        DeleteShownFileAt(host, store, ShownItemPosition(host));
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, kCommandLocation);
    }
}

void MultiFileDelete(DeleteHost& host, FileStore& store, QuestionWindow& question) {
    try {
        bool yesToAll = false;
        for (int i = 0, n = host.ItemCount(); i < n; ++i) {
            if (!host.IsSelected(i)) continue;
            const filelist::FileTarget target = host.Target(i);
            if (!target.Reachable()) {
                rt::MsgBox(filelist::TargetTroubleMessage(target), rt::vbInformation, "Tarvel 32");
                continue;
            }
            const std::string& path = target.path;
            std::optional<uint32_t> attributes = store.Attributes(path);
            const uint32_t flags = attributes ? (*attributes & kFlagBits) : 0;
            if (!yesToAll && flags) {
                int16_t answer = AskYesNoAll(question, "", SeveralFilesLabel(path));
                if (answer == kAnswerCancel) return;
                if (answer == kAnswerYesToAll) yesToAll = true;
                // No keeps the file; so does an answer no button gives.
                if (answer != kAnswerYes && answer != kAnswerYesToAll) continue;
            }
            if (flags) store.SetAttributes(path, *attributes & ~kFlagBits);
            DeleteOne(host, store, path, attributes, kMultiLocation);
        }
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, kMultiLocation);
    }
}

}  // namespace fileops
