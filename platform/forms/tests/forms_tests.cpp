/*
 * Checks how windows enter and leave the program-wide list rt::Forms(), how walks over that list
 * treat its windows, and which members a Label control refuses. The test forms record what
 * happened to them in their own fields or in a shared log, and the tests compare those records
 * with the expected order. The list outlives a single test, so a form has to be off it by the end,
 * through Unload or through the end of its scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/runtime_error.h"

namespace {

// Shared by the tests in this file and not emptied between them, so a test that compares the log
// clears it first.
std::vector<std::string> calls;

class TestForm : public rt::Form {
public:
    using rt::Form::Form;
    std::function<void(TestForm&)> onLoad;
    bool sawLoadingInLoad = false;
    bool sawSelfInList = false;
    int unloads = 0;

protected:
    void Form_Load() override {
        // Both flags are taken before onLoad runs, because that hook may unload the form and
        // change the answers.
        sawLoadingInLoad = Loading();
        sawSelfInList = rt::Forms().Contains(this);
        if (onLoad) onLoad(*this);
    }
    void Form_Unload() override { ++unloads; }
};

// Puts the form's name in each entry, so the log shows the order of the visits as well as which
// operation ran.
class ColourForm : public TestForm {
public:
    using TestForm::TestForm;
    void pColor() override { calls.push_back(Name() + ".pColor"); }
    void pResize() override { calls.push_back(Name() + ".pResize"); }
};

class FailingForm : public TestForm {
public:
    using TestForm::TestForm;
    void pColor() override { rt::Raise(rt::errInvalidProperty); }
};

std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < rt::Forms().Count(); ++i) names.push_back(rt::Forms()[i].Name());
    return names;
}

// The list follows the order of loading, not of construction: a, b, c are built in that order but
// loaded as A, C, B. Unloading C closes the gap and leaves A, B.
TEST(Forms, LoadOrderAndLoadingFlag) {
    TestForm a("A", "TagA"), b("B"), c("C");
    a.Load();
    c.Load();
    b.Load();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_TRUE(a.sawLoadingInLoad);
    EXPECT_TRUE(a.sawSelfInList);
    EXPECT_FALSE(a.Loading());
    EXPECT_EQ(a.Tag, "TagA");
    c.Unload();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c.unloads, 1);
    c.Unload();  // an unloaded window: nothing happens
    EXPECT_EQ(c.unloads, 1);
    a.Load();  // a loaded window: nothing happens
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
    a.Unload();
    b.Unload();
    EXPECT_EQ(rt::Forms().Count(), 0);
}

TEST(Forms, WindowThatUnloadsItselfWhileLoadingRaises364) {
    TestForm a("A");
    a.onLoad = [](TestForm& f) { f.Unload(); };
    try {
        a.Load();
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), rt::errObjectUnloaded);
    }
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(rt::Forms().Count(), 0);
}

TEST(Forms, DestroyedWindowObjectLeavesTheList) {
    {
        TestForm a("A");
        a.Load();
        EXPECT_EQ(rt::Forms().Count(), 1);
    }
    EXPECT_EQ(rt::Forms().Count(), 0);
    TestForm b("B");
    b.Load();
    // Reports the window as gone without a call to Unload; Form_Unload must still run once and the
    // form must leave the list.
    b.NoteDestroyed();
    EXPECT_EQ(b.unloads, 1);
    EXPECT_EQ(rt::Forms().Count(), 0);
}

TEST(Forms, OperationsByNamePassOverWindowsThatLackThem) {
    calls.clear();
    ColourForm one("One");
    TestForm plain("Plain");
    ColourForm two("Two");
    one.Load();
    plain.Load();
    two.Load();
    EXPECT_THROW(plain.pColor(), rt::RuntimeError);
    rt::CallOnEveryLoadedForm(&rt::Form::pColor);
    // None of these forms overrides this operation, so the walk adds nothing to the log and raises
    // nothing.
    rt::CallOnEveryLoadedForm(&rt::Form::pTheViewFontChange);
    rt::CallOnEveryLoadedForm(&rt::Form::pResize);
    EXPECT_EQ(calls, (std::vector<std::string>{"One.pColor", "Two.pColor", "One.pResize", "Two.pResize"}));

    FailingForm bad("Bad");
    bad.Load();
    try {
        rt::CallOnEveryLoadedForm(&rt::Form::pColor);
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), rt::errInvalidProperty);  // other errors reach the caller
    }
    bad.Unload();
    one.Unload();
    plain.Unload();
    two.Unload();
}

// B is unloaded during the visit to A, before its own turn, so the walk must go from A straight to
// C.
TEST(Forms, WalkPassesOverWindowsUnloadedDuringIt) {
    TestForm a("A"), b("B"), c("C");
    a.Load();
    b.Load();
    c.Load();
    std::vector<std::string> seen;
    rt::Forms().ForEach([&](rt::Form& f) {
        seen.push_back(f.Name());
        if (f.Name() == "A") b.Unload();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C"}));
    a.Unload();
    c.Unload();
}

TEST(Controls, ViewerMembersRaise438OnOtherControls) {
    rt::Control label(rt::ControlKind::Label, "Label1");
    label.SetBackColor(255);
    label.SetForeColor(0x80000012);
    EXPECT_EQ(label.BackColor(), 255);
    EXPECT_EQ(label.ForeColor(), static_cast<rt::OleColor>(0x80000012u));
    for (auto member : std::vector<std::function<void()>>{
             [&] { label.SetFillColor(1); }, [&] { label.SetTextColor(1); },
             [&] { label.SetFontName("Courier"); }, [&] { label.SetFontSize(10); },
             [&] { label.SetFontBold(true); }, [&] { label.Refresh(); }}) {
        try {
            member();
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining members are
            // still tried.
            ADD_FAILURE() << "no error";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::errNotSupported);
        }
    }
    TestForm f("F");
    rt::Control pic(rt::ControlKind::PictureBox, "Picture1");
    f.AddControl(label);
    f.AddControl(pic);
    // The form hands back the caller's own control object, not a copy, so the addresses must
    // match.
    EXPECT_EQ(f.FirstControlOf(rt::ControlKind::PictureBox), &pic);
    EXPECT_EQ(f.FirstControlOf(rt::ControlKind::ListView), nullptr);
    f.RemoveControl(label);
    EXPECT_EQ(f.Controls().size(), 1u);
}

}  // namespace
