// The move-and-copy loop over a file system in memory: the overwrite
// question and its answers, the messages, and that every source still
// exists or its matching copy does, whatever fails on the way.
#include <gtest/gtest.h>

#include "core/program_globals.h"
#include "platform/app.h"
#include "windows/fileops/move_copy.h"
#include "windows/fileops/tests/fake_file_store.h"

namespace {

using fileops::kAnswerCancel;
using fileops::kAnswerNo;
using fileops::kAnswerYes;
using fileops::kAnswerYesToAll;
using fileops::kHidden;
using fileops::kReadOnly;
using fileops::kSystem;
using fileops::Method;
using fileops_test::FakeFileStore;
using fileops_test::RecordedBoxes;
using fileops_test::ScriptedQuestion;

const std::string kFrom = "C:\\from";
const std::string kTo = "D:\\to";

class RecordingHost : public fileops::MoveCopyHost {
public:
    int yields = 0;
    std::vector<std::string> released;
    void LetMessagesThrough() override { ++yields; }
    void ReleaseFile(const std::string& path) override { released.push_back(path); }
};

class MovingAndCopying : public ::testing::Test {
protected:
    void SetUp() override {
        store.AddDirectory(kFrom);
        store.AddDirectory(kTo);
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) store.Put(From(name), std::string("contents of ") + name);
        job.SourceDirectory = kFrom;
        job.TargetDirectory = kTo;
        job.Items = {"a.txt", "b.txt", "c.txt"};
        core::YesNoAllAnswer = 0;
        rt::SetEndHandler([] { throw std::runtime_error("program ended"); });
    }
    void TearDown() override { rt::SetEndHandler(nullptr); }
    static std::string From(const std::string& n) { return kFrom + "\\" + n; }
    static std::string To(const std::string& n) { return kTo + "\\" + n; }
    bool Run(Method how) {
        job.How = how;
        return fileops::ProcessMoveCopy(job, store, question, host);
    }
    // Every source is still there, or a copy that matches it is.
    void ExpectNothingLost(const std::map<std::string, std::string>& original) {
        for (const auto& [name, contents] : original) {
            bool source = store.Has(From(name)) && store.At(From(name)).Contents == contents;
            bool copy = store.Has(To(name)) && store.At(To(name)).Contents == contents;
            EXPECT_TRUE(source || copy) << name;
        }
    }
    std::map<std::string, std::string> Originals() {
        std::map<std::string, std::string> out;
        for (const fileops::MoveCopyItem& item : job.Items)
            if (store.Has(From(item.Text))) out[item.Text] = store.At(From(item.Text)).Contents;
        return out;
    }

    FakeFileStore store;
    RecordedBoxes boxes;
    ScriptedQuestion question;
    RecordingHost host;
    fileops::MoveCopyJob job;
};

