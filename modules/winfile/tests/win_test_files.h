// Helpers of the Windows tests: temporary files written from built images,
// and corpus paths.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace winfile_test {

// A file in the temporary directory, removed again at the end of the test.
class TempFile {
public:
    TempFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        path_ = std::string(dir) + name;
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { DeleteFileA(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The corpus programs (paths relative to the corpus, with forward slashes).
inline std::vector<std::string> CorpusPrograms() {
    std::vector<std::string> programs;
    for (const std::string& line : SplitLines(ReadText(std::string(TARVEL_CORPUS_DIR_WIN) + "\\MANIFEST.tsv"))) {
        const std::string path = line.substr(0, line.find('\t'));
        if (path.rfind("exe-", 0) == 0) programs.push_back(path);
    }
    return programs;
}

inline std::string CorpusPathWin(std::string relative) {
    for (char& c : relative) {
        if (c == '/') c = '\\';
    }
    return std::string(TARVEL_CORPUS_DIR_WIN) + "\\" + relative;
}

}  // namespace winfile_test
