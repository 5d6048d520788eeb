// Loading a reader DLL by name and driving its six exports over a zeroed
// record, as the word-processor view does; compound files written with the
// platform's storage services. Windows only (the Wine tests).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/document/doc_context/doc_context.h"
#include "modules/document/doc_context/reader_codes.h"
#include "modules/document/reader_common/testing/reader_dll.h"
#include "platform/win_handles.h"

namespace doc::test {

using ReaderDll = readertest::ReaderDll;

// A zero-filled record with its buffer, path, kind and (optional) view window.
struct Record {
    Record(const std::string& path, int kind, HWND view = nullptr);
    std::unique_ptr<DocContext> ctx = std::make_unique<DocContext>();
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kDocBufferSize);
    std::string TempFile() const { return ctx->TempFile; }
};

// ReadHeader, FirstPage, then NextChar until the end (or `limit` calls): the
// characters as bytes, '\n' for line breaks. Empty optional when ReadHeader
// answers 0.
std::pair<int, std::string> OpenAndRead(ReaderDll& r, Record& rec, std::size_t limit = 4000000);

std::string TempPath(const std::string& name);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& path);

// A compound file holding the given root-level streams.
bool WriteCompoundFile(const std::string& path,
                       const std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>>& streams);

// A compound file of the given streams and enough others that its directory
// spans several sectors, opened by the reader cut at every sector boundary
// and inside sectors (1, 300 and 511 bytes on). For each cut: the cut, what
// ReadHeader answered and the load errors the control received. The whole
// file opens first (the cut equals its size).
struct CutOpen {
    std::size_t cut;
    int opened;
    std::vector<int> errors;
};
std::vector<CutOpen> OpenEveryCut(const char* readerDll, int kind,
                                  std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>> streams);
// The same for a compound file's bytes as they are.
std::vector<CutOpen> OpenEveryCut(const char* readerDll, int kind, const std::vector<std::uint8_t>& bytes);

}  // namespace doc::test
