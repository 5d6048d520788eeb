// Pages on a real device context: fonts the context has, measures from the
// chosen font, text inked on a memory bitmap; the default printer's absence.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include "core/printing/gdi_page_target.h"
#include "core/printing/text_printer.h"
#include "platform/runtime_error.h"

namespace {

using core::GdiPageTarget;

// A memory context with a white bitmap of the given size selected.
class MemoryPage {
public:
    // The bitmap has 32 bits a pixel, so rows need no padding and pixel (x, y) is simply pixels_[y
    // * width + x].
    MemoryPage(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the first row in memory the top one.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
        width_ = width;
        height_ = height;
        // A new bitmap section starts as zeros, which is black, so it is painted white before ink
        // can be counted.
        for (int i = 0; i < width * height; ++i) pixels_[i] = 0xFFFFFF;
    }
    ~MemoryPage() {
        // A bitmap can't be deleted while it is selected into a context, so the earlier one goes
        // back first.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    int InkedPixels() const {
        // GDI may batch its drawing; without the flush the pixels could be read before the text is
        // in them.
        GdiFlush();
        int inked = 0;
        // The mask drops the unused top byte, which GDI may change without changing the colour.
        for (int i = 0; i < width_ * height_; ++i) inked += (pixels_[i] & 0xFFFFFF) != 0xFFFFFF;
        return inked;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

TEST(GdiPageTarget, KnowsTheFacesOfItsContextAndMeasuresTheChosenFont) {
    MemoryPage page(400, 200);
    // Declared after the page, so the target is destroyed while its context still exists.
    GdiPageTarget target(page.Dc(), false);
    EXPECT_TRUE(target.HasFont("Tahoma"));
    EXPECT_FALSE(target.HasFont("No Such Face At All"));
    EXPECT_FALSE(target.HasFont(""));
    // Windows face names hold at most 31 characters, so this one can't match.
    EXPECT_FALSE(target.HasFont(std::string(40, 'x')));

    core::CharWidths small{}, large{};
    long smallHeight = 0, largeHeight = 0;
    target.SelectFont({"Tahoma", 8, false}, small, smallHeight);
    target.SelectFont({"Tahoma", 24, false}, large, largeHeight);
    EXPECT_GT(smallHeight, 0);
    // The size triples from 8 to 24 points; asking for more than double leaves room for rounding.
    EXPECT_GT(largeHeight, smallHeight * 2);
    EXPECT_GT(large['W'], small['W']);
    EXPECT_GT(small['W'], small['i']);
}

TEST(GdiPageTarget, PrintsTheLinesOnItsContext) {
    MemoryPage page(400, 200);
    GdiPageTarget target(page.Dc(), false);
    core::CharWidths widths{};
    long height = 0;
    target.SelectFont({"Tahoma", 12, true}, widths, height);
    // Choosing a font must not draw anything by itself.
    EXPECT_EQ(page.InkedPixels(), 0);
    target.TextLine(0, 0, "Printed text");
    EXPECT_GT(page.InkedPixels(), 50);
}

TEST(GdiPageTarget, AContextThatCannotStartADocumentIsAPrinterError) {
    MemoryPage page(400, 200);
    GdiPageTarget target(page.Dc(), false);
    core::TextPrinter printer(target);
    // Outside the try block: an error raised already here would fail the test, as only EndDoc may
    // report it.
    printer.Print("text");
    try {
        printer.EndDoc("Tarvel 32");
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 482);
    }
}

TEST(GdiPageTarget, NoDefaultPrinterWhenTheSystemHasNone) {
    DWORD needed = 0, count = 0;
    // Called without a buffer, it only tells the bytes needed; 0 means that there are no printers
    // to list.
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count);
    if (needed != 0) GTEST_SKIP() << "this system has a printer";
    EXPECT_EQ(core::OpenDefaultPrinter(nullptr), nullptr);
}

}  // namespace
