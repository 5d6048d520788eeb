// The viewer window's deleting: the window's list, view and attribute boxes
// lent to the delete procedures of windows/fileops.
#include "core/fileinfo/file_info.h"
#include "platform/text.h"
#include "windows/aview/aview.h"
#include "windows/fileops/delete_files.h"
#include "windows/fileops/win_file_store.h"
#include "windows/maxform/full_screen.h"
#include "windows/yesnoall/yes_no_all.h"

namespace aview {

namespace {

class WindowForDeleting : public fileops::DeleteHost {
public:
    WindowForDeleting(AView& window, picking::Picker& picker) : window_(window), picker_(picker) {}

    int ItemCount() override { return window_.ListView1().View().Count(); }
    bool IsSelected(int item) override { return window_.ListView1().View().IsSelected(item); }
    std::string ItemText(int item) override { return window_.ListView1().View().ItemText(item); }
    filelist::FileTarget Target(int item) override { return window_.ListView1().Target(item); }
    std::string CurrentFileName() override { return picker_.CurrentFileName; }
    std::string CurrentItemText() override { return picker_.CurrentItemText; }
    int DealWithFlags(const std::string& fileName) override { return window_.DealWithFlags(fileName); }
    std::string ViewFile() override { return window_.TheView().Created() ? window_.TheView().FileName() : ""; }
    void ReleaseView() override {
        if (window_.TheView().Created()) window_.TheView().SetFileName("");
        // A full-screen view of this window lets the file go too: its view would read it again at its next paint.
        maxform::FollowOwner(window_, "");
    }
    void Enumerate_Files() override { window_.Enumerate_Files(); }
    void PickItem(int item) override {
        rt::ListView& list = window_.ListView1().View();
        list.ClearSelection();
        list.Select(item);
        list.EnsureVisible(item);
        picker_.PickItem(item, list.ItemText(item));
    }
    void ForgetShownFile() override {
        picker_.CurrentFileName.clear();
        picker_.CurrentItemText.clear();
    }

private:
    AView& window_;
    picking::Picker& picker_;
};

// The boxes show the shown file's attributes; setting one to 0 runs its click, which clears the file's bit.
class BoxesOfTheShownFile : public fileops::FlagBoxes {
public:
    explicit BoxesOfTheShownFile(infopanel::AttributeBoxes& boxes) : boxes_(boxes) {}
    bool Ticked(uint32_t bit) override { return boxes_.Box(static_cast<core::AttributeBit>(bit)).Value() != 0; }
    void Clear(uint32_t bit) override { boxes_.Box(static_cast<core::AttributeBit>(bit)).SetValue(0); }

private:
    infopanel::AttributeBoxes& boxes_;
};

}  // namespace

void AView::Command3_Click() {
    WindowForDeleting host(*this, *picker_);
    fileops::WinFileStore store;
    fileops::Command3_Click(host, store, yesnoall::Question());
}

void AView::pDelete2() {
    WindowForDeleting host(*this, *picker_);
    fileops::WinFileStore store;
    fileops::DeleteShownFile(host, store);
    PassFileToFullScreen();
}

int AView::DealWithFlags(const std::string& fileName) {
    core::AllowAttributeChange = true;
    BoxesOfTheShownFile boxes(attributeBoxes_);
    return fileops::DealWithFlags(fileName, boxes);
}

void AView::MultiFileDelete() {
    WindowForDeleting host(*this, *picker_);
    fileops::WinFileStore store;
    fileops::MultiFileDelete(host, store, yesnoall::Question());
}

}  // namespace aview
