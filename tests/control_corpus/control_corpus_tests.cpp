// Every file of the corpus through the real viewer control and the
// real viewer modules, as a click in the program hands it over: each load
// ends in exactly one of the control's events, never in a crash or a hang,
// and the files that other programs wrote whole show as their kind.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "windows/ztview/ztview_client.h"
#include "platform/testing/test_host_window.h"

namespace {

struct CorpusFile {
    std::string path;    // relative, with "/"
    std::string format;  // the manifest's format column
    std::string note;    // its last column
};

std::vector<CorpusFile> ReadManifest() {
    std::vector<CorpusFile> files;
    std::ifstream in(TARVEL_CORPUS_DIR_WIN "\\MANIFEST.tsv");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        CorpusFile f;
        if (!std::getline(fields, f.path, '\t') || !std::getline(fields, f.format, '\t')) continue;
        for (std::string field; std::getline(fields, field, '\t');) f.note = field;
        files.push_back(f);
    }
    return files;
}

std::string WinPath(const std::string& relative) {
    std::string p = std::string(TARVEL_CORPUS_DIR_WIN) + "\\" + relative;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// The kinds a whole file of a format may be told as; none for the formats
// that carry no signature of their own (WordPerfect 4.2, a bare .COM program,
// LE and LX programs, PE images cut to their headers) or that no delivered
// module reads (Works spreadsheets).
std::set<long> KindsOf(const std::string& format) {
    auto starts = [&](const char* p) { return format.rfind(p, 0) == 0; };
    if (starts("doc-") || starts("wri")) return {5, 27};
    if (starts("wp5")) return {6};
    if (starts("wp6")) return {23, 6};
    if (starts("sam")) return {7};
    if (starts("wps")) return {20, 24};
    if (format == "wk1" || format == "wks") return {10};
    if (starts("wk3") || starts("wk4") || starts("123")) return {12};
    if (format == "mz" || format == "pe32" || format == "pe32+" || starts("ne-")) return {29};
    if (starts("txt-ascii")) return {1};
    if (starts("ttf")) return {28};
    return {};
}

bool Damaged(const CorpusFile& f) {
    return f.path.find("/malformed/") != std::string::npos || f.format.find("malformed") != std::string::npos;
}

TEST(ControlOverTheCorpus, EveryFileEndsInOneEventAndWholeFilesShowAsTheirKind) {
    std::vector<CorpusFile> files = ReadManifest();
    ASSERT_FALSE(files.empty()) << "no corpus files listed in " TARVEL_CORPUS_DIR_WIN;
    rt::TestHostWindow host(900, 700);
    ASSERT_TRUE(host) << "needs a display";
    ShowWindow(host.Get(), SW_SHOW);
    ztview::ZtViewClient view(host.Get(), TARVEL_BIN_DIR_WIN "\\ZtView32.OCX");
    ASSERT_TRUE(view.Created());
    view.Move(0, 0, 12000, 9000);
    int changes = 0, loadErrors = 0, notFound = 0, errors = 0;
    view.FileChange = [&] { ++changes; };
    view.LoadError = [&](short) { ++loadErrors; };
    view.ViewerNotFount = [&](short) { ++notFound; };
    view.Error = [&](const ztview::ZtViewError&) { ++errors; };
    int shown = 0;
    std::vector<std::string> faults;
    for (const CorpusFile& f : files) {
        changes = loadErrors = notFound = errors = 0;
        view.SetTypecode(0);
        view.SetFileName(WinPath(f.path));
        UpdateWindow(host.Get());
        const std::string events = " (FileChange " + std::to_string(changes) + ", LoadError " +
                                   std::to_string(loadErrors) + ", ViewerNotFount " + std::to_string(notFound) + ")";
        if (changes + loadErrors + notFound != 1) faults.push_back(f.path + ": not one event" + events);
        std::set<long> kinds = KindsOf(f.format);
        if (f.note.find("password") != std::string::npos) {
            if (loadErrors != 1) faults.push_back(f.path + ": an encrypted file is not refused" + events);
        } else if (!Damaged(f) && !kinds.empty()) {
            if (changes != 1) faults.push_back(f.path + ": not shown" + events);
            else if (!kinds.count(view.FileType()))
                faults.push_back(f.path + ": told as kind " + std::to_string(view.FileType()));
            shown += changes;
        }
        view.SetFileName("");
    }
    std::string report;
    for (const auto& line : faults) report += line + "\n";
    EXPECT_TRUE(faults.empty()) << report;
    EXPECT_GT(shown, 80);
}

TEST(ControlOverTheCorpus, HexModeShowsEveryFile) {
    std::vector<CorpusFile> files = ReadManifest();
    ASSERT_FALSE(files.empty()) << "no corpus files listed in " TARVEL_CORPUS_DIR_WIN;
    rt::TestHostWindow host(900, 700);
    ASSERT_TRUE(host) << "needs a display";
    ztview::ZtViewClient view(host.Get(), TARVEL_BIN_DIR_WIN "\\ZtView32.OCX");
    ASSERT_TRUE(view.Created());
    int changes = 0;
    view.FileChange = [&] { ++changes; };
    for (const CorpusFile& f : files) {
        view.SetTypecode(2);
        view.SetFileName(WinPath(f.path));
        EXPECT_EQ(view.FileType(), 2) << f.path;
    }
    EXPECT_EQ(changes, static_cast<int>(files.size()));
}

}  // namespace
