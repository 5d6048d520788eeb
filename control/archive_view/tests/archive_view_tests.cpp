// The archive view through the real control under Wine: a ZIP and an LZH
// archive listed line by line in a "ZTVCOMP32" window, lines selected with the
// mouse, all of them selected and copied as text, text found; a damaged and a
// cut archive list what they can, a file that is no archive is a load error.
#include "control/archive_view/tests/archive_writer.h"
#include "control/own_views/testing/own_view_fixture.h"
#include "modules/common/view_messages.h"

namespace {

using namespace ztview::testing;

class ArchiveViewTest : public OwnViewTest {
protected:
    static std::string Clipboard() { return ClipboardText(); }
};

const char kZipListing[] =
    "Name              Size  Packed  Method    Date        Time\r\n"
    "README.TXT        1200     480  Deflated  1996-05-17  14:30:02\r\n"
    "docs/manual.doc  30000   30000  Stored    2001-12-31  23:59:58\r\n"
    "src/main.c        5000    1700  Deflated  1996-05-17  14:30:02\r\n";

TEST_F(ArchiveViewTest, ListsTheEntriesOfEachFormatAndCopiesThemAsText) {
    struct Case { const char* name; Bytes bytes; int kind; const char* line; const char* manual; } cases[] = {
        {"sample.zip", ZipArchive(SampleMembers()), 13, "ZIP archive, 3 entries, 36200 bytes packed into 32180",
         "docs/manual.doc  30000   30000  Stored    2001-12-31  23:59:58\r\n"},
        {"sample.lzh", LzhArchive(SampleMembers()), 14, "LZH archive, 3 entries, 36200 bytes packed into 32180",
         "docs/manual.doc  30000   30000  -lh0-   2001-12-31  23:59:58\r\n"},
        {"sample.lha", LzhArchive(SampleMembers()), 14, "LZH archive, 3 entries, 36200 bytes packed into 32180",
         "docs/manual.doc  30000   30000  -lh0-   2001-12-31  23:59:58\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(c.name, c.bytes), "FileChange") << c.name;
        EXPECT_EQ(view_->FileType(), c.kind) << c.name;
        HWND view = ViewWindow("ZTVCOMP32");
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(TextOf(view), c.line);
        const std::string all = CopyAll();
        EXPECT_NE(all.find(c.manual), std::string::npos) << all;
        EXPECT_EQ(all.rfind("Name  ", 0), 0u) << all;
        EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 4) << all;
    }
    ASSERT_EQ(Show("sample.zip", ZipArchive(SampleMembers())), "FileChange");
    EXPECT_EQ(CopyAll(), kZipListing);
}

TEST_F(ArchiveViewTest, ClickedLinesAreTheSelectionAndFindSelectsTheLineFound) {
    ASSERT_EQ(Show("sample.zip", ZipArchive(SampleMembers())), "FileChange");
    HWND view = ViewWindow("ZTVCOMP32");
    ASSERT_NE(view, nullptr);
    auto copied = [&] {
        ClearClipboard();
        view_->SetCopySelected(1);
        return Clipboard();
    };
    // Nothing is copied before something is selected.
    EXPECT_EQ(copied(), "");

    // A click below the listing takes its last line; Shift and a click above it, every line up to there.
    RECT client{};
    GetClientRect(view, &client);
    SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, client.bottom - 30));
    SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(20, client.bottom - 30));
    EXPECT_EQ(copied(), "src/main.c        5000    1700  Deflated  1996-05-17  14:30:02\r\n");
    SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(20, 1));
    SendMessageA(view, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(20, 1));
    EXPECT_EQ(copied(), kZipListing);
    // The selected lines are drawn highlighted.
    const Painted p = Paint(view);
    EXPECT_EQ(p.At(p.width / 2, (p.height - 20) / 2), GetSysColor(COLOR_HIGHLIGHT));

    // Find goes from line to line, says when there are no more, and selects what it finds.
    std::vector<short> results;
    view_->FindResult = [&](short r) { results.push_back(r); };
    auto find = [&](const std::string& text) {
        results.clear();
        view_->SetFindFlagA(false);
        view_->SetFindFlagB(false);
        view_->SetFindTextA(text);
        view_->SetFindTextB("");
        return results.empty() ? -1 : results.back();
    };
    EXPECT_EQ(find("deflated"), 1);
    EXPECT_EQ(copied(), "README.TXT        1200     480  Deflated  1996-05-17  14:30:02\r\n");
    EXPECT_EQ(find("deflated"), 1);
    EXPECT_EQ(copied(), "src/main.c        5000    1700  Deflated  1996-05-17  14:30:02\r\n");
    EXPECT_EQ(find("deflated"), 0);
    EXPECT_EQ(find("MANUAL"), 1);
    EXPECT_EQ(copied(), "docs/manual.doc  30000   30000  Stored    2001-12-31  23:59:58\r\n");
    EXPECT_EQ(find("nowhere"), 0);
}

TEST_F(ArchiveViewTest, DamagedAndCutArchivesListWhatTheyCan) {
    Bytes zip = ZipArchive(SampleMembers());
    const std::size_t end = zip.size() - 22;
    zip[end - (46 + 10)] = 'X';  // the third central entry's signature
    EXPECT_EQ(Show("damaged.zip", zip), "FileChange");
    HWND view = ViewWindow("ZTVCOMP32");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(view), "ZIP archive, 2 entries, 31200 bytes packed into 30480. "
                            "The archive's directory is damaged after entry 2.");
    const std::string all = CopyAll();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3) << all;

    const Bytes lzh = LzhArchive(SampleMembers());
    EXPECT_EQ(Show("cut.lzh", Cut(lzh, lzh.size() - 40)), "FileChange");
    EXPECT_EQ(TextOf(ViewWindow("ZTVCOMP32")),
              "LZH archive, 3 entries, 36200 bytes packed into 32180. The archive is cut short after entry 3.");

    EXPECT_EQ(Show("cut.zip", Cut(ZipArchive(SampleMembers()), 300)), "LoadError 3");
    EXPECT_EQ(ViewWindow("ZTVCOMP32"), nullptr);
    EXPECT_EQ(Show("junk.lzh", Bytes(300, 0x41)), "LoadError 3");
    EXPECT_EQ(Show("empty.zip", Bytes{}), "LoadError 3");
    // A ZIP archive named as an LZH one is still listed.
    EXPECT_EQ(Show("named.lzh", ZipArchive(SampleMembers())), "FileChange");
    EXPECT_EQ(TextOf(ViewWindow("ZTVCOMP32")).rfind("ZIP archive, 3 entries", 0), 0u);
}

}  // namespace
