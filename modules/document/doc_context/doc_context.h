// The per-window record of the word-processor view, shared with the reader
// modules. The host (ZtWpPa32) allocates one block of 34,328 bytes per view
// window; the readers read and write its fields by offset, so every field
// below sits at a fixed offset that the static_asserts at the end pin down.
//
// The header is plain C++ (no windows.h) so that the portable reading code
// and its native tests share it. Handles, addresses and entry points are
// 4-byte slots (`Addr32`): in the 32-bit modules they hold the real value;
// in a 64-bit native build they keep their 4 bytes but are never used.
#pragma once

#include <cstddef>
#include <cstdint>

// Window-system handle types, declared as windows.h (STRICT) declares them.
struct HWND__;
struct HINSTANCE__;
struct HDC__;

#if defined(_WIN32)
#define DOC_STDCALL __stdcall
#else
#define DOC_STDCALL
#endif

#if UINTPTR_MAX == 0xFFFFFFFFu
#define DOC_ADDRESSES_FIT 1
#else
#define DOC_ADDRESSES_FIT 0
#endif

template <class T>
struct Addr32 {
#if DOC_ADDRESSES_FIT
    T value;
#else
    std::uint32_t unused;  // a 64-bit address does not fit; portable code passes buffers apart
#endif
};

struct DocContext;

// The six reader exports, bound by name (see reader_exports.h for their contract).
using ReadHeaderProc = int(DOC_STDCALL*)(DocContext*);
using FirstPageProc = int(DOC_STDCALL*)(DocContext*);
using NextCharProc = unsigned short(DOC_STDCALL*)(DocContext*);
using ReadBufProc = int(DOC_STDCALL*)(DocContext*, void* buffer, int count);
using WordWrapProc = int(DOC_STDCALL*)(DocContext*, int* count);
using LineLengthProc = int(DOC_STDCALL*)(HDC__*, int character, int mode);
// Optional seventh export: the host drops the record's document.
using ReleaseFileProc = void(DOC_STDCALL*)(DocContext*);
// Optional eighth export: up to `max` characters in one call, each as NextChar
// answers it, the reading position moved past each; stops (without storing it)
// at NEXTCHAR_END or at a character at or past the file offset `stopAt`, where
// BufPos is left. Answers how many it stored (char_run.h).
using NextCharsProc = int(DOC_STDCALL*)(DocContext*, std::uint16_t* out, int max, std::uint32_t stopAt);

inline constexpr std::size_t kDocPathSize = 260;
inline constexpr std::size_t kSearchTextSize = 60;
inline constexpr std::size_t kPageStartCount = 8192;
inline constexpr std::size_t kLineStartCount = 200;
inline constexpr std::size_t kDocContextSize = 34328;

// A selection mark.
struct SelMark {
    std::uint32_t LineStart;  // file offset of the start of the screen line
    std::uint32_t Offset;     // file offset of the character
    std::uint16_t Index;      // index of the character within the line
    std::uint16_t PixelX;     // pixel position within the line text (mouse x minus HorzOffset)
};
static_assert(sizeof(SelMark) == 12);

struct DocContext {
    char Path[kDocPathSize];              // full path of the document
    char SearchText[kSearchTextSize];     // current search text, "" when none
    std::int32_t PageLine;                // first shown line within the top page
    std::int32_t AveCharWidth;            // of the view font, pixels
    std::int32_t LineHeight;              // of the view font, pixels
    std::int32_t Zoom;                    // 1 to 5
    std::int32_t HorzOffset;              // horizontal scroll offset, 0 or negative
    std::int32_t WrapWidth;               // client width minus 2
    std::int32_t FileKind;                // ztFileType of the open document
    std::int32_t DocReady;                // 1 once the document can be painted
    std::int32_t FindActive;              // 1 while a found text is highlighted
    std::uint8_t Reserved356[4];
    std::int32_t WantHScroll;
    std::int32_t WantVScroll;
    std::int32_t CanSelect;
    std::int16_t BufPos;                  // index in Buffer of the next character
    std::uint16_t TopPage;                // index in PageStarts of the top page
    std::uint16_t ScrollLine;             // TopPage * LinesPerScreen + PageLine
    std::uint16_t LinesPerScreen;
    std::uint16_t LineCount;              // 0xFFFF = not counted yet
    std::int16_t WordWrapOn;
    Addr32<HINSTANCE__*> Reader;          // module handle of the loaded reader
    Addr32<void*> BufferHandle;           // global memory handle of the 8 KB buffer
    Addr32<HWND__*> ViewWnd;              // the view window ("ZTVWPRO32")
    Addr32<HWND__*> PaneWnd;              // the text pane ("DVWPCHILD")
    Addr32<std::uint8_t*> Buffer;         // 8192 bytes from BufferOffset on
    Addr32<std::uint8_t*> LowHalf;        // Buffer
    Addr32<std::uint8_t*> HighHalf;       // Buffer + 4096
    std::uint32_t FoundStart;
    std::uint32_t TextStart;
    std::uint32_t TextEnd;
    std::uint32_t FoundEnd;
    std::uint32_t PageStarts[kPageStartCount];
    std::uint32_t DataEnd;                // NextChar answers the end here
    std::uint32_t BufferOffset;           // file offset of Buffer[0]
    std::uint32_t BackColor;              // COLORREF
    std::uint32_t TextColor;              // COLORREF
    SelMark SelAnchor;
    SelMark SelEnd;
    std::int32_t SelActive;
    std::uint32_t LineStarts[kLineStartCount];  // a 0 entry ends the list
    std::int32_t Printing;
    Addr32<FirstPageProc> pFirstPage;
    Addr32<WordWrapProc> pWordWrap;
    Addr32<LineLengthProc> pLineLength;
    Addr32<ReadHeaderProc> pReadHeader;
    Addr32<NextCharProc> pNextChar;
    Addr32<ReadBufProc> pReadBuf;
    char TempFile[kDocPathSize];          // temporary file to delete on close
};

