// Every program of the corpus is listed without a crash or an endless
// walk, and its name tables agree with what the dumpers print of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "modules/winfile/exe/exe_listing.h"
#include "modules/winfile/tests/fake_version_source.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// Root of the test data, set at build time; programs, manifest and expected dumps are all found
// below it.
const fs::path kCorpus = TARVEL_CORPUS_DIR;

// Binary mode keeps every byte as stored, which the program images need. A file that cannot be
// opened reads as empty text, so a dump that is not there turns into an empty list of lines.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Blank lines inside the text are kept, because the dump readers below use them as the end of a
// block. A final newline does not add an empty line.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The exit code of each dumper run, by "path<TAB>dumper".
std::map<std::string, int> OracleStatus() {
    std::map<std::string, int> status;
    for (const std::string& line : SplitLines(ReadAll(kCorpus / "expected" / "ORACLE_STATUS.tsv"))) {
        std::istringstream fields(line);
        std::string path, oracle, code;
        std::getline(fields, path, '\t');
        std::getline(fields, oracle, '\t');
        std::getline(fields, code, '\t');
        // A row counts only when its third field starts with a digit, which passes over a heading
        // row and keeps std::stoi from throwing on text. The row "exe-ne/A.EXE", "winedump", "0"
        // is stored as "exe-ne/A.EXE<TAB>winedump" with value 0.
        if (!code.empty() && std::isdigit(static_cast<unsigned char>(code[0]))) status[path + "\t" + oracle] = std::stoi(code);
    }
    return status;
}

// What one listing produced: the return value and the lines in order. The initial -1 differs from
// both answers the tests expect, 0 and 1.
struct Report {
    int answer = -1;
    Lines lines;
    // Collects the lines after the title up to the first blank line. A title that does not occur
    // and a section without entries both give an empty list, so a comparison cannot tell them
    // apart.
    Lines Section(const std::string& title) const {
        Lines names;
        auto it = std::find(lines.begin(), lines.end(), title);
        if (it == lines.end()) return names;
        for (++it; it != lines.end() && !it->empty(); ++it) names.push_back(*it);
        return names;
    }
};

// Lists a program from memory. `bytes` has to live until the listing ends, because the span only
// points into it; the report keeps its own copies of the lines, so it can outlive both.
Report ListFile(const fs::path& path) {
    const std::string bytes = ReadAll(path);
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const exe::ExeBytes file(span);
    exe_test::FakeVersionSource none;
    Report report;
    report.answer = exe::ListExecutableInfo(path.string(), &file, none,
                                            [&](const std::string& line) { report.lines.push_back(line); });
    return report;
}

// The names of a winedump name-table block ("    0: NAME" lines).
Lines WinedumpNames(const Lines& dump, const std::string& title) {
    Lines names;
    auto it = std::find(dump.begin(), dump.end(), title);
    if (it == dump.end()) return names;
    for (++it; it != dump.end() && !it->empty(); ++it) {
        // Takes what follows the first ": ", so "    0: KERNEL" gives "KERNEL". Lines in the block
        // without that mark are passed over.
        const std::size_t colon = it->find(": ");
        if (colon != std::string::npos) names.push_back(it->substr(colon + 2));
    }
    return names;
}

// Puts winedump's names into the form of the listing's lines, which start with a tab. `skip`
// leaves out that many leading names: for A, B, C and a skip of 1 the result is B and C, each
// behind a tab.
Lines Tabbed(const Lines& names, std::size_t skip = 0) {
    Lines tabbed;
    for (std::size_t i = skip; i < names.size(); ++i) tabbed.push_back("\t" + names[i]);
    return tabbed;
}

// objdump -p: the "DLL Name:" lines and the [Ordinal/Name Pointer] table.
Lines ObjdumpImports(const Lines& dump) {
    Lines names;
    for (const std::string& line : dump) {
        const std::size_t at = line.find("DLL Name: ");
        // Ten is the length of "DLL Name: ", so the name begins right after the mark.
        if (at != std::string::npos) names.push_back(line.substr(at + 10));
    }
    return names;
}

