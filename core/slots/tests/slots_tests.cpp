// The viewer slots over plain window objects: which slot a new viewer takes,
// the limit of nine, tags, and windows that change the active slot or unload
// themselves while they load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/slots/memory_figures.h"
#include "core/slots/sort_list_view.h"
#include "core/slots/viewer_slots.h"
#include "platform/app.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace {

using namespace core;

// One message box as the code under test asked for it, kept so that a test can check its wording,
// style and title.
struct Box {
    std::string text;
    int style;
    std::string title;
};

// A viewer window reduced to what the slot code depends on: it learns its slot from ActiveViewer
// while loading, makes itself active when shown and empties its slot when unloaded.
class FakeViewer : public rt::Form {
public:
    FakeViewer() : rt::Form("AView", "FileView:") {}
    // Static, because the factory creates the window and MakeNewViewer loads it before a test can
    // get hold of the object. It outlives a test, so SetUp clears it.
    static inline std::function<void(FakeViewer&)> duringLoad;
    // The pointers are not owned and may outlast their windows; the tests compare them but do not
    // follow them.
    static inline std::vector<FakeViewer*> shown;
    int slot = 0;
    bool enabled = false;
    bool loadedWhileTagged = false;
    // Showing a window makes it the active one, even if another viewer became active while it was
    // loading.
    void Show() override { shown.push_back(this); ActiveViewer = static_cast<int16_t>(slot); }
    void SetEnabled(bool e) override { enabled = e; }

protected:
    void Form_Load() override {
        // Relies on MakeNewViewer setting ActiveViewer to the new slot before it loads the window.
        slot = ActiveViewer;
        // At this point the window still has its designed tag "FileView:", whose first eight
        // characters are already enough for a match.
        loadedWhileTagged = IsFormLoaded("FileView");
        // Runs last, so that slot is known when the hook unloads the window; Form_Unload needs it
        // to empty the right slot.
        if (duringLoad) duringLoad(*this);
    }
    void Form_Unload() override {
        ActiveViewer = 0;
        EmptyViewerSlot(slot);
    }
};

// A form with a freely chosen name and tag and no viewer behaviour, for tests that look at tags
// alone.
class PlainForm : public rt::Form {
public:
    using rt::Form::Form;
};

// Puts FakeViewer in place of the real viewer windows, records message boxes and leaves no windows
// or handlers behind for the next test.
class ViewerSlots : public ::testing::Test {
protected:
    std::vector<Box> boxes;
    ViewerFactory previous;
    void SetUp() override {
        // The factory replaced here is kept, so that TearDown can put it back.
        previous = SetViewerFactory([] { return std::make_unique<FakeViewer>(); });
        rt::SetMsgBoxHandler([this](const std::string& t, int s, const std::string& ti) {
            boxes.push_back({t, s, ti});
            return 1;
        });
        FakeViewer::duringLoad = nullptr;
        FakeViewer::shown.clear();
        ActiveViewer = 0;
    }
    void TearDown() override {
        // Viewers still in their slots are unloaded first, and the unloaded windows are collected
        // after that. The slots are shared state, and a viewer left in one would shift the slot
        // numbers of the next test.
        for (int i = 1; i <= kViewerSlots; ++i)
            if (FileViewer(i)) FileViewer(i)->Unload();
        rt::CollectUnloadedForms();
        SetViewerFactory(previous);
        rt::SetMsgBoxHandler(nullptr);
        // Not every test sets this handler, but one that does may stop at a failed assertion, so
        // it is cleared here for all.
        rt::SetEndHandler(nullptr);
    }
    // Lists the tags in the order of the forms collection, which shows both the slots taken and
    // the order of loading.
    static std::vector<std::string> Tags() {
        std::vector<std::string> tags;
        for (int i = 0; i < rt::Forms().Count(); ++i) tags.push_back(rt::Forms()[i].Tag);
        return tags;
    }
};

