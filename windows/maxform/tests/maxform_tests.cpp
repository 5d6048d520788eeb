// The full-screen window over the real viewer control and real files, with a
// stand-in for the viewer window that opened it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/appearance/fonts.h"
#include "core/error_report.h"
#include "core/settings_file.h"
#include "core/tests/temp_dir.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/yield.h"
#include "windows/common/main_window_access.h"
#include "windows/maxform/full_screen.h"
#include "windows/picking/pick_texts.h"

namespace {

const std::string kControlFile = TARVEL_BIN_DIR_WIN "\\ZtView32.OCX";
constexpr int kFileNotFoundCode = 259;  // the control's code for a file that is not there

// Steps through its files as a viewer window's list does, and hands the
// full-screen window the file it then shows.
class ListOwner : public maxform::FullScreenOwner {
public:
    std::vector<std::string> files;
    size_t shown = 0;
    int deletes = 0;

    void pPrevious() override {
        if (shown > 0) --shown;
        maxform::FollowOwner(*this, ShownFileName());
    }
    void pNext() override {
        if (shown + 1 < files.size()) ++shown;
        maxform::FollowOwner(*this, ShownFileName());
    }
    void pDelete2() override {
        ++deletes;
        files.clear();
        maxform::FollowOwner(*this, ShownFileName());
    }
    std::string ShownFileName() override { return shown < files.size() ? files[shown] : std::string(); }
};

struct Box {
    std::string text;
    int style;
    std::string title;
};

std::string Text(HWND hwnd) {
    char text[512] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

RECT PlaceInParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class FullScreen : public ::testing::Test {
protected:
    TempDir dir;
    ListOwner owner;
    std::vector<Box> boxes;
    int quits = 0;

    void SetUp() override {
        dir.WriteFile("a.txt", "first file\r\n");
        dir.WriteFile("b.txt", "second file\r\n");
        // An Excel book: a kind that no view of this system shows.
        std::string book = "\x01\x02";
        book.resize(64, '\x07');
        dir.WriteFile("book.xls", book);
        owner.files = {dir.File("a.txt"), dir.File("b.txt")};
        rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, style, title});
            return 1;
        });
        windows::MainWindow().HariKari = [this] { ++quits; };
        rt::App::SetPath(dir.Path());
        core::Deletes = true;
        core::UseFixed = 0;
        core::DisplayFontName = "";
    }
    void TearDown() override {
        rt::SetMsgBoxHandler(nullptr);
        windows::MainWindow().HariKari = nullptr;
        core::Deletes = true;
        core::UseFixed = 0;
        core::FixedFontName = "";
    }
};

TEST_F(FullScreen, TheViewFillsTheScreenAboveTheButtonBar) {
    maxform::MaxForm form(owner, kControlFile);
    form.Load();
    ASSERT_TRUE(form.IsLoaded());
    ASSERT_TRUE(form.TheView() && form.TheView()->Created());
    form.ShowFile(owner.files[0]);
    form.Show();
    rt::DoEvents();
    HWND hwnd = form.Hwnd();
    EXPECT_TRUE(IsZoomed(hwnd));
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION, WS_BORDER);  // a border, no title bar
    RECT client{};
    GetClientRect(hwnd, &client);
    const int bar = rt::TwipsToPixelsY(maxform::kBarHeight);
    RECT view = PlaceInParent(form.TheView()->Hwnd());
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.bottom, client.bottom - bar);
    RECT barPlace = PlaceInParent(form.Picture1());
    EXPECT_EQ(barPlace.top, client.bottom - bar);
    EXPECT_EQ(barPlace.bottom, client.bottom);
    EXPECT_EQ(barPlace.right, client.right);

    struct Expected {
        int index;
        const char* caption;
        long left, width;
    };
    for (const Expected& e : {Expected{0, "&Previous", 0, 1095}, Expected{1, "&Next", 1080, 1095},
                              Expected{2, "Nor&mal View", 2160, 1365}, Expected{4, "&Quit", 3510, 1185},
                              Expected{3, "&Delete File", 8370, 1275}}) {
        HWND button = form.Button(e.index);
        EXPECT_EQ(Text(button), e.caption);
        EXPECT_TRUE(IsWindowVisible(button)) << e.caption;
        RECT r = PlaceInParent(button);
        EXPECT_EQ(r.left, rt::TwipsToPixelsX(e.left)) << e.caption;
        EXPECT_EQ(r.right - r.left, rt::TwipsToPixelsX(e.width)) << e.caption;
        EXPECT_EQ(r.top, 0) << e.caption;
        EXPECT_EQ(r.bottom - r.top, rt::TwipsToPixelsY(300)) << e.caption;
    }
    // The label names the file shown.
    EXPECT_EQ(Text(form.Label1()), owner.files[0]);
    EXPECT_EQ(PlaceInParent(form.Label1()).left, rt::TwipsToPixelsX(4710));
    EXPECT_TRUE(boxes.empty());
}

