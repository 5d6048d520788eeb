// Putting the reading state back to the start of the text (FirstPage).
#pragma once

#include "modules/document/reader_common/doc_window.h"

namespace doc {

// Which fields a reader's FirstPage clears besides the common ones.
struct FirstPageClears {
    bool scrollLine = false;
    bool findActive = false;
};

// TopPage, PageLine, BufPos and HorzOffset = 0; BufferOffset = TextStart;
// PageStarts[0] = TextStart; the extra fields cleared; then reads the whole
// buffer. On success DocReady = 1, the view is invalidated and the answer is
// true; when the read fails the answer is false and DocReady stays as it was.
bool ResetToTextStart(DocWindow& w, FirstPageClears clears);

}  // namespace doc
