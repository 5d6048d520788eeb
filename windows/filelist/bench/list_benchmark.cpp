// Listing a large directory beside the floor: a bare FindFirstFileW /
// FindNextFileW loop over the same directory. Run by hand under Wine:
//   wine filelist_benchmark.exe [directory] [files, default 10000] [visible columns, default YYYYYY]
// The directory (default %TEMP%\tarvel_list_bench_N) is filled once with N
// files of varied names, sizes, dates and attributes and kept for later runs.
// Each round times the bare loop, then the viewer window's listing
// (Enumerate_Files into a real list view, then the list painted); five rounds,
// medians printed with their ratio, and where the listing's time goes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/path_names.h"
#include "platform/ansi_names.h"
#include "platform/conversions.h"
#include "platform/listview/text_sort_key.h"
#include "platform/text.h"
#include "windows/filelist/date_cells.h"
#include "windows/filelist/file_list.h"
#include "windows/filelist/file_list_text.h"

namespace {

double Now() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / perMs;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

FILETIME UtcFromLocal(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME local{}, utc{};
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

// A file name from pieces a real directory holds: mixed case, digits, blanks,
// hyphens, apostrophes, accents and many extensions.
std::wstring MakeName(int i, std::mt19937& rng) {
    static const wchar_t* stems[] = {L"report",  L"Report",   L"r\u00E9sum\u00E9", L"co-op",   L"coop",
                                     L"it's",    L"its",      L"Invoice 2024",     L"_draft",  L"~backup",
                                     L"\u00DCbersicht", L"data", L"IMG",           L"a b c",   L"zeta",
                                     L"Chapter", L"na\u00EFve", L"x-ray",          L"o'neil",  L"MIXEDcase"};
    static const wchar_t* extensions[] = {L".txt", L".doc", L".xls", L".wk1", L".bmp", L".jpg", L".TXT",
                                          L".dat", L".c",   L".h",   L".zip", L".exe", L".dll", L".ini",
                                          L".q1",  L".q2",  L".log", L".wp5", L".sam", L"",     L".tmp"};
    std::wstring name = stems[rng() % (sizeof stems / sizeof stems[0])];
    name += L" " + std::to_wstring(i);
    if (rng() % 4 == 0) name += L"-v" + std::to_wstring(rng() % 12);
    name += extensions[rng() % (sizeof extensions / sizeof extensions[0])];
    return name;
}

bool MakeDirectory(const std::wstring& dir, int files) {
    CreateDirectoryW(dir.c_str(), nullptr);
    std::mt19937 rng(20261226);
    for (int i = 0; i < files; ++i) {
        const std::wstring path = dir + L"\\" + MakeName(i, rng);
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0, nullptr, CREATE_ALWAYS, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        // Sizes from empty to a few megabytes (sparse where the file system allows).
        static const LONG sizes[] = {0, 1, 17, 999, 1000, 4096, 65535, 123456, 1048576, 7340033};
        LONG size = sizes[rng() % 10] + static_cast<LONG>(rng() % 5000);
        SetFilePointer(h, size, nullptr, FILE_BEGIN);
        SetEndOfFile(h);
        auto when = [&](bool midnight) {
            int year = 1975 + static_cast<int>(rng() % 52);  // some before 1980: empty cells
            return UtcFromLocal(year, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28),
                                midnight ? 0 : static_cast<int>(rng() % 24), static_cast<int>(rng() % 60),
                                static_cast<int>(rng() % 60));
        };
        FILETIME created = when(false), accessed = when(rng() % 3 == 0), written = when(false);
        SetFileTime(h, &created, &accessed, &written);
        CloseHandle(h);
        static const DWORD attributes[] = {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_NORMAL,
                                           FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE,
                                           FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN};
        SetFileAttributesW(path.c_str(), attributes[rng() % 6]);
    }
    return true;
}

int BareLoop(const std::wstring& dir) {
    WIN32_FIND_DATAW entry;
    int n = 0;
    HANDLE h = FindFirstFileW((dir + L"\\*.*").c_str(), &entry);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do ++n;
    while (FindNextFileW(h, &entry));
    FindClose(h);
    return n;
}

std::string AnsiOf(const std::wstring& w) {
    char buf[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

std::vector<WIN32_FIND_DATAW> Entries(const std::wstring& dir) {
    std::vector<WIN32_FIND_DATAW> entries;
    WIN32_FIND_DATAW entry;
    HANDLE h = FindFirstFileW((dir + L"\\*.*").c_str(), &entry);
    if (h == INVALID_HANDLE_VALUE) return entries;
    do
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) entries.push_back(entry);
    while (FindNextFileW(h, &entry));
    FindClose(h);
    return entries;
}

// Where a listing's time goes: each part of a row's work over every entry, timed alone.
void PrintParts(const std::wstring& dir, filelist::FileList& list) {
    const std::vector<WIN32_FIND_DATAW> entries = Entries(dir);
    std::vector<std::string> names;
    std::vector<std::pair<const char*, std::vector<double>>> parts;
    auto time = [&](const char* part, auto work) {
        std::vector<double> runs;
        for (int round = 0; round < 5; ++round) {
            const double t0 = Now();
            work();
            runs.push_back(Now() - t0);
        }
        parts.emplace_back(part, runs);
    };
    time("names spelt and split", [&] {
        names.clear();
        for (const auto& e : entries) {
            bool spelt = true;
            std::string name = rt::AnsiSpelling(e.cFileName, spelt), extension;
            core::SplitFileName(name, extension);
            extension = rt::UCase(rt::Trim(extension));
            names.push_back(std::move(name));
        }
    });
    const rt::NumberSeparators separators = rt::LocaleNumberSeparators();
    time("size cells and keys", [&] {
        for (const auto& e : entries) {
            const uint64_t size = (static_cast<uint64_t>(e.nFileSizeHigh) << 32) | e.nFileSizeLow;
            std::string text = filelist::SizeText(size, separators), key = filelist::SizeKey(size);
        }
    });
    time("three date cells and keys", [&] {
        filelist::DateCells dates;
        std::string text, key;
        for (const auto& e : entries)
            for (const FILETIME* t : {&e.ftCreationTime, &e.ftLastAccessTime, &e.ftLastWriteTime})
                dates.Write(*t, t == &e.ftLastAccessTime, separators.decimal, text, key);
    });
    time("  the same by system calls", [&] {
        for (const auto& e : entries)
            for (const FILETIME* t : {&e.ftCreationTime, &e.ftLastAccessTime, &e.ftLastWriteTime}) {
                FILETIME local{};
                SYSTEMTIME st{};
                char date[255], clock[255];
                FileTimeToLocalFileTime(t, &local);
                FileTimeToSystemTime(&local, &st);
                GetDateFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, nullptr, date, 254);
                GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, 0, &st, nullptr, clock, 254);
            }
    });
    // The listing's own cell texts, copied out first so that only the rows' making is timed.
    std::vector<std::vector<std::string>> cells(static_cast<size_t>(list.View().Count()));
    for (int i = 0; i < list.View().Count(); ++i)
        for (int c = 0; c < list.View().ColumnCount(); ++c) cells[i].push_back(list.View().ItemText(i, c));
    time("rows kept (the listing's cells)", [&] {
        rt::ListView rows;  // no window
        for (int c = 0; c < list.View().ColumnCount(); ++c) rows.AddColumn("", 10, false);
        for (const auto& row : cells) {
            const int item = rows.AddItem(row[0]);
            for (size_t c = 1; c < row.size(); ++c)
                if (!row[c].empty()) rows.SetSubItem(item, static_cast<int>(c), row[c]);
        }
    });
    time("sort keys of the names", [&] {
        for (const std::string& name : names) rt::NoCaseSortKey(name);
    });
    time("  comparing names by CompareStringA", [&] {
        std::vector<std::string> sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const std::string& a, const std::string& b) { return rt::CompareNoCase(a, b) < 0; });
    });
    time("the control told the row count", [&] { list.View().Refresh(); });
    std::printf("where the time goes (median of 5, %zu files):\n", entries.size());
    for (auto& [part, runs] : parts) std::printf("  %-38s %7.1f ms\n", part, Median(runs));
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 2 ? std::atoi(argv[2]) : 10000;
    std::wstring dir;
    if (argc > 1 && argv[1][0]) {
        wchar_t buf[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, argv[1], -1, buf, MAX_PATH);
        dir = buf;
    } else {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        dir = std::wstring(temp) + L"tarvel_list_bench_" + std::to_wstring(files);
    }
    const std::wstring made = dir + L".made";
    if (GetFileAttributesW(made.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("making %d files in %s ...\n", files, AnsiOf(dir).c_str());
        if (!MakeDirectory(dir, files)) {
            std::printf("cannot make the files\n");
            return 1;
        }
        CloseHandle(CreateFileW(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }

    HWND host = CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!host) {
        std::printf("needs a display\n");
        return 1;
    }
    filelist::FileList list;
    list.Create(host, 1, RECT{0, 0, 980, 660});
    filelist::ListViewConstants = filelist::ColumnsFromText(argc > 3 ? argv[3] : "YYYYYY");
    list.ConfigureListView();
    // Every column wide enough to be seen, key columns aside.
    for (int c = 0; c < list.View().ColumnCount(); ++c)
        if (list.View().ColumnWidth(c) > 0) list.View().SetColumnWidth(c, 60);
    const std::string ansiDir = AnsiOf(dir);
    list.DirectoryPath = [&] { return ansiDir; };
    std::map<std::string, std::string> catalogue{{"TXT", "Text Document"}, {"DOC", "Word Document"}};
    list.Catalogue.Find = [&](const std::string& e) -> std::optional<std::string> {
        auto it = catalogue.find(e);
        if (it == catalogue.end()) return std::nullopt;
        return it->second;
    };
    list.Catalogue.Add = [&](const std::string& e, const std::string& d) { catalogue[e] = d; };

    auto pump = [] {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    };
    // The first listing asks the platform about unknown extensions (once per run, as in the program).
    list.Enumerate_Files();
    BareLoop(dir);
    pump();

    std::vector<double> bare, listing, filling, painting, sorting;
    int entries = 0;
    for (int round = 0; round < 5; ++round) {
        double t0 = Now();
        entries = BareLoop(dir);
        double t1 = Now();
        list.Enumerate_Files();
        double t2 = Now();
        UpdateWindow(list.Hwnd());
        double t3 = Now();
        bare.push_back(t1 - t0);
        listing.push_back(t3 - t1);
        filling.push_back(t2 - t1);
        painting.push_back(t3 - t2);
        double s0 = Now();
        list.View().Sort(list.View().SortKey(), list.View().SortDescending());
        sorting.push_back(Now() - s0);
        pump();
    }
    // The program's status line shows the progress every 25 files and repaints at once.
    HWND status = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 662, 400, 20, host, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    list.SetStatusText = [status](const std::string& text) {
        SetWindowTextA(status, text.c_str());
        UpdateWindow(status);
    };
    std::vector<double> withStatus;
    for (int round = 0; round < 5; ++round) {
        const double t0 = Now();
        list.Enumerate_Files();
        UpdateWindow(list.Hwnd());
        withStatus.push_back(Now() - t0);
        pump();
    }
    list.SetStatusText = nullptr;
    const double a = Median(bare), b = Median(listing);
    std::printf("%d entries, %d listed, columns %s\n", entries, list.FileCount, argc > 3 ? argv[3] : "YYYYYY");
    std::printf("bare FindFirstFileW/FindNextFileW loop  %8.1f ms (median of 5)\n", a);
    std::printf("listing with every column, painted      %8.1f ms (median of 5)\n", b);
    std::printf("ratio listing : bare loop               %8.2f\n", a > 0 ? b / a : 0.0);
    std::printf("  with a status line repainted every 25 files %.1f ms\n", Median(withStatus));
    std::printf("  of which Enumerate_Files %.1f ms, first paint %.1f ms; a sort by name alone %.1f ms\n",
                Median(filling), Median(painting), Median(sorting));
    PrintParts(dir, list);
    DestroyWindow(host);
    return 0;
}
