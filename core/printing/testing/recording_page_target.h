// A page target for the tests: records the document, its pages and each
// line with the font it was printed in. Every character is 10 units wide
// (a bold one 12); a line is as high as its font's size in points.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/printing/page_target.h"

namespace core::testing {

struct PrintedLine {
    long x = 0, y = 0;
    std::string text;
    FontChoice font;
};

struct PrintedDocument {
    std::string title;
    std::vector<std::vector<PrintedLine>> pages;
    bool ended = false, aborted = false;
};

class RecordingPageTarget : public PageTarget {
public:
    std::set<std::string> fonts{"Courier New", "Arial", "Times New Roman"};
    long width = 400, height = 100;
    bool failStartDoc = false, failEndDoc = false;
    std::vector<PrintedDocument> documents;

    bool HasFont(const std::string& name) override { return fonts.count(name) != 0; }
    FontChoice DefaultFont() override { return {"Arial", 10, false}; }
    long PageWidth() override { return width; }
    long PageHeight() override { return height; }
    bool BeginDocument(const std::string& title) override {
        if (failStartDoc) return false;
        documents.push_back({title, {}, false, false});
        return true;
    }
    bool BeginPage() override {
        documents.back().pages.emplace_back();
        return true;
    }
    void SelectFont(const FontChoice& font, CharWidths& widths, long& lineHeight) override {
        font_ = font;
        widths.fill(font.bold ? 12 : 10);
        lineHeight = static_cast<long>(font.size);
    }
    void TextLine(long x, long y, std::string_view text) override {
        documents.back().pages.back().push_back({x, y, std::string(text), font_});
    }
    bool FinishPage() override { return true; }
    bool FinishDocument() override {
        if (failEndDoc) return false;
        documents.back().ended = true;
        return true;
    }
    void AbandonDocument() override {
        if (!documents.empty()) documents.back().aborted = true;
    }

    // The texts of one page's lines.
    std::vector<std::string> PageTexts(size_t document, size_t page) const {
        std::vector<std::string> texts;
        for (const PrintedLine& line : documents.at(document).pages.at(page)) texts.push_back(line.text);
        return texts;
    }

private:
    FontChoice font_;
};

// A recording target handed out as a target of its own, as the services that
// open the default printer do; what it prints goes to `target`.
class BorrowedPageTarget : public PageTarget {
public:
    explicit BorrowedPageTarget(RecordingPageTarget& target) : t_(target) {}
    bool HasFont(const std::string& name) override { return t_.HasFont(name); }
    FontChoice DefaultFont() override { return t_.DefaultFont(); }
    long PageWidth() override { return t_.PageWidth(); }
    long PageHeight() override { return t_.PageHeight(); }
    bool BeginDocument(const std::string& title) override { return t_.BeginDocument(title); }
    bool BeginPage() override { return t_.BeginPage(); }
    void SelectFont(const FontChoice& font, CharWidths& widths, long& lineHeight) override {
        t_.SelectFont(font, widths, lineHeight);
    }
    void TextLine(long x, long y, std::string_view text) override { t_.TextLine(x, y, text); }
    bool FinishPage() override { return t_.FinishPage(); }
    bool FinishDocument() override { return t_.FinishDocument(); }
    void AbandonDocument() override { t_.AbandonDocument(); }

private:
    RecordingPageTarget& t_;
};

}  // namespace core::testing