Lines ObjdumpExports(const Lines& dump) {
    Lines names;
    auto it = std::find(dump.begin(), dump.end(), "[Ordinal/Name Pointer] Table");
    if (it == dump.end()) return names;
    for (++it; it != dump.end() && !it->empty(); ++it) {
        // The name follows the bracketed index: a line ending in "] Open" gives "Open".
        const std::size_t close = it->find("] ");
        if (close != std::string::npos) names.push_back(it->substr(close + 2));
    }
    return names;
}

// pefile: the module of each "module.dll.Symbol Hint[n]" line, once each, and
// the names of its export table.
Lines PefileImports(const Lines& dump) {
    Lines names;
    auto it = std::find(dump.begin(), dump.end(), "----------Imported symbols----------");
    if (it == dump.end()) return names;
    // The block ends at the next dashed heading, not at a blank line, since blank lines may
    // separate the modules within it.
    for (++it; it != dump.end() && it->rfind("----------", 0) != 0; ++it) {
        // "module.dll.Symbol Hint[n]", or "module.dll Ordinal[n]" for an import by ordinal.
        const std::string token = it->substr(0, it->find(' '));
        // The lower-case copy serves only the search, so ".DLL" is found too while the result
        // keeps its own spelling. In "KERNEL32.dll.ExitProcess" the mark is at 8, and the first 12
        // characters give "KERNEL32.dll".
        std::string lower = token;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t dll = lower.find(".dll");
        // Blank lines and others whose first word holds no ".dll" name no module here.
        if (dll == std::string::npos) continue;
        const std::string module = token.substr(0, dll + 4);
        // Only neighbouring repeats are merged: A, A, B, A gives A, B, A. The order is kept
        // because the test compares whole lists.
        if (names.empty() || names.back() != module) names.push_back(module);
    }
    return names;
}

Lines PefileExports(const Lines& dump) {
    Lines names;
    auto it = std::find(dump.begin(), dump.end(), "----------Exported symbols----------");
    if (it == dump.end()) return names;
    // The search starts at the export heading, so the column titles found are those that follow
    // it.
    it = std::find(it, dump.end(), "Ordinal      RVA         Name");
    if (it == dump.end()) return names;
    for (++it; it != dump.end() && !it->empty(); ++it) {
        std::istringstream fields(*it);
        std::string ordinal, rva, name;
        fields >> ordinal >> rva >> name;
        // The name is the third field. An export by ordinal alone has "None" there and is left
        // out, as it has no name to compare.
        if (!name.empty() && name != "None") names.push_back(name);
    }
    return names;
}

// The format column of the corpus manifest for a path.
std::string ManifestFormat(const std::string& path) {
    for (const std::string& line : SplitLines(ReadAll(kCorpus / "MANIFEST.tsv"))) {
        // The tab after the path makes the match cover the whole first column, so "exe-ne/A" does
        // not match a row for "exe-ne/AB".
        if (line.rfind(path + "\t", 0) != 0) continue;
        const std::size_t start = path.size() + 1;
        // If no second tab follows, the length wraps to a huge value and substr takes the rest of
        // the line.
        return line.substr(start, line.find('\t', start) - start);
    }
    return "";
}

std::vector<fs::path> CorpusPrograms(const std::string& folder) {
    std::vector<fs::path> programs;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus / folder)) {
        if (entry.is_regular_file()) programs.push_back(entry.path());
    }
    // Directory iteration has no promised order; sorting makes each run visit the programs, and
    // print its notes, in the same sequence.
    std::sort(programs.begin(), programs.end());
    return programs;
}

// Forward slashes on each platform, so the result works as a key into the status table and the
// manifest.
std::string Relative(const fs::path& path) { return fs::relative(path, kCorpus).generic_string(); }

}  // namespace

