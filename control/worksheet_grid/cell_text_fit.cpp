#include "control/worksheet_grid/cell_text_fit.h"

#include <algorithm>

#include "modules/common/worksheet_context.h"

namespace ztview {

FittedCellText FitCellText(std::string text, int alignment, bool isNumber, int cellWidth,
                           const std::function<int(std::string_view)>& textWidth) {
    const bool fits = textWidth(text) <= cellWidth;
    if (isNumber) {
        if (!fits) {
            const int star = std::max(textWidth("*"), 1);
            text.assign(static_cast<std::size_t>(std::max(cellWidth / star, 1)), '*');
        }
        return {std::move(text), alignment, false};
    }
    if (alignment == zt::CELL_LEFT || !fits) return {std::move(text), zt::CELL_LEFT, true};
    return {std::move(text), alignment, false};
}

}  // namespace ztview
