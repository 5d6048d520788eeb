// The attribute boxes over real files, filled as a pick fills them.
#include <gtest/gtest.h>

#include <map>

#include "core/settings_file.h"
#include "core/tests/temp_dir.h"
#include "platform/controls/control_window.h"
#include "platform/msgbox.h"
#include "platform/testing/test_host_window.h"
#include "windows/infopanel/attribute_boxes.h"

namespace {

using core::AttributeBit;

// The panel as the file-information procedures see it: boxes ticked through
// the real check boxes, labels recorded.
class BoxPanel : public core::FileInfoPanel {
public:
    explicit BoxPanel(infopanel::AttributeBoxes& boxes) : boxes_(boxes) {}
    std::map<core::InfoLabel, std::string> labels;
    void TickAttributeBox(AttributeBit bit) override { boxes_.Box(bit).SetValue(1); }
    void SetInfoLabel(core::InfoLabel l, const std::string& t) override { labels[l] = t; }
    HWND PanelWindow() override { return nullptr; }
    void ShowIcon(HICON) override {}

private:
    infopanel::AttributeBoxes& boxes_;
};

class Panel : public ::testing::Test {
protected:
    TempDir dir;
    rt::TestHostWindow host{700, 200};
    infopanel::AttributeBoxes panel;
    BoxPanel fill{panel};
    std::string current;
    int changes = 0;
    std::vector<std::string> boxes;

    void SetUp() override {
        ASSERT_TRUE(host) << "needs a display";
        panel.Create(host.Get());
        panel.CurrentFileName = [this] { return current; };
        panel.ProcessChange = [this] { ++changes; };
        rt::SetMsgBoxHandler([this](const std::string& t, int, const std::string&) { boxes.push_back(t); return 1; });
        dir.WriteFile("ro.txt", "data");
        current = dir.File("ro.txt");
        SetFileAttributesA(current.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
        core::Refresh_FileList = false;
    }
    void TearDown() override {
        SetFileAttributesA(current.c_str(), FILE_ATTRIBUTE_NORMAL);
        rt::SetMsgBoxHandler(nullptr);
        core::Refresh_FileList = false;
    }
    // What a pick does: untick all with changes held off, then fill.
    void Pick() {
        core::AllowAttributeChange = false;
        for (AttributeBit b : {core::AttrArchive, core::AttrCompressed, core::AttrHidden, core::AttrReadOnly,
                               core::AttrSystem, core::AttrTemporary})
            panel.Box(b).SetValue(0);
        std::string typeText;
        core::DiscoverFileType(fill, current, typeText);
    }
    void Click(AttributeBit bit) { SendMessageA(panel.Box(bit).Handle(), BM_CLICK, 0, 0); }
    DWORD Attributes() { return GetFileAttributesA(current.c_str()); }
};

TEST_F(Panel, AReadOnlyFileShowsExactlyItsBoxesAndPickingChangesNothing) {
    Pick();
    EXPECT_EQ(Attributes(), DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    for (AttributeBit b : {core::AttrReadOnly, core::AttrArchive}) EXPECT_EQ(panel.Box(b).Value(), 1);
    for (AttributeBit b : {core::AttrHidden, core::AttrSystem, core::AttrCompressed, core::AttrTemporary})
        EXPECT_EQ(panel.Box(b).Value(), 0);
    EXPECT_EQ(fill.labels[core::InfoLabel::Size], "4 Bytes");
    EXPECT_TRUE(core::AllowAttributeChange);
}

TEST_F(Panel, TogglingReadOnlyTwiceRestoresTheFile) {
    Pick();
    Click(core::AttrReadOnly);
    EXPECT_EQ(Attributes() & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(panel.Box(core::AttrReadOnly).Value(), 0);
    Click(core::AttrReadOnly);
    EXPECT_EQ(Attributes(), DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(panel.Box(core::AttrReadOnly).Value(), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(Panel, ARefusedBitShowsTheFilesRealState) {
    Pick();
    Click(core::AttrCompressed);  // the attribute service cannot set it here
    EXPECT_EQ(panel.Box(core::AttrCompressed).Value(), (Attributes() & FILE_ATTRIBUTE_COMPRESSED) ? 1 : 0);
}

TEST_F(Panel, RefreshOptionRebuildsTheListAfterAChange) {
    core::Refresh_FileList = true;
    Pick();
    Click(core::AttrHidden);
    EXPECT_EQ(changes, 1);
    Click(core::AttrHidden);
    EXPECT_EQ(changes, 2);
}

TEST_F(Panel, AVanishedFileIsToldAndTheProgramGoesOn) {
    Pick();
    SetFileAttributesA(current.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(current.c_str());
    Click(core::AttrHidden);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("can no longer be found"), std::string::npos);
    EXPECT_EQ(panel.Box(core::AttrHidden).Value(), 0);
}

}  // namespace
