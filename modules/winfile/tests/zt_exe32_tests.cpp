// ReadWinFile of ZtExe32.dll, called as the host calls it, with the version
// resource read through the platform's version library.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "modules/common/protocol.h"
#include "modules/common/testing/recording_host.h"
#include "modules/winfile/tests/exe_image_builder.h"
#include "modules/winfile/tests/win_test_files.h"
#include "modules/winfile/win_file_context.h"
#include "platform/win_handles.h"

using Lines = std::vector<std::string>;
using winfile::WinFileContext;
using winfile_test::TempFile;

namespace {

// A global, because the callback receives only the record and the line and has no place for a
// pointer to the test.
Lines g_lines;

// Takes the place of the host's AddStringItem. The calling convention must match
// AddStringItemProc, or the stack would be wrong after each call. The text is copied, so nothing
// depends on how long the caller keeps its buffer.
int WINAPI RecordLine(WinFileContext*, const char* line) {
    g_lines.push_back(line);
    return 1;
}

// Plays the host's part without a view window: it fills a record, points it at RecordLine and
// calls the module's exported function. Listed lines arrive in g_lines and error messages in
// host_.errors.
class ReadWinFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = rt::ScopedLibrary(LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtExe32.dll"));
        ASSERT_TRUE(module_) << "ZtExe32.dll not found";
        read_ = module_.Proc<winfile::ReadWinFileProc>("ReadWinFile");
        ASSERT_NE(read_, nullptr);
        g_lines.clear();
    }

    // Starts from a zeroed record each time, so nothing from an earlier read remains. Clearing
    // g_lines here lets a test read many files in turn and see only the latest listing.
    int Read(const std::string& path) {
        std::memset(&context_, 0, sizeof context_);
        context_.ViewWnd = host_.Child();
        context_.pAddStringItem = RecordLine;
        // At most 639 characters are copied, so the last byte of the zeroed field stays NUL even
        // for a longer path.
        std::strncpy(context_.Path, path.c_str(), sizeof context_.Path - 1);
        g_lines.clear();
        return read_(&context_);
    }

    zt::testing::RecordingHost host_;
    rt::ScopedLibrary module_;
    winfile::ReadWinFileProc read_ = nullptr;
    WinFileContext context_{};
};

// Gives the path of a file beside the running test program. The + 1 keeps the backslash:
// "C:\out\tests.exe" gives "C:\out\" and then the name. Without a backslash, npos + 1 wraps to 0
// and the name stands alone.
std::string TestBinPath(const char* name) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of('\\') + 1) + name;
}

// Compares whole lines, so a longer line that merely contains the text does not count.
bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(ReadWinFileTest, AMissingFileReportsOpenFailedAndListsItsName) {
    EXPECT_EQ(Read("C:\\no such dir\\MISSING.EXE"), 0);
    EXPECT_EQ(host_.errors, std::vector<int>{zt::VERR_OPENFAILED});
    EXPECT_EQ(g_lines, Lines{"Filename: \tMISSING.EXE"});
    EXPECT_EQ(context_.ChildHeader, nullptr);
}

TEST_F(ReadWinFileTest, APathFillingItsWholeFieldIsReadWithinIt) {
    // The record is filled by hand because Read would always leave a NUL at the end of the path.
    std::memset(&context_, 0, sizeof context_);
    context_.ViewWnd = host_.Child();
    context_.pAddStringItem = RecordLine;
    std::memset(context_.Path, 'A', sizeof context_.Path);  // no NUL of its own
    EXPECT_EQ(read_(&context_), 0);
    EXPECT_EQ(host_.errors, std::vector<int>{zt::VERR_OPENFAILED});
    ASSERT_EQ(g_lines.size(), 1u);
    // The path is taken as 639 characters. With the 11 of "Filename: \t" that makes 650, and a
    // listed line is cut to 511, so 500 of the letters remain.
    EXPECT_EQ(g_lines[0], ("Filename: \t" + std::string(639, 'A')).substr(0, 511));
}

TEST_F(ReadWinFileTest, ListsADosProgramExactly) {
    TempFile file("winfile_dos.exe", exe_test::DosHeader(0x1C, 0).Bytes());
    EXPECT_EQ(Read(file.Path()), 1);
    EXPECT_EQ(g_lines, (Lines{"Filename: \twinfile_dos.exe", "", "FileVersion: \tNot available", "",
                              "FileType: \tDOS executable", "FileSize: \t64 bytes"}));
    EXPECT_TRUE(host_.errors.empty());
    EXPECT_EQ(context_.ChildHeader, nullptr) << "the header block is freed at the end";
}