TEST_F(ViewerSlots, NineViewersFillTheSlotsAndTheTenthIsRefused) {
    for (int i = 1; i <= 9; ++i) {
        MakeNewViewer();
        // Slots are handed out from 1 upwards while none has been freed.
        EXPECT_EQ(ActiveViewer, i);
        ASSERT_NE(FileViewer(i), nullptr);
        // The final tag is the designed one with the slot number added, and FindOpenSlot later
        // reads the number back from it.
        EXPECT_EQ(FileViewer(i)->Tag, "FileView:" + std::to_string(i));
        EXPECT_TRUE(FileViewerAs<FakeViewer>(i)->enabled);
    }
    EXPECT_TRUE(boxes.empty());
    MakeNewViewer();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Maximum of 9 file viewers already displayed");
    EXPECT_EQ(boxes[0].style, 64);
    EXPECT_EQ(boxes[0].title, "Tarvel 32");
    // The refused request leaves no viewer active, although nine windows are still open.
    EXPECT_EQ(ActiveViewer, 0);
    EXPECT_EQ(rt::Forms().Count(), 9);
    // 0 stands for no free slot, which is possible because the slots count from 1.
    EXPECT_EQ(FindOpenSlot(4), 0);
}

TEST_F(ViewerSlots, AFreedMiddleSlotIsTakenAgain) {
    for (int i = 0; i < 5; ++i) MakeNewViewer();
    // Unloading runs the window's Form_Unload, which empties slot 3; the pointer checked next must
    // be null at once.
    FileViewer(3)->Unload();
    EXPECT_EQ(FileViewer(3), nullptr);
    EXPECT_EQ(FindOpenSlot(4), 3);
    MakeNewViewer();
    EXPECT_EQ(ActiveViewer, 3);
    EXPECT_EQ(FileViewer(3)->Tag, "FileView:3");
    // Takes the unloaded window out of the way before the tags are listed. The new viewer then
    // comes last, although it has the number of the old third one.
    rt::CollectUnloadedForms();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"FileView:1", "FileView:2", "FileView:4", "FileView:5",
                                                "FileView:3"}));
}

// FindOpenSlot works from the tags of the loaded forms, so plain forms with made-up tags are
// enough to test it and no viewer has to be created.
TEST_F(ViewerSlots, SlotsAreReadFromTheTagsOfLoadedWindows) {
    struct Case {
        std::vector<std::string> tags;
        int kind;
        int expected;
    } cases[] = {
        {{}, 4, 1},
        {{"FileView:1", "FileView:2"}, 4, 3},
        {{"FileView:"}, 4, 1},               // still loading: holds no slot
        {{"FileView:x", "FileView:0"}, 4, 1},  // no digit above 0
        {{"fileview:1"}, 4, 1},              // the prefix is compared exactly
        {{"FileView:2"}, 4, 1},
        {{"FileView:12"}, 4, 2},             // only the 10th character counts
        {{"FileView:1", "FileView:2"}, 3, 1},  // other kinds hold no slots
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so the windows of one case are gone before the next case looks
        // for a free slot.
        std::vector<std::unique_ptr<PlainForm>> forms;
        for (const auto& t : c.tags) {
            forms.push_back(std::make_unique<PlainForm>("W", t));
            // The form must be loaded to count; creating it is not enough.
            forms.back()->Load();
        }
        // The cases have no names, so a failure prints the tags to show which one it was.
        EXPECT_EQ(FindOpenSlot(static_cast<int16_t>(c.kind)), c.expected) << ::testing::PrintToString(c.tags);
    }
}

