// Every corpus document opened in the view window with the reader of its
// kind: it opens or fails cleanly, paints, scrolls to its end, finds and copies.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/tests/view_host_fixture.h"

namespace {

using namespace wptest;
using zt::testing::RecordingHost;

struct KindFolder {
    const char* folder;
    int kind;
    const char* reader;
};

const KindFolder kFolders[] = {
    {"txt", zt::ztAscii, "ZtAsci32.dll"},     {"doc", zt::ztWord, "ZtWd32.dll"},
    {"wri", zt::ztWrite, "ZtWd32.dll"},       {"wp5", zt::ztWordPerfect, "ZtWp32.dll"},
    {"wp6", zt::ztWordPerfect6, "ZtWp632.dll"}, {"sam", zt::ztAmiPro, "ZtAmi32.dll"},
    {"wps", zt::ztWorks, "ZtWps32.dll"},
};

// The corpus files of a folder and of its malformed/ sub-folder, as Wine paths.
std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& dir : {folder, folder + "\\malformed"}) {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) continue;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(dir + "\\" + fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    return out;
}

class CorpusInViewTest : public ViewTest {
protected:
    static void SetUpTestSuite() { Start("corpus"); }
};

TEST_F(CorpusInViewTest, EveryDocumentOpensPaintsScrollsFindsAndCopies) {
    const std::string corpus = TARVEL_CORPUS_DIR_WIN;
    ASSERT_NE(GetFileAttributesA(corpus.c_str()), INVALID_FILE_ATTRIBUTES) << "no corpus at " << corpus;
    int opened = 0;
    for (const KindFolder& k : kFolders) {
        // Each reader as the host finds it beside itself.
        const std::string from = std::string(TARVEL_BIN_DIR_WIN) + "\\" + k.reader;
        if (!CopyFileA(from.c_str(), (dir_->Dir() + k.reader).c_str(), FALSE)) continue;
        for (const std::string& path : FilesOf(corpus + "\\" + k.folder)) {
            SCOPED_TRACE(path);
            if (host.OpenFile(view, k.kind, path.c_str(), true) != 1) continue;
            ++opened;
            Paint(view);
            SendMessageA(view, WM_KEYDOWN, VK_END, 0);
            RecordingHost::Pump();
            Paint(view);
            SendMessageA(view, zt::VWM_SETWORDWRAP, 0, 0);
            Paint(view);
            SendMessageA(view, zt::VWM_FIND, 0, reinterpret_cast<LPARAM>("the"));
            SendMessageA(view, zt::VWM_FIND, 0, reinterpret_cast<LPARAM>("the"));
            Paint(view);
            SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
            SendMessageA(view, zt::VWM_COPY, 0, 0);
            SendMessageA(view, WM_KEYDOWN, VK_HOME, 0);
            Paint(view);
            EXPECT_LE(c->TopPage, kPageStartCount - 1);
        }
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
