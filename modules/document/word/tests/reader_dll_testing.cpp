/*
 * Feeds files on disk to a reader DLL and collects what it answers. A Record ties a context to its
 * buffer, and OpenAndRead runs the exports over it in the order they need: header, first page,
 * then characters. OpenEveryCut builds on both: it writes one shortened copy after another to the
 * same temporary path, opens each with a fresh Record, and keeps the answer with the errors the
 * host recorded. The streams form first makes a compound file, reads its bytes back and passes
 * them to the bytes form.
 */
#include "modules/document/word/tests/reader_dll_testing.h"

#include <objbase.h>

#include <cstring>
#include <fstream>

#include "modules/common/testing/recording_host.h"
#include "modules/document/word/tests/compound_file_test_reader.h"

namespace doc::test {

// The context holds bare pointers into `buffer`, with the high half starting kDocHalfSize after
// the low one. The vector must therefore not be resized, and the record must outlive each call
// made with it. A path too long for the field is cut, still with its terminator.
Record::Record(const std::string& path, int kind, HWND view) {
    lstrcpynA(ctx->Path, path.c_str(), sizeof ctx->Path);
    ctx->FileKind = kind;
    ctx->ViewWnd.value = view;
    ctx->Buffer.value = buffer.data();
    ctx->LowHalf.value = buffer.data();
    ctx->HighHalf.value = buffer.data() + kDocHalfSize;
}

std::pair<int, std::string> OpenAndRead(ReaderDll& r, Record& rec, std::size_t limit) {
    DocContext* c = rec.ctx.get();
    // Page starts and offset go back to zero, so a record that was read before starts again from
    // the beginning.
    std::memset(c->PageStarts, 0, sizeof c->PageStarts);
    c->BufferOffset = 0;
    c->pReadBuf.value = r.readBuf;
    int opened = r.readHeader(c);
    if (!opened) return {0, {}};
    r.firstPage(c);
    std::string text;
    // Running out of `limit` looks the same as reaching the end: the answer is 1 with the text so
    // far.
    for (std::size_t i = 0; i < limit; ++i) {
        unsigned ch = r.nextChar(c);
        if (ch == NEXTCHAR_END) break;
        text.push_back(ch == NEXTCHAR_NEWLINE ? '\n' : static_cast<char>(ch));
        c->BufPos = static_cast<std::int16_t>(c->BufPos + 1);
    }
    return {1, text};
}

std::string TempPath(const std::string& name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so the file is closed when the statement ends and can be opened
    // at once. Opening it also empties an existing file, so a short cut keeps nothing of a longer
    // one before it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteCompoundFile(const std::string& path,
                       const std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>>& streams) {
    std::wstring wide(path.begin(), path.end());
    IStorage* storage = nullptr;
    if (FAILED(StgCreateDocfile(wide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage))) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, bytes] : streams) {
        IStream* stream = nullptr;
        if (FAILED(storage->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         &stream))) {
            ok = false;
            break;
        }
        ULONG written = 0;
        // A write that succeeds but stores fewer bytes than given counts as a failure too.
        ok = SUCCEEDED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) &&
             written == bytes.size();
        stream->Release();
        if (!ok) break;
    }
    storage->Release();
    return ok;
}

std::vector<CutOpen> OpenEveryCut(const char* readerDll, int kind,
                                  std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>> streams) {
    // A directory entry takes 128 bytes, four to a 512-byte sector, so these twelve and the root
    // entry alone need four sectors.
    for (int i = 0; i < 12; ++i) streams.push_back({L"Other" + std::to_wstring(i), std::vector<std::uint8_t>(90, 1)});
    const std::string whole = TempPath(std::string("zt-cut-whole-") + readerDll + ".bin");
    if (!WriteCompoundFile(whole, streams)) return {};
    const std::vector<std::uint8_t> bytes = ReadWholeFile(whole.c_str());
    DeleteFileA(whole.c_str());
    return OpenEveryCut(readerDll, kind, bytes);
}

std::vector<CutOpen> OpenEveryCut(const char* readerDll, int kind, const std::vector<std::uint8_t>& bytes) {
    std::vector<CutOpen> out;
    ReaderDll r(readerDll);
    // An empty list means that nothing was opened, so a caller that loops over the cuts should
    // check for it first.
    if (!r.Complete() || bytes.empty()) return out;
    std::vector<std::size_t> cuts{bytes.size()};
    for (std::size_t at = 0; at < bytes.size(); at += 512) {
        // For 1024 bytes the cuts are 1024, then 0, 1, 300, 511, 512, 513, 812 and 1023. Cut 0 is
        // an empty file, and the test below keeps offsets beyond a short last sector out.
        for (std::size_t inside : {0, 1, 300, 511}) {
            if (at + inside < bytes.size()) cuts.push_back(at + inside);
        }
    }
    const std::string path = TempPath(std::string("zt-cut-") + readerDll + ".bin");
    zt::testing::RecordingHost host;
    for (std::size_t cut : cuts) {
        WriteBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        // The host serves all cuts, so its errors are cleared to leave each entry with its own.
        host.errors.clear();
        Record rec(path, kind, host.Child());
        const int opened = OpenAndRead(r, rec, 100000).first;
        if (!rec.TempFile().empty()) DeleteFileA(rec.TempFile().c_str());
        out.push_back({cut, opened, host.errors});
    }
    DeleteFileA(path.c_str());
    return out;
}

}  // namespace doc::test