TEST_F(ReadWinFileTest, AnEmptyFileListsOnlyItsName) {
    TempFile file("winfile_empty.exe", {});
    EXPECT_EQ(Read(file.Path()), 0);
    EXPECT_EQ(g_lines, Lines{"Filename: \twinfile_empty.exe"});
    // Unlike a missing file, an empty one can be opened, so the answer is 0 without an error
    // message.
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(ReadWinFileTest, ListsTheVersionResourceOfABuiltLibrary) {
    const std::string path = TestBinPath("WinfileVersionFixture.dll");
    EXPECT_EQ(Read(path), 1);
    // The string block is named "040904b0" in the file; the key built from
    // the translation is "040904B0", and the version library matches either.
    const Lines expected{"Filename: \tWinfileVersionFixture.dll",
                         "OriginalFilename: \tWinfileVersionFixture.dll",
                         "CompanyName: \tFixture Works",
                         "FileDescription: \tVersion fixture",
                         "FileVersion: \t1.2.3.4 (1.2.3.4)",
                         "ProductName: \tFixture",
                         "ProductVersion: \t5.6.7.8 (5.6)",
                         "FileType:\tDevice driver",
                         "SubFileType:\tDisplay driver",
                         "",
                         "Resident Name Table:",
                         "FixtureEntry"};
    // The size is checked first, since the range built below would otherwise run past the end of
    // the list. Only the start is compared exactly; the imports that follow depend on how the
    // library was linked, so they are just searched for.
    ASSERT_GE(g_lines.size(), expected.size());
    EXPECT_EQ(Lines(g_lines.begin(), g_lines.begin() + expected.size()), expected);
    EXPECT_TRUE(Contains(g_lines, "Imported Name Table:"));
    EXPECT_TRUE(Contains(g_lines, "KERNEL32.dll"));
    // The heading is the last line, so no names are listed under it.
    EXPECT_EQ(g_lines.back(), "Non-Resident Name Table:");
}

TEST_F(ReadWinFileTest, ListsTheVersionResourceOfAnNeProgram) {
    using Block = exe_test::Version16Writer::Block;
    exe_test::ImageWriter fixed;
    // The version 0x0003000A holds 3 in its high word and 10 in its low word; with a zero second
    // half it is listed as 3.10.0.0. The 4 and the 1 after it are listed as "Font" and "Raster
    // font".
    const std::uint32_t fields[] = {0xFEEF04BD, 0x10000, 0x0003000A, 0, 0x0003000A, 0, 0x3F, 0, 0x1, 4, 1, 0, 0};
    for (std::size_t i = 0; i < 13; ++i) fixed.U32(4 * i, fields[i]);
    // The translation bytes are two little-endian words, 0x0409 and 0x04E4, which form the key
    // "040904E4". The string block must carry that name for its values to be found. It has no
    // ProductVersion string, and the listing then has no such line, although the fixed part holds
    // a product version.
    const Block root{"VS_VERSION_INFO", fixed.Bytes(),
                     {Block{"StringFileInfo", {},
                            {Block{"040904E4", {},
                                   {Block{"CompanyName", exe_test::Version16Writer::Text("NE Works"), {}},
                                    Block{"FileVersion", exe_test::Version16Writer::Text("3.10"), {}}}}}},
                      Block{"VarFileInfo", {}, {Block{"Translation", {0x09, 0x04, 0xE4, 0x04}, {}}}}}};
    exe_test::NeImage ne;
    ne.versionResource = exe_test::Version16Writer::Bytes(root);
    TempFile file("winfile_ne_version.exe", ne.Build().Bytes());
    EXPECT_EQ(Read(file.Path()), 1);
    const Lines expected{"Filename: \twinfile_ne_version.exe",
                         "CompanyName: \tNE Works",
                         "FileVersion: \t3.10.0.0 (3.10)",
                         "FileType:\tFont",
                         "SubFileType:\tRaster font",
                         "",
                         "Resident Name Table:",
                         "\tDEMO"};
    ASSERT_GE(g_lines.size(), expected.size());
    EXPECT_EQ(Lines(g_lines.begin(), g_lines.begin() + expected.size()), expected);
}

namespace {

// pefile's [StringTable] values and fixed versions of a program.
struct PefileVersion {
    std::map<std::string, std::string> strings;
    // The keys keep their colon, as in "FileVersionMS:", while those of strings do not.
    std::map<std::string, std::uint32_t> fixed;
};

// Walks the dump once, with inStrings telling whether the current line belongs to the string
// table. A dump that cannot be read gives no lines and so an empty result, which the caller skips.
PefileVersion ReadPefileVersion(const std::string& relative) {
    PefileVersion version;
    const Lines dump = winfile_test::SplitLines(
        winfile_test::ReadText(winfile_test::CorpusPathWin("expected/" + relative + ".pefile.txt")));
    bool inStrings = false;
    for (const std::string& line : dump) {
        if (line.find("[StringTable]") != std::string::npos) inStrings = true;
        if (line.find("[VarFileInfo]") != std::string::npos) inStrings = false;
        for (const char* field : {"FileVersionMS:", "FileVersionLS:", "ProductVersionMS:", "ProductVersionLS:",
                                  "FileType:"}) {
            const std::size_t at = line.find(field);
            // Fixed fields are taken only outside the string table, so a string value that
            // contains such a name cannot overwrite them.
            if (at != std::string::npos && line.find("0x", at) != std::string::npos && !inStrings) {
                version.fixed[field] = std::stoul(line.substr(line.find("0x", at)), nullptr, 16);
            }
        }
        const std::size_t colon = line.find(": ");
        // A string line has four spaces, the key, ": " and the value: "    ProductName: Fixture"
        // gives "ProductName" and "Fixture". Deeper indented lines leave a space in the key and
        // are dropped below.
        if (inStrings && line.rfind("    ", 0) == 0 && colon != std::string::npos && line.find("LangID") == std::string::npos) {
            const std::string key = line.substr(4, colon - 4);
            if (key.find(' ') == std::string::npos) version.strings[key] = line.substr(colon + 2);
        }
    }
    return version;
}

std::string FourParts(std::uint32_t ms, std::uint32_t ls) {
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
           std::to_string(ls & 0xFFFF);
}

// Accepts 0x20 to 0x7E. An empty string passes too, so the caller tests for that separately.
bool PlainAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

TEST_F(ReadWinFileTest, ListsEveryCorpusProgramWithTheVersionValuesPefileReads) {
    const std::vector<std::string> programs = winfile_test::CorpusPrograms();
    ASSERT_FALSE(programs.empty()) << "no corpus programs listed in " TARVEL_CORPUS_DIR_WIN;
    int withVersion = 0, agreeing = 0;
    for (const std::string& relative : programs) {
        // Either answer is accepted here, but the list must hold at least one line. Programs
        // outside "exe-pe/" get no further check.
        const int answer = Read(winfile_test::CorpusPathWin(relative));
        ASSERT_FALSE(g_lines.empty()) << relative;
        EXPECT_TRUE(answer == 0 || answer == 1) << relative;
        if (relative.rfind("exe-pe/", 0) != 0) continue;
        const PefileVersion expected = ReadPefileVersion(relative);
        if (expected.strings.empty()) continue;
        ++withVersion;
        bool agrees = true;
        for (const auto& [key, value] : expected.strings) {
            if (value.empty() || !PlainAscii(value)) continue;
            std::string line = key + ": \t" + value;
            // The two version lines combine both sources: four parts from the fixed numbers, then
            // the string in brackets. If the dump has strings but lacks a fixed field, at() throws
            // and the test fails.
            if (key == "FileVersion") {
                line = key + ": \t" + FourParts(expected.fixed.at("FileVersionMS:"), expected.fixed.at("FileVersionLS:")) +
                       " (" + value + ")";
            } else if (key == "ProductVersion") {
                line = key + ": \t" +
                       FourParts(expected.fixed.at("ProductVersionMS:"), expected.fixed.at("ProductVersionLS:")) +
                       " (" + value + ")";
            } else if (key != "OriginalFilename" && key != "CompanyName" && key != "FileDescription" &&
                       key != "InternalName" && key != "LegalCopyright" && key != "LegalTrademarks" &&
                       key != "ProductName") {
                continue;  // keys the listing does not show
            }
            // Long values are cut as the listing cuts them, counting the key and the tab.
            line = line.substr(0, 511);
            EXPECT_TRUE(Contains(g_lines, line)) << relative << ": " << line;
            agrees = agrees && Contains(g_lines, line);
        }
        // Indexed by the file type number, so the order matters: 3 is "Device driver" and 4 is
        // "Font". The table has eight entries, hence the test for less than 8 below; larger types
        // are not compared.
        static const char* const kTypes[] = {"Unknown", "Application", "Dynamic-link library (DLL)", "Device driver",
                                             "Font", "Virtual device driver", "Unknown", "Static-link library"};
        const std::uint32_t type = expected.fixed.at("FileType:");
        if (type < 8) {
            EXPECT_TRUE(Contains(g_lines, std::string("FileType:\t") + kTypes[type])) << relative;
            agrees = agrees && Contains(g_lines, std::string("FileType:\t") + kTypes[type]);
        }
        // Adds 1 only if every compared line of this program was found.
        agreeing += agrees;
    }
    std::printf("PE programs with a version resource: %d, agreeing with pefile: %d\n", withVersion, agreeing);
    EXPECT_EQ(agreeing, withVersion);
}