TEST_F(ViewerSlots, IsFormLoadedComparesEightCharactersOfTheTag) {
    // The expectations below describe an uneven comparison. A long name is cut to eight
    // characters, so "ChooseFoX" matches, and a short tag is filled up with blanks. A short name
    // is not filled up, so the tag "Ab" matches "Ab" with six blanks but not "Ab" alone.
    PlainForm choose("ChooseFormat", "ChooseFormat"), about("About", "Ab");
    choose.Load();
    about.Load();
    struct Case {
        const char* name;
        bool expected;
    } cases[] = {
        {"ChooseFormat", true}, {"ChooseFo", true}, {"ChooseFoX", true}, {"Choose", false},
        {"FileView", false},    {"Ab", false},      {"Ab      ", true},  {"choosefo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFormLoaded(c.name), c.expected) << c.name;
    MakeNewViewer();
    EXPECT_TRUE(IsFormLoaded("FileView"));
    EXPECT_TRUE(FileViewerAs<FakeViewer>(1)->loadedWhileTagged);  // its own designed tag counts
}

TEST_F(ViewerSlots, AWindowActivatedDuringTheLoadIsNeitherTaggedNorShown) {
    MakeNewViewer();
    MakeNewViewer();
    // Forgets the first two viewers, so that the list below holds only what the third call shows.
    FakeViewer::shown.clear();
    // While the third window loads, the first becomes the active window.
    FakeViewer::duringLoad = [](FakeViewer&) { ActiveViewer = 1; };
    // The new window has noted slot 3 before the hook sets ActiveViewer to 1. Code that went on
    // with ActiveViewer after the load would tag and show the first window instead.
    MakeNewViewer();
    ASSERT_EQ(FakeViewer::shown.size(), 1u);
    EXPECT_EQ(FakeViewer::shown[0], FileViewer(3));
    EXPECT_EQ(FileViewer(3)->Tag, "FileView:3");
    EXPECT_EQ(FileViewer(1)->Tag, "FileView:1");
    // The number is back at 3 because Show sets it from the window's own slot.
    EXPECT_EQ(ActiveViewer, 3);
}

TEST_F(ViewerSlots, AViewerThatUnloadsItselfWhileLoadingLeavesItsSlotFree) {
    // Unloading inside the load empties the slot and sets ActiveViewer to 0 before MakeNewViewer
    // gets control back. It must notice this and neither tag nor show the window.
    FakeViewer::duringLoad = [](FakeViewer& v) { v.Unload(); };
    MakeNewViewer();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(FakeViewer::shown.empty());
    EXPECT_EQ(rt::Forms().Count(), 0);
    EXPECT_EQ(FindOpenSlot(4), 1);
    FakeViewer::duringLoad = nullptr;
    // A normal viewer afterwards gets slot 1, which shows that the aborted load left nothing
    // behind.
    MakeNewViewer();
    EXPECT_EQ(FileViewer(1)->Tag, "FileView:1");
}

TEST_F(ViewerSlots, ErrorsWhileLoadingAreReportedAndEndTheProgram) {
    namespace fs = std::filesystem;
    // The program's path is pointed at a temporary directory, so that the error log is not written
    // among real files.
    fs::path dir = fs::temp_directory_path() / ("slots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    rt::App::SetPath(dir.string());
    struct Ended {};
    // Turns the end of the program into an exception, so that the test survives it and can check
    // for it.
    rt::SetEndHandler([] { throw Ended{}; });
    // Error 321 has a message and a title of its own; 53 stands for the other errors, which get
    // the general text with their number and description.
    struct Case {
        int error;
        const char* title;
        const char* text;
    } cases[] = {
        {321, "Error In Procedure:MakeNewViewer",
         "Invalid Format Error #321 has occurred.  This is normally caused by the existance of an out of date "
         ".OCX file."},
        {53, "Error In Procedure:MakeNewViewer3", "The error message for error number 53 is: \n\n\"File not found\""},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Copied and captured by value, because the hook is stored in a static member and must not
        // refer to the loop variable.
        int error = c.error;
        FakeViewer::duringLoad = [error](FakeViewer&) { rt::Raise(error); };
        EXPECT_THROW(MakeNewViewer(), Ended);
        // The lines below read the first box, so an empty list has to stop the test here.
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].style, 16);
        // A window whose load failed may still occupy slot 1; it is removed so that the next case
        // starts from the same state.
        if (FileViewer(1)) FileViewer(1)->Unload();
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    // Where the backslash is not a path separator, this name is a file next to the directory and
    // not inside it, so remove_all would miss it.
    fs::remove(dir.string() + "\\TarvErr.log", ignored);
}

// The last two figures use different units: 2048 / 1024 and 2048000 / 1024000 both give 2. In the
// large case 140737488355328 / 1024000 is about 137438953.47 and is rounded down.
TEST(MemoryFigures, SixtyFourBitFiguresAndRounding) {
    struct Case {
        MemoryStatus status;
        std::array<std::string, 4> expected;
    } cases[] = {
        {{75, 1234567, 2048, 2048000}, {"75%", "1,234,567", "2", "2"}},
        {{0, 0, 2560, 2560000}, {"0%", "0", "2", "2"}},  // 2.5 rounds to the even neighbour
        {{100, 0, 3584, 3584000}, {"100%", "0", "4", "4"}},  // 3.5 as well
        // 16 GB free, 64 GB of paging file, 128 TB of address space: no wrap-around.
        {{12, 17179869184ull, 68719476736ull, 140737488355328ull},
         {"12%", "17,179,869,184", "67,108,864", "137,438,953"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MemoryFigureTexts(c.status), c.expected);
}

TEST(MemoryFigures, GroupedByTheLocalesSeparator) {
    // The separators apply to the whole process, so they are reset as soon as the texts are made,
    // before the check.
    rt::SetNumberSeparators(rt::NumberSeparators{".", ","});
    const auto texts = MemoryFigureTexts({75, 1234567, 2048000, 2048000000});
    rt::SetNumberSeparators(std::nullopt);
    EXPECT_EQ(texts, (std::array<std::string, 4>{"75%", "1.234.567", "2.000", "2.000"}));
}

}  // namespace

namespace {

// A report list in memory that sorts on a column's texts as the list view
// does (letter case ignored, stable).
class ListInMemory : public core::SortableListView {
public:
    // Indexed by item and then by column. tags runs parallel to it and must have the same length,
    // because the item number is used for both.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> tags;
    int key = 0, order = 0, sorts = 0;
    int ItemCount() const override { return static_cast<int>(rows.size()); }
    std::string Text(int item, int column) const override { return rows[item][column]; }
    void SetText(int item, int column, const std::string& text) override { rows[item][column] = text; }
    std::string ItemTag(int item) const override { return tags[item]; }
    void SetItemTag(int item, const std::string& tag) override { tags[item] = tag; }
    int SortKey() const override { return key; }
    int SortOrder() const override { return order; }
    // Sorts a list of indices and then rebuilds rows and tags from it, so that each Tag stays with
    // its row. SortListViewByType needs this to put the original texts back.
    void SortOn(int k, int o) override {
        key = k;
        order = o;
        ++sorts;
        std::vector<size_t> idx(rows.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
        std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
            std::string x = rt::UCase(rows[a][k]), y = rt::UCase(rows[b][k]);
            // Descending swaps the operands and does not negate the result. Equal texts then
            // compare false both ways, as the sort requires, and keep their order.
            return o == 0 ? x < y : y < x;
        });
        std::vector<std::vector<std::string>> r;
        std::vector<std::string> t;
        for (size_t i : idx) {
            r.push_back(rows[i]);
            t.push_back(tags[i]);
        }
        rows = r;
        tags = t;
    }
    std::vector<std::string> Column(int c) const {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r[c]);
        return out;
    }
};

ListInMemory ListOf(std::vector<std::vector<std::string>> rows) {
    ListInMemory l;
    l.rows = std::move(rows);
    // Sized up front because SetItemTag writes by index and does not append.
    l.tags.resize(l.rows.size());
    // Matches no column, so the first sort of any column is ascending; the default 0 would make a
    // first sort of column 0 look like a repeat.
    l.key = -1;
    return l;
}

using Texts = std::vector<std::string>;

TEST(SortListViewByType, NumericColumnsSortByValueAndKeepTheirTexts) {
    auto l = ListOf({{"b", "12"}, {"a", "7"}, {"c", "100"}});
    // Header index 2 means list column 1. Compared as plain texts, "100" would come first and "7"
    // last; the padded keys give 7, 12, 100.
    core::SortListViewByType(l, {2, "numeric"});
    EXPECT_EQ(l.Column(1), (Texts{"7", "12", "100"}));
    EXPECT_EQ(l.Column(0), (Texts{"a", "b", "c"}));
    EXPECT_EQ(l.order, 0);
    core::SortListViewByType(l, {2, "numeric"});  // the same column again: reversed
    EXPECT_EQ(l.Column(1), (Texts{"100", "12", "7"}));
    EXPECT_EQ(l.order, 1);
    // The column holds letters, but that does not matter: the point is that a new column resets
    // the order to ascending.
    core::SortListViewByType(l, {1, "numeric"});  // another column: ascending again
    EXPECT_EQ(l.order, 0);
    EXPECT_EQ(l.key, 0);
}

TEST(SortListViewByType, DatesTimesAndPlainTexts) {
    // The keys are 19991231, 20000102 and 19980301. As plain texts "1/2/2000" would come before
    // "12/31/1999", and the row with the weekday would come last.
    auto l = ListOf({{"x", "12/31/1999"}, {"y", "1/2/2000"}, {"z", "Mon 3/1/1998"}});
    core::SortListViewByType(l, {2, "date"});
    EXPECT_EQ(l.Column(0), (Texts{"z", "x", "y"}));
    EXPECT_EQ(l.Column(1), (Texts{"Mon 3/1/1998", "12/31/1999", "1/2/2000"}));

    // 1:00 PM becomes 130000 and so sorts after 9:30 AM, which becomes 093000, on the same day.
    auto t = ListOf({{"a", "1/1/2000 1:00:00 PM"}, {"b", "1/1/2000 9:30:00 AM"}, {"c", "12/31/1999 11:59:59 PM"}});
    core::SortListViewByType(t, {2, "date/time"});
    EXPECT_EQ(t.Column(0), (Texts{"c", "b", "a"}));

    // 12:00 AM is midnight, key 000000, and must come first although its text starts with the
    // highest hour.
    auto h = ListOf({{"a", "12:00:00 AM"}, {"b", "1:05:00 PM"}, {"c", "9:00:00 AM"}});
    core::SortListViewByType(h, {2, "time"});
    EXPECT_EQ(h.Column(0), (Texts{"a", "c", "b"}));

    // A time column is strict: a text that cannot be read raises a type mismatch, whereas a date
    // column would use the text itself as the key.
    auto bad = ListOf({{"a", "not a time"}});
    try {
        core::SortListViewByType(bad, {2, "time"});
        ADD_FAILURE() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), rt::errTypeMismatch);
    }

    auto plain = ListOf({{"b", "7"}, {"a", "12"}});
    // "text" is not one of the typed tags, so the texts are sorted directly, with a single call of
    // SortOn.
    core::SortListViewByType(plain, {2, "text"});
    EXPECT_EQ(plain.Column(1), (Texts{"12", "7"}));  // compared as texts
    EXPECT_EQ(plain.sorts, 1);
}