// Loads the dumpers' exit codes anew for each test and gives the tests their expected output. A
// dump should be compared only after OracleRan or OracleCapped has accepted it, since Expected
// itself does not look at the exit code.
class ExeCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a wrong corpus path is
        // reported once, not as a failure for each program.
        ASSERT_TRUE(fs::exists(kCorpus / "MANIFEST.tsv")) << "no corpus at " << kCorpus;
        status_ = OracleStatus();
    }
    bool OracleRan(const std::string& path, const std::string& oracle) const {
        const auto it = status_.find(path + "\t" + oracle);
        // A dumper without a recorded exit code counts as not having run, the same as one that
        // failed.
        return it != status_.end() && it->second == 0;
    }
    bool OracleCapped(const std::string& path, const std::string& oracle) const {
        const auto it = status_.find(path + "\t" + oracle);
        return it != status_.end() && it->second == kCappedExit;
    }
    static constexpr int kCappedExit = 141;  // the dumper's pipe was closed at the cap
    Lines Expected(const std::string& path, const std::string& oracle) const {
        // For "exe-ne/A.EXE" and "winedump" this reads "expected/exe-ne/A.EXE.winedump.txt" below
        // the corpus root.
        return SplitLines(ReadAll(kCorpus / "expected" / (path + "." + oracle + ".txt")));
    }
    std::map<std::string, int> status_;
};

// The manifest's format column decides what is expected: "mz" programs need the full six-line
// listing, and the other formats in this folder only the file name.
TEST_F(ExeCorpus, ListsDosProgramsAsDos) {
    int agreed = 0, total = 0;
    for (const fs::path& program : CorpusPrograms("exe-dos")) {
        const std::string path = Relative(program);
        const Report report = ListFile(program);
        ASSERT_FALSE(report.lines.empty()) << path;
        ++total;
        const std::string format = ManifestFormat(path);
        if (format == "mz") {
            EXPECT_EQ(report.answer, 1) << path;
            ASSERT_EQ(report.lines.size(), 6u) << path;
            EXPECT_EQ(report.lines[4], "FileType: \tDOS executable") << path;
            EXPECT_EQ(report.lines[5], "FileSize: \t" + std::to_string(fs::file_size(program)) + " bytes") << path;
            agreed += report.answer == 1;
        } else {
            // A raw .COM file (no "MZ"), an LE or LX program, or a new-header
            // offset that names no header: the file name only.
            EXPECT_EQ(report.answer, 0) << path << " " << format;
            EXPECT_EQ(report.lines.size(), 1u) << path;
            // Printed for the reader of the test log; these programs are expected here and do not
            // fail the test.
            std::printf("  %s (%s): file name only\n", path.c_str(), format.c_str());
        }
    }
    std::printf("DOS programs: %d of %d listed as DOS programs\n", agreed, total);
}

TEST_F(ExeCorpus, ListsNeNameTablesAsWinedump) {
    int compared = 0, total = 0;
    for (const fs::path& program : CorpusPrograms("exe-ne")) {
        const std::string path = Relative(program);
        const Report report = ListFile(program);
        ASSERT_FALSE(report.lines.empty()) << path;
        ++total;
        // winedump loops on the entry table of some NE files; its output is
        // then capped, but the name tables come before that.
        if (!OracleRan(path, "winedump") && !OracleCapped(path, "winedump")) {
            std::printf("  %s: winedump failed; listed %zu lines, answer %d\n", path.c_str(), report.lines.size(),
                        report.answer);
            continue;
        }
        const Lines dump = Expected(path, "winedump");
        EXPECT_EQ(report.answer, 1) << path;
        EXPECT_EQ(report.Section("Resident Name Table:"), Tabbed(WinedumpNames(dump, "Resident name table:"))) << path;
        // The first name of winedump's block is dropped, as the listing's section is expected to
        // begin with the second.
        EXPECT_EQ(report.Section("Non-Resident Name Table:"), Tabbed(WinedumpNames(dump, "Non-resident name table:"), 1))
            << path;
        ++compared;
    }
    std::printf("NE programs: %d of %d compared with winedump\n", compared, total);
}

