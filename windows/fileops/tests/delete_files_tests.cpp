// Deleting from a viewer window over a file system in memory: the questions
// and their texts, Yes to All and Cancel, the neighbour shown afterwards,
// and what a failed deletion leaves.
#include <gtest/gtest.h>

#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "windows/fileops/delete_files.h"
#include "windows/fileops/tests/fake_file_store.h"

namespace {

using fileops::kHidden;
using fileops::kReadOnly;
using fileops::kSystem;
using fileops_test::FakeFileStore;
using fileops_test::RecordedBoxes;
using fileops_test::ScriptedQuestion;

const std::string kDir = "C:\\work";

// The window: its list over the store's directory, the shown file, the
// attribute boxes of the shown file (their clear runs the click handler,
// which flips the file's bit) and the viewer control.
class FakeWindow : public fileops::DeleteHost, public fileops::FlagBoxes {
public:
    explicit FakeWindow(FakeFileStore& store) : store_(store) { Enumerate_Files(); }

    std::vector<std::string> items;
    std::set<int> selected;
    std::string current, currentItem, viewFile;
    uint32_t ticks = 0;
    std::vector<std::string> picks;
    std::vector<bool> refreshDuringClear;
    int listings = 0, releases = 0;

    void Select(const std::string& name) {
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i] == name) selected.insert(i);
    }
    void Show(const std::string& name) {
        current = kDir + "\\" + name;
        currentItem = name;
        viewFile = current;
        ticks = store_.Attributes(current).value_or(0) & fileops::kFlagBits;
    }

    int ItemCount() override { return static_cast<int>(items.size()); }
    bool IsSelected(int item) override { return selected.count(item) != 0; }
    std::string ItemText(int item) override { return items.at(static_cast<size_t>(item)); }
    // Rows that no path reaches.
    std::set<std::string> unreachable;
    filelist::FileTarget Target(int item) override {
        filelist::FileTarget t;
        t.listed = t.path = kDir + "\\" + ItemText(item);
        if (unreachable.count(ItemText(item))) {
            t.path.clear();
            t.trouble = filelist::PathTrouble::CannotSpell;
        }
        return t;
    }
    std::string CurrentFileName() override { return current; }
    std::string CurrentItemText() override { return currentItem; }
    int DealWithFlags(const std::string& fileName) override { return fileops::DealWithFlags(fileName, *this); }
    std::string ViewFile() override { return viewFile; }
    void ReleaseView() override {
        ++releases;
        viewFile.clear();
    }
    void Enumerate_Files() override {
        ++listings;
        items = store_.Names(kDir);
        selected.clear();
    }
    void PickItem(int item) override {
        picks.push_back(items.at(static_cast<size_t>(item)));
        Show(items.at(static_cast<size_t>(item)));
    }
    void ForgetShownFile() override {
        current.clear();
        currentItem.clear();
    }

    bool Ticked(uint32_t bit) override { return (ticks & bit) != 0; }
    void Clear(uint32_t bit) override {
        refreshDuringClear.push_back(core::Refresh_FileList);
        ticks &= ~bit;
        auto a = store_.Attributes(current);
        if (a) store_.SetAttributes(current, *a ^ bit);
    }

private:
    FakeFileStore& store_;
};

class Deleting : public ::testing::Test {
protected:
    void SetUp() override {
        store.AddDirectory(kDir);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) store.Put(kDir + "\\" + name, name);
        core::YesNoAllAnswer = 0;
        core::Refresh_FileList = false;
        rt::SetEndHandler([] { throw std::runtime_error("program ended"); });
    }
    void TearDown() override {
        rt::SetEndHandler(nullptr);
        core::Refresh_FileList = false;
    }
    std::string Path(const std::string& name) { return kDir + "\\" + name; }
    FakeFileStore store;
    RecordedBoxes boxes;
    ScriptedQuestion question;
};

