// Every corpus document opened in the view window with the reader of its
// kind: it opens or fails cleanly, paints, scrolls to its end, finds and copies.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/document/reader_common/testing/corpus_kinds.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/tests/view_host_fixture.h"

namespace {

using namespace wptest;
using zt::testing::RecordingHost;

using readertest::CorpusFilesOf;
using readertest::KindFolder;

class CorpusInViewTest : public ViewTest {
protected:
    static void SetUpTestSuite() { Start("corpus"); }
};

TEST_F(CorpusInViewTest, EveryDocumentOpensPaintsScrollsFindsAndCopies) {
    const std::string corpus = TARVEL_CORPUS_DIR_WIN;
    ASSERT_NE(GetFileAttributesA(corpus.c_str()), INVALID_FILE_ATTRIBUTES) << "no corpus at " << corpus;
    int opened = 0;
    for (const KindFolder& k : readertest::kCorpusKinds) {
        // Each reader as the host finds it beside itself.
        const std::string from = std::string(TARVEL_BIN_DIR_WIN) + "\\" + k.reader;
        if (!CopyFileA(from.c_str(), (dir_->Dir() + k.reader).c_str(), FALSE)) continue;
        for (const std::string& path : CorpusFilesOf(corpus + "\\" + k.folder)) {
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
