/*
 * Builds small DOS, NE and PE images in memory, lists them, and compares the lines and the return
 * value with the expected ones. List gathers the lines through a callback, while Tables and
 * WithFileName assemble the expected output, so a test spells out little more than the table
 * entries it is about. Several tests overwrite or cut a valid image after Build to reach the error
 * paths. Version data comes from a fake source, read either through the whole listing or directly
 * through ListVersionLines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/winfile/exe/exe_listing.h"
#include "modules/winfile/exe/ne_resources.h"
#include "modules/winfile/exe/version_lines.h"
#include "modules/winfile/tests/exe_image_builder.h"
#include "modules/winfile/tests/fake_version_source.h"

using exe_test::DosHeader;
using exe_test::FakeVersionSource;
using exe_test::ImageWriter;
using exe_test::NeImage;
using exe_test::PeImage;
using Lines = std::vector<std::string>;

namespace {

// The answer starts at -1, which is neither of the two results the tests expect: 1 for a listed
// program, 0 for a failure.
struct Listing {
    int answer = -1;
    Lines lines;
};

// The default path has a directory part, so the expected "PROG.EXE" also shows that the listing
// drops the directory from the file name line.
Listing List(const ImageWriter& image, exe::VersionSource& versions, const std::string& path = "C:\\dir\\PROG.EXE") {
    Listing result;
    const exe::ExeBytes bytes(image.Bytes());
    result.answer = exe::ListExecutableInfo(path, &bytes, versions,
                                            [&](const std::string& line) { result.lines.push_back(line); });
    return result;
}

// For tests that are not about versions: the default source fails to load, so the tables directly
// follow the file name line.
Listing List(const ImageWriter& image) {
    FakeVersionSource none;
    return List(image, none);
}

// The three titles are present even when their lists are empty. Entries are taken as complete
// lines, because NE names carry a leading tab and PE names do not.
Lines Tables(const Lines& resident, const Lines& imported, const Lines& nonResident) {
    Lines lines{"", "Resident Name Table:"};
    lines.insert(lines.end(), resident.begin(), resident.end());
    lines.push_back("");
    lines.push_back("Imported Name Table:");
    lines.insert(lines.end(), imported.begin(), imported.end());
    lines.push_back("");
    lines.push_back("Non-Resident Name Table:");
    lines.insert(lines.end(), nonResident.begin(), nonResident.end());
    return lines;
}

Lines WithFileName(const Lines& rest) {
    Lines lines{"Filename: \tPROG.EXE"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

}  // namespace

// A relocation table at 0x1C (28) lies below 64, the mark of a plain DOS program. The image is
// nothing but its header, hence the size of 64 bytes.
TEST(ListExecutableInfo, ListsADosProgramInSixLines) {
    const Listing listing = List(DosHeader(0x1C, 0));
    EXPECT_EQ(listing.answer, 1);
    EXPECT_EQ(listing.lines, (Lines{"Filename: \tPROG.EXE", "", "FileVersion: \tNot available", "",
                                    "FileType: \tDOS executable", "FileSize: \t64 bytes"}));
}

TEST(ListExecutableInfo, TellsDosProgramsFromTheirHeaders) {
    struct Case { const char* what; ImageWriter image; };
    // The new header is said to be at 4096, in an image of 64 bytes.
    ImageWriter beyondEnd = DosHeader(0x40, 0x1000);
    ImageWriter leProgram = DosHeader(0x40, 0x80);
    // The signature can be read but is neither NE nor PE. Such a program is not taken for a DOS
    // one: the listing stops after the file name and returns 0.
    leProgram.Text(0x80, "LE").Size(0x100);
    const Case dos[] = {
        {"relocation table below 64", DosHeader(0x1E, 0x80).Size(0x100)},
        {"new header beyond the end", beyondEnd},
        {"new header at the end", DosHeader(0x40, 64)},
    };
    for (const Case& c : dos) {
        const Listing listing = List(c.image);
        EXPECT_EQ(listing.answer, 1) << c.what;
        ASSERT_EQ(listing.lines.size(), 6u) << c.what;
        EXPECT_EQ(listing.lines[4], "FileType: \tDOS executable") << c.what;
    }
    const Listing le = List(leProgram);
    EXPECT_EQ(le.answer, 0);
    EXPECT_EQ(le.lines, Lines{"Filename: \tPROG.EXE"});
}

TEST(ListExecutableInfo, ListsOnlyTheFileNameForWhatIsNoProgram) {
    ImageWriter notMz;
    notMz.Text(0, "ZM").Size(200);
    ImageWriter shortHeader;
    // One byte less than a full DOS header.
    shortHeader.Text(0, "MZ").Size(63);
    ImageWriter shortNewHeader = DosHeader(0x40, 0x50);
    // The NE signature is there, but just 16 of its header's 64 bytes are (0x60 - 0x50), so no
    // table offset may be read from it.
    shortNewHeader.Text(0x50, "NE").Size(0x60);
    for (const ImageWriter* image : {&notMz, &shortHeader, &shortNewHeader}) {
        const Listing listing = List(*image);
        EXPECT_EQ(listing.answer, 0);
        EXPECT_EQ(listing.lines, Lines{"Filename: \tPROG.EXE"});
    }
}

// A null byte source stands for the file that could not be opened. The name line needs the path
// alone and is written before the failure is returned.
TEST(ListExecutableInfo, AFileThatCannotBeOpenedListsItsNameAndFails) {
    FakeVersionSource none;
    Lines lines;
    const int answer = exe::ListExecutableInfo("C:\\gone\\MISSING.EXE", nullptr, none,
                                               [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(lines, Lines{"Filename: \tMISSING.EXE"});
}

// The first non-resident entry, "Demo module", is the description and is left out, while the first
// resident entry, the module name, is listed like the others.
TEST(ListExecutableInfo, ListsTheNameTablesOfAnNeProgram) {
    NeImage ne;
    const Listing listing = List(ne.Build());
    EXPECT_EQ(listing.answer, 1);
    EXPECT_EQ(listing.lines, WithFileName(Tables({"\tDEMO", "\tENTRY"}, {"\tKERNEL", "\tUSER"}, {"\tHIDDEN"})));
}

TEST(ListExecutableInfo, SeeksTheNeImportedNamesFromTheNewHeader) {
    // With the NE header far from the file's start, an imported-names offset
    // taken from the file's start lands in the DOS stub.
    NeImage ne;
    // The imported names start 86 bytes after the NE header here: 64 for the header, 16 for the
    // resident names and 6 for three module references. Counted from the file's start, 86 would
    // hit zero bytes long before 0x2C00.
    ne.ne = 0x2C00;
    ne.imported = {"DOSCALLS", "VIOCALLS", "KBDCALLS"};
    const Listing listing = List(ne.Build());
    EXPECT_EQ(listing.answer, 1);
    EXPECT_EQ(listing.lines,
              WithFileName(Tables({"\tDEMO", "\tENTRY"}, {"\tDOSCALLS", "\tVIOCALLS", "\tKBDCALLS"}, {"\tHIDDEN"})));
}

TEST(ListExecutableInfo, AnNeProgramWinsOverItsRelocationOffset) {
    NeImage ne;
    ImageWriter image = ne.Build();
    // 0x1C is below 64 and alone would mean a DOS program; the NE signature has to be looked for
    // first.
    image.U16(24, 0x1C);
    const Listing listing = List(image);
    EXPECT_EQ(listing.answer, 1);
    ASSERT_GE(listing.lines.size(), 3u);
    EXPECT_EQ(listing.lines[2], "Resident Name Table:");
}

TEST(ListExecutableInfo, AnNeProgramCutShortGivesTheLinesSoFar) {
    NeImage ne;
    const ImageWriter whole = ne.Build();
    // Cut inside the second resident name.
    const std::size_t residentTable = ne.ne + whole.Bytes()[ne.ne + 38];
    ImageWriter cut = whole;
    // Keeps the whole first entry (length byte, 4 letters of DEMO, 2 bytes of ordinal), then the
    // length byte of ENTRY and 2 of its 5 letters. A name that is cut must not be listed in part.
    cut.Size(residentTable + 1 + 4 + 2 + 3);
    const Listing listing = List(cut);
    EXPECT_EQ(listing.answer, 0);
    EXPECT_EQ(listing.lines, WithFileName({"", "Resident Name Table:", "\tDEMO"}));
}

TEST(ListExecutableInfo, AnNeProgramWithoutNonResidentNamesReadsNoneFromTheDosHeader) {
    NeImage ne;
    ImageWriter image = ne.Build();
    // This offset counts from the file's start, unlike the other table offsets. Followed as it is,
    // 0 would lead to the "MZ" of the DOS header and 'M' (77) would be read as a name length.
    image.U32(ne.ne + 44, 0);
    const Listing listing = List(image);
    EXPECT_EQ(listing.answer, 1);
    EXPECT_EQ(listing.lines, WithFileName(Tables({"\tDEMO", "\tENTRY"}, {"\tKERNEL", "\tUSER"}, {})));
}

// The tables have to be found through the data directories and the section's address range; a
// search by section name would miss some of these four images.
TEST(ListExecutableInfo, ListsExportsAndImportsWhateverTheSectionIsCalled) {
    for (const char* section : {".edata", ".rdata", ".text", "CODE"}) {
        PeImage pe;
        pe.sectionName = section;
        const Listing listing = List(pe.Build());
        EXPECT_EQ(listing.answer, 1) << section;
        EXPECT_EQ(listing.lines, WithFileName(Tables({"Alpha", "Beta"}, {"KERNEL32.dll", "USER32.dll"}, {})))
            << section;
    }
}

// In the 64-bit optional header the directory count is at 108 instead of 92, so each directory
// entry lies 16 bytes further on.
TEST(ListExecutableInfo, ReadsTheDirectoriesOfA64BitProgram) {
    PeImage pe;
    pe.plus = true;
    const Listing listing = List(pe.Build());
    EXPECT_EQ(listing.lines, WithFileName(Tables({"Alpha", "Beta"}, {"KERNEL32.dll", "USER32.dll"}, {})));
}

TEST(ListExecutableInfo, FindsTheSectionsAfterTheOptionalHeaderWhateverItsSize) {
    // The sizes are 256 and 248. A reader that assumed the standard 224 would look for the section
    // header 32 or 24 bytes too early and could not map any address to the file.
    for (std::uint16_t size : {std::uint16_t{0xE0 + 32}, std::uint16_t{0xF0 + 8}}) {
        PeImage pe;
        pe.plus = size > 0x100;
        pe.optionalHeaderSize = size;
        const Listing listing = List(pe.Build());
        EXPECT_EQ(listing.lines, WithFileName(Tables({"Alpha", "Beta"}, {"KERNEL32.dll", "USER32.dll"}, {})))
            << size;
    }
}

// With 7 functions but 2 names, a loop over the function count would run past the name pointers
// into the text behind them.
TEST(ListExecutableInfo, ListsExportedNamesNotExportedFunctions) {
    PeImage pe;
    pe.functionCount = 7;  // ordinal-only exports and forwarders have no name
    const Listing listing = List(pe.Build());
    EXPECT_EQ(listing.lines, WithFileName(Tables({"Alpha", "Beta"}, {"KERNEL32.dll", "USER32.dll"}, {})));
}

TEST(ListExecutableInfo, ReadsImportsWithADirectorySizeOfZeroAndEndsAtAMissingThunk) {
    PeImage pe;
    pe.importSizeZero = true;
    // Adds a last descriptor that has a name but no first thunk. NOT_A_MODULE.dll must not be
    // listed, so a missing thunk ends the list just as a missing name does.
    pe.endImportsByFirstThunk = true;
    const Listing listing = List(pe.Build());
    EXPECT_EQ(listing.lines, WithFileName(Tables({"Alpha", "Beta"}, {"KERNEL32.dll", "USER32.dll"}, {})));
}

// The PE counterpart of the NE test above: 28 is below 64, yet the PE signature decides.
TEST(ListExecutableInfo, APeProgramWinsOverItsRelocationOffset) {
    PeImage pe;
    pe.relocationTable = 0x1C;
    const Listing listing = List(pe.Build());
    EXPECT_EQ(listing.answer, 1);
    EXPECT_EQ(listing.lines, WithFileName(Tables({"Alpha", "Beta"}, {"KERNEL32.dll", "USER32.dll"}, {})));
}

// With both lists empty, Build leaves the export and import directory entries at zero. That counts
// as empty tables and not as a failure, so the answer is still 1.
TEST(ListExecutableInfo, APeProgramWithoutTablesListsTheThreeTitles) {
    PeImage pe;
    pe.exports.clear();
    pe.imports.clear();
    const Listing listing = List(pe.Build());
    EXPECT_EQ(listing.answer, 1);
    EXPECT_EQ(listing.lines, WithFileName(Tables({}, {}, {})));
}

TEST(ListExecutableInfo, CutsEveryLineAt511Characters) {
    const std::string longName(2000, 'x');
    PeImage pe;
    pe.exports = {longName};
    pe.imports = {longName + ".dll"};
    FakeVersionSource none;
    const Listing listing = List(pe.Build(), none, "C:\\" + longName);
    for (const std::string& line : listing.lines) EXPECT_LE(line.size(), exe::kMaxLineLength);
    // The prefix takes 11 characters, which leaves room for 500 of the 2000. The literal 511 pins
    // the limit itself, where the loop above follows the constant.
    EXPECT_EQ(listing.lines[0], ("Filename: \t" + longName).substr(0, 511));
    EXPECT_EQ(listing.lines[3], longName.substr(0, 511));
}

TEST(ListExecutableInfo, SurvivesEveryCutOfItsImages) {
    // Truncating an image at every length follows every offset past the end.
    NeImage ne;
    // Puts the NE header right behind the DOS header, so no cuts are spent on a gap between them.
    ne.ne = 0x40;
    PeImage pe;
    PeImage pePlus;
    pePlus.plus = true;
    for (const ImageWriter& whole : {ne.Build(), pe.Build(), pePlus.Build()}) {
        // Runs from an empty image up to the uncut one. Whatever the length, at least the file
        // name line must come out.
        for (std::size_t size = 0; size <= whole.Length(); ++size) {
            ImageWriter cut = whole;
            cut.Size(size);
            const Listing listing = List(cut);
            EXPECT_FALSE(listing.lines.empty());
        }
    }
}

TEST(ListExecutableInfo, SurvivesWildOffsetsAndCounts) {
    PeImage pe;
    const ImageWriter whole = pe.Build();
    // Every 32-bit field of the headers and the section set to wild values.
    for (std::size_t at = 0; at + 4 <= whole.Length(); at += 2) {
        // The first two values push sums past 32 bits or far beyond the file, 0x2000 is the
        // section's own start and so points tables back at the export directory, and 0 clears the
        // field.
        for (std::uint32_t wild : {0xFFFFFFFFu, 0x7FFFFFF0u, 0x2000u, 0x0u}) {
            ImageWriter image = whole;
            image.U32(at, wild);
            // Nothing is checked on the result: the test fails by crashing or by never returning.
            List(image);
        }
    }
    NeImage ne;
    const ImageWriter neWhole = ne.Build();
    for (std::size_t at = 0; at + 2 <= neWhole.Length(); ++at) {
        for (std::uint16_t wild : {std::uint16_t{0xFFFF}, std::uint16_t{0x8000}, std::uint16_t{0}}) {
            ImageWriter image = neWhole;
            image.U16(at, wild);
            List(image);
        }
    }
}

TEST(NeHasVersionResource, FindsItOnlyInsideAWellFormedTable) {
    NeImage plain;
    // Without a resource the builder gives the resource table and the resident names the same
    // offset, so the table is empty.
    EXPECT_FALSE(exe::NeHasVersionResource(exe::ExeBytes(plain.Build().Bytes()), plain.ne));

    NeImage versioned;
    // The 40 bytes are no valid version block, so the expected answer rests on the resource table
    // alone and not on the data it points to.
    versioned.versionResource = std::vector<std::uint8_t>(40, 1);
    const ImageWriter image = versioned.Build();
    EXPECT_TRUE(exe::NeHasVersionResource(exe::ExeBytes(image.Bytes()), versioned.ne));

    const std::size_t table = versioned.ne + 64;
    // Each row spoils one field of a good table. The table is 25 bytes long: 0x4000 entries of 12
    // bytes overrun it, and an end at 12 falls 2 bytes into the entry that starts at 10. The last
    // two rows change the type from 0x8010 and the resource from 0x8001, the pair being looked
    // for.
    struct Case { const char* what; std::size_t at; std::uint16_t value; } damage[] = {
        {"a count that runs past the table", table + 4, 0x4000},
        {"a table that ends before its entry", versioned.ne + 38, 64 + 12},
        {"another type", table + 2, 0x8003},
        {"another resource", table + 10 + 6, 0x8002},
    };
    for (const Case& c : damage) {
        ImageWriter damaged = image;
        damaged.U16(c.at, c.value);
        EXPECT_FALSE(exe::NeHasVersionResource(exe::ExeBytes(damaged.Bytes()), versioned.ne)) << c.what;
    }
}

// Version lines

namespace {

FakeVersionSource VersionOf(std::uint32_t type, std::uint32_t subtype) {
    FakeVersionSource v;
    v.present = true;
    v.root = exe::FixedVersion{0x00010002, 0x00030004, 0x00050006, 0x00070008, type, subtype};
    v.translation = exe::Translation{0x0409, 0x04B0};
    return v;
}

}  // namespace

// Both numbers are written as four hexadecimal digits with leading zeros kept, so 0x0411 and
// 0x03A4 give 041103A4.
TEST(VersionLines, BuildsTheStringBlockPathLanguageFirst) {
    EXPECT_EQ(exe::StringBlockPath({0x0409, 0x04B0}), "\\StringFileInfo\\040904B0\\");
    EXPECT_EQ(exe::StringBlockPath({0x0411, 0x03A4}), "\\StringFileInfo\\041103A4\\");
}

TEST(VersionLines, ListsTheKeysInTheirOrderWithTheFixedVersions) {
    FakeVersionSource v = VersionOf(1, 0);
    const std::string block = "\\StringFileInfo\\040904B0\\";
    // Stored out of order, so the expected order must come from the listing itself. The empty
    // InternalName and the unlisted Comments must leave no line.
    v.values = {{block + "ProductVersion", "5.6"},  {block + "CompanyName", "Acme"},
                {block + "FileVersion", "1.2.3.4"}, {block + "OriginalFilename", "prog.exe"},
                {block + "InternalName", ""},       {block + "Comments", "not listed"}};
    PeImage pe;
    const Listing listing = List(pe.Build(), v);
    EXPECT_EQ(v.loadedPath, "C:\\dir\\PROG.EXE");
    const Lines expected{"Filename: \tPROG.EXE",
                         "OriginalFilename: \tprog.exe",
                         "CompanyName: \tAcme",
                         "FileVersion: \t1.2.3.4 (1.2.3.4)",
                         "ProductVersion: \t5.6.7.8 (5.6)",
                         "FileType:\tApplication",
                         ""};
    ASSERT_GE(listing.lines.size(), expected.size());
    EXPECT_EQ(Lines(listing.lines.begin(), listing.lines.begin() + expected.size()), expected);
}

// A subtype line appears for drivers and fonts with a known subtype; the DLL's 5 is ignored. An
// unknown subtype drops just its own line, and the unknown type 8 drops both. No strings are set,
// so the fixed versions alone produce no version line.
TEST(VersionLines, NamesTheFileTypeAndSubtype) {
    struct Case { std::uint32_t type, subtype; Lines lines; } cases[] = {
        {0, 0, {"FileType:\tUnknown"}},
        {2, 5, {"FileType:\tDynamic-link library (DLL)"}},
        {3, 4, {"FileType:\tDevice driver", "SubFileType:\tDisplay driver"}},
        {3, 10, {"FileType:\tDevice driver", "SubFileType:\tCommunications driver"}},
        {3, 11, {"FileType:\tDevice driver"}},
        {4, 3, {"FileType:\tFont", "SubFileType:\tTrueType font"}},
        {4, 4, {"FileType:\tFont"}},
        {7, 0, {"FileType:\tStatic-link library"}},
        {8, 0, {}},
    };
    for (const Case& c : cases) {
        FakeVersionSource v = VersionOf(c.type, c.subtype);
        Lines lines;
        exe::ListVersionLines("C:\\x.exe", v, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(lines, c.lines) << c.type << "/" << c.subtype;
    }
}

TEST(VersionLines, ListsNothingWithoutResourceRootOrTranslation) {
    FakeVersionSource missing = VersionOf(1, 0);
    missing.present = false;
    FakeVersionSource noRoot = VersionOf(1, 0);
    noRoot.root.reset();
    FakeVersionSource noTranslation = VersionOf(1, 0);
    noTranslation.translation.reset();
    // Goes through pointers so that the value lands in the sources themselves. With a company name
    // on offer, an empty listing can come only from the one part that each source lacks.
    for (FakeVersionSource* v : {&missing, &noRoot, &noTranslation}) {
        v->values["\\StringFileInfo\\040904B0\\CompanyName"] = "Acme";
        Lines lines;
        exe::ListVersionLines("C:\\x.exe", *v, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_TRUE(lines.empty());
    }
    FakeVersionSource unused = VersionOf(1, 0);
    Lines lines;
    // An empty path lists nothing, although this source has its root and translation.
    exe::ListVersionLines("", unused, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(unused.loadedPath, "");
}

TEST(VersionLines, CutsALongValueToTheLine) {
    FakeVersionSource v = VersionOf(1, 0);
    v.values["\\StringFileInfo\\040904B0\\LegalCopyright"] = std::string(1000, 'c');
    PeImage pe;
    const Listing listing = List(pe.Build(), v);
    ASSERT_GE(listing.lines.size(), 2u);
    // The key, colon, space and tab take 17 characters, so 494 of the 1000 are kept.
    EXPECT_EQ(listing.lines[1], ("LegalCopyright: \t" + std::string(1000, 'c')).substr(0, 511));
}

// Both listings share one source, and the plain program must come first: loadedPath keeps the last
// path loaded, so it would no longer be empty after the versioned one.
TEST(ListExecutableInfo, AsksForTheVersionOfAnNeProgramOnlyWhenItHasOne) {
    FakeVersionSource v = VersionOf(1, 0);
    NeImage plain;
    List(plain.Build(), v);
    EXPECT_EQ(v.loadedPath, "");
    NeImage versioned;
    versioned.versionResource = std::vector<std::uint8_t>(40, 1);
    List(versioned.Build(), v);
    EXPECT_EQ(v.loadedPath, "C:\\dir\\PROG.EXE");
}