TEST_F(Deleting, TheShownFileAsksSureToDeleteAndNoKeepsIt) {
    FakeWindow window(store);
    window.Show("b.txt");
    window.Select("b.txt");
    boxes.Answers = {rt::vbNo};
    fileops::Command3_Click(window, store, question);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "Sure you want to delete " + Path("b.txt") + "?");
    EXPECT_EQ(boxes.boxes[0].Style, 4);
    EXPECT_EQ(boxes.boxes[0].Title, rt::App::Title);
    EXPECT_TRUE(store.Has(Path("b.txt")));
    EXPECT_EQ(window.releases, 0);
    EXPECT_EQ(window.listings, 1);  // no answer that keeps the file lists again
}

TEST_F(Deleting, TheFlagQuestionsNameTheFirstFlagAndOkClearsItAndThoseAfterIt) {
    struct Case {
        uint32_t attributes;
        std::string tail;
        std::vector<bool> refresh;  // one entry per box cleared
    };
    const Case cases[] = {
        {kReadOnly | kHidden | kSystem, " is flagged as a Read Only File.  Delete anyway?", {false, false, false}},
        {kSystem | kHidden, " is flagged as a System File.  Delete anyway?", {false, false}},
        {kHidden, " is flagged as a Hidden File.  Delete anyway?", {false}},
    };
    for (const Case& c : cases) {
        for (bool refreshOption : {false, true}) {
            SCOPED_TRACE(c.tail + (refreshOption ? " with refresh" : ""));
            store.Put(Path("f.txt"), "flagged", c.attributes | 0x20);
            FakeWindow window(store);
            window.Show("f.txt");
            window.Select("f.txt");
            core::Refresh_FileList = refreshOption;
            boxes.boxes.clear();
            boxes.Answers = {rt::vbOK};
            fileops::Command3_Click(window, store, question);
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].Text, Path("f.txt") + c.tail);
            EXPECT_EQ(boxes.boxes[0].Style, 33);
            EXPECT_EQ(boxes.boxes[0].Title, "Delete Request");
            EXPECT_EQ(window.refreshDuringClear, c.refresh);
            EXPECT_EQ(core::Refresh_FileList, refreshOption);
            EXPECT_FALSE(store.Has(Path("f.txt")));
        }
    }
}

TEST_F(Deleting, CancelAtAFlagQuestionKeepsTheFileAndItsFlags) {
    store.Put(Path("r.txt"), "r", kReadOnly | kHidden);
    FakeWindow window(store);
    window.Show("r.txt");
    boxes.Answers = {rt::vbCancel};
    fileops::Command3_Click(window, store, question);
    EXPECT_TRUE(store.Has(Path("r.txt")));
    EXPECT_EQ(store.At(Path("r.txt")).Attributes, kReadOnly | kHidden);
}

TEST_F(Deleting, TheNeighbourShownIsTheFileAboveOrTheNewFirst) {
    struct Case {
        std::string deleted, shown;
    };
    for (const Case& c : {Case{"a.txt", "b.txt"}, Case{"c.txt", "b.txt"}, Case{"e.txt", "d.txt"}}) {
        SCOPED_TRACE(c.deleted);
        store.Put(Path(c.deleted), "x");
        FakeWindow window(store);
        window.Show(c.deleted);
        window.Select(c.deleted);
        boxes.Answers = {rt::vbYes};
        fileops::Command3_Click(window, store, question);
        EXPECT_FALSE(store.Has(Path(c.deleted)));
        ASSERT_EQ(window.picks.size(), 1u);
        EXPECT_EQ(window.picks[0], c.shown);
        EXPECT_EQ(window.releases, 1);
    }
}

TEST_F(Deleting, WithNothingSelectedTheShownFileGoesAndItsNeighbourIsShown) {
    FakeWindow window(store);
    window.Show("d.txt");  // shown, but the selection was lost
    boxes.Answers = {rt::vbYes};
    fileops::Command3_Click(window, store, question);
    EXPECT_FALSE(store.Has(Path("d.txt")));
    EXPECT_EQ(window.picks, std::vector<std::string>{"c.txt"});
}