TEST_F(ExeCorpus, ListsPeExportsAndImportsAsTheDumpers) {
    // pefile reads every table that the loader would; objdump misses import
    // tables that lie outside the sections, so it is compared where it ran
    // and found them.
    int withPefile = 0, withObjdump = 0, total = 0;
    for (const fs::path& program : CorpusPrograms("exe-pe")) {
        const std::string path = Relative(program);
        const Report report = ListFile(program);
        ASSERT_FALSE(report.lines.empty()) << path;
        ++total;
        // For PE programs the exports are expected under the resident-name title and the imports
        // under the imported-name title. These names are compared as they stand, without the
        // leading tab of the NE sections.
        const Lines exports = report.Section("Resident Name Table:");
        const Lines imports = report.Section("Imported Name Table:");
        // The two dumpers are checked independently, so one program can count for both, and the
        // listing must then agree with each.
        if (OracleRan(path, "pefile")) {
            EXPECT_EQ(report.answer, 1) << path;
            EXPECT_EQ(exports, PefileExports(Expected(path, "pefile"))) << path;
            EXPECT_EQ(imports, PefileImports(Expected(path, "pefile"))) << path;
            EXPECT_TRUE(report.Section("Non-Resident Name Table:").empty()) << path;
            ++withPefile;
        }
        if (OracleRan(path, "objdump-p")) {
            const Lines dump = Expected(path, "objdump-p");
            EXPECT_EQ(exports, ObjdumpExports(dump)) << path;
            // An empty import list from objdump proves nothing about the program, so only its
            // exports are compared then.
            if (!ObjdumpImports(dump).empty()) {
                EXPECT_EQ(imports, ObjdumpImports(dump)) << path;
            }
            ++withObjdump;
        }
        if (!OracleRan(path, "pefile") && !OracleRan(path, "objdump-p")) {
            std::printf("  %s: no dumper read it; listed %zu lines, answer %d\n", path.c_str(), report.lines.size(),
                        report.answer);
        }
    }
    std::printf("PE programs: %d of %d agree with pefile, %d with objdump\n", withPefile, total, withObjdump);
}

TEST_F(ExeCorpus, SurvivesDamageToEveryProgram) {
    // Random bytes of each program's headers and tables overwritten: every
    // listing still ends, with at least its file-name line.
    std::mt19937 random(20261221);
    for (const char* folder : {"exe-dos", "exe-ne", "exe-pe"}) {
        for (const fs::path& program : CorpusPrograms(folder)) {
            const std::string original = ReadAll(program);
            // An empty file would make `span` zero, and the remainder below would divide by it.
            if (original.empty()) continue;
            // Hits land in the first 4096 bytes, or anywhere in a smaller file: a program of 700
            // bytes has a span of 700.
            const std::size_t span = std::min<std::size_t>(original.size(), 4096);
            for (int round = 0; round < 40; ++round) {
                // Each round starts from the intact bytes, so damage does not add up over the 40
                // rounds.
                std::string damaged = original;
                for (int hit = 0; hit < 8; ++hit) {
                    damaged[random() % span] = static_cast<char>(random() & 0xFF);
                }
                // Rounds 0, 5, 10 and so on to 35 also cut the file, to a length from 0 to one
                // less than its size. The listing therefore has to cope with tables that run past
                // the end, and even with no bytes at all.
                if (round % 5 == 0) damaged.resize(random() % damaged.size());
                const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(damaged.data()),
                                                          damaged.size());
                const exe::ExeBytes file(bytes);
                exe_test::FakeVersionSource none;
                std::size_t lines = 0;
                // Only the number of lines matters here, as damaged tables have no known right
                // content. The return value is ignored for the same reason.
                exe::ListExecutableInfo("X.EXE", &file, none, [&](const std::string&) { ++lines; });
                ASSERT_GE(lines, 1u) << Relative(program);
            }
        }
    }
}
