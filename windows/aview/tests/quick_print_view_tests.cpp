// Quick Print on the real viewer control: the whole text of a shown document
// reaches the printer's pages through the clipboard, and the user's clipboard
// is as it was afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "windows/ztview/ztview_client.h"
#include "core/appearance/fonts.h"
#include "core/printing/testing/recording_page_target.h"
#include "core/settings_file.h"
#include "core/tests/temp_dir.h"
#include "platform/msgbox.h"
#include "platform/testing/test_host_window.h"
#include "windows/aview/print_services.h"

namespace {

using core::testing::RecordingPageTarget;
using Lines = std::vector<std::string>;

class ControlView : public core::PrintableView {
public:
    explicit ControlView(ztview::ZtViewClient& view) : view_(view) {}
    void SetSelectAll(int value) override { view_.SetSelectAll(value); }
    void SetCopySelected(int value) override { view_.SetCopySelected(value); }
    void SetAction(long action) override {
        actions.push_back(action);
        view_.SetAction(action);
    }
    std::vector<long> actions;

private:
    ztview::ZtViewClient& view_;
};

// The program's services with the printer and the status bar recorded.
class RecordingPrinterServices : public aview::SystemPrintServices {
public:
    RecordingPageTarget* printer = nullptr;
    Lines status;
    std::unique_ptr<core::PageTarget> OpenDefaultPrinter() override {
        return std::make_unique<core::testing::BorrowedPageTarget>(*printer);
    }
    void SetStatusText(const std::string& text) override { status.push_back(text); }
};

void SetClipboardText(const std::string& text) {
    for (int i = 0; i < 100 && !OpenClipboard(nullptr); ++i) Sleep(20);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

std::string ClipboardText() {
    std::string text;
    for (int i = 0; i < 100 && !OpenClipboard(nullptr); ++i) Sleep(20);
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// All the lines of a printed document, page after page.
Lines PrintedLines(const RecordingPageTarget& printer) {
    Lines lines;
    for (const auto& page : printer.documents.at(0).pages)
        for (const auto& line : page) lines.push_back(line.text);
    return lines;
}

bool Contains(const Lines& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(QuickPrintOnTheControl, RealFilesOfEveryTextKindPrintTheirTextInThePrinterFont) {
    struct Case {
        const char* file;
        long kind;
        const char* phrase;  // a text the printed pages hold
    };
    const Case cases[] = {
        {"txt\\tika-testTXT.txt", 1, "Test d'indexation de Txt"},
        {"txt\\tika-testTXT.txt", 2, "54 65 73 74"},  // the hex dump of "Test"
        {"doc\\word97-tika-testWORD.doc", 5, ""},
        {"exe-pe\\WTD-WSWA.EXE", 29, ""},
    };
    rt::TestHostWindow host;
    ASSERT_TRUE(host);
    ztview::ZtViewClient view(host.Get(), std::string(TARVEL_BIN_DIR_WIN) + "\\ZtView32.OCX");
    ASSERT_TRUE(view.Created());
    view.Move(0, 0, 9000, 6000);
    core::UseApp = false;
    core::PrinterFontName = "Courier New";
    core::PrinterFontSize = 10;
    core::PrinterFontBold = 0;
    std::vector<std::string> boxes;
    rt::MsgBoxHandler previous = rt::SetMsgBoxHandler([&](const std::string& text, int, const std::string&) {
        boxes.push_back(text);
        return rt::vbOK;
    });
    for (const Case& c : cases) {
        std::string path = std::string(TARVEL_CORPUS_DIR_WIN) + "\\" + c.file;
        view.SetFileName("");
        view.SetTypecode(c.kind == 2 ? 2 : 0);
        view.SetFileName(path);
        ASSERT_EQ(view.FileType(), c.kind) << c.file;
        RecordingPageTarget printer;
        printer.width = 8000;
        printer.height = 600;
        RecordingPrinterServices services;
        services.printer = &printer;
        ControlView printable(view);
        SetClipboardText("kept");
        core::Quick_Print(path, printable, services);
        EXPECT_EQ(ClipboardText(), "kept") << c.file;
        ASSERT_EQ(printer.documents.size(), 1u) << c.file;
        Lines lines = PrintedLines(printer);
        ASSERT_GT(lines.size(), 2u) << c.file << ": " << (lines.size() > 1 ? lines[1] : std::string());
        EXPECT_EQ(lines[0], "") << c.file;
        EXPECT_TRUE(Contains(lines, c.phrase)) << c.file << ": " << c.phrase;
        EXPECT_EQ(printer.documents[0].pages[0][1].font.name, "Courier New") << c.file;
    }
    rt::SetMsgBoxHandler(previous);
    EXPECT_TRUE(boxes.empty());
}

TEST(QuickPrintOnTheControl, TheWholeTextOfADocumentPrintsAndTheClipboardStays) {
    TempDir dir;
    dir.WriteFile("letter.txt", "Dear reader,\r\nthis letter is printed.\r\nYours\r\n");
    rt::TestHostWindow host;
    ASSERT_TRUE(host);
    ztview::ZtViewClient view(host.Get(), std::string(TARVEL_BIN_DIR_WIN) + "\\ZtView32.OCX");
    ASSERT_TRUE(view.Created()) << "ZtView32.OCX could not be loaded";
    view.Move(0, 0, 6000, 4000);
    view.SetFileName(dir.File("letter.txt"));
    ASSERT_EQ(view.FileType(), 1);

    core::UseApp = false;
    core::PrinterFontName = "Courier New";
    core::PrinterFontSize = 10;
    core::PrinterFontBold = 0;
    RecordingPageTarget printer;
    printer.width = 5000;
    printer.height = 5000;
    RecordingPrinterServices services;
    services.printer = &printer;
    ControlView printable(view);
    std::vector<std::string> boxes;
    rt::MsgBoxHandler previous = rt::SetMsgBoxHandler([&](const std::string& text, int, const std::string&) {
        boxes.push_back(text);
        return rt::vbOK;
    });
    SetClipboardText("the user's own text");
    core::Quick_Print(dir.File("letter.txt"), printable, services);
    rt::SetMsgBoxHandler(previous);

    EXPECT_TRUE(boxes.empty()) << boxes.front();
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.PageTexts(0, 0), (Lines{"", "Dear reader,", "this letter is printed.", "Yours"}));
    EXPECT_TRUE(printable.actions.empty()) << "a view with text is not printed by the control";
    EXPECT_EQ(ClipboardText(), "the user's own text");
}

}  // namespace