TEST_F(Deleting, WithNoShownFileNothingHappens) {
    FakeWindow window(store);
    fileops::Command3_Click(window, store, question);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(store.deletes, 0);
    EXPECT_EQ(window.listings, 1);
}

TEST_F(Deleting, OneFileLeftIsNotPicked) {
    FakeFileStore small;
    small.AddDirectory(kDir);
    small.Put(Path("a.txt"), "a");
    small.Put(Path("b.txt"), "b");
    FakeWindow window(small);
    window.Show("b.txt");
    window.Select("b.txt");
    boxes.Answers = {rt::vbYes};
    fileops::Command3_Click(window, small, question);
    EXPECT_EQ(window.items, std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(window.picks.empty());
    EXPECT_TRUE(window.viewFile.empty());
    EXPECT_TRUE(window.current.empty());  // the deleted file is no longer the one acted on
}

TEST_F(Deleting, AFailedSingleDeletionGivesBackTheClearedFlagsAndSaysSo) {
    store.Put(Path("r.txt"), "r", kReadOnly | kHidden | 0x20);
    store.Held.insert(Path("r.txt"));
    FakeWindow window(store);
    window.Show("r.txt");
    window.Select("r.txt");
    boxes.Answers = {rt::vbOK, rt::vbOK};
    fileops::Command3_Click(window, store, question);
    EXPECT_TRUE(store.Has(Path("r.txt")));
    EXPECT_EQ(store.At(Path("r.txt")).Attributes, kReadOnly | kHidden | 0x20);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].Text, "Sorry, the file:" + Path("r.txt") + " can not be accessed as requested at this time.");
    EXPECT_EQ(boxes.boxes[1].Style, 0);
    EXPECT_EQ(boxes.boxes[1].Title, rt::App::Title);
    EXPECT_EQ(window.listings, 2);  // the list and a neighbour follow all the same
}

TEST_F(Deleting, AFileGoneBeforeItsDeletionIsToldByItsError) {
    FakeWindow window(store);
    window.Show("c.txt");
    window.Select("c.txt");
    store.Remove(Path("c.txt"));
    boxes.Answers = {rt::vbYes};
    fileops::Command3_Click(window, store, question);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].Text, "Sorry, the file:" + Path("c.txt") + " can not be accessed as requested at this time.");
    store.DropDirectory(kDir);
    window.Show("a.txt");
    boxes.Answers = {rt::vbYes};
    boxes.boxes.clear();
    fileops::Command3_Click(window, store, question);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].Text, "Sorry, the file:" + Path("a.txt") + " could not be found.");
}

TEST_F(Deleting, SeveralPlainFilesGoWithoutAQuestion) {
    FakeWindow window(store);
    window.Show("b.txt");
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) window.Select(n);
    fileops::Command3_Click(window, store, question);
    EXPECT_TRUE(question.asked.empty());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(store.Names(kDir), (std::vector<std::string>{"a.txt", "e.txt"}));
    EXPECT_EQ(window.picks, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(window.releases, 1);  // the view let go of the shown file before it went
}

