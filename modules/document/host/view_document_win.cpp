// Opening a document: the reader for the file kind, loaded from the host's
// own directory and bound by name.
#include <cstring>

#include "modules/common/child_modules.h"
#include "modules/document/host/reader_table.h"
#include "modules/document/host/view_host_win.h"
#include "modules/document/reader_common/reader_binding_win.h"

namespace wp {

bool ReaderBound(const DocContext& c) {
    return c.Reader.value && c.pFirstPage.value && c.pWordWrap.value && c.pLineLength.value &&
           c.pReadHeader.value && c.pNextChar.value && c.pReadBuf.value && c.Buffer.value;
}

void ReleaseReaderFile(DocContext& c) {
    if (!c.Reader.value) return;
    if (auto release = zt::BindExport<ReleaseFileProc>(c.Reader.value, "ReleaseFile")) release(&c);
}

int BoundReader::NextChars(DocContext& c, const doc::CharRun& run) {
    if (!nextCharsBound_) {
        nextChars_ = zt::BindExport<NextCharsProc>(c_.Reader.value, "NextChars");
        nextCharsBound_ = true;
    }
    if (!nextChars_ || &c != &c_) return ReaderCalls::NextChars(c, run);
    return nextChars_(&c_, run.out, run.max, run.stopAt);
}

void FreeReader(DocContext& c) {
    c.pFirstPage.value = nullptr;
    c.pWordWrap.value = nullptr;
    c.pLineLength.value = nullptr;
    c.pReadHeader.value = nullptr;
    c.pNextChar.value = nullptr;
    c.pReadBuf.value = nullptr;
    if (c.Reader.value) {
        ReleaseReaderFile(c);
        FreeLibrary(c.Reader.value);
    }
    c.Reader.value = nullptr;
    c.DocReady = 0;
}

void DeleteTempFile(DocContext& c) {
    c.TempFile[kDocPathSize - 1] = '\0';
    if (c.TempFile[0] && GetFileAttributesA(c.TempFile) != INVALID_FILE_ATTRIBUTES) DeleteFileA(c.TempFile);
    std::memset(c.TempFile, 0, sizeof c.TempFile);
}

namespace {

bool BindReader(DocContext& c, HMODULE reader) {
    const doc::ReaderExports e = doc::BindReaderExports(reader);
    c.pNextChar.value = e.nextChar;
    c.pReadBuf.value = e.readBuf;
    c.pReadHeader.value = e.readHeader;
    c.pFirstPage.value = e.firstPage;
    c.pWordWrap.value = e.wordWrap;
    c.pLineLength.value = e.lineLength;
    return e.Complete();
}

BOOL FailOpen(DocContext& c) {
    FreeReader(c);
    DeleteTempFile(c);
    return FALSE;
}

}  // namespace

BOOL OpenDocument(DocContext& c, WPARAM wParam, const char* path) {
    c.WordWrapOn = static_cast<std::int16_t>(wParam >> 8);
    c.FileKind = static_cast<std::int32_t>(wParam & 0xFF);
    c.Zoom = 1;
    c.LineCount = kLinesNotCounted;
    c.DocReady = 0;
    StopLineCount(c.ViewWnd.value);
    FreeReader(c);
    DeleteTempFile(c);

    const char* readerName = ReaderModuleName(c.FileKind);
    if (!*readerName) return FALSE;
    const std::size_t pathLength = path ? strnlen(path, kDocPathSize) : kDocPathSize;
    if (pathLength >= kDocPathSize) return FALSE;

    c.Reader.value = zt::LoadChildModule(ModuleInstance(), readerName);
    if (!c.Reader.value) return FALSE;
    c.SelActive = 0;
    if (!BindReader(c, c.Reader.value)) return FailOpen(c);

    std::memset(c.PageStarts, 0, sizeof c.PageStarts);
    c.BufferOffset = 0;
    c.BufPos = 0;
    std::memset(c.Path, 0, sizeof c.Path);
    std::memcpy(c.Path, path, pathLength);

    if (!c.pReadHeader.value(&c)) return FailOpen(c);
    c.pFirstPage.value(&c);
    c.FindActive = 0;
    InvalidateRect(c.PaneWnd.value, nullptr, TRUE);
    return TRUE;
}

}  // namespace wp