TEST_F(MovingAndCopying, NewNamesAreCopiedOrMovedWithoutAQuestion) {
    EXPECT_TRUE(Run(Method::Copy));
    EXPECT_TRUE(question.asked.empty());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(host.yields, 3);
    EXPECT_EQ(store.Names(kFrom).size(), 3u);
    EXPECT_EQ(store.At(To("b.txt")).Contents, "contents of b.txt");

    store.DropDirectory(kTo);
    store.AddDirectory(kTo);
    host = RecordingHost();
    EXPECT_TRUE(Run(Method::Move));
    EXPECT_TRUE(store.Names(kFrom).empty());
    EXPECT_EQ(store.Names(kTo), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(host.released, (std::vector<std::string>{From("a.txt"), From("b.txt"), From("c.txt")}));
    EXPECT_EQ(host.yields, 0);
}

TEST_F(MovingAndCopying, AnExistingTargetIsAskedAboutInTheFileErrorWindow) {
    store.Put(To("b.txt"), "old b");
    question.Answers = {kAnswerYes};
    EXPECT_TRUE(Run(Method::Move));
    ASSERT_EQ(question.asked.size(), 1u);
    EXPECT_EQ(question.asked[0].Caption, "File Error");
    EXPECT_EQ(question.asked[0].Label, "File: " + To("b.txt") + " Already Exist.  Overwrite?");
    EXPECT_EQ(store.At(To("b.txt")).Contents, "contents of b.txt");
    EXPECT_FALSE(store.Has(From("b.txt")));
}

TEST_F(MovingAndCopying, AReadOnlyTargetStillFailsOnYesAndIsOverwrittenOnYesToAll) {
    store.Put(To("a.txt"), "old a", kReadOnly | kHidden | kSystem);
    job.Items = {"a.txt"};
    question.Answers = {kAnswerYes};
    EXPECT_TRUE(Run(Method::Move));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "Still failed\r\n\r\nThe file stays where it is.");
    EXPECT_EQ(boxes.boxes[0].Style, 0);
    EXPECT_EQ(boxes.boxes[0].Title, rt::App::Title);
    EXPECT_EQ(store.At(From("a.txt")).Contents, "contents of a.txt");
    EXPECT_EQ(store.At(To("a.txt")).Contents, "old a");

    // Yes to All at the first: the flags go and no later target is asked about.
    store.Put(To("c.txt"), "old c", kReadOnly);
    question = ScriptedQuestion();
    question.Answers = {kAnswerYesToAll};
    boxes.boxes.clear();
    job.Items = {"a.txt", "c.txt"};
    EXPECT_TRUE(Run(Method::Copy));
    EXPECT_EQ(question.asked.size(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(store.At(To("a.txt")).Contents, "contents of a.txt");
    EXPECT_EQ(store.At(To("c.txt")).Contents, "contents of c.txt");
}

TEST_F(MovingAndCopying, NoLeavesTheTargetAndTheSourceAlone) {
    store.Put(To("a.txt"), "old a");
    question.Answers = {kAnswerNo};
    EXPECT_TRUE(Run(Method::Move));
    EXPECT_EQ(store.At(To("a.txt")).Contents, "old a");
    EXPECT_TRUE(store.Has(From("a.txt")));
    EXPECT_FALSE(store.Has(From("b.txt")));
    EXPECT_EQ(host.yields, 1);
}

TEST_F(MovingAndCopying, CancelKeepsWhatWasDoneAndLeavesTheRestUntouched) {
    store.Put(To("b.txt"), "old b");
    question.Answers = {kAnswerCancel};
    EXPECT_FALSE(Run(Method::Move));
    EXPECT_FALSE(store.Has(From("a.txt")));
    EXPECT_TRUE(store.Has(To("a.txt")));
    EXPECT_EQ(store.At(To("b.txt")).Contents, "old b");
    EXPECT_TRUE(store.Has(From("b.txt")));
    EXPECT_TRUE(store.Has(From("c.txt")));
    EXPECT_FALSE(store.Has(To("c.txt")));
}

TEST_F(MovingAndCopying, AQuestionClosedWithoutAButtonEndsTheRunAsCancelDoes) {
    store.Put(To("a.txt"), "old a");
    core::YesNoAllAnswer = kAnswerYesToAll;  // left from an earlier question
    question.Answers = {-1};
    EXPECT_FALSE(Run(Method::Move));
    EXPECT_EQ(store.At(To("a.txt")).Contents, "old a");
    EXPECT_EQ(store.Names(kFrom).size(), 3u);
}

TEST_F(MovingAndCopying, ASourceThatIsGoneCannotBeCopied) {
    store.Remove(From("b.txt"));
    EXPECT_TRUE(Run(Method::Copy));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "File: " + From("b.txt") + " Cannot be Copied.");
    EXPECT_EQ(boxes.boxes[0].Style, 48);
    EXPECT_EQ(boxes.boxes[0].Title, "Tarvel 32");
    EXPECT_TRUE(store.Has(To("c.txt")));
}

TEST_F(MovingAndCopying, ATargetDirectoryThatGoesMidwayLosesNoSource) {
    store.BeforeCopy = [this](const std::string& from, const std::string&) {
        if (from == From("b.txt")) store.DropDirectory(kTo);
    };
    EXPECT_TRUE(Run(Method::Move));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].Text, "File: " + From("b.txt") + " Cannot be Copied.\r\n\r\nThe file stays where it is.");
    EXPECT_TRUE(store.Has(From("b.txt")));
    EXPECT_TRUE(store.Has(From("c.txt")));
    EXPECT_FALSE(store.Has(From("a.txt")));  // moved before the directory went
}

TEST_F(MovingAndCopying, AFullTargetKeepsEverySourceAndNoCutCopy) {
    for (bool reportedDone : {false, true}) {
        SCOPED_TRACE(reportedDone ? "the system says the cut copy is done" : "the copy fails");
        store.DropDirectory(kTo);
        store.AddDirectory(kTo);
        store.SpaceLeft = 5;
        store.CutCopyReportedDone = reportedDone;
        boxes.boxes.clear();
        const auto original = Originals();
        EXPECT_TRUE(Run(Method::Move));
        ExpectNothingLost(original);
        EXPECT_EQ(store.Names(kFrom).size(), 3u);
        EXPECT_TRUE(store.Names(kTo).empty());
        ASSERT_EQ(boxes.boxes.size(), 3u);
        const std::string expected =
            reportedDone ? "File: " + From("a.txt") + " Cannot be Copied.\r\n\r\nThe copy at " + To("a.txt") +
                               " does not match the file and was removed.\r\n\r\nThe file stays where it is."
                         : "File: " + From("a.txt") + " Cannot be Copied.\r\n\r\nThe file stays where it is.";
        EXPECT_EQ(boxes.boxes[0].Text, expected);
        EXPECT_TRUE(question.asked.empty());
    }
}

