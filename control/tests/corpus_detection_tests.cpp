// Every file of the corpus is told as the kind its format names.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "control/file_kind_detection.h"

namespace {

std::vector<std::byte> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> b(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) b[i] = static_cast<std::byte>(s[i]);
    return b;
}

TEST(CorpusDetection, EachFileIsToldAsItsFormat) {
    const std::string root = std::string(TARVEL_CORPUS_DIR) + "/";
    std::ifstream manifest(root + "MANIFEST.tsv");
    ASSERT_TRUE(manifest) << "no corpus manifest in " << root;
    const std::map<std::string, zt::ztFileType> kindOfFormat = {
        {"doc-winword2", zt::ztWord}, {"doc-word6", zt::ztWord}, {"doc-word95", zt::ztWord},
        {"doc-word97", zt::ztWord}, {"doc-malformed", zt::ztWord},
        {"wri", zt::ztWrite}, {"wri-malformed", zt::ztWrite},
        {"wp5", zt::ztWordPerfect}, {"wp6", zt::ztWordPerfect6}, {"wp6-malformed", zt::ztWordPerfect6},
        {"wp6-other", zt::ztWordPerfect6},
        {"sam", zt::ztAmiPro},
        {"wps-ole-contents", zt::ztWorks}, {"wps-ole-mn0", zt::ztWorks}, {"wps-malformed", zt::ztWorks},
        {"wk1", zt::ztLotus}, {"wks", zt::ztLotus}, {"wks-malformed", zt::ztLotus}, {"wks-works", zt::ztWorks3},
        {"wk3", zt::ztLotusWk3}, {"wk3-malformed", zt::ztLotusWk3}, {"wk4", zt::ztLotusWk3}, {"123", zt::ztLotusWk3},
        {"mz", zt::ztExe}, {"mz+le", zt::ztExe}, {"mz+lx", zt::ztExe}, {"mz-malformed", zt::ztExe},
        {"ne-malformed", zt::ztExe}, {"ne-os2", zt::ztExe}, {"ne-win", zt::ztExe}, {"ne-win-font", zt::ztExe},
        {"pe-edge", zt::ztExe}, {"pe-malformed", zt::ztExe}, {"pe32", zt::ztExe}, {"pe32+", zt::ztExe},
        {"com", zt::ztHex}, {"wp42", zt::ztWord},
        {"txt-ascii", zt::ztAscii}, {"txt-cp1252", zt::ztAscii}, {"txt-cp866", zt::ztAscii},
        {"txt-ebcdic", zt::ztAscii}, {"txt-sjis", zt::ztAscii}, {"txt-utf8", zt::ztAscii},
        {"ttf-truetype", zt::ztTrueType},
    };
    std::string line;
    std::getline(manifest, line);
    int files = 0;
    while (std::getline(manifest, line)) {
        std::istringstream row(line);
        std::string path, format;
        std::getline(row, path, '\t');
        std::getline(row, format, '\t');
        auto want = kindOfFormat.find(format);
        ASSERT_NE(want, kindOfFormat.end()) << "format without a kind: " << format;
        auto bytes = ReadAll(root + path);
        ztview::MemoryProbe probe(bytes);
        EXPECT_EQ(ztview::DetectFileType(probe, path), want->second) << path;
        ++files;
    }
    EXPECT_GT(files, 100);
}

}  // namespace
