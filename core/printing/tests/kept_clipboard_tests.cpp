// Taking a view's text through the clipboard gives the user's clipboard back
// as it was, whatever it held; a clipboard held by another program is told.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "core/printing/kept_clipboard.h"
#include "platform/runtime_error.h"

namespace {

// Other programs may hold the clipboard briefly, so this tries for about two seconds (200 times 10
// ms) before giving up.
bool OpenSoon() {
    for (int i = 0; i < 200; ++i) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(10);
    }
    return false;
}

// With `empty` false the new format joins those already there, which is how a clipboard with
// several formats is built.
void PutOnClipboard(UINT format, const void* bytes, size_t size, bool empty = true) {
    ASSERT_TRUE(OpenSoon());
    if (empty) EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    // After this succeeds the system owns the block, so it must not be freed here.
    SetClipboardData(format, block);
    CloseClipboard();
}

void PutText(const std::string& text, bool empty = true) { PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1, empty); }

std::string ClipboardBytes(UINT format) {
    if (!OpenSoon()) return "<closed>";
    std::string bytes = "<none>";
    if (HANDLE data = GetClipboardData(format)) {
        const char* p = static_cast<const char*>(GlobalLock(data));
        // GlobalSize may exceed the size asked for, so the result can have extra bytes at its end.
        bytes.assign(p, GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

std::string ClipboardText() {
    std::string bytes = ClipboardBytes(CF_TEXT);
    return bytes.substr(0, bytes.find('\0'));
}

void EmptyTheClipboard() {
    ASSERT_TRUE(OpenSoon());
    EmptyClipboard();
    CloseClipboard();
}

TEST(KeptClipboard, TheCopiedTextComesBackAndTheUsersTextStays) {
    PutText("what the user copied");
    std::string text = core::CopiedTextKeepingClipboard(nullptr, [] { PutText("the view's text"); });
    EXPECT_EQ(text, "the view's text");
    EXPECT_EQ(ClipboardText(), "what the user copied");
}

TEST(KeptClipboard, EveryFormatOfTheUsersClipboardIsPutBack) {
    UINT custom = RegisterClipboardFormatA("Tarvel test private data");
    // The zeros inside show that a private format is kept by its size and not as a C string.
    const char data[] = {'a', 0, 'b', 0, 'c'};
    PutText("text part");
    PutOnClipboard(custom, data, sizeof data, false);
    core::CopiedTextKeepingClipboard(nullptr, [] { PutText("view"); });
    EXPECT_EQ(ClipboardText(), "text part");
    // Compares only the first five bytes, since the block may have been rounded up.
    EXPECT_EQ(ClipboardBytes(custom).substr(0, sizeof data), std::string(data, sizeof data));
}

TEST(KeptClipboard, AViewWithoutTextYieldsNoneNotTheUsersText) {
    PutText("user text");
    // The copy does nothing, so the user's text would come back here if what was on the clipboard
    // before were taken for the copied text.
    EXPECT_EQ(core::CopiedTextKeepingClipboard(nullptr, [] {}), "");
    EXPECT_EQ(ClipboardText(), "user text");
}

TEST(KeptClipboard, AnEmptyClipboardStaysEmpty) {
    EmptyTheClipboard();
    EXPECT_EQ(core::CopiedTextKeepingClipboard(nullptr, [] { PutText("view"); }), "view");
    EXPECT_EQ(ClipboardBytes(CF_TEXT), "<none>");
}

TEST(KeptClipboard, AFailingCopyStillGivesTheClipboardBack) {
    PutText("user text");
    EXPECT_THROW(core::CopiedTextKeepingClipboard(nullptr,
                                                  [] {
                                                      // The clipboard is already changed when the error
                                                      // comes, so putting it back can't depend on the copy
                                                      // returning normally.
                                                      PutText("half done");
                                                      rt::Raise(rt::errOutOfMemory);
                                                  }),
                 rt::RuntimeError);
    EXPECT_EQ(ClipboardText(), "user text");
}

TEST(KeptClipboard, AClipboardHeldByAnotherProgramRaises521BeforeAnythingIsCopied) {
    PutText("user text");
    std::atomic<bool> holding{false}, release{false};
    std::thread holder([&] {
        // Another program's window holds the clipboard open.
        HWND window = CreateWindowExA(0, "STATIC", "holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // A window is named as the holder because the clipboard then counts as open for that
        // window, and opening it for another one fails.
        if (OpenClipboard(window)) {
            holding = true;
            while (!release) Sleep(5);
            CloseClipboard();
        }
        DestroyWindow(window);
        // Set even when the clipboard could not be opened, or the main thread would wait forever.
        holding = true;
    });
    while (!holding) Sleep(5);
    bool copied = false;
    int number = 0;
    try {
        core::CopiedTextKeepingClipboard(nullptr, [&] { copied = true; });
    } catch (const rt::RuntimeError& e) {
        number = e.Number();
    }
    // The holder must let go and be joined before the checks, as ClipboardText has to open the
    // clipboard itself.
    release = true;
    holder.join();
    EXPECT_EQ(number, 521);
    EXPECT_FALSE(copied);
    EXPECT_EQ(ClipboardText(), "user text");
}

}  // namespace
