/*
 * Drives the module's single LineWidth from a device context; LINELEN_INIT must come before
 * characters are measured, and again after a font change.
 */
#include "modules/document/reader_common/line_length_win.h"

namespace doc {

LineWidth& ModuleLineWidth() {
    static LineWidth width;
    return width;
}

int SharedLineLength(HDC dc, int character, int mode) {
    LineWidth& width = ModuleLineWidth();
    if (mode == LINELEN_ADDCHAR) return width.AddChar(character);
    if (mode == LINELEN_NEWLINE) {
        width.NewLine();
        return 0;
    }
    std::array<std::int32_t, 256> widths{};
    INT raw[256] = {};
    if (dc && GetCharWidth32A(dc, 0, 255, raw)) {
        for (int i = 0; i < 256; ++i) widths[i] = raw[i];
    }
    // Without a device context all widths and tab stops are 0, so the running width stays 0.
    SIZE n{};
    if (!dc || !GetTextExtentPoint32A(dc, "N", 1, &n)) n.cx = 0;
    width.Init(widths, n.cx);
    return 0;
}

}  // namespace doc
