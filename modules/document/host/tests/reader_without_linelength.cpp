// A reader that lacks one of the six exports (LineLength): opening with it must fail.
#include <windows.h>

#include "modules/document/doc_context/doc_context.h"

extern "C" {
int DOC_STDCALL ReadHeader(DocContext*) { return 1; }
int DOC_STDCALL FirstPage(DocContext* c) {
    c->DocReady = 1;
    return 1;
}
unsigned short DOC_STDCALL NextChar(DocContext*) { return 0x1FF; }
int DOC_STDCALL ReadBuf(DocContext*, void*, int) { return 1; }
int DOC_STDCALL WordWrap(DocContext*, int*) { return 0; }
}
