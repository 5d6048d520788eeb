// A reader module loaded from the products' directory with its six exports
// bound by name, and a zeroed record with its buffer, as the host sets them up
// (Windows tests).
#pragma once

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/document/doc_context/doc_context.h"
#include "modules/document/doc_context/reader_codes.h"
#include "modules/document/reader_common/reader_binding_win.h"
#include "platform/win_handles.h"

namespace readertest {

// A reader module of the products' directory, loaded for the test's length.
struct ReaderDll : doc::ReaderExports {
    explicit ReaderDll(const std::string& fileName)
        : module(LoadLibraryA((std::string(TARVEL_BIN_DIR_WIN "\\") + fileName).c_str())) {
        static_cast<doc::ReaderExports&>(*this) = doc::BindReaderExports(module.Get());
    }
    rt::ScopedLibrary module;
};

struct Record {
    explicit Record(const std::string& path) { SetPath(path); }
    void SetPath(const std::string& path) {
        lstrcpynA(ctx->Path, path.c_str(), sizeof ctx->Path);
        ctx->Buffer.value = buffer.data();
        ctx->LowHalf.value = buffer.data();
        ctx->HighHalf.value = buffer.data() + kDocHalfSize;
    }
    std::unique_ptr<DocContext> ctx = std::make_unique<DocContext>();
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kDocBufferSize);
};

// Opens the record's document as the host does (ReadHeader, then FirstPage,
// binding pReadBuf first) and reads its text; "\n" for each line break.
// false when ReadHeader or FirstPage refuses.
inline bool OpenAndRead(ReaderDll& r, Record& rec, std::string* text) {
    rec.ctx->pReadBuf.value = r.readBuf;
    if (r.readHeader(rec.ctx.get()) == 0) return false;
    if (r.firstPage(rec.ctx.get()) == 0) return false;
    text->clear();
    for (int guard = 0; guard < 4000000; ++guard) {
        unsigned ch = r.nextChar(rec.ctx.get());
        if (ch == NEXTCHAR_END) return true;
        if (ch == NEXTCHAR_NEWLINE)
            *text += '\n';
        else
            *text += static_cast<char>(ch);
        rec.ctx->BufPos = static_cast<std::int16_t>(rec.ctx->BufPos + 1);
    }
    return false;
}

// Every export answers its safe value without a record or a buffer.
inline void ExpectSafeWithoutBuffer(ReaderDll& r) {
    auto ctx = std::make_unique<DocContext>();
    EXPECT_EQ(r.firstPage(ctx.get()), 0);
    EXPECT_EQ(r.nextChar(ctx.get()), NEXTCHAR_END);
    int count = 3;
    EXPECT_EQ(r.wordWrap(ctx.get(), &count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(r.wordWrap(ctx.get(), nullptr), 0);
    EXPECT_EQ(r.nextChar(nullptr), NEXTCHAR_END);
    EXPECT_EQ(r.firstPage(nullptr), 0);
    EXPECT_EQ(r.readHeader(nullptr), 0);
    EXPECT_EQ(r.readBuf(nullptr, nullptr, 10), 0);
}

inline std::string TempPath(const char* name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

inline std::string WriteTempFile(const char* name, const std::string& bytes) {
    std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace readertest

namespace readertest {

// A path of the Linux tree as Windows sees it under Wine (drive Z:).
inline std::string WindowsPath(const std::string& path) {
    std::string p = path;
    for (char& ch : p)
        if (ch == '/') ch = '\\';
    return !p.empty() && p[0] == '\\' ? "Z:" + p : p;
}

}  // namespace readertest
