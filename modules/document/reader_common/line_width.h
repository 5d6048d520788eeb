// The running pixel width of a line (LineLength), kept per reader module.
#pragma once

#include <array>
#include <cstdint>

#include "modules/document/doc_context/reader_codes.h"

namespace doc {

class LineWidth {
public:
    static constexpr int kTabStops = 30;

    // LINELEN_INIT: takes the widths of the characters 0..255 of the font and
    // sets the tab stops to 0, 8n, 16n, ... (n = the width of "N"); running
    // width 0.
    void Init(const std::array<std::int32_t, 256>& widths, int widthOfN);
    // LINELEN_NEWLINE: running width 0.
    void NewLine() { running_ = 0; }
    // LINELEN_ADDCHAR: a tab moves to the first stop past the running width
    // (stays once all stops are passed); any other character adds its width.
    // Answers the new running width.
    int AddChar(int character);

    int Running() const { return running_; }
    int TabStop(int i) const { return tabs_[i]; }

private:
    std::array<std::int32_t, 256> widths_{};
    std::array<int, kTabStops> tabs_{};
    int running_ = 0;
};

}  // namespace doc
