// The six exports (and the optional ReleaseFile and NextChars) of a loaded reader module, bound by name: the one binding
// that the word-processor view and the reader tests use.
#pragma once

#include <windows.h>

#include "modules/common/child_modules.h"
#include "modules/document/doc_context/doc_context.h"

namespace doc {

struct ReaderExports {
    ReadHeaderProc readHeader = nullptr;
    FirstPageProc firstPage = nullptr;
    NextCharProc nextChar = nullptr;
    ReadBufProc readBuf = nullptr;
    WordWrapProc wordWrap = nullptr;
    LineLengthProc lineLength = nullptr;
    ReleaseFileProc releaseFile = nullptr;  // optional: closes the record's kept file
    NextCharsProc nextChars = nullptr;      // optional: a run of characters per call

    bool Complete() const { return readHeader && firstPage && nextChar && readBuf && wordWrap && lineLength; }
};

// Every export the module has; the missing ones (all, without a module) stay null.
inline ReaderExports BindReaderExports(HMODULE reader) {
    ReaderExports e;
    e.readHeader = zt::BindExport<ReadHeaderProc>(reader, "ReadHeader");
    e.firstPage = zt::BindExport<FirstPageProc>(reader, "FirstPage");
    e.nextChar = zt::BindExport<NextCharProc>(reader, "NextChar");
    e.readBuf = zt::BindExport<ReadBufProc>(reader, "ReadBuf");
    e.wordWrap = zt::BindExport<WordWrapProc>(reader, "WordWrap");
    e.lineLength = zt::BindExport<LineLengthProc>(reader, "LineLength");
    e.releaseFile = zt::BindExport<ReleaseFileProc>(reader, "ReleaseFile");
    e.nextChars = zt::BindExport<NextCharsProc>(reader, "NextChars");
    return e;
}

}  // namespace doc
