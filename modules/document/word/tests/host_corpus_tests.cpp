// Every Word, Write and Works document of the corpus opened through the real
// word-processor view ZtWpPa32, which loads ZtWd32 or ZtWps32 from its own
// directory: the open succeeds, the view lays the text out with wrapping on,
// the text read through the exports the host bound matches a converter's
// words, and a compound document's temporary file goes with the view.
#include <windows.h>

#include <gtest/gtest.h>

#include "modules/common/file_types.h"
#include "modules/common/testing/recording_host.h"
#include "modules/document/doc_context/doc_context.h"
#include "modules/document/doc_context/reader_codes.h"
#include "modules/document/word/tests/word_compare.h"
#include "platform/win_handles.h"

namespace {

const std::string kCorpus = std::string(TARVEL_CORPUS_DIR) + "/";

DocContext* RecordOf(HWND view) { return reinterpret_cast<DocContext*>(GetWindowLongA(view, 4)); }

std::string TextThroughHost(DocContext* c) {
    std::string text;
    if (!c->pFirstPage.value || !c->pNextChar.value || !c->pFirstPage.value(c)) return text;
    for (int i = 0; i < 4000000; ++i) {
        unsigned ch = c->pNextChar.value(c);
        if (ch == NEXTCHAR_END) break;
        text.push_back(ch == NEXTCHAR_NEWLINE ? '\n' : static_cast<char>(ch));
        c->BufPos = static_cast<std::int16_t>(c->BufPos + 1);
    }
    return text;
}

std::string TempFileAfterOpen(zt::testing::RecordingHost& host, HWND wnd, std::string path) {
    for (char& ch : path) ch = ch == '/' ? '\\' : ch;
    if (host.OpenFile(wnd, 5, ("Z:" + path).c_str()) != 1) return {};
    std::string temp = RecordOf(wnd)->TempFile;
    return GetFileAttributesA(temp.c_str()) != INVALID_FILE_ATTRIBUTES ? temp : std::string();
}

int KindOf(const std::string& path) {
    if (path.rfind("wps/", 0) == 0) return 20;  // Works document
    if (path.rfind("wri/", 0) == 0) return 27;  // Write document
    return 5;                                   // Word document
}

double MinScore(const std::string& path) {
    if (path.find("test13") != std::string::npos) return 0.70;  // footnote marks
    return 0.95;
}

TEST(ReadersThroughTheView, EveryCorpusDocumentShowsItsText) {
    auto rows = doc::test::CorpusRows(kCorpus, {"doc", "wri", "wps"});
    ASSERT_FALSE(rows.empty()) << "no corpus files listed in " << kCorpus;
    rt::ScopedLibrary view(LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtWpPa32.dll"));
    ASSERT_TRUE(view);
    // One view for all documents: each open replaces the document before it,
    // and its temporary file must be gone by the next open.
    zt::testing::RecordingHost host;
    HWND wnd = host.CreateView("ZTVWPRO32");
    ASSERT_TRUE(wnd);
    DocContext* c = RecordOf(wnd);
    std::string previousTemp;
    int shown = 0;
    for (const auto& row : rows) {
        std::string path = "Z:" + kCorpus + row.path;
        for (char& ch : path) ch = ch == '/' ? '\\' : ch;
        const LRESULT opened = host.OpenFile(wnd, KindOf(row.path), path.c_str(), true);
        if (!previousTemp.empty()) {
            EXPECT_EQ(GetFileAttributesA(previousTemp.c_str()), INVALID_FILE_ATTRIBUTES) << previousTemp;
        }
        previousTemp = c->TempFile;
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const bool malformed = row.path.find("/malformed/") != std::string::npos;
        const bool encrypted = row.path.find("protected") != std::string::npos;
        if (!malformed) {
            EXPECT_EQ(opened, encrypted ? 0 : 1) << row.path;
        }
        if (opened == 1 && !malformed && row.path.find("LargeOLEDoc") == std::string::npos) {
            std::string text = TextThroughHost(c);
            auto best = doc::test::BestConverterMatch(kCorpus, row.path, text);
            if (best.score >= 0) {
                EXPECT_GE(best.score, MinScore(row.path)) << row.path;
            } else {
                EXPECT_EQ(doc::test::AnsiWords(text).size(), 0u) << row.path;
            }
            ++shown;
        }
    }
    // The last compound document's temporary file goes with the view.
    const std::string wd6 = TempFileAfterOpen(host, wnd, kCorpus + "doc/word6-tika-testWORD6.doc");
    EXPECT_FALSE(wd6.empty());
    DestroyWindow(wnd);
    EXPECT_EQ(GetFileAttributesA(wd6.c_str()), INVALID_FILE_ATTRIBUTES) << wd6;
    std::printf("%d corpus documents shown through the view\n", shown);
}

}  // namespace
