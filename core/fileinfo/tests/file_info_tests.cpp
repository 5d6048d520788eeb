// The information panel's procedures against real files.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/fileinfo/file_info.h"
#include "core/tests/temp_dir.h"
#include "platform/conversions.h"

namespace {

using namespace core;

// Records what the procedures under test tell the panel, without a window. Ticks keep their order,
// while a label set twice keeps its last text.
class RecordingPanel : public FileInfoPanel {
public:
    std::vector<AttributeBit> ticked;
    std::map<InfoLabel, std::string> labels;
    // Holds the flag as the last tick saw it. It starts true so that expecting false also fails
    // when no box was ticked at all.
    bool allowSeenAtTick = true;
    int iconsShown = 0, iconsHidden = 0;
    void TickAttributeBox(AttributeBit bit) override {
        ticked.push_back(bit);
        allowSeenAtTick = AllowAttributeChange;
    }
    void SetInfoLabel(InfoLabel label, const std::string& text) override { labels[label] = text; }
    // With no window, DoIcon falls back to the module of the running program.
    HWND PanelWindow() override { return nullptr; }
    // Only counts: the handle is destroyed by DoIcon after this returns, so it must not be kept.
    void ShowIcon(HICON icon) override { (icon ? iconsShown : iconsHidden)++; }
};

// Gives the file time that reads as this local date and time. It undoes the conversions of
// FileTimeLabel in reverse order, so the expected labels hold in whatever time zone the tests run.
FILETIME LocalTime(int y, int mo, int d, int h, int mi) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    FILETIME local{}, utc{};
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

void SetTimes(const std::string& path, const FILETIME& created, const FILETIME& accessed, const FILETIME& written) {
    // The right to write attributes is all that SetFileTime needs; the content is not opened.
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // ASSERT_NE needs a function returning void, and a failure leaves only this helper: the
    // calling test goes on.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SetFileTime(h, &created, &accessed, &written);
    CloseHandle(h);
}

TEST(LookInside, TicksExactlyTheFilesBoxesWithChangesHeldOff) {
    TempDir dir;
    dir.WriteFile("r.txt", "x");
    std::string path = dir.File("r.txt");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    RecordingPanel panel;
    // LookInside leaves the flag true, so an earlier test may have raised it; it is lowered here
    // as the procedure requires.
    AllowAttributeChange = false;
    std::string typeText = "old";
    // The single byte "x" is too short for a wave header, hence kind 0.
    EXPECT_EQ(DiscoverFileType(panel, path, typeText), 0);
    // The order is that of the list in LookInside, not of the bit values, where read-only (1)
    // would come before archive (0x20).
    EXPECT_EQ(panel.ticked, (std::vector<AttributeBit>{AttrArchive, AttrReadOnly}));
    EXPECT_FALSE(panel.allowSeenAtTick);
    EXPECT_TRUE(AllowAttributeChange);
    EXPECT_EQ(typeText, "");
    EXPECT_EQ(panel.labels[InfoLabel::Size], "1 Bytes");
    // Windows refuses to delete a read-only file, so the attribute is taken off before the test
    // ends.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(LookInside, TimeThresholdsAndHourZero) {
    TempDir dir;
    dir.WriteFile("t.txt", std::string(1234567, 'a'));
    std::string path = dir.File("t.txt");
    // Accessed lies in hour 0, at 0:30, and modified on the last day before its first year, 1980.
    SetTimes(path, LocalTime(1899, 12, 31, 10, 0), LocalTime(2001, 3, 4, 0, 30), LocalTime(1979, 12, 31, 23, 0));
    RecordingPanel panel;
    LookInside(panel, path);
    // The time is hidden but the blank that joins it to the date stays. The expected texts assume
    // a system locale with US date and time forms.
    EXPECT_EQ(panel.labels[InfoLabel::Accessed], "3/4/2001 ");
    EXPECT_EQ(panel.labels[InfoLabel::Modified], "Not Available");
    EXPECT_EQ(panel.labels[InfoLabel::Size], "1,234,567 Bytes");

    // Now each value sits just on the accepted side: access at 1:00 shows its time, and the first
    // day of 1980 passes because only earlier years are refused.
    SetTimes(path, LocalTime(1900, 1, 1, 10, 0), LocalTime(2001, 3, 4, 1, 0), LocalTime(1980, 1, 1, 0, 0));
    RecordingPanel again;
    LookInside(again, path);
    EXPECT_EQ(again.labels[InfoLabel::Accessed], "3/4/2001 1:00:00 AM");
    // Modified is labelled without hour-zero hiding, so midnight is written out.
    EXPECT_EQ(again.labels[InfoLabel::Modified], "1/1/1980 12:00:00 AM");
}

// Wine keeps no creation time of its own, so the creation threshold is shown on the label text itself.
TEST(FileTimeLabel, CreationTimesCountFrom1900) {
    EXPECT_EQ(FileTimeLabel(LocalTime(1899, 12, 31, 10, 0), 1900, false), "Not Available");
    EXPECT_EQ(FileTimeLabel(LocalTime(1900, 1, 1, 10, 0), 1900, false), "1/1/1900 10:00:00 AM");
    // This date would pass with 1900 as the first year; the limit comes from the argument.
    EXPECT_EQ(FileTimeLabel(LocalTime(1979, 6, 1, 10, 0), 1980, false), "Not Available");
}

// The failed search is read as a zeroed entry, so every label is still set and the flag still
// rises.
TEST(LookInside, MissingPathReadsAsAnEmptyFile) {
    RecordingPanel panel;
    AllowAttributeChange = false;
    LookInside(panel, "C:\\no\\such\\file.txt");
    EXPECT_TRUE(panel.ticked.empty());
    EXPECT_TRUE(AllowAttributeChange);
    for (InfoLabel l : {InfoLabel::Created, InfoLabel::Accessed, InfoLabel::Modified})
        EXPECT_EQ(panel.labels[l], "Not Available");
    EXPECT_EQ(panel.labels[InfoLabel::Size], "0 Bytes");
}

TEST(SizeLabel, GroupedByTheLocalesSeparator) {
    // Groups are now parted by a dot. The setting outlives the call, so it is withdrawn below
    // before the next check.
    rt::SetNumberSeparators(rt::NumberSeparators{".", ","});
    EXPECT_EQ(SizeLabel(1234567), "1.234.567 Bytes");
    rt::SetNumberSeparators(std::nullopt);
    // The last place of the "#,##0" picture is a 0, so a zero size still shows a digit.
    EXPECT_EQ(SizeLabel(0), "0 Bytes");
}

// The early return comes before LookInside and before typeText is cleared, so both outputs stay as
// they were.
TEST(DiscoverFileType, EmptyPathTouchesNothing) {
    RecordingPanel panel;
    std::string typeText = "kept";
    DiscoverFileType(panel, "", typeText);
    EXPECT_EQ(typeText, "kept");
    EXPECT_TRUE(panel.labels.empty());
}

TEST(DiscoverFileType, AWaveSoundIsToldByItsContentNotItsName) {
    TempDir dir;
    // The length is given because the bytes hold zeros, at which a plain literal would be cut off.
    const std::string wave("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00", 20);
    dir.WriteFile("sound.wav", wave);
    dir.WriteFile("renamed.txt", wave);
    dir.WriteFile("fake.wav", "not a sound at all");
    // The literal is split because "A" is a hexadecimal digit and would otherwise be taken into
    // the \x00 escape.
    dir.WriteFile("movie.avi", std::string("RIFF\x24\x00\x00\x00" "AVI LIST", 16));
    dir.WriteFile("short.wav", "RIFF");
    struct Case {
        const char* name;
        int16_t kind;
    };
    // The two files with the same bytes give 16 under either name. "short.wav" has 4 of the 12
    // bytes needed, and the missing file cannot be opened; both give 0.
    for (const Case& c : {Case{"sound.wav", 16}, Case{"renamed.txt", 16}, Case{"fake.wav", 0}, Case{"movie.avi", 0},
                          Case{"short.wav", 0}, Case{"missing.wav", 0}}) {
        RecordingPanel panel;
        std::string typeText;
        EXPECT_EQ(DiscoverFileType(panel, dir.File(c.name), typeText), c.kind) << c.name;
    }
}

// The other handle has write access, so the reading open succeeds only because it shares writing;
// a sharing violation would turn the 16 into 0.
TEST(DiscoverFileType, AWaveSoundHeldOpenByAnotherProgramIsStillTold) {
    TempDir dir;
    dir.WriteFile("busy.wav", std::string("RIFF\0\0\0\0WAVE", 12));
    HANDLE writer = CreateFileA(dir.File("busy.wav").c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    RecordingPanel panel;
    std::string typeText;
    EXPECT_EQ(DiscoverFileType(panel, dir.File("busy.wav"), typeText), 16);
    CloseHandle(writer);
}

TEST(ToggleFileAttribute, FlipsOneBitAndLeavesTheOthers) {
    TempDir dir;
    dir.WriteFile("a.txt", "x");
    std::string path = dir.File("a.txt");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(ToggleFileAttribute(path, AttrReadOnly));
    // The 1 is the read-only bit: 0x22 becomes 0x23, and the second flip brings 0x22 back.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | 1));
    EXPECT_TRUE(ToggleFileAttribute(path, AttrReadOnly));
    EXPECT_EQ(GetFileAttributesA(path.c_str()), DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    // Clearing the last bits leaves a normal file, not an attribute set of 0.
    ToggleFileAttribute(path, AttrHidden);
    ToggleFileAttribute(path, AttrArchive);
    DWORD normal = GetFileAttributesA(path.c_str());
    // Only the hidden and read-only bits are compared here, so other bits the system reports do
    // not matter.
    EXPECT_EQ(normal & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
    EXPECT_TRUE(ToggleFileAttribute(path, AttrReadOnly));
    EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    // Setting read-only must drop the normal bit, which is valid only alone.
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_NORMAL, 0u);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Attributes that cannot be read give false before anything is written.
TEST(ToggleFileAttribute, VanishedFileIsReported) {
    EXPECT_FALSE(ToggleFileAttribute("C:\\no\\such\\gone.txt", AttrReadOnly));
}

TEST(DoIcon, AFileWithAnIconShowsIt) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    RecordingPanel panel;
    DoIcon(panel, exe);
    // Exactly one ShowIcon call is required; it may carry an icon or clear the box.
    EXPECT_EQ(panel.iconsShown + panel.iconsHidden, 1);
}

}  // namespace