TEST_F(Deleting, SeveralFilesAskForTheFlaggedOneAndCancelKeepsItAndEveryLaterOne) {
    store.Put(Path("c.txt"), "c", kSystem);
    FakeWindow window(store);
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) window.Select(n);
    question.Answers = {fileops::kAnswerCancel};
    fileops::Command3_Click(window, store, question);
    ASSERT_EQ(question.asked.size(), 1u);
    EXPECT_EQ(question.asked[0].Caption, "");
    EXPECT_EQ(question.asked[0].Label, "File: " + Path("c.txt") +
                                           " is a System, Hidden, or Read Only File.\r\n\r\n"
                                           "Are you sure you wish to Delete this File?");
    EXPECT_EQ(store.Names(kDir), (std::vector<std::string>{"a.txt", "c.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(store.At(Path("c.txt")).Attributes, kSystem);
    EXPECT_EQ(window.listings, 2);  // listed again all the same
}

TEST_F(Deleting, YesToAllDeletesEveryLaterFlaggedFileWithoutAsking) {
    store.Put(Path("b.txt"), "b", kHidden);
    store.Put(Path("c.txt"), "c", kReadOnly);
    store.Put(Path("d.txt"), "d", kSystem | kReadOnly);
    FakeWindow window(store);
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) window.Select(n);
    question.Answers = {fileops::kAnswerYesToAll};
    fileops::Command3_Click(window, store, question);
    EXPECT_EQ(question.asked.size(), 1u);
    EXPECT_EQ(store.Names(kDir), (std::vector<std::string>{"a.txt", "e.txt"}));
}

TEST_F(Deleting, NoKeepsTheFlaggedFileAndGoesOn) {
    store.Put(Path("b.txt"), "b", kHidden);
    store.Put(Path("c.txt"), "c", kHidden);
    FakeWindow window(store);
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) window.Select(n);
    question.Answers = {fileops::kAnswerNo, fileops::kAnswerYes};
    fileops::Command3_Click(window, store, question);
    EXPECT_EQ(question.asked.size(), 2u);
    EXPECT_EQ(store.Names(kDir), (std::vector<std::string>{"a.txt", "b.txt", "e.txt"}));
    EXPECT_EQ(store.At(Path("b.txt")).Attributes, kHidden);
}

TEST_F(Deleting, AQuestionClosedWithoutAButtonDeletesNothingFurther) {
    store.Put(Path("b.txt"), "b", kHidden);
    store.Put(Path("d.txt"), "d", kHidden);
    FakeWindow window(store);
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) window.Select(n);
    core::YesNoAllAnswer = fileops::kAnswerYesToAll;  // left from an earlier question
    question.Answers = {-1};
    fileops::Command3_Click(window, store, question);
    EXPECT_EQ(question.asked.size(), 1u);
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) EXPECT_TRUE(store.Has(Path(n))) << n;
    EXPECT_EQ(core::YesNoAllAnswer, fileops::kAnswerCancel);
}

TEST_F(Deleting, AHeldFileAmongSeveralIsToldGetsItsFlagsBackAndTheRestStillGo) {
    store.Put(Path("c.txt"), "c", kHidden | kReadOnly | 0x20);
    store.Held.insert(Path("c.txt"));
    FakeWindow window(store);
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) window.Select(n);
    question.Answers = {fileops::kAnswerYes};
    fileops::Command3_Click(window, store, question);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "Sorry, the file:" + Path("c.txt") + " can not be accessed as requested at this time.");
    EXPECT_EQ(store.At(Path("c.txt")).Attributes, kHidden | kReadOnly | 0x20);
    EXPECT_EQ(store.Names(kDir), (std::vector<std::string>{"a.txt", "c.txt", "e.txt"}));
}

TEST_F(Deleting, ARowThatNoPathReachesIsToldAndTheOthersGo) {
    FakeWindow window(store);
    for (const char* n : {"b.txt", "c.txt", "d.txt"}) window.Select(n);
    window.unreachable.insert("c.txt");
    fileops::Command3_Click(window, store, question);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Style, 64);
    EXPECT_NE(boxes.boxes[0].Text.find(Path("c.txt")), std::string::npos);
    EXPECT_EQ(store.Names(kDir), (std::vector<std::string>{"a.txt", "c.txt", "e.txt"}));
}

TEST_F(Deleting, TheShownFileAloneGoesWhateverTheSelection) {
    FakeWindow window(store);
    window.Show("d.txt");
    for (const char* n : {"a.txt", "b.txt"}) window.Select(n);
    boxes.Answers = {rt::vbYes};
    fileops::DeleteShownFile(window, store);
    EXPECT_EQ(store.Names(kDir), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "e.txt"}));
    EXPECT_EQ(window.picks, std::vector<std::string>{"c.txt"});
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

}  // namespace
