// The six exports of a document reader over one description of its reading.
// Each reader's export file describes its reading in a struct and stamps the
// exports out of it:
//
//   struct FooReading {
//       // Where the buffer window's moves read: the record's pReadBuf when the
//       // host has bound it (true), or always the reader's own ReadBuf (false).
//       static constexpr bool kReadThroughRecord = false;
//       // Whether FirstPage repaints the view with its background erased.
//       static constexpr doc::ViewRepaint kRepaint = doc::ViewRepaint::KeepBackground;
//       // The record is there; count lies within 0 .. kDocBufferSize.
//       static int ReadBuf(DocContext& c, void* buffer, std::uint32_t count);
//       static int ReadHeader(DocContext& c);
//       static bool FirstPage(doc::DocWindow& w);
//       static std::uint16_t NextChar(doc::DocWindow& w);
//       static int WordWrap(doc::DocWindow& w, int* count);
//   };
//   DOC_READER_EXPORTS(FooReading)
//
// Without a record (or a buffer, for the three that read through it) every
// export answers its safe value: 0, or the end of the text for NextChar.
// LineLength is the one of line_length_win.h for every reader. A seventh
// export, ReleaseFile, closes the document handle the record keeps
// (doc_file_win.h); the host calls it when it drops the document, and every
// ReadHeader starts with it, so that an open reads the file as it now is.
// An eighth, NextChars, hands back a run of characters in one call
// (char_run.h): NextChar repeated, unless the reading describes a faster way
// that answers the same:
//       static int NextChars(doc::DocWindow& w, const doc::CharRun& run);
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "modules/document/reader_common/char_run.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/line_length_win.h"
#include "modules/document/reader_common/no_erase_io_win.h"
#include "modules/document/reader_common/reader_window_win.h"

namespace doc {

enum class ViewRepaint { EraseBackground, KeepBackground };

namespace exports {

template <class Reading>
using ReadingIo =
    std::conditional_t<Reading::kRepaint == ViewRepaint::KeepBackground, NoEraseReadBufIo, ReadBufIo>;

// Runs `fn` on the record's buffer window; `unusable` without the record or its buffer.
template <class Reading, class R, class Fn>
R OnWindow(DocContext* c, ReadBufProc own, R unusable, Fn fn) {
    if (!UsableRecord(c)) return unusable;
    ReadingIo<Reading> io(*c, own, Reading::kReadThroughRecord);
    DocWindow w{*c, c->Buffer.value, io};
    return fn(w);
}

template <class Reading>
int ReadBuf(DocContext* c, void* buffer, int count) {
    if (!c) return 0;
    return Reading::ReadBuf(*c, buffer, static_cast<std::uint32_t>(std::clamp(count, 0, kDocBufferSize)));
}

template <class Reading>
int ReadHeader(DocContext* c) {
    if (!c) return 0;
    ReleaseDocFile(*c);
    return Reading::ReadHeader(*c);
}

template <class Reading>
int FirstPage(DocContext* c, ReadBufProc own) {
    return OnWindow<Reading>(c, own, 0, [](DocWindow& w) { return Reading::FirstPage(w) ? 1 : 0; });
}

template <class Reading>
unsigned short NextChar(DocContext* c, ReadBufProc own) {
    return OnWindow<Reading>(c, own, static_cast<unsigned short>(NEXTCHAR_END),
                             [](DocWindow& w) { return static_cast<unsigned short>(Reading::NextChar(w)); });
}

template <class Reading>
int NextChars(DocContext* c, ReadBufProc own, std::uint16_t* out, int max, std::uint32_t stopAt) {
    if (!out || max <= 0) return 0;
    return OnWindow<Reading>(c, own, 0, [run = CharRun{out, max, stopAt}](DocWindow& w) {
        if constexpr (requires { Reading::NextChars(w, run); }) {
            return Reading::NextChars(w, run);
        } else {
            return TakeCharRun(w.ctx, run, [&w] { return Reading::NextChar(w); });
        }
    });
}

template <class Reading>
int WordWrap(DocContext* c, int* count, ReadBufProc own) {
    if (!count) return 0;
    return OnWindow<Reading>(c, own, 0, [count](DocWindow& w) { return Reading::WordWrap(w, count); });
}

}  // namespace exports
}  // namespace doc

#define DOC_READER_EXPORTS(Reading)                                                                     \
    extern "C" {                                                                                        \
    int DOC_STDCALL ReadBuf(DocContext* c, void* buffer, int count) {                                   \
        return doc::exports::ReadBuf<Reading>(c, buffer, count);                                        \
    }                                                                                                   \
    int DOC_STDCALL ReadHeader(DocContext* c) { return doc::exports::ReadHeader<Reading>(c); }          \
    int DOC_STDCALL FirstPage(DocContext* c) { return doc::exports::FirstPage<Reading>(c, &ReadBuf); } \
    unsigned short DOC_STDCALL NextChar(DocContext* c) {                                                \
        return doc::exports::NextChar<Reading>(c, &ReadBuf);                                            \
    }                                                                                                   \
    int DOC_STDCALL WordWrap(DocContext* c, int* count) {                                               \
        return doc::exports::WordWrap<Reading>(c, count, &ReadBuf);                                     \
    }                                                                                                   \
    int DOC_STDCALL LineLength(HDC dc, int character, int mode) {                                       \
        return doc::SharedLineLength(dc, character, mode);                                              \
    }                                                                                                   \
    void DOC_STDCALL ReleaseFile(DocContext* c) {                                                       \
        if (c) doc::ReleaseDocFile(*c);                                                                 \
    }                                                                                                   \
    int DOC_STDCALL NextChars(DocContext* c, std::uint16_t* out, int max, std::uint32_t stopAt) {      \
        return doc::exports::NextChars<Reading>(c, &ReadBuf, out, max, stopAt);                         \
    }                                                                                                   \
    }
