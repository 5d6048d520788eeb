/*
 * Runs the real dialog against a registry key made for the test. ShowModal does not return until
 * the dialog closes, so the tests hand their actions to SoonInsideLoop, which runs them from
 * within the modal loop, and check the stored texts and the recorded message boxes afterwards. Run
 * wraps this sequence; the last test does it by hand, because it has to look at window positions
 * while the dialog is open.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "core/registry/reg_form.h"
#include "core/registry/regdb.h"
#include "platform/controls/control_window.h"
#include "platform/forms/modal.h"
#include "platform/msgbox.h"
#include "platform/testing/soon_inside_loop.h"
#include "platform/twips.h"
#include "windows/options/tarvel_options.h"

namespace {

using options::TarvelOptions;

struct Box {
    std::string text, title;
    int style;
};

std::string TextOf(HWND w) {
    char text[512] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

// The options over Wine's real registry, under an application key of the
// test's own that goes when the test ends.
class OptionsTest : public ::testing::Test {
protected:
    // The process id keeps two runs at the same time from sharing a key.
    std::string app = "Tarvel32OptionsTest" + std::to_string(GetCurrentProcessId());
    std::string appKey = "SOFTWARE\\Brenlow\\" + app;
    std::vector<Box> boxes;

    void SetUp() override {
        core::SetRegistryControl(nullptr);
        core::RegDB_WakeUp(app);
        // Records the message instead of showing it, as a real box would hold up the test until
        // someone answered.
        rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, title, style});
            return 1;
        });
    }
    void TearDown() override {
        rt::SetMsgBoxHandler(nullptr);
        RegDeleteTreeA(HKEY_CURRENT_USER, appKey.c_str());
    }
    // Gives nullopt for a missing key as well as a missing value, so a test can tell a value that
    // was not written from one that is empty.
    std::optional<std::string> Stored(const std::string& subKey, const char* name) {
        HKEY k = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (appKey + subKey).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
            return std::nullopt;
        char buf[64] = {};
        // One byte less than the buffer is offered, so the last stays zero and ends the text even
        // if the stored value has no terminator of its own.
        DWORD size = sizeof buf - 1, type = 0;
        LONG st = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
        RegCloseKey(k);
        if (st != ERROR_SUCCESS) return std::nullopt;
        return std::string(buf);
    }
    std::optional<std::string> Columns() { return Stored("\\Listview", "Listview"); }
    std::optional<std::string> Attributes() { return Stored("\\Listview\\Attributes", "Attributes"); }
    // The texts the main window stores at a first start.
    void FirstStart() {
        core::RegDB_SetVisibleListViewColumns("YNNNNN");
        core::RegDB_SetListViewAttributes("YYYY");
    }

    // Opens the dialog, runs `act` inside it once it is shown, then presses the
    // button (0 "&OK", 1 "&Cancel") unless `act` closed it.
    std::vector<int> boxesSeen;
    // boxesSeen is filled before act runs, so it holds the state the dialog opened with, and it
    // grows by ten with each Run. A button of -1 gives id 139, which no control has, so the
    // SendMessage finds no window and the dialog ends by the key that act posted.
    void Run(const std::function<void(TarvelOptions&)>& act, int button) {
        TarvelOptions dialog;
        rt::SoonInsideLoop step(
            [&] {
                for (int i = 0; i < 10; ++i) boxesSeen.push_back(dialog.Check1(i).Value());
                if (act) act(dialog);
                if (dialog.IsLoaded()) SendMessageA(dialog.Command1(button), BM_CLICK, 0, 0);
            },
            200);
        EXPECT_EQ(rt::ShowModal(dialog), rt::ModalEnd::Unloaded);
    }
    static void Click(TarvelOptions& d, int box) { SendMessageA(d.Check1(box).Handle(), BM_CLICK, 0, 0); }
};

TEST_F(OptionsTest, AfterAFirstStartTheBoxesShowTheDefaultsAndOkWithoutAChangeWritesNothing) {
    FirstStart();
    Run(nullptr, 0);
    // 1 for File Type, then 0 for the five other columns, then 1 for each of the four attributes.
    EXPECT_EQ(boxesSeen, (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(Columns(), "YNNNNN");
    EXPECT_EQ(Attributes(), "YYYY");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OptionsTest, TickingFileSizeStoresTheNewTextAndAsksForARestart) {
    FirstStart();
    Run([](TarvelOptions& d) { Click(d, 1); }, 0);
    EXPECT_EQ(Columns(), "YYNNNN");
    EXPECT_EQ(Attributes(), "YYYY");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "You must restart before the changes take effect.");
    EXPECT_EQ(boxes[0].title, "Tarvel32");
    EXPECT_EQ(boxes[0].style, 0);
}

TEST_F(OptionsTest, CancelWritesNothingAfterBoxesWereChanged) {
    FirstStart();
    Run(
        [](TarvelOptions& d) {
            // One box of each page is changed, so a write of either text would show.
            Click(d, 1);
            Click(d, 6);
        },
        1);
    EXPECT_EQ(Columns(), "YNNNNN");
    EXPECT_EQ(Attributes(), "YYYY");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OptionsTest, ALostAttributesValueShowsTheProgramsDefaultAndOkLeavesEveryFileListed) {
    core::RegDB_SetVisibleListViewColumns("YNNNNN");
    Run(nullptr, 0);
    EXPECT_EQ(boxesSeen, (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(Attributes(), std::nullopt);  // nothing written
    EXPECT_TRUE(boxes.empty());
    // Clearing Archive then stores the boxes' text.
    boxesSeen.clear();
    // Box 9 is the last attribute, so the fourth letter turns to N. The single message counted
    // below belongs to this run; the first one wrote nothing.
    Run([](TarvelOptions& d) { Click(d, 9); }, 0);
    EXPECT_EQ(Attributes(), "YYYN");
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(OptionsTest, AShortOrOddStoredTextIsWrittenInFullOnOk) {
    core::RegDB_SetVisibleListViewColumns("Yy");
    core::RegDB_SetListViewAttributes("YYYY");
    Run(nullptr, 0);
    EXPECT_EQ(boxesSeen, (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    // "Yy" ticks the first box alone, and the six letters the boxes stand for differ from it, so
    // OK writes them although no box was touched.
    EXPECT_EQ(Columns(), "YNNNNN");
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(OptionsTest, EnterIsOkAndEscapeIsCancel) {
    FirstStart();
    Run(
        [](TarvelOptions& d) {
            Click(d, 2);
            // Posted, not sent: the key must pass through the modal loop, which turns Escape into
            // Cancel, and that happens after act has returned.
            PostMessageA(d.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
        },
        -1);
    EXPECT_EQ(Columns(), "YNNNNN");
    Run(
        [](TarvelOptions& d) {
            Click(d, 2);
            // With the focus on a check box, Enter still has to reach the default button.
            SetFocus(d.Check1(2).Handle());
            PostMessageA(d.Check1(2).Handle(), WM_KEYDOWN, VK_RETURN, 1);
        },
        -1);
    EXPECT_EQ(Columns(), "YNYNNN");
    EXPECT_EQ(boxes.size(), 1u);
}

// The window as designed, and the pages following the tabs.
TEST_F(OptionsTest, TabsBringTheirPageOverTheStripAndKeepTheBoxes) {
    FirstStart();
    TarvelOptions dialog;
    // Filled while the dialog is open and checked after ShowModal returns, when its windows no
    // longer exist.
    struct Seen {
        std::string caption, tab2, check5, note2, ok, cancel;
        rt::TwipsRect area{};
        RECT page1{}, page2{}, page1AfterTab2{};
        bool page2AbovePage1 = false;
        int fileSizeAfterTabs = -1, tabAfterClick = 0;
        long stripWidth = 0, stripHeight = 0, innerWidth = 0, innerHeight = 0;
    } seen;
    // The two corners go from screen to dialog coordinates in one call, so the places can be
    // compared with the inner size.
    auto placeOf = [&](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        MapWindowPoints(HWND_DESKTOP, dialog.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    // The first step may run inside the yield of the dialog's sizing, before
    // the first page is placed; the look is taken a step later.
    std::optional<rt::SoonInsideLoop> look;
    auto lookAtTheDialog = [&] {
        seen.caption = TextOf(dialog.Hwnd());
        char tab[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = tab;
        item.cchTextMax = sizeof tab;
        // The message counts tabs from 0, so 1 is the second; Select and SelectedIndex below count
        // from 1.
        SendMessageA(dialog.TabStrip1().Handle(), TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
        seen.tab2 = tab;
        seen.check5 = TextOf(dialog.Check1(5).Handle());
        seen.ok = TextOf(dialog.Command1(0));
        seen.cancel = TextOf(dialog.Command1(1));
        RECT inner{}, strip{};
        GetClientRect(dialog.Hwnd(), &inner);
        GetWindowRect(dialog.TabStrip1().Handle(), &strip);
        seen.innerWidth = inner.right;
        seen.innerHeight = inner.bottom;
        seen.stripWidth = strip.right - strip.left;
        seen.stripHeight = strip.bottom - strip.top;
        seen.area = dialog.TabStrip1().ClientArea();
        seen.page1 = placeOf(dialog.Picture1(0));
        seen.page2 = placeOf(dialog.Picture1(1));
        Click(dialog, 1);
        dialog.TabStrip1().Select(2);
        seen.tabAfterClick = dialog.TabStrip1().SelectedIndex();
        seen.page1AfterTab2 = placeOf(dialog.Picture1(1));
        // GW_HWNDNEXT goes down the stacking order, so meeting page 1 on the way from page 2 means
        // that page 2 lies above it.
        for (HWND w = dialog.Picture1(1); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w == dialog.Picture1(0)) seen.page2AbovePage1 = true;
        dialog.TabStrip1().Select(1);
        seen.fileSizeAfterTabs = dialog.Check1(1).Value();
        SendMessageA(dialog.Command1(1), BM_CLICK, 0, 0);
    };
    rt::SoonInsideLoop step([&] { look.emplace(lookAtTheDialog, 100); }, 100);
    rt::ShowModal(dialog);
    EXPECT_EQ(seen.caption, "Tarvel 32 Options");
    EXPECT_EQ(seen.tab2, "Limitations && Restrictions");
    EXPECT_EQ(seen.check5, "Date Last Modified");
    EXPECT_EQ(seen.ok, "&OK");
    EXPECT_EQ(seen.cancel, "&Cancel");
    // The strip fills the inner width and all but 700 twips of its height.
    EXPECT_EQ(seen.stripWidth, seen.innerWidth);
    EXPECT_EQ(seen.stripHeight, rt::TwipsToPixelsRoundY(rt::PixelsToTwipsY(seen.innerHeight) - 700));
    // Page 1 lies on the strip's client area; page 2 waits outside.
    EXPECT_EQ(seen.page1.left, rt::TwipsToPixelsX(seen.area.Left));
    EXPECT_EQ(seen.page1.top, rt::TwipsToPixelsY(seen.area.Top));
    EXPECT_EQ(seen.page1.right - seen.page1.left, rt::TwipsToPixelsX(seen.area.Width));
    EXPECT_GE(seen.page2.left, seen.innerWidth);
    // The second tab brings page 2 over it, in front of page 1.
    EXPECT_EQ(seen.tabAfterClick, 2);
    EXPECT_EQ(seen.page1AfterTab2.left, seen.page1.left);
    EXPECT_EQ(seen.page1AfterTab2.top, seen.page1.top);
    EXPECT_TRUE(seen.page2AbovePage1);
    // The tick set on page 1 outlasted the change to page 2 and back.
    EXPECT_EQ(seen.fileSizeAfterTabs, 1);
    EXPECT_EQ(Columns(), "YNNNNN");  // cancelled
}

}  // namespace
