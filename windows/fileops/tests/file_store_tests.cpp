// Deleting, moving and copying on real files under the system's file calls:
// what the store reports, and runs of the operations that meet a read-only
// target, a target directory or source that goes away, a full volume and a
// file held open by another program. After each, every source file still
// exists or a copy that matches it does.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "core/program_globals.h"
#include "core/tests/temp_dir.h"
#include "platform/app.h"
#include "windows/fileops/delete_files.h"
#include "windows/fileops/move_copy.h"
#include "windows/fileops/tests/fake_file_store.h"
#include "windows/fileops/tests/held_file.h"
#include "windows/fileops/win_file_store.h"

namespace {

using fileops::kAnswerYes;
using fileops::kAnswerYesToAll;
using fileops::Method;
using fileops_test::HeldFile;
using fileops_test::RecordedBoxes;
using fileops_test::ScriptedQuestion;

// The small volume that the test run mounts for these tests (a 256 KB
// file system mapped as this drive of the Wine prefix).
constexpr const char* kSmallDrive = "T:\\";

// The stream is a temporary, so the file is flushed and closed when the statement ends; a handle
// left open here could get in the way of the operation under test. Binary mode writes the bytes as
// given.
void Write(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// A file that is missing or cannot be opened reads as an empty string, not as an error, so callers
// that must tell it from an empty file ask Exists as well.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True for a directory too, since only the attributes are asked for.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The real store, with a hook before each copy (a directory or source going away meanwhile).
class HookedStore : public fileops::WinFileStore {
public:
    std::function<void(const std::string& from)> BeforeCopy;
    // The hook runs on the near side of the real copy, so whatever it removes is already gone when
    // the system is asked to copy. It gets the source path as the operation spelled it, and the
    // tests compare that text exactly.
    bool Copy(const std::string& from, const std::string& to, bool failIfExists) override {
        if (BeforeCopy) BeforeCopy(from);
        return WinFileStore::Copy(from, to, failIfExists);
    }
};

// These tests have no window and show no file, so there are no messages to let through and nothing
// to release before a move.
class NoHost : public fileops::MoveCopyHost {
public:
    void LetMessagesThrough() override {}
    void ReleaseFile(const std::string&) override {}
};

// Each test writes sources, runs the operation on the real store and then looks at the disk. The
// question and the message boxes are scripted, so a run never waits for a person.
class RealFiles : public ::testing::Test {
protected:
    void SetUp() override {
        source = dir.MakeDir("from");
        target = dir.MakeDir("to");
        // The answer is a program-wide variable; without the reset, a "yes to all" from one test
        // would still stand in the next.
        core::YesNoAllAnswer = 0;
        // An end of the program becomes an exception, which fails the one test instead of stopping
        // the whole test process. The handler is global too, so TearDown takes it away again.
        rt::SetEndHandler([] { throw std::runtime_error("program ended"); });
    }
    void TearDown() override { rt::SetEndHandler(nullptr); }

    // Files of the source directory, by name and contents.
    void Sources(const std::map<std::string, std::string>& files) {
        // Kept apart from the job so that a test can excuse a file whose loss it causes itself, by
        // erasing it here while the job still lists it. The map hands the names over sorted, so
        // a.txt comes before b.txt in the job; the tests with hooks count on that order.
        originals = files;
        job.Items.clear();
        for (const auto& [name, contents] : files) {
            Write(source + "\\" + name, contents);
            job.Items.push_back(name);
        }
    }
    // The directories are copied into the job at each run, so a test may point target elsewhere
    // first. The items stay as the test last set them. As the tests below expect, true only means
    // that the run was carried through: single files may have failed. False means that it was
    // refused as a whole.
    bool Run(Method how, fileops::FileStore& with) {
        job.SourceDirectory = source;
        job.TargetDirectory = target;
        job.How = how;
        NoHost host;
        return fileops::ProcessMoveCopy(job, with, question, host);
    }
    // One whole copy on either side is enough, and both are allowed, as after a move whose source
    // could not be removed. Exists is asked before Read because a missing file reads as "", which
    // would pass for a source with empty contents.
    void ExpectNothingLost() {
        for (const auto& [name, contents] : originals) {
            bool kept = Exists(source + "\\" + name) && Read(source + "\\" + name) == contents;
            bool copied = Exists(target + "\\" + name) && Read(target + "\\" + name) == contents;
            EXPECT_TRUE(kept || copied) << name << " is lost";
        }
    }
    // No file at the target that is not a whole copy of its source.
    void ExpectNoCutCopy() {
        for (const auto& [name, contents] : originals) {
            const std::string t = target + "\\" + name;
            // No file at the target is fine here; only one that is there with other contents
            // counts as cut.
            if (Exists(t)) {
                EXPECT_EQ(Read(t), contents) << name;
            }
        }
    }

    TempDir dir;
    std::string source, target;
    std::map<std::string, std::string> originals;
    fileops::MoveCopyJob job;
    fileops::WinFileStore store;
    // Answers are taken by the number of questions asked so far, and a question beyond the script
    // gets Cancel.
    ScriptedQuestion question;
    // Takes over the message box handler for as long as the fixture lives, and answers OK unless
    // told otherwise.
    RecordedBoxes boxes;
};

// A file that exists but refuses deletion gives 75, whether it is read-only or held. A missing
// name gives 53 when its directory exists and 76 when the directory is missing as well.
TEST_F(RealFiles, DeletionFailuresCarryTheirErrorNumbers) {
    Write(source + "\\ro.txt", "ro");
    SetFileAttributesA((source + "\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    Write(source + "\\held.txt", "held");
    HeldFile held(source + "\\held.txt", "none");
    // Without a real hold the deletion would simply succeed, so the test stops here if the holder
    // did not get the file.
    ASSERT_TRUE(held.Holding());
    struct Case {
        std::string path;
        int error;
    };
    for (const Case& c : {Case{source + "\\ro.txt", 75}, Case{source + "\\held.txt", 75},
                          Case{source + "\\none.txt", 53}, Case{source + "\\gone\\none.txt", 76}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(store.Delete(c.path), c.error);
    }
    EXPECT_TRUE(Exists(source + "\\ro.txt"));
    EXPECT_TRUE(Exists(source + "\\held.txt"));
}

TEST_F(RealFiles, OneFileReachedByAnotherSpellingOrRouteIsTheSameFile) {
    const std::string longDir = dir.MakeDir("A Directory With A Long Name");
    Write(longDir + "\\File.txt", "x");
    char shortDir[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameA(longDir.c_str(), shortDir, MAX_PATH), 0u);
    // The same contents as File.txt on purpose: the store must tell files apart by identity, not
    // by their bytes.
    Write(source + "\\other.txt", "x");
    EXPECT_TRUE(store.SameFile(longDir + "\\File.txt", rt::UCase(longDir) + "\\file.TXT"));
    EXPECT_TRUE(store.SameFile(longDir + "\\File.txt", std::string(shortDir) + "\\File.txt"));
    EXPECT_TRUE(store.SameFile(longDir + "\\File.txt", source + "\\..\\A Directory With A Long Name\\File.txt"));
    EXPECT_TRUE(store.SameFile(source, target + "\\..\\from"));
    EXPECT_FALSE(store.SameFile(longDir + "\\File.txt", source + "\\other.txt"));
    // A path that leads to no file is not the same as anything.
    EXPECT_FALSE(store.SameFile(longDir + "\\File.txt", source + "\\missing.txt"));
    EXPECT_FALSE(store.SameFile(source, target));
}

// The same directory by another drive: under Wine, drive Z: is the host's root, so every
// directory of drive C: is also reached through Z:. "" where there is no such route.
std::string RouteThroughDriveZ(const std::string& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    // Only Wine's kernel32 exports this function. On Windows the lookup gives null, the route
    // comes back empty and the test that needs it is skipped. The step through void* keeps the
    // compiler from warning about a cast between unlike function types.
    auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return "";
    // Widens byte by byte, which is right for ASCII paths.
    std::wstring wide(path.begin(), path.end());
    char* name = unixName(wide.c_str());
    if (!name) return "";
    std::string route = std::string("Z:") + name;
    // Wine allocates the name on the process heap and leaves it to the caller to free; the route
    // has its own copy by now.
    HeapFree(GetProcessHeap(), 0, name);
    // For example, /tmp/from has become Z:/tmp/from and leaves here as Z:\tmp\from.
    for (char& c : route)
        if (c == '/') c = '\\';
    return route;
}

TEST_F(RealFiles, OneFileReachedThroughAnotherDriveIsTheSameFileAndIsNotCopiedOntoItself) {
    const std::string route = RouteThroughDriveZ(source);
    if (route.empty()) GTEST_SKIP() << "no second drive reaches the test directory here";
    Sources({{"a.txt", "aaa"}});
    EXPECT_TRUE(store.SameFile(source + "\\a.txt", route + "\\a.txt"));
    EXPECT_TRUE(store.SameFile(source, route));
    // Now every item's target is its own source. A copy followed by removing the source would
    // destroy the only file there is.
    target = route;
    // Agreed to in advance, so that the refusal below cannot come from a cancelled question.
    question.Answers = {kAnswerYes};
    EXPECT_FALSE(Run(Method::Move, store));
    EXPECT_EQ(Read(source + "\\a.txt"), "aaa");
}

TEST_F(RealFiles, ACopyMatchesOnlyWithTheSameBytes) {
    Write(source + "\\a.bin", std::string(200000, 'a'));
    Write(target + "\\same.bin", std::string(200000, 'a'));
    std::string changed(200000, 'a');
    // The size stays the same and the first 150000 bytes agree, so neither comparing sizes nor
    // reading only the start would find the difference. The short file is the opposite case: all
    // its bytes agree, but one is missing at the end.
    changed[150000] = 'b';
    Write(target + "\\changed.bin", changed);
    Write(target + "\\short.bin", std::string(199999, 'a'));
    EXPECT_TRUE(store.CopyMatches(source + "\\a.bin", target + "\\same.bin"));
    EXPECT_FALSE(store.CopyMatches(source + "\\a.bin", target + "\\changed.bin"));
    EXPECT_FALSE(store.CopyMatches(source + "\\a.bin", target + "\\short.bin"));
    EXPECT_FALSE(store.CopyMatches(source + "\\a.bin", target + "\\missing.bin"));
}

TEST_F(RealFiles, AReadOnlyTargetStillFailsOnYesAndIsReplacedOnYesToAll) {
    Sources({{"a.txt", "new a"}});
    Write(target + "\\a.txt", "old a");
    // Windows' CopyFile refuses to overwrite a target that carries either of these flags, so
    // clearing read-only alone would not be enough.
    SetFileAttributesA((target + "\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    question.Answers = {kAnswerYes};
    // True although the only file failed: the failure is told in a box and the run itself went
    // through.
    EXPECT_TRUE(Run(Method::Move, store));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "Still failed\r\n\r\nThe file stays where it is.");
    EXPECT_EQ(Read(target + "\\a.txt"), "old a");
    EXPECT_EQ(Read(source + "\\a.txt"), "new a");

    // A fresh question is needed, not just new answers: the old one has already counted one
    // question, so the next would look for a second answer, find none and cancel.
    question = ScriptedQuestion();
    question.Answers = {kAnswerYesToAll};
    boxes.boxes.clear();
    EXPECT_TRUE(Run(Method::Move, store));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(Read(target + "\\a.txt"), "new a");
    EXPECT_FALSE(Exists(source + "\\a.txt"));
}

TEST_F(RealFiles, ATargetThatCannotBeWrittenEvenWithItsFlagsClearedFailsAndKeepsTheSource) {
    Sources({{"a.txt", "new a"}, {"b.txt", "new b"}});
    CreateDirectoryA((target + "\\a.txt").c_str(), nullptr);  // nothing writes over a directory
    Write(target + "\\b.txt", "old b");
    question.Answers = {kAnswerYesToAll};
    EXPECT_TRUE(Run(Method::Move, store));
    // Asked once, for a.txt; "yes to all" then covers b.txt, which is replaced without a question
    // even though a.txt failed before it.
    ASSERT_EQ(question.asked.size(), 1u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "Copy Failed...  The target file may be in the use.\r\n\r\nThe file stays where it is.");
    EXPECT_EQ(Read(source + "\\a.txt"), "new a");
    EXPECT_EQ(Read(target + "\\b.txt"), "new b");
    EXPECT_FALSE(Exists(source + "\\b.txt"));
}

TEST_F(RealFiles, NothingIsMovedOntoItsOwnDirectoryReachedAnotherWay) {
    Sources({{"a.txt", "aaa"}, {"b.txt", "bbb"}});
    const std::string otherTarget = target;
    // Neither route equals the source as text: one differs in case, the other goes through "..".
    // Comparing the strings would let both pass as other directories.
    for (const std::string& route : {rt::UCase(source), otherTarget + "\\..\\from"}) {
        SCOPED_TRACE(route);
        target = route;
        // Two answers because the count of questions runs on over both rounds; a question in the
        // second round would take the second one.
        question.Answers = {kAnswerYes, kAnswerYes};
        boxes.boxes.clear();
        EXPECT_FALSE(Run(Method::Move, store));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        // Found at position 0, so the text must begin with this; the directory is named as the
        // user gave it, not in its resolved form.
        EXPECT_EQ(boxes.boxes[0].Text.find("The files are already in " + route + "."), 0u);
        EXPECT_EQ(Read(source + "\\a.txt"), "aaa");
        EXPECT_EQ(Read(source + "\\b.txt"), "bbb");
    }
}

TEST_F(RealFiles, ANameTheCodePageCannotSpellIsMovedUnderItsOwnName) {
    const std::wstring name = L"b\U0001F600.txt";
    auto wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
    const std::wstring from = wide(source) + L"\\" + name, to = wide(target) + L"\\" + name;
    HANDLE h = CreateFileW(from.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, "wide b", 6, &written, nullptr);
    // The handle was opened without sharing, so the move could not read the file while it stayed
    // open.
    CloseHandle(h);
    wchar_t shortName[MAX_PATH] = {};
    DWORD n = GetShortPathNameW(from.c_str(), shortName, MAX_PATH);
    ASSERT_GT(n, 0u);
    // The item carries two paths: the short one, which the code page can spell and which reaches
    // the file, and the listed one with the question marks, which is only how the name appears.
    filelist::FileTarget reached;
    reached.path = std::string(shortName, shortName + n);
    reached.listed = source + "\\b??.txt";
    job.Items = {fileops::MoveCopyItem("b??.txt", reached)};
    EXPECT_TRUE(Run(Method::Move, store));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(GetFileAttributesW(from.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetFileAttributesW(to.c_str()), INVALID_FILE_ATTRIBUTES);
    std::optional<std::string> copy = store.Namesake(reached.path, target);
    EXPECT_FALSE(copy.has_value());  // the source is gone, so nothing names it now
    // Read takes a narrow path, so the copy too has to be reached by its short name.
    n = GetShortPathNameW(to.c_str(), shortName, MAX_PATH);
    EXPECT_EQ(Read(std::string(shortName, shortName + n)), "wide b");
}

TEST_F(RealFiles, ATargetDirectoryThatVanishesMidwayLosesNothing) {
    Sources({{"a.txt", "aaa"}, {"b.txt", "bbb"}, {"c.txt", "ccc"}});
    HookedStore hooked;
    // The directory goes just before b.txt is copied, when a.txt has already been moved into it.
    hooked.BeforeCopy = [this](const std::string& from) {
        if (from == source + "\\b.txt") RemoveTree(target);
    };
    originals.erase("a.txt");  // moved before its new directory went: gone with it, not by the move
    EXPECT_TRUE(Run(Method::Move, hooked));
    ExpectNothingLost();
    EXPECT_TRUE(Exists(source + "\\b.txt"));
    EXPECT_TRUE(Exists(source + "\\c.txt"));
    // One box each for b.txt and c.txt: the run goes on after the first failure, and every file
    // that finds no directory stays at its source.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].Text, "File: " + source + "\\c.txt Cannot be Copied.\r\n\r\nThe file stays where it is.");
}

TEST_F(RealFiles, ASourceThatVanishesIsToldAndTheOthersGoOn) {
    Sources({{"a.txt", "aaa"}, {"b.txt", "bbb"}, {"c.txt", "ccc"}});
    HookedStore hooked;
    hooked.BeforeCopy = [this](const std::string& from) {
        if (from == source + "\\b.txt") DeleteFileA(from.c_str());
    };
    // Deleted by the hook, not by the move, so it is not counted as lost.
    originals.erase("b.txt");
    EXPECT_TRUE(Run(Method::Move, hooked));
    ExpectNothingLost();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "File: " + source + "\\b.txt Cannot be Copied.\r\n\r\nThe file stays where it is.");
    EXPECT_FALSE(Exists(target + "\\b.txt"));
    EXPECT_EQ(Read(target + "\\c.txt"), "ccc");
}

TEST_F(RealFiles, AFullVolumeKeepsEverySourceAndLeavesNoCutCopy) {
    // A larger drive that happens to be T: would take all the files and nothing would fail, so the
    // test only runs on a volume of at most 1 MB.
    ULARGE_INTEGER total{};
    if (GetDriveTypeA(kSmallDrive) == DRIVE_NO_ROOT_DIR ||
        !GetDiskFreeSpaceExA(kSmallDrive, nullptr, &total, nullptr) || total.QuadPart > 1024 * 1024)
        GTEST_SKIP() << "drive T: is not the small volume that the test run mounts (mounting needs root)";
    // The process number keeps test runs at the same time apart on the shared volume. The
    // directory lies outside the fixture's own, so it is cleared before use and removed again at
    // the end.
    target = std::string(kSmallDrive) + "tarvel-full-" + std::to_string(GetCurrentProcessId());
    RemoveTree(target);
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    // With 256 KB, the 20000 bytes of a.txt fit and the 600000 of b.bin do not. The tiny c.txt
    // comes after the failure and must still be moved.
    Sources({{"a.txt", std::string(20000, 'a')}, {"b.bin", std::string(600000, 'b')}, {"c.txt", "ccc"}});
    EXPECT_TRUE(Run(Method::Move, store));
    ExpectNothingLost();
    ExpectNoCutCopy();
    EXPECT_TRUE(Exists(source + "\\b.bin"));
    EXPECT_FALSE(Exists(target + "\\b.bin"));
    EXPECT_FALSE(Exists(source + "\\a.txt"));
    EXPECT_FALSE(Exists(source + "\\c.txt"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text.find("File: " + source + "\\b.bin Cannot be Copied."), 0u);
    RemoveTree(target);
}

TEST_F(RealFiles, AFileHeldByAnotherProgramIsKeptAndTheRestGoOn) {
    Sources({{"a.txt", "aaa"}, {"b.txt", "bbb"}, {"c.txt", "ccc"}});
    {
        // This hold lets others read but not delete, so the copy succeeds and only the removal of
        // the source fails. The block ends the hold before the next round.
        HeldFile readable(source + "\\b.txt", "read");
        ASSERT_TRUE(readable.Holding());
        EXPECT_TRUE(Run(Method::Move, store));
        ExpectNothingLost();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].Text, "File: " + source + "\\b.txt was copied to " + target +
                                           "\\b.txt but cannot be removed from where it is, so both are kept.");
        EXPECT_TRUE(Exists(source + "\\b.txt"));
        EXPECT_EQ(Read(target + "\\b.txt"), "bbb");
    }
    // Clears away the first round's copy, so that the second meets no existing target and any
    // b.txt found there afterwards would be its own.
    DeleteFileA((target + "\\b.txt").c_str());
    boxes.boxes.clear();
    {
        // This hold refuses reading as well, so already the copy fails and nothing may appear at
        // the target.
        HeldFile locked(source + "\\b.txt", "none");
        ASSERT_TRUE(locked.Holding());
        // a.txt and c.txt were moved in the first round and are no longer at the source.
        job.Items = {"b.txt"};
        EXPECT_TRUE(Run(Method::Move, store));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].Text, "File: " + source + "\\b.txt Cannot be Copied.\r\n\r\nThe file stays where it is.");
        EXPECT_FALSE(Exists(target + "\\b.txt"));
    }
    ExpectNothingLost();  // read once the other program let go
}

// The several-files delete over real files, with a file held open and flags to clear.
class RealWindow : public fileops::DeleteHost {
public:
    RealWindow(const std::string& dir, std::vector<std::string> names) : dir_(dir), items(std::move(names)) {}
    int ItemCount() override { return static_cast<int>(items.size()); }
    bool IsSelected(int) override { return true; }
    std::string ItemText(int item) override { return items.at(static_cast<size_t>(item)); }
    // The names used here are plain, so the listed path and the path that reaches the file are the
    // same.
    filelist::FileTarget Target(int item) override {
        filelist::FileTarget t;
        t.listed = t.path = dir_ + "\\" + ItemText(item);
        return t;
    }
    std::string CurrentFileName() override { return ""; }
    std::string CurrentItemText() override { return ""; }
    int DealWithFlags(const std::string&) override { return rt::vbCancel; }
    std::string ViewFile() override { return ""; }
    // There is no list or view behind this window, so the calls that would refresh or release one
    // do nothing.
    void ReleaseView() override {}
    void Enumerate_Files() override {}
    void PickItem(int) override {}
    void ForgetShownFile() override {}

private:
    std::string dir_;

public:
    std::vector<std::string> items;
};

TEST_F(RealFiles, DeletingSeveralKeepsAHeldFileWithItsFlags) {
    Sources({{"a.txt", "aaa"}, {"b.txt", "bbb"}, {"c.txt", "ccc"}});
    const std::string held = source + "\\b.txt";
    // Set before the file is held. Deleting may have to clear flags first, and a deletion that
    // then fails must not leave the file without them.
    SetFileAttributesA(held.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    HeldFile holder(held, "none");
    ASSERT_TRUE(holder.Holding());
    RealWindow window(source, {"a.txt", "b.txt", "c.txt"});
    question.Answers = {kAnswerYes};
    fileops::MultiFileDelete(window, store, question);
    EXPECT_FALSE(Exists(source + "\\a.txt"));
    EXPECT_FALSE(Exists(source + "\\c.txt"));
    EXPECT_TRUE(Exists(held));
    // The whole value is compared, so a flag lost and a flag added both show.
    EXPECT_EQ(GetFileAttributesA(held.c_str()), DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "Sorry, the file:" + held + " can not be accessed as requested at this time.");
}

}  // namespace
