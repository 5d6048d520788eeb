// The ReadBuf-based DocIo of the readers whose FirstPage invalidates the view
// window without erasing its background (WordPerfect 5 and 6, Ami Pro, Works).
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

}  // namespace doc
