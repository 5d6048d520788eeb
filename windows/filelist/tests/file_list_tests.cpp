// The file list in a real window over a generated directory.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "core/tests/temp_dir.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/testing/test_host_window.h"
#include "windows/filelist/file_list.h"
#include "windows/filelist/file_list_text.h"
#include "windows/filelist/tests/system_date_cell.h"

namespace {

using namespace filelist;

class FileListWindow : public ::testing::Test {
protected:
    TempDir dir;
    rt::TestHostWindow host;
    FileList list;
    std::map<std::string, std::string> catalogue{{"TXT", "Text Document"}};
    std::vector<std::string> statusTexts;
    std::string filesPane, bytesPane;

    void SetUp() override {
        ASSERT_TRUE(host) << "needs a display";
        ASSERT_TRUE(list.Create(host.Get(), 100, RECT{0, 0, 780, 560}));
        list.DirectoryPath = [this] { return dir.Path(); };
        list.SetStatusText = [this](const std::string& t) { statusTexts.push_back(t); };
        list.SetCountPanes = [this](const std::string& f, const std::string& b) { filesPane = f; bytesPane = b; };
        list.Catalogue.Find = [this](const std::string& e) -> std::optional<std::string> {
            auto it = catalogue.find(e);
            if (it == catalogue.end()) return std::nullopt;
            return it->second;
        };
        list.Catalogue.Add = [this](const std::string& e, const std::string& d) { catalogue[e] = d; };
        IncludeFlagsFromText("YYYY");
    }
    void TearDown() override {
        IncludeFlagsFromText("YYYY");
    }
    void Configure(const char* visible) {
        ListViewConstants = ColumnsFromText(visible);
        list.ConfigureListView();
    }
    void SetModified(const std::string& name, int year, int month, int day) {
        SYSTEMTIME st{};
        st.wYear = WORD(year); st.wMonth = WORD(month); st.wDay = WORD(day); st.wHour = 12;
        FILETIME local, utc;
        SystemTimeToFileTime(&st, &local);
        LocalFileTimeToFileTime(&local, &utc);
        HANDLE h = CreateFileA(dir.File(name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(h, nullptr, nullptr, &utc);
        CloseHandle(h);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < list.View().Count(); ++i) names.push_back(list.View().ItemText(i));
        return names;
    }
    int Row(const std::string& name) { return list.View().FindItem(name); }
};

TEST_F(FileListWindow, EveryColumnWithHiddenKeys) {
    Configure("YYYYYY");
    ASSERT_EQ(list.View().ColumnCount(), 13);
    const auto& c = ListViewConstants;
    for (int key : {c.SizeKeyCol, c.CreatedKeyCol, c.AccessedKeyCol, c.ModifiedKeyCol})
        EXPECT_EQ(list.View().ColumnWidth(key), 0) << key;
    EXPECT_GT(list.View().ColumnWidth(c.SizeCol), 0);
    EXPECT_EQ(list.View().ColumnCaption(c.ModifiedCol), "Modified");
}

TEST_F(FileListWindow, CellsTypesAndTotals) {
    Configure("YYYYYY");
    dir.WriteFile("a.txt", std::string(1234, 'x'));
    dir.WriteFile("README", "r");
    dir.WriteFile("b.qzx", "");
    dir.MakeDir("sub.dir");
    list.Enumerate_Files();
    const auto& c = ListViewConstants;
    ASSERT_EQ(list.View().Count(), 3);
    int a = Row("a.txt");
    EXPECT_EQ(list.View().ItemText(a, c.SizeCol), "1,234");
    EXPECT_EQ(list.View().ItemText(a, c.SizeKeyCol), " 00000001234");
    EXPECT_EQ(list.View().ItemText(a, c.TypeCol), "Text Document");
    EXPECT_EQ(list.View().ItemText(a, c.AttributesCol), "...a");
    EXPECT_EQ(list.View().ItemText(Row("README"), c.TypeCol), "Unknown");
    EXPECT_EQ(list.View().ItemText(Row("b.qzx"), c.TypeCol), "QZX File");
    EXPECT_EQ(catalogue["QZX"], "QZX File");
    EXPECT_EQ(Row("sub.dir"), -1);
    EXPECT_EQ(list.FileCount, 3);
    EXPECT_EQ(list.TotalBytes, 1235);
    EXPECT_EQ(filesPane, "3");
    EXPECT_EQ(bytesPane, "1,235");
    EXPECT_EQ(statusTexts.front(), "Clearing File List, please wait");
    ASSERT_GE(statusTexts.size(), 2u);
    EXPECT_EQ(statusTexts[statusTexts.size() - 2], "Sorting File Items, please wait");
    EXPECT_EQ(statusTexts.back(), "") << "the status line rests once the list is ready";
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.qzx", "README"}));
}

TEST_F(FileListWindow, HiddenFilesLeftOutWhenExcluded) {
    Configure("YNNNNN");
    dir.WriteFile("seen.txt", "1");
    dir.WriteFile("secret.txt", "2");
    SetFileAttributesA(dir.File("secret.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    IncludeFlagsFromText("NYYY");
    list.Enumerate_Files();
    EXPECT_EQ(Names(), std::vector<std::string>{"seen.txt"});
    EXPECT_EQ(list.TotalBytes, 1);
    SetFileAttributesA(dir.File("secret.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileListWindow, ProgressEveryTwentyFiveFiles) {
    Configure("YNNNNN");
    for (int i = 0; i < 60; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%d.txt", i);
        dir.WriteFile(name, "");
    }
    list.Enumerate_Files();
    std::vector<std::string> progress;
    for (const auto& t : statusTexts)
        if (t.rfind("Reading Files: ", 0) == 0) progress.push_back(t);
    EXPECT_EQ(progress, (std::vector<std::string>{"Reading Files: 25", "Reading Files: 50"}));
}

TEST_F(FileListWindow, HeaderClicksSortBySizeAndDate) {
    Configure("NYNNNY");
    dir.WriteFile("big", std::string(3000, 'b'));
    dir.WriteFile("mid", std::string(200, 'm'));
    dir.WriteFile("small", "s");
    SetModified("big", 2001, 1, 1);
    SetModified("mid", 1999, 1, 1);
    SetModified("small", 2010, 1, 1);
    list.Enumerate_Files();
    const auto& c = ListViewConstants;
    list.ColumnClick(c.SizeCol);
    EXPECT_EQ(Names(), (std::vector<std::string>{"small", "mid", "big"}));
    list.ColumnClick(c.SizeCol);
    EXPECT_EQ(Names(), (std::vector<std::string>{"big", "mid", "small"}));
    list.ColumnClick(c.ModifiedCol);  // a new key keeps the order left by the last sort: descending
    EXPECT_EQ(Names(), (std::vector<std::string>{"small", "big", "mid"}));
    list.ColumnClick(c.ModifiedCol);
    EXPECT_EQ(Names(), (std::vector<std::string>{"mid", "big", "small"}));
    list.ColumnClick(0);  // File Name
    EXPECT_EQ(Names(), (std::vector<std::string>{"big", "mid", "small"}));
}

TEST_F(FileListWindow, FirstClickOnFileNameSortsDescending) {
    Configure("YNNNNN");
    dir.WriteFile("a", "");
    dir.WriteFile("b", "");
    list.Enumerate_Files();
    list.ColumnClick(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
    list.ColumnClick(1);  // Type sorts by its own column
    EXPECT_EQ(list.LastSortKey, 1);
}

TEST_F(FileListWindow, RenameStaysInTheDirectoryAndFailuresKeepTheName) {
    Configure("YNNNNN");
    dir.WriteFile("old.txt", "o");
    dir.WriteFile("taken.txt", "t");
    list.Enumerate_Files();
    std::vector<std::string> boxes;
    rt::SetMsgBoxHandler([&](const std::string& t, int, const std::string&) { boxes.push_back(t); return 1; });
    int row = Row("old.txt");
    list.BeforeLabelEdit(row);
    EXPECT_EQ(list.RenameOldPath, dir.File("old.txt"));
    EXPECT_FALSE(list.AfterLabelEdit(row, "..\\escaped.txt"));
    EXPECT_FALSE(list.AfterLabelEdit(row, "taken.txt"));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(dir.ReadFile("old.txt"), "o");
    EXPECT_TRUE(list.AfterLabelEdit(row, " new.txt "));
    EXPECT_EQ(dir.ReadFile("new.txt"), "o");
    rt::SetMsgBoxHandler(nullptr);
}

// Names of three kinds: one the code page spells, two it cannot, and one so
// long that its path passes the limit of the system's ANSI file calls.
struct AwkwardFile {
    std::wstring name;
    std::string contents;
};
std::vector<AwkwardFile> AwkwardFiles() {
    return {{L"a.txt", "plain"},
            {L"b\xD83D\xDE00.txt", "emoji"},
            {L"\x65E5\x672C\x8A9E.txt", "japanese"},
            {std::wstring(250, L'n') + L".txt", "long"}};
}

std::string ReadByAnsiPath(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<cannot open>";
    char buf[64] = {};
    DWORD got = 0;
    ReadFile(h, buf, sizeof buf, &got, nullptr);
    CloseHandle(h);
    return std::string(buf, got);
}

TEST_F(FileListWindow, EveryListedFileIsReachedWhateverItsName) {
    Configure("YNNNNN");
    for (const AwkwardFile& f : AwkwardFiles()) dir.WriteWideFile(f.name, f.contents);
    list.Enumerate_Files();
    ASSERT_EQ(list.View().Count(), 4);
    // The rows show the names as the system's ANSI listing spells them.
    std::vector<std::string> spelt;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(dir.File("*.*").c_str(), &fd);
    do {
        if (fd.cFileName[0] != '.') spelt.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::vector<std::string> names = Names();
    std::sort(names.begin(), names.end());
    std::sort(spelt.begin(), spelt.end());
    EXPECT_EQ(names, spelt);
    // Each row's target opens that row's own file by a path the ANSI calls take.
    std::vector<std::string> reached;
    for (int row = 0; row < list.View().Count(); ++row) {
        FileTarget t = list.Target(row);
        ASSERT_TRUE(t.Reachable()) << t.listed;
        EXPECT_LE(t.path.size(), kLongestPath) << t.listed;
        EXPECT_EQ(t.listed, dir.File(list.View().ItemText(row)));
        reached.push_back(ReadByAnsiPath(t.path));
    }
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, (std::vector<std::string>{"emoji", "japanese", "long", "plain"}));
    EXPECT_EQ(list.Target(Row("a.txt")).path, dir.File("a.txt"));
    // The rows keep what reaches them across a sort.
    list.ColumnClick(0);
    for (int row = 0; row < list.View().Count(); ++row) EXPECT_NE(ReadByAnsiPath(list.Target(row).path), "<cannot open>");
}

TEST_F(FileListWindow, RenameReachesAFileWhoseNameCannotBeSpelt) {
    Configure("YNNNNN");
    dir.WriteWideFile(L"\x65E5\x672C\x8A9E.txt", "japanese");
    list.Enumerate_Files();
    ASSERT_EQ(list.View().Count(), 1);
    ASSERT_TRUE(list.BeforeLabelEdit(0));
    EXPECT_EQ(list.RenameOldPath, list.Target(0).path);
    ASSERT_TRUE(list.AfterLabelEdit(0, "nihongo.txt"));
    EXPECT_EQ(dir.ReadFile("nihongo.txt"), "japanese");
    list.View().SetItemText(0, "nihongo.txt");
    EXPECT_EQ(list.Target(0).path, dir.File("nihongo.txt"));
}

TEST_F(FileListWindow, ASortKeepsTheSelectedRowsAndTheFocusedOneInView) {
    Configure("YNNNNN");
    char name[16];
    for (int i = 0; i < 200; ++i) {
        std::snprintf(name, sizeof name, "f%03d.txt", i);
        dir.WriteFile(name, "");
    }
    list.Enumerate_Files();
    list.View().SetMultiSelect(true);
    list.View().Select(Row("f150.txt"), false);
    list.View().Select(Row("f003.txt"), true);
    list.ColumnClick(0);  // by name, descending: f003 moves near the end
    ASSERT_EQ(list.View().ItemText(0), "f199.txt");
    std::vector<std::string> selected;
    for (int row : list.View().SelectedItems()) selected.push_back(list.View().ItemText(row));
    EXPECT_EQ(selected, (std::vector<std::string>{"f150.txt", "f003.txt"}));
    const int focused = list.View().FocusedItem();
    ASSERT_GE(focused, 0);
    EXPECT_EQ(list.View().ItemText(focused), "f003.txt");
    RECT item{}, client{};
    item.left = LVIR_BOUNDS;
    SendMessageA(list.Hwnd(), LVM_GETITEMRECT, focused, reinterpret_cast<LPARAM>(&item));
    GetClientRect(list.Hwnd(), &client);
    EXPECT_GE(item.top, client.top);
    EXPECT_LE(item.bottom, client.bottom);
}

TEST_F(FileListWindow, TheHourglassShowsWhileTheListIsClearedOnly) {
    Configure("YNNNNN");
    for (int i = 0; i < 30; ++i) dir.WriteFile(std::string(1, 'g').append(std::to_string(i)), "");
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    std::map<std::string, bool> hourglass;
    list.SetStatusText = [&](const std::string& text) { hourglass[text] = GetCursor() == wait; };
    list.Enumerate_Files();
    EXPECT_TRUE(hourglass["Clearing File List, please wait"]);
    ASSERT_TRUE(hourglass.count("Reading Files: 25"));
    EXPECT_FALSE(hourglass["Reading Files: 25"]);
    EXPECT_FALSE(hourglass["Sorting File Items, please wait"]);
    EXPECT_NE(GetCursor(), wait);
}

// Names that the word sort orders in its own ways (punctuation first, then
// digits, hyphens and apostrophes nearly ignored, accents after the plain
// letter, case ignored), listed in the order CompareStringA gives them.
const std::vector<std::string> kNamesInListOrder = {
    "!x.txt", "#1.txt", "(x).txt", "_draft.txt", "~backup.txt", "01.txt", "1.txt", "10.txt", "2.txt", "a b.txt",
    "ab.txt", "a'b.txt", "\xC6" "on.txt", "alpha.txt", "\xE4" "lpha.txt", "ALPHA2.txt", "co op.txt", "Co_op.txt",
    "coop.txt", "co-op.txt", "File 9.txt", "file10.txt", "file9.txt", "file-9.txt", "its.txt", "it's.txt",
    "-lead.txt", "naive.txt", "na\xEF" "ve.txt", "'quote.txt", "resume.doc", "R\xE9" "sum\xE9" ".doc",
    "stra\xDF" "e.txt", "\xDC" "bersicht.txt", "ubersicht2.txt", "xray.txt", "x-ray.txt", "Zeta.txt"};

TEST_F(FileListWindow, NamesAreListedInTheOrderCompareStringGives) {
    for (size_t i = 1; i < kNamesInListOrder.size(); ++i)
        ASSERT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, kNamesInListOrder[i - 1].c_str(), -1,
                                 kNamesInListOrder[i].c_str(), -1),
                  CSTR_LESS_THAN)
            << kNamesInListOrder[i - 1] << " before " << kNamesInListOrder[i];
    Configure("YYYYYY");
    std::vector<std::string> shuffled = kNamesInListOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    for (const std::string& name : shuffled) dir.WriteFile(name, name);
    list.Enumerate_Files();
    EXPECT_EQ(Names(), kNamesInListOrder);
    list.ColumnClick(0);  // by name, descending
    EXPECT_EQ(Names(), std::vector<std::string>(kNamesInListOrder.rbegin(), kNamesInListOrder.rend()));
}

// Every cell of a few files holds the text that the system's own calls and
// the number formats gave: sizes across the thousands, dates at midnight, noon
// and before 1980, all four attributes.
TEST_F(FileListWindow, CellTextsAreThoseOfTheSystemsFormats) {
    Configure("YYYYYY");
    struct Sample {
        const char* name;
        uint64_t size;
        DWORD attributes;
        uint64_t created, accessed, modified;  // local days and seconds since 1 January 1980, as ticks
    };
    constexpr uint64_t kSecond = 10000000, kDay = 86400 * kSecond, k1980 = 138426 * kDay;
    const Sample samples[] = {
        {"empty.txt", 0, FILE_ATTRIBUTE_ARCHIVE, k1980, k1980 + kDay, k1980 + 2 * kDay + 43200 * kSecond},
        {"small.doc", 999, FILE_ATTRIBUTE_READONLY, k1980 + 7304 * kDay + 86399 * kSecond,
         k1980 + 7305 * kDay + 59 * kSecond, k1980 + 7364 * kDay + 3600 * kSecond},
        {"grouped.xls", 1234567, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
         k1980 - kDay, k1980 + 16861 * kDay + (13 * 3600 + 5 * 60 + 9) * kSecond, k1980 - 3650 * kDay},
        {"big.bin", 3000000001ull, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
         k1980 + 12345 * kDay + 12345 * kSecond, k1980 + 9000 * kDay + 600 * kSecond,
         k1980 + 17000 * kDay + 86340 * kSecond}};
    const std::string decimal = rt::LocaleNumberSeparators().decimal;
    auto utcOf = [](uint64_t localTicks) {
        FILETIME local{static_cast<DWORD>(localTicks), static_cast<DWORD>(localTicks >> 32)}, utc{};
        LocalFileTimeToFileTime(&local, &utc);
        return utc;
    };
    for (const Sample& s : samples) {
        HANDLE h = CreateFileA(dir.File(s.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << s.name;
        LARGE_INTEGER size;
        size.QuadPart = static_cast<LONGLONG>(s.size);
        SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
        SetEndOfFile(h);
        const FILETIME created = utcOf(s.created), accessed = utcOf(s.accessed), modified = utcOf(s.modified);
        SetFileTime(h, &created, &accessed, &modified);
        CloseHandle(h);
        SetFileAttributesA(dir.File(s.name).c_str(), s.attributes);
    }
    list.Enumerate_Files();
    const auto& c = ListViewConstants;
    ASSERT_EQ(list.View().Count(), 4);
    for (const Sample& s : samples) {
        const int row = Row(s.name);
        ASSERT_GE(row, 0) << s.name;
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA(dir.File(s.name).c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        FindClose(search);
        const uint64_t size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        EXPECT_EQ(size, s.size) << s.name;
        EXPECT_EQ(list.View().ItemText(row, c.SizeCol), rt::Format(static_cast<double>(size), "#,##0"));
        char key[32];
        std::snprintf(key, sizeof key, " %011llu", static_cast<unsigned long long>(size));
        EXPECT_EQ(list.View().ItemText(row, c.SizeKeyCol), key);
        std::string attributes = "....";
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) attributes[0] = 'r';
        if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) attributes[1] = 'h';
        if (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) attributes[2] = 's';
        if (found.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) attributes[3] = 'a';
        EXPECT_EQ(list.View().ItemText(row, c.AttributesCol), attributes) << s.name;
        struct DateColumn {
            int column, keyColumn;
            FILETIME time;
            bool hourZeroIsDateOnly;
        };
        for (const DateColumn& d : {DateColumn{c.CreatedCol, c.CreatedKeyCol, found.ftCreationTime, false},
                                    DateColumn{c.AccessedCol, c.AccessedKeyCol, found.ftLastAccessTime, true},
                                    DateColumn{c.ModifiedCol, c.ModifiedKeyCol, found.ftLastWriteTime, false}}) {
            const auto expected = reference::BySystemCalls(d.time, d.hourZeroIsDateOnly, decimal);
            EXPECT_EQ(list.View().ItemText(row, d.column), expected.text) << s.name << " column " << d.column;
            EXPECT_EQ(list.View().ItemText(row, d.keyColumn), expected.key) << s.name << " column " << d.column;
        }
    }
    // The dates this system keeps are the ones set; a date before 1980 leaves its cells empty.
    EXPECT_EQ(list.View().ItemText(Row("grouped.xls"), c.ModifiedCol), "");
    EXPECT_EQ(list.View().ItemText(Row("empty.txt"), c.AccessedCol).back(), ' ') << "midnight: the date alone";
    for (const Sample& s : samples) SetFileAttributesA(dir.File(s.name).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
