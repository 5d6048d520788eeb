// The options dialog's letters: its boxes from the two registry texts of
// the file list (the visible columns, six letters; the attributes, four)
// and what "&OK" writes back. A box is ticked by an upper-case "Y" only. A
// missing text (empty) stands for the program's own default, which the main
// window stores at its next load ("YNNNNN", "YYYY"), so the boxes show what
// the program will use and OK leaves a missing value missing unless the
// boxes differ from that default.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace options {

constexpr int kColumnBoxes = 6;     // File Type ... Date Last Modified
constexpr int kAttributeBoxes = 4;  // Hidden, System, Read Only, Archive

// The text that the boxes of a stored text show.
std::string ShownColumns(const std::string& stored);
std::string ShownAttributes(const std::string& stored);

// Box i is ticked when letter i + 1 is "Y".
std::vector<bool> BoxesFromText(const std::string& text, int count);
// "Y" for a ticked box, "N" otherwise.
std::string TextFromBoxes(const std::vector<bool>& boxes);

// What OK stores: a text only where the boxes' text differs (exactly, case
// and length included) from the one the stored text stands for.
struct OkWrites {
    std::optional<std::string> columns;
    std::optional<std::string> attributes;
    bool Changed() const { return columns.has_value() || attributes.has_value(); }
};
OkWrites WritesOfOk(const std::string& storedColumns, const std::string& storedAttributes,
                    const std::vector<bool>& columnBoxes, const std::vector<bool>& attributeBoxes);

}  // namespace options
