// The ReadBuf-based DocIo of the readers whose FirstPage invalidates the view
// window without erasing its background (WordPerfect 5 and 6, Ami Pro).
#pragma once

#include <windows.h>

#include "modules/document/reader_common/reader_window_win.h"

namespace doc {

class NoEraseReadBufIo : public ReadBufIo {
public:
    NoEraseReadBufIo(DocContext& c, ReadBufProc own, bool throughRecord)
        : ReadBufIo(c, own, throughRecord), c_(c) {}
    void InvalidateView() override {
        if (c_.ViewWnd.value) InvalidateRect(c_.ViewWnd.value, nullptr, FALSE);
    }

private:
    DocContext& c_;
};

// Runs `fn` on the record's buffer window, reading through `own` (or through
// the record's ReadBuf entry when `throughRecord`); `unusable` when the record
// or its buffer is missing.
template <class R, class Fn>
R WithReaderWindow(DocContext* c, ReadBufProc own, bool throughRecord, R unusable, Fn fn) {
    if (!UsableRecord(c)) return unusable;
    NoEraseReadBufIo io(*c, own, throughRecord);
    DocWindow w{*c, c->Buffer.value, io};
    return fn(w);
}

}  // namespace doc
