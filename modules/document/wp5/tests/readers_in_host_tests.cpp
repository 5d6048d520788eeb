// Every WordPerfect 5, WordPerfect 6 and Ami Pro document of the corpus
// opened through the real word-processor view (ZtWpPa32 loads the reader
// from its own directory), selected and copied: no error, and the text the
// view copies starts with the words the converter gives.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "modules/common/file_types.h"
#include "modules/common/testing/recording_host.h"
#include "modules/common/view_messages.h"
#include "modules/document/reader_common/testing/reader_dll.h"
#include "modules/document/reader_common/testing/reader_harness.h"

namespace {

using namespace readertest;

std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<not open>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (auto* p = static_cast<const char*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

struct Format {
    const char* dir;
    int kind;
    const char* oracle;  // "" when no converter reads the format
};

TEST(ReadersInHost, EveryCorpusDocumentOpensAndShowsTheConvertersFirstWords) {
    rt::ScopedLibrary module(LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtWpPa32.dll"));
    ASSERT_TRUE(module);
    zt::testing::RecordingHost host;
    HWND view = host.CreateView("ZTVWPRO32");
    ASSERT_TRUE(view);
    const Format formats[] = {
        {"wp5", zt::ztWordPerfect, "wpd2text"},
        {"wp6", zt::ztWordPerfect6, "wpd2text"},
        {"sam", zt::ztAmiPro, ""},
    };
    int opened = 0;
    for (const Format& fmt : formats) {
        for (const std::string& f : CorpusFiles(fmt.dir)) {
            const bool malformed = f.find("malformed/") != std::string::npos;
            host.errors.clear();
            const std::string path = WindowsPath(CorpusDir() + "/" + f);
            const LRESULT result = host.OpenFile(view, fmt.kind, path.c_str());
            if (malformed && fmt.kind == zt::ztWordPerfect6 && result == 0) {
                // Not a WordPerfect 6 document: refused with the reader's load error.
                EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CANTOPEN}) << f;
                ++opened;
                continue;
            }
            ASSERT_EQ(result, 1) << f;
            RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_TRUE(host.errors.empty()) << f;
            ++opened;
            if (malformed) continue;
            SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
            SendMessageA(view, zt::VWM_COPY, 0, 0);
            auto shown = Words(FromAnsi(ClipboardText()));
            EXPECT_GE(shown.size(), 5u) << f;
            if (!*fmt.oracle) continue;
            auto want = Words(FromUtf8(ExpectedText(f, fmt.oracle)));
            const std::size_t n = std::min<std::size_t>({10, want.size(), shown.size()});
            EXPECT_TRUE(std::equal(want.begin(), want.begin() + static_cast<std::ptrdiff_t>(n), shown.begin())) << f;
        }
    }
    EXPECT_GE(opened, 12);
    DestroyWindow(view);
}

}  // namespace
