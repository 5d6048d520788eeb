/*
 * Rewinds a record to the first page and refills its buffer from there.
 */
#include "modules/document/reader_common/first_page.h"

namespace doc {

bool ResetToTextStart(DocWindow& w, FirstPageClears clears) {
    DocContext& c = w.ctx;
    c.TopPage = 0;
    c.PageLine = 0;
    c.BufPos = 0;
    // Must precede ReloadBuffer, which reads at BufferOffset; a failed read leaves the position
    // rewound.
    c.BufferOffset = c.TextStart;
    c.HorzOffset = 0;
    c.PageStarts[0] = c.TextStart;
    if (clears.scrollLine) c.ScrollLine = 0;
    if (clears.findActive) c.FindActive = 0;
    if (!ReloadBuffer(w)) return false;
    c.DocReady = 1;
    w.io.InvalidateView();
    return true;
}

}  // namespace doc
