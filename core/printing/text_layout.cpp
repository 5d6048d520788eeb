/*
 * Turns a text into the lines that fit a given width. WrapText cuts the text at its line ends,
 * expands the tabs of each line and passes it to BreakLine, which appends one or more pieces to
 * the shared result. Tabs are expanded first because their stops count characters from the start
 * of the unbroken line, not widths.
 */
#include "core/printing/text_layout.h"

namespace core {

namespace {

constexpr size_t kTabColumns = 8;

long WidthOf(unsigned char c, const CharWidths& widths) { return widths[c]; }

std::string ExpandTabs(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\t') {
            // At column 3 this adds 5 blanks; at column 8 it adds 8, so a tab gives at least one.
            out.append(kTabColumns - out.size() % kTabColumns, ' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Breaks one line (no line ends in it) into pieces no wider than `width`.
void BreakLine(const std::string& line, const CharWidths& widths, long width, std::vector<std::string>& out) {
    size_t start = 0;
    while (true) {
        long used = 0;
        size_t end = start;
        size_t lastBlank = std::string::npos;
        while (end < line.size()) {
            long w = WidthOf(static_cast<unsigned char>(line[end]), widths);
            // The first character is taken even when it is too wide; otherwise start would not
            // move and the loop would not end.
            if (used + w > width && end > start) break;
            if (line[end] == ' ') lastBlank = end;
            used += w;
            ++end;
        }
        if (end >= line.size()) {
            out.push_back(line.substr(start));
            return;
        }
        size_t cut = end;
        // When the character that does not fit is itself a blank, the cut stays there and the word
        // before it remains whole.
        if (line[end] != ' ' && lastBlank != std::string::npos && lastBlank > start) cut = lastBlank;
        size_t keep = cut;
        while (keep > start && line[keep - 1] == ' ') --keep;
        out.push_back(line.substr(start, keep - start));
        start = cut;
        while (start < line.size() && line[start] == ' ') ++start;
        // Only blanks were left, and they give no line of their own.
        if (start >= line.size()) return;
    }
}

}  // namespace

long TextWidth(std::string_view text, const CharWidths& widths) {
    long total = 0;
    for (char c : text) total += WidthOf(static_cast<unsigned char>(c), widths);
    return total;
}

std::vector<std::string> WrapText(std::string_view text, const CharWidths& widths, long width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        BreakLine(ExpandTabs(line), widths, width, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
        // Checked after the line end is passed, so "a\r\n" gives one line, while an empty text has
        // already given its empty line.
        if (start >= text.size()) break;
    }
    return lines;
}

}  // namespace core