TEST_F(MovingAndCopying, AHeldSourceIsCopiedAndKept) {
    store.Held.insert(From("b.txt"));
    EXPECT_TRUE(Run(Method::Move));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text,
              "File: " + From("b.txt") + " was copied to " + To("b.txt") +
                  " but cannot be removed from where it is, so both are kept.");
    EXPECT_TRUE(store.Has(From("b.txt")));
    EXPECT_TRUE(store.Has(To("b.txt")));
}

TEST_F(MovingAndCopying, AfterYesToAllAHeldTargetFailsWithoutAQuestionAndKeepsItsFlags) {
    store.Put(To("a.txt"), "old a");
    store.Put(To("c.txt"), "old c", kHidden | kReadOnly);
    store.Held.insert(To("c.txt"));
    question.Answers = {kAnswerYesToAll};
    EXPECT_TRUE(Run(Method::Move));
    EXPECT_EQ(question.asked.size(), 1u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "Copy Failed...  The target file may be in the use.\r\n\r\nThe file stays where it is.");
    EXPECT_EQ(store.At(To("c.txt")).Attributes, kHidden | kReadOnly);
    EXPECT_EQ(store.At(To("c.txt")).Contents, "old c");
    EXPECT_TRUE(store.Has(From("c.txt")));
    EXPECT_FALSE(store.Has(From("a.txt")));
}

TEST_F(MovingAndCopying, TheSameFileReachedAnotherWayIsRefused) {
    store.AddAlias("E:\\other", kFrom);  // a second route to the source directory
    job.TargetDirectory = "E:\\other";
    question.Answers = {kAnswerYes, kAnswerYes, kAnswerYes};
    EXPECT_FALSE(Run(Method::Move));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "The files are already in E:\\other.\r\nChoose another directory to copy or move them to.");
    EXPECT_EQ(store.Names(kFrom).size(), 3u);
    EXPECT_EQ(store.copies, 0);

    // One file of the target reached another way (or spelt in another case).
    store.AddAlias(kTo + "\\B.TXT", From("b.txt"));
    job.TargetDirectory = kTo;
    boxes.boxes.clear();
    EXPECT_TRUE(Run(Method::Move));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "File: " + From("b.txt") + " and " + To("b.txt") +
                                       " are the same file, so it is not copied onto itself.");
    EXPECT_TRUE(store.Has(From("b.txt")));
    EXPECT_EQ(store.At(From("b.txt")).Contents, "contents of b.txt");
    EXPECT_TRUE(question.asked.empty());
}

TEST_F(MovingAndCopying, ANameTheCodePageCannotSpellKeepsItsOwnNameAtTheTarget) {
    store.PutUnspelt(From("B_~1.TXT"), "b\xF0\x9F\x98\x80.txt", "wide b");
    filelist::FileTarget reached;
    reached.path = From("B_~1.TXT");
    reached.listed = From("b??.txt");
    job.Items = {fileops::MoveCopyItem("b??.txt", reached)};
    EXPECT_TRUE(Run(Method::Move));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(store.Has(From("B_~1.TXT")));
    ASSERT_TRUE(store.Has(To("B_~1.TXT")));
    EXPECT_EQ(store.OwnName(To("B_~1.TXT")), "b\xF0\x9F\x98\x80.txt");
    EXPECT_EQ(store.At(To("B_~1.TXT")).Contents, "wide b");

    // Its namesake at the target is asked about by the path that reaches it.
    store.PutUnspelt(From("B_~1.TXT"), "b\xF0\x9F\x98\x80.txt", "wide b again");
    question.Answers = {kAnswerYes};
    EXPECT_TRUE(Run(Method::Copy));
    ASSERT_EQ(question.asked.size(), 1u);
    EXPECT_EQ(question.asked[0].Label, "File: " + To("B_~1.TXT") + " Already Exist.  Overwrite?");
    EXPECT_EQ(store.At(To("B_~1.TXT")).Contents, "wide b again");
}

TEST_F(MovingAndCopying, AFileThatNoPathReachesIsToldAndLeftAlone) {
    filelist::FileTarget unreachable;
    unreachable.listed = From("x??.txt");
    unreachable.trouble = filelist::PathTrouble::CannotSpell;
    job.Items = {fileops::MoveCopyItem("x??.txt", unreachable), "a.txt"};
    EXPECT_TRUE(Run(Method::Move));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, filelist::TargetTroubleMessage(unreachable));
    EXPECT_EQ(boxes.boxes[0].Style, 64);
    EXPECT_TRUE(store.Has(To("a.txt")));
}

TEST_F(MovingAndCopying, BlanksAtTheEndOfAnItemAreNotPartOfTheName) {
    job.Items = {"a.txt   "};
    EXPECT_TRUE(Run(Method::Copy));
    EXPECT_TRUE(store.Has(To("a.txt")));
}

}  // namespace