static_assert(sizeof(Addr32<void*>) == 4);
static_assert(sizeof(DocContext) == kDocContextSize);
static_assert(offsetof(DocContext, Path) == 0);
static_assert(offsetof(DocContext, SearchText) == 260);
static_assert(offsetof(DocContext, PageLine) == 320);
static_assert(offsetof(DocContext, AveCharWidth) == 324);
static_assert(offsetof(DocContext, LineHeight) == 328);
static_assert(offsetof(DocContext, Zoom) == 332);
static_assert(offsetof(DocContext, HorzOffset) == 336);
static_assert(offsetof(DocContext, WrapWidth) == 340);
static_assert(offsetof(DocContext, FileKind) == 344);
static_assert(offsetof(DocContext, DocReady) == 348);
static_assert(offsetof(DocContext, FindActive) == 352);
static_assert(offsetof(DocContext, Reserved356) == 356);
static_assert(offsetof(DocContext, WantHScroll) == 360);
static_assert(offsetof(DocContext, WantVScroll) == 364);
static_assert(offsetof(DocContext, CanSelect) == 368);
static_assert(offsetof(DocContext, BufPos) == 372);
static_assert(offsetof(DocContext, TopPage) == 374);
static_assert(offsetof(DocContext, ScrollLine) == 376);
static_assert(offsetof(DocContext, LinesPerScreen) == 378);
static_assert(offsetof(DocContext, LineCount) == 380);
static_assert(offsetof(DocContext, WordWrapOn) == 382);
static_assert(offsetof(DocContext, Reader) == 384);
static_assert(offsetof(DocContext, BufferHandle) == 388);
static_assert(offsetof(DocContext, ViewWnd) == 392);
static_assert(offsetof(DocContext, PaneWnd) == 396);
static_assert(offsetof(DocContext, Buffer) == 400);
static_assert(offsetof(DocContext, LowHalf) == 404);
static_assert(offsetof(DocContext, HighHalf) == 408);
static_assert(offsetof(DocContext, FoundStart) == 412);
static_assert(offsetof(DocContext, TextStart) == 416);
static_assert(offsetof(DocContext, TextEnd) == 420);
static_assert(offsetof(DocContext, FoundEnd) == 424);
static_assert(offsetof(DocContext, PageStarts) == 428);
static_assert(offsetof(DocContext, DataEnd) == 33196);
static_assert(offsetof(DocContext, BufferOffset) == 33200);
static_assert(offsetof(DocContext, BackColor) == 33204);
static_assert(offsetof(DocContext, TextColor) == 33208);
static_assert(offsetof(DocContext, SelAnchor) == 33212);
static_assert(offsetof(DocContext, SelEnd) == 33224);
static_assert(offsetof(DocContext, SelActive) == 33236);
static_assert(offsetof(DocContext, LineStarts) == 33240);
static_assert(offsetof(DocContext, Printing) == 34040);
static_assert(offsetof(DocContext, pFirstPage) == 34044);
static_assert(offsetof(DocContext, pWordWrap) == 34048);
static_assert(offsetof(DocContext, pLineLength) == 34052);
static_assert(offsetof(DocContext, pReadHeader) == 34056);
static_assert(offsetof(DocContext, pNextChar) == 34060);
static_assert(offsetof(DocContext, pReadBuf) == 34064);
static_assert(offsetof(DocContext, TempFile) == 34068);
