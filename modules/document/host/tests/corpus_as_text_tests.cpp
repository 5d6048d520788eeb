// Every corpus file (of any format) opened as plain text: the layout, the
// search and the copy get through it, and the text files read back exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "modules/document/host/doc_find.h"
#include "modules/document/host/doc_text.h"
#include "modules/document/host/text_doc_fixture.h"

namespace wp {
namespace {

namespace fs = std::filesystem;
const fs::path kCorpus = TARVEL_CORPUS_DIR;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(p)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// What the plain-text reader shows: LF as CR LF, CR dropped, NUL as a space,
// the text ending at the first byte 26.
std::string AsShown(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) {
        if (ch == '\x1A') break;
        if (ch == '\r') continue;
        if (ch == '\n') out += "\r\n";
        else out += ch == '\0' ? ' ' : ch;
    }
    return out;
}

TEST(CorpusAsText, EveryFileLaysOutAndTheTextFilesReadBack) {
    ASSERT_TRUE(fs::exists(kCorpus)) << "no corpus at " << kCorpus;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        if (!entry.is_regular_file()) continue;
        // Big binaries make 500-character lines: their first 256 KB tell as much.
        const std::string bytes = ReadBytes(entry.path()).substr(0, 256 * 1024);
        for (int wrap : {0, 80, 1}) {
            // A window narrower than one character makes a line of each: small files only.
            if (wrap == 1 && bytes.size() > 8192) continue;
            TextDoc d(bytes, 20, wrap);
            const int count = CountLines(d.layout);
            EXPECT_GE(count, 0);
            d.ctx->TopPage = static_cast<std::uint16_t>(std::min<int>(count / 20, kPageStartCount - 1));
            SeekTopLine(d.layout);
            LaidOutLine line;
            for (int row = 0; row < PaintedRows(*d.ctx); ++row) LayOutLine(d.layout, &line);
            if (wrap == 0) SearchForward(d.layout, "the", false, 0);
            ScrollToOffset(d.layout, static_cast<std::uint32_t>(bytes.size() / 2), count);
        }
        if (entry.path().parent_path().filename() == "txt") {
            TextDoc d(bytes);
            EXPECT_EQ(TextBetween(d.layout, 0, static_cast<std::uint32_t>(bytes.size())), AsShown(bytes))
                << entry.path();
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace wp
