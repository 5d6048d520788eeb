// The file list in a real window over a generated directory.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>

#include "core/tests/temp_dir.h"
#include "platform/msgbox.h"
#include "platform/testing/test_host_window.h"
#include "windows/filelist/file_list.h"
#include "windows/filelist/file_list_text.h"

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
    EXPECT_EQ(statusTexts.back(), "Sorting File Items, please wait");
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

}  // namespace