TEST(ReadDateTime, ShortFormats) {
    // For the rows marked false the numbers are placeholders and are not compared. Times without a
    // date expect 12/30/1899, the default of DateTimeParts.
    struct Case { const char* text; bool ok; int y, mo, d, h, mi, s; } cases[] = {
        {"1/1/2000", true, 2000, 1, 1, 0, 0, 0},
        {"2/29/2000", true, 2000, 2, 29, 0, 0, 0},
        {"2/29/1999", false, 0, 0, 0, 0, 0, 0},
        {"13/1/2000", false, 0, 0, 0, 0, 0, 0},
        {"12/31/1999 11:59:59 PM", true, 1999, 12, 31, 23, 59, 59},
        {"12:00:00 AM", true, 1899, 12, 30, 0, 0, 0},
        {"12:30 PM", true, 1899, 12, 30, 12, 30, 0},
        {"17:45:10", true, 1899, 12, 30, 17, 45, 10},
        {"25:00", false, 0, 0, 0, 0, 0, 0},
        {"Mon 1/1/2000", false, 0, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto t = core::ReadDateTime(c.text);
        // Stops at a wrong verdict, because t must not be read when it holds no value.
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        if (!t) continue;
        EXPECT_EQ((std::vector<int>{t->Year, t->Month, t->Day, t->Hour, t->Minute, t->Second}),
                  (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s}))
            << c.text;
    }
}

}  // namespace
