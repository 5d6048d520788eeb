// A wave sound through the real viewer control and the real media module: it
// is told as a wave sound and shown in a "ZTVWAV32" window that holds the MCI
// window with the file open; a file of the name that is no wave is a load error
// of the same view or its MCI window, never a crash.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/testing/test_host_window.h"
#include "windows/ztview/ztview_client.h"

namespace {

using Bytes = std::vector<unsigned char>;

void U16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void U32(Bytes& b, unsigned v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}
void Text(Bytes& b, const char* s) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(s[i]));
}

// A tenth of a second of 8-bit mono silence at 11025 Hz.
Bytes TinyWave() {
    const unsigned samples = 1102;
    Bytes b;
    Text(b, "RIFF");
    U32(b, 36 + samples);
    Text(b, "WAVE");
    Text(b, "fmt ");
    U32(b, 16);
    U16(b, 1); U16(b, 1); U32(b, 11025); U32(b, 11025); U16(b, 1); U16(b, 8);
    Text(b, "data");
    U32(b, samples);
    b.resize(b.size() + samples, 0x80);
    return b;
}

std::string WriteTemp(const std::string& name, const Bytes& bytes) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + name;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return path;
}

TEST(ControlWithMediaModule, AWaveSoundShowsInTheMciWindowOfItsView) {
    rt::TestHostWindow host(700, 500);
    ASSERT_TRUE(host) << "needs a display";
    ShowWindow(host.Get(), SW_SHOW);
    ztview::ZtViewClient view(host.Get(), TARVEL_BIN_DIR_WIN "\\ZtView32.OCX");
    ASSERT_TRUE(view.Created());
    view.Move(0, 0, 9000, 6000);
    std::vector<std::string> events;
    view.FileChange = [&] { events.push_back("FileChange"); };
    view.LoadError = [&](short c) { events.push_back("LoadError " + std::to_string(c)); };
    view.ViewerNotFount = [&](short k) { events.push_back("ViewerNotFount " + std::to_string(k)); };

    const std::string wave = WriteTemp("tarvel-ding.wav", TinyWave());
    const std::string named = WriteTemp("tarvel-ding.bin", TinyWave());
    for (const std::string& path : {wave, named}) {
        events.clear();
        view.SetTypecode(0);
        view.SetFileName(path);
        ASSERT_EQ(events, std::vector<std::string>{"FileChange"}) << path;
        EXPECT_EQ(view.FileType(), 16);
        HWND shown = FindWindowExA(view.Hwnd(), nullptr, "ZTVWAV32", nullptr);
        ASSERT_NE(shown, nullptr) << path;
        HWND mci = FindWindowExA(shown, nullptr, "MCIWndClass", nullptr);
        ASSERT_NE(mci, nullptr) << path;
        EXPECT_TRUE(IsWindowVisible(mci));
    }

    // Cut inside its header and named as a sound: whatever MCI makes of it, one event and no crash.
    Bytes cut = TinyWave();
    cut.resize(20);
    const std::string damaged = WriteTemp("tarvel-cut.wav", cut);
    events.clear();
    view.SetTypecode(0);
    view.SetFileName(damaged);
    EXPECT_EQ(events.size(), 1u);
    view.SetFileName("");
    for (const std::string& path : {wave, named, damaged}) DeleteFileA(path.c_str());
}

}  // namespace