// The open full-screen window, found as the user sees it.
HWND OpenWindow() { return FindWindowA("TarvelMaxForm", nullptr); }

struct ChildSearch {
    const char* cls;
    const char* text;  // nullptr: any text
    HWND found;
};

BOOL CALLBACK FindChild(HWND child, LPARAM lParam) {
    auto* s = reinterpret_cast<ChildSearch*>(lParam);
    char cls[32] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, s->cls) != 0 || (s->text && Text(child) != s->text)) return TRUE;
    s->found = child;
    return FALSE;
}

HWND ChildWithText(HWND parent, const char* cls, const char* text) {
    ChildSearch search{cls, text, nullptr};
    EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Click(const char* caption) { SendMessageA(ChildWithText(OpenWindow(), "Button", caption), BM_CLICK, 0, 0); }
std::string LabelText() { return Text(ChildWithText(OpenWindow(), "Static", nullptr)); }

// Runs its steps one per timer tick inside the modal show's own loop, once the window shows.
class WhileShown {
public:
    explicit WhileShown(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        Current = this;
        timer_ = SetTimer(nullptr, 0, 30, Tick);
    }
    ~WhileShown() {
        KillTimer(nullptr, timer_);
        Current = nullptr;
    }
    size_t Done() const { return next_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        WhileShown* self = Current;
        if (!self || self->running_ || !IsWindowVisible(OpenWindow()) || self->next_ >= self->steps_.size()) return;
        self->running_ = true;
        self->steps_[self->next_++]();
        self->running_ = false;
    }
    static inline WhileShown* Current = nullptr;
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    bool running_ = false;
    UINT_PTR timer_ = 0;
};

TEST_F(FullScreen, PreviousAndNextStepTheOpenersListAndStopAtItsEnds) {
    std::vector<std::string> labels;
    WhileShown script({
        [&] {
            EXPECT_TRUE(maxform::FullScreenOpen());
            labels.push_back(LabelText());
            Click("&Previous");  // on the first file: nothing changes
            labels.push_back(LabelText());
            Click("&Next");
            labels.push_back(LabelText());
            Click("&Next");  // on the last file
            labels.push_back(LabelText());
            Click("&Previous");
            labels.push_back(LabelText());
        },
        [&] { Click("Nor&mal View"); },
    });
    maxform::ShowFullScreen(owner, owner.files[0], kControlFile);
    EXPECT_EQ(script.Done(), 2u);
    EXPECT_EQ(labels, (std::vector<std::string>{owner.files[0], owner.files[0], owner.files[1], owner.files[1],
                                                owner.files[0]}));
    EXPECT_FALSE(maxform::FullScreenOpen());
    EXPECT_FALSE(OpenWindow());
    owner.pNext();  // a closed full-screen view follows nothing
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FullScreen, DeleteFileAsksTheOpenerAndQuitEndsTheProgram) {
    std::string afterDelete = "unread";
    WhileShown script({
        [&] {
            Click("&Delete File");
            afterDelete = LabelText();
            Click("&Quit");
        },
        [&] { Click("Nor&mal View"); },  // the stand-in main window does not end the test program
    });
    maxform::ShowFullScreen(owner, owner.files[0], kControlFile);
    EXPECT_EQ(owner.deletes, 1);
    EXPECT_EQ(afterDelete, "");  // the opener shows no file any more, nor does the full-screen view
    EXPECT_EQ(quits, 1);
}

TEST_F(FullScreen, OnlyTheOpenersStepsReachTheOpenView) {
    ListOwner other;
    other.files = {dir.File("b.txt")};
    std::string label;
    WhileShown script({
        [&] {
            maxform::FollowOwner(other, other.files[0]);
            label = LabelText();
            Click("Nor&mal View");
        },
    });
    maxform::ShowFullScreen(owner, owner.files[0], kControlFile);
    EXPECT_EQ(label, owner.files[0]);
}

TEST_F(FullScreen, ALoadErrorNamesTheOpenersFileAndLeavesHexForTheRestOfTheWindow) {
    owner.files = {dir.File("gone.txt"), dir.File("a.txt")};
    {
        maxform::MaxForm form(owner, kControlFile);
        form.Load();
        form.ShowFile(owner.files[0]);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error reading " + owner.files[0]);
        EXPECT_EQ(boxes[0].style, 64);
        EXPECT_EQ(boxes[0].text, picking::LoadErrorMessage(kFileNotFoundCode));
        EXPECT_EQ(form.TheView()->FileName(), "");
        form.ShowFile(owner.files[1]);
        EXPECT_EQ(form.TheView()->FileType(), 2);  // a hexadecimal dump
        EXPECT_EQ(Text(form.Label1()), owner.files[1]);
        form.Unload();
    }
    // A new opening shows files in their own format again.
    maxform::MaxForm again(owner, kControlFile);
    again.Load();
    again.ShowFile(owner.files[1]);
    EXPECT_EQ(again.TheView()->FileType(), 1);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(FullScreen, AMissingViewerLeavesTheViewEmptyUntilItCloses) {
    maxform::MaxForm form(owner, kControlFile);
    form.Load();
    form.Show();
    form.ShowFile(dir.File("book.xls"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, picking::ViewerNotFoundMessage(11));
    EXPECT_EQ(boxes[0].title, "Tarvel 32");
    EXPECT_EQ(boxes[0].style, 64);
    EXPECT_FALSE(IsWindowVisible(form.TheView()->Hwnd()));
    form.ShowFile(dir.File("a.txt"));
    EXPECT_FALSE(IsWindowVisible(form.TheView()->Hwnd()));
}

TEST_F(FullScreen, AFontThatIsGoneIsToldOnEveryFileUnlessNoneWasChosen) {
    core::UseFixed = -1;
    core::FixedFontName = "No Such Face At All";
    core::FixedFontSize = 10;
    maxform::MaxForm form(owner, kControlFile);
    form.Load();
    form.ShowFile(owner.files[0]);
    form.ShowFile(owner.files[1]);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "The previously selected font No Such Face At All is no longer valid.");
    EXPECT_EQ(boxes[0].title, "Font Error");
    EXPECT_EQ(boxes[0].style, 64);
    core::FixedFontName = "";
    form.ShowFile(owner.files[0]);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(FullScreen, TheControlsErrorEventIsReportedWithItsOwnNumber) {
    maxform::MaxForm form(owner, kControlFile);
    form.Load();
    form.ShowFile(owner.files[0]);
    form.TheView()->SetAction(1);  // printing without a printer raises the Error event with 482
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].title, "Error In Procedure:MaxForm:TheView_Error");
    EXPECT_EQ(boxes[0].text, "An error occured while attempting to read the file." + core::UnexpectedErrorMessage(482));
    EXPECT_NE(boxes[0].text.find("482"), std::string::npos);
}

TEST_F(FullScreen, WithDeletingOffTheDeleteButtonIsAbsent) {
    core::Deletes = false;
    maxform::MaxForm form(owner, kControlFile);
    form.Load();
    form.Show();
    EXPECT_FALSE(IsWindowVisible(form.Button(maxform::kDeleteFile)));
    for (int i : {maxform::kPrevious, maxform::kNext, maxform::kNormalView, maxform::kQuit})
        EXPECT_TRUE(IsWindowVisible(form.Button(i))) << i;
}

}  // namespace
