/*
 * Turns the stored letters into ticked boxes and back by plain text work, without touching the
 * registry. WritesOfOk compares the boxes' text with the text that was shown and keeps the one
 * that differs.
 */
#include "windows/options/option_letters.h"

#include "windows/filelist/file_list_text.h"

namespace options {

std::string ShownColumns(const std::string& stored) {
    return stored.empty() ? filelist::kDefaultVisibleColumns : stored;
}

std::string ShownAttributes(const std::string& stored) {
    return stored.empty() ? filelist::kDefaultAttributes : stored;
}

std::vector<bool> BoxesFromText(const std::string& text, int count) {
    std::vector<bool> boxes(static_cast<size_t>(count));
    // The size is tested before the letter is read, so a short text such as "YY" for six boxes
    // leaves the last four clear, and letters beyond the count are ignored.
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = i < text.size() && text[i] == 'Y';
    return boxes;
}

std::string TextFromBoxes(const std::vector<bool>& boxes) {
    std::string text;
    for (bool ticked : boxes) text += ticked ? 'Y' : 'N';
    return text;
}

OkWrites WritesOfOk(const std::string& storedColumns, const std::string& storedAttributes,
                    const std::vector<bool>& columnBoxes, const std::vector<bool>& attributeBoxes) {
    OkWrites writes;
    std::string columns = TextFromBoxes(columnBoxes);
    if (columns != ShownColumns(storedColumns)) writes.columns = columns;
    std::string attributes = TextFromBoxes(attributeBoxes);
    if (attributes != ShownAttributes(storedAttributes)) writes.attributes = attributes;
    return writes;
}

}  // namespace options
