// The viewer control as the program uses it, under Wine with real windows: the
// control file copied into a folder of its own beside a stand-in module
// (as "ZtMwPa32.dll" and "ZtWk32.dll"), the other modules absent.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "control/control_protocol.h"
#include "control/find_dialog.h"
#include "control/hex_view.h"
#include "windows/ztview/ztview_client.h"
#include "modules/common/protocol.h"
#include "platform/runtime_error.h"

namespace {

using namespace std::literals;
using ztview::ZtViewClient;

std::string g_dir;  // the control's folder, ending in a backslash

std::string TestBinDir() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, n);
    return dir.substr(0, dir.find_last_of('\\') + 1);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
}

// A file of `size` bytes of `fill` with `mark` at `at`.
std::string WriteMarked(const std::string& name, std::size_t size, char fill, std::size_t at, std::string_view mark) {
    std::string bytes(size, fill);
    bytes.replace(at, mark.size(), mark);
    std::string path = g_dir + name;
    WriteBytes(path, bytes);
    return path;
}

std::string Padded(std::string_view head, std::size_t size, char pad = '\0') {
    std::string s(head);
    s.resize(std::max(size, s.size()), pad);
    return s;
}

// The fixed part of a Paradox table's header (unkeyed, 1 KB blocks, version 4.x, 4 fields), cut before its fields.
std::string ParadoxHeaderOnly() {
    std::string b = Padded("\x19\x00\x00\x08\x02\x01"sv, 0x60);
    b[0x21] = 4;
    b[0x39] = 9;
    return b;
}

class ControlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        g_dir = std::string(temp) + "ztview-tests-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(g_dir.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(TARVEL_BIN_DIR_WIN "\\ZtView32.OCX", (g_dir + "ZtView32.OCX").c_str(), FALSE));
        std::string fake = TestBinDir() + "FakeViewModule.dll";
        ASSERT_TRUE(CopyFileA(fake.c_str(), (g_dir + "ZtMwPa32.dll").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(fake.c_str(), (g_dir + "ZtWk32.dll").c_str(), FALSE));
        // Kept loaded for the whole run, so that the tests can configure it before the control loads it.
        fake_ = LoadLibraryA((g_dir + "ZtMwPa32.dll").c_str());
        ASSERT_NE(fake_, nullptr);
    }
    void TearDown() override {
        FreeLibrary(fake_);
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((g_dir + "*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((g_dir + fd.cFileName).c_str());
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA((g_dir + "sub").c_str());
        RemoveDirectoryA(g_dir.c_str());
    }
private:
    HMODULE fake_ = nullptr;
};
const auto* g_env = ::testing::AddGlobalTestEnvironment(new ControlEnvironment);

int CALLBACK FirstFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM out) {
    *reinterpret_cast<std::string*>(out) = lf->lfFaceName;
    return 0;
}

// A face that this system has.
std::string SomeFace() {
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::string face;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &lf, FirstFace, reinterpret_cast<LPARAM>(&face), 0);
    ReleaseDC(nullptr, dc);
    return face;
}

// The events a test saw, in order.
struct Seen {
    std::vector<std::string> events;
    std::string Last() const { return events.empty() ? "" : events.back(); }
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowA("STATIC", "viewer", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 700,
                                500, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        view_ = std::make_unique<ZtViewClient>(parent_, g_dir + "ZtView32.OCX");
        ASSERT_TRUE(view_->Created());
        view_->Move(0, 0, 600 * 15, 400 * 15);
        view_->FileChange = [this] { seen_.events.push_back("FileChange"); };
        view_->LoadError = [this](short c) { seen_.events.push_back("LoadError " + std::to_string(c)); };
        view_->ViewerNotFount = [this](short k) { seen_.events.push_back("ViewerNotFount " + std::to_string(k)); };
        view_->FindResult = [this](short r) { seen_.events.push_back("FindResult " + std::to_string(r)); };
        view_->StateChange = [this] { seen_.events.push_back("StateChange"); };
        view_->Error = [this](const ztview::ZtViewError& e) {
            seen_.events.push_back("Error " + std::to_string(e.number));
        };
        FakeConfigure(1, 0);
        FakeLog();
    }
    void TearDown() override {
        view_.reset();
        DestroyWindow(parent_);
        FakeLog();  // forget what the stand-in logged
    }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // What the stand-in module logged since last asked ("" when it is not loaded).
    static std::string FakeLog() {
        HMODULE fake = GetModuleHandleA((g_dir + "ZtMwPa32.dll").c_str());
        if (!fake) return "";
        auto log = zt::BindExport<int(WINAPI*)(char*, int)>(fake, "FakeLog");
        std::string text(8192, '\0');
        log(text.data(), static_cast<int>(text.size()));
        return text.c_str();
    }
    static void FakeConfigure(int openResult, int openError, int findResult = zt::VFIND_FOUND) {
        HMODULE fake = GetModuleHandleA((g_dir + "ZtMwPa32.dll").c_str());
        ASSERT_NE(fake, nullptr);
        auto configure = zt::BindExport<void(WINAPI*)(int, int, int)>(fake, "FakeConfigure");
        configure(openResult, openError, findResult);
    }
    HWND ChildOfClass(const char* className) const {
        return FindWindowExA(view_->Hwnd(), nullptr, className, nullptr);
    }
    std::string Load(const std::string& name, int typecode = 0) {
        seen_.events.clear();
        view_->SetTypecode(typecode);
        view_->SetFileName(name);
        return seen_.Last();
    }

    HWND parent_ = nullptr;
    std::unique_ptr<ZtViewClient> view_;
    Seen seen_;
};

TEST_F(ControlTest, RegistersItsGlobalWindowClassAndStartsEmpty) {
    HMODULE control = GetModuleHandleA((g_dir + "ZtView32.OCX").c_str());
    ASSERT_NE(control, nullptr);
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(control, ztview::kControlClassName, &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    EXPECT_EQ(GetParent(view_->Hwnd()), parent_);
    EXPECT_EQ(view_->FileName(), "");
    EXPECT_EQ(view_->FileType(), 0);
    EXPECT_EQ(view_->Width(), 600 * 15);
    EXPECT_EQ(view_->Height(), 400 * 15);
    view_->SetVisible(false);
    EXPECT_FALSE(view_->Visible());
}

TEST_F(ControlTest, TellsEachSignatureAndRaisesTheEventOfItsKind) {
    std::string pif(0x200, '\0');
    std::memcpy(pif.data() + 0x171, "MICROSOFT PIFEX", 15);
    struct Case { const char* name; std::string bytes; int kind; const char* event; } cases[] = {
        {"letter.bin", Padded("\xDB\xA5\x2D\x00"sv, 128), 5, "ViewerNotFount 5"},
        {"write.bin", Padded("\x31\xBE\x00\x00\x00\xAB"sv, 128), 27, "ViewerNotFount 27"},
        {"wp5.bin", Padded("\xFFWPC\x10\x00\x00\x00\x01\x0A\x00\x01"sv, 64), 6, "ViewerNotFount 6"},
        {"wp6.bin", Padded("\xFFWPC\x10\x00\x00\x00\x01\x0A\x02\x01"sv, 64), 23, "ViewerNotFount 23"},
        {"ami.bin", "[ver]\r\n\t4\r\n", 7, "ViewerNotFount 7"},
        {"works.bin", Padded("\x01\xFE\x00\x00"sv, 300), 20, "ViewerNotFount 20"},
        {"sheet.bin", Padded("\x00\x00\x02\x00\x06\x04\x06\x00"sv, 32), 10, "ViewerNotFount 10"},
        {"sheet3.bin", Padded("\x00\x00\x1A\x00\x00\x10\x04\x00"sv, 32), 12, "ViewerNotFount 12"},
        {"prog.bin", Padded("MZ\x90\x00"sv, 128), 29, "FileChange"},
        {"app.bin", pif, 30, "FileChange"},
        {"group.bin", Padded("PMCC"sv, 64), 31, "FileChange"},
        {"tune.bin", "MThd\x00\x00\x00\x06"s, 32, "ViewerNotFount 32"},
        {"plain.bin", "Just some words.\r\n", 1, "ViewerNotFount 1"},
        {"binary.txt", Padded("\x01\x02\x03"sv, 100, '\x05'), 2, "FileChange"},
        // extensions when the content names nothing
        {"picture.bmp", Padded("\x01\x02"sv, 64, '\x07'), 3, "LoadError 3"},  // its own view finds no picture
        {"icon.ico", Padded("\x01\x02"sv, 64, '\x07'), 4, "LoadError 3"},
        {"table.dbf", Padded("\x01\x02"sv, 64, '\x07'), 8, "LoadError 3"},  // the grid: no table in it
        {"table.db", ParadoxHeaderOnly(), 9, "LoadError 3"},                  // likewise: the header, no fields
        {"pack.zip", Padded("\x01\x02"sv, 64, '\x07'), 13, "LoadError 3"},  // its own view: no archive in it
        {"ding.wav", Padded("\x01\x02"sv, 64, '\x07'), 16, "ViewerNotFount 16"},
        {"font.ttf", Padded("\x01\x02"sv, 64, '\x07'), 28, "LoadError 3"},  // its own view: no font in it
        {"clip.avi", Padded("\x01\x02"sv, 64, '\x07'), 32, "ViewerNotFount 32"},
    };
    FakeConfigure(1, 0);
    for (const auto& c : cases) {
        std::string path = g_dir + c.name;
        WriteBytes(path, c.bytes);
        EXPECT_EQ(Load(path), c.event) << c.name;
        EXPECT_EQ(view_->FileType(), c.kind) << c.name;
        EXPECT_EQ(view_->FileName(), path);
        EXPECT_EQ(seen_.events.size(), 1u) << c.name;
    }
}

TEST_F(ControlTest, KindsWithoutAModuleRaiseViewerNotFountWithTheirNumber) {
    std::string path = g_dir + "anything.dat";
    WriteBytes(path, "data data data\r\n");
    struct Case { int typecode; const char* event; } cases[] = {
        {11, "ViewerNotFount 11"}, {16, "ViewerNotFount 16"}, {22, "ViewerNotFount 22"},
        {24, "ViewerNotFount 24"}, {33, "ViewerNotFount 33"},
        {1, "ViewerNotFount 1"},     // its module file is absent here
        {12, "ViewerNotFount 12"},   // likewise
        {10, "ViewerNotFount 10"},   // its module is here, the grid is not
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(path, c.typecode), c.event) << c.typecode;
        EXPECT_EQ(view_->FileType(), c.typecode);
        EXPECT_EQ(ChildOfClass("ZTVMWIN32"), nullptr);
    }
}

TEST_F(ControlTest, MissingFilesAndDirectoriesAreLoadErrors) {
    EXPECT_EQ(Load(g_dir + "no-such-file.txt"), "LoadError 259");
    CreateDirectoryA((g_dir + "sub").c_str(), nullptr);
    EXPECT_EQ(Load(g_dir + "sub"), "LoadError 4");
    EXPECT_THROW(view_->SetTypecode(34), rt::RuntimeError);
}

TEST_F(ControlTest, DrivesAModuleViewWindowAndAnswersItsQuestions) {
    std::string path = g_dir + "prog.exe";
    WriteBytes(path, Padded("MZ"sv, 256));
    FakeConfigure(1, 0);
    ASSERT_EQ(Load(path), "FileChange");
    HWND view = ChildOfClass("ZTVMWIN32");
    ASSERT_NE(view, nullptr);
    std::string log = FakeLog();
    EXPECT_NE(log.find("create h=1 v=1 sel=1 font=Courier New"), std::string::npos) << log;
    EXPECT_NE(log.find("open kind=29 wrap=1 path=" + path), std::string::npos) << log;

    // Colours asked while painting follow the colour members.
    view_->SetBackColor(0x00FF00);
    view_->SetTextColor(0x0000FF);
    InvalidateRect(view, nullptr, TRUE);
    UpdateWindow(view);
    log = FakeLog();
    EXPECT_NE(log.find("paint text=0000ff back=00ff00"), std::string::npos) << log;

    // Font members reach the view once, after the assignments.
    const std::string face = SomeFace();
    ASSERT_FALSE(face.empty());
    view_->SetFontName(face);
    view_->SetFontSize(12);
    view_->SetFontBold(true);
    EXPECT_THROW(view_->SetFontName("No Such Face 123"), rt::RuntimeError);
    EXPECT_EQ(view_->FontName(), face);
    Pump();
    log = FakeLog();
    EXPECT_EQ(log, "setfont " + face + " -16\n");

    seen_.events.clear();
    view_->SetSelectAll(1);
    EXPECT_EQ(FakeLog(), "selectall\n");
    EXPECT_EQ(seen_.events, std::vector<std::string>{"StateChange"});
    view_->SetCopySelected(1);
    EXPECT_EQ(FakeLog(), "copy\n");

    // The program's find sequence with a text: the search runs at once.
    seen_.events.clear();
    view_->SetFindFlagA(true);
    view_->SetFindFlagB(false);
    view_->SetFindTextA("Needle");
    view_->SetFindTextB("");
    EXPECT_EQ(FakeLog(), "find case=1 text=Needle\n");
    EXPECT_EQ(seen_.events, std::vector<std::string>{"FindResult 1"});
    FakeConfigure(1, 0, zt::VFIND_NOMORE);
    view_->SetFindTextB("");
    EXPECT_EQ(seen_.Last(), "FindResult 0");
    EXPECT_EQ(FakeLog(), "find case=1 text=Needle\n");

    // Printing hands the view a PRINTDLG whose device context it deletes.
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageA(view_->Hwnd(), ztview::ZTM_PRINTTODC, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(FakeLog(), "print dc=memdc\n");
    EXPECT_EQ(GetObjectType(dc), 0u);  // deleted
    EXPECT_THROW(view_->SetAction(7), rt::RuntimeError);

    // Dropping the file destroys the view.
    view_->SetFileName("");
    EXPECT_EQ(ChildOfClass("ZTVMWIN32"), nullptr);
    EXPECT_EQ(view_->FileName(), "");
    EXPECT_EQ(view_->FileType(), 0);
}

TEST_F(ControlTest, ModuleErrorsDuringTheOpenBecomeLoadErrors) {
    std::string path = g_dir + "prog2.exe";
    WriteBytes(path, Padded("MZ"sv, 256));
    Load(path);  // loads the stand-in
    struct Case { int result, error; const char* event; } cases[] = {
        {0, 0, "LoadError 3"},
        {0, zt::VERR_OPENFAILED, "LoadError 259"},
        {0, zt::VERR_NOMEMORY, "LoadError 2"},
        {0, zt::VERR_REFUSED, "LoadError 6"},
        {1, zt::VERR_CLIPBOARD, "Error 3005"},  // shown all the same; the error follows FileChange
    };
    for (const auto& c : cases) {
        FakeConfigure(c.result, c.error);
        EXPECT_EQ(Load(path), c.event) << c.error;
        EXPECT_EQ(ChildOfClass("ZTVMWIN32") != nullptr, c.result == 1);
    }
    FakeConfigure(1, 0);
    // An error the module sends later is the Error event, with its number.
    ASSERT_EQ(Load(path), "FileChange");
    SendMessageA(view_->Hwnd(), zt::VWM_ERROR, zt::VERR_CLIPBOARD, 0);
    EXPECT_EQ(seen_.Last(), "Error 3005");
}

TEST_F(ControlTest, HandlersMayLetTheFileGoOrThrowInsideTheAssignment) {
    std::string path = g_dir + "gone.txt";
    // The program's LoadError handler sets Typecode 0 and FileName "" inside the event.
    view_->LoadError = [this](short) {
        view_->SetTypecode(0);
        view_->SetFileName("");
        seen_.events.push_back("cleared");
    };
    EXPECT_EQ(Load(path), "cleared");
    EXPECT_EQ(view_->FileName(), "");
    // A handler's exception comes out of the assignment.
    view_->ViewerNotFount = [](short kind) { throw rt::RuntimeError(kind); };
    WriteBytes(g_dir + "book.xls", Padded("\x01"sv, 32, '\x02'));
    try {
        view_->SetFileName(g_dir + "book.xls");
        ADD_FAILURE() << "no exception";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 11);
    }
}

TEST_F(ControlTest, MouseMovesInTheViewComeBackInTwips) {
    std::string path = g_dir + "prog3.exe";
    WriteBytes(path, Padded("MZ"sv, 256));
    FakeConfigure(1, 0);
    ASSERT_EQ(Load(path), "FileChange");
    short button = -1;
    float x = 0, y = 0;
    view_->MouseMove = [&](short b, short, float mx, float my) { button = b; x = mx; y = my; };
    SendMessageA(ChildOfClass("ZTVMWIN32"), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 20));
    EXPECT_EQ(button, 1);
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 300.0f);
}

// A file of 5 GB, sparse, with marks past 4 GB and at its end.
class HexViewTest : public ControlTest {
protected:
    static constexpr unsigned long long kSize = 5ull << 30;
    static void SetUpTestSuite() {
        std::string path = g_dir + "huge.bin";
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD done = 0;
        WriteFile(f, "Start of the file", 17, &done, nullptr);
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(kSize - 16);
        SetFilePointerEx(f, at, nullptr, FILE_BEGIN);
        WriteFile(f, "The very end....", 16, &done, nullptr);
        CloseHandle(f);
    }
    static std::string ScreenText(HWND hex) {
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hex)) + 1, '\0');
        GetWindowTextA(hex, text.data(), static_cast<int>(text.size()));
        return text.c_str();
    }
    static unsigned long long BytesRead(HWND hex) {
        unsigned long long n = 0;
        SendMessageA(hex, ztview::HEXM_GETBYTESREAD, 0, reinterpret_cast<LPARAM>(&n));
        return n;
    }
};

TEST_F(HexViewTest, ShowsTheFirstScreenOfAHugeFileReadingOnlyThatScreen) {
    ASSERT_EQ(Load(g_dir + "huge.bin", 2), "FileChange");
    EXPECT_EQ(view_->FileType(), 2);
    HWND hex = ChildOfClass(ztview::kHexViewClassName);
    ASSERT_NE(hex, nullptr);
    UpdateWindow(hex);
    std::string screen = ScreenText(hex);
    EXPECT_EQ(screen.substr(0, 12), "000000000  5") << screen;  // nine offset digits past 4 GB
    EXPECT_NE(screen.find("Start of the file"s.substr(0, 16)), std::string::npos) << screen;
    EXPECT_LT(BytesRead(hex), 64u * 1024);

    // The end of the file, at offsets past 4 GB.
    SendMessageA(hex, WM_KEYDOWN, VK_END, 0);
    UpdateWindow(hex);
    screen = ScreenText(hex);
    EXPECT_NE(screen.find("13FFFFFF0  54 68 65"), std::string::npos) << screen;
    EXPECT_NE(screen.find("The very end...."), std::string::npos);
    EXPECT_LT(BytesRead(hex), 256u * 1024);
}

TEST_F(HexViewTest, FindsSelectsAndCopiesTheDump) {
    ASSERT_EQ(Load(WriteMarked("small.bin", 100, '\x01', 40, "needle"), 2), "FileChange");
    seen_.events.clear();
    view_->SetFindTextA("NEEDLE");
    view_->SetFindTextB("");
    EXPECT_EQ(seen_.events, (std::vector<std::string>{"StateChange", "FindResult 1"}));
    seen_.events.clear();
    view_->SetFindTextB("");  // no second one
    EXPECT_EQ(seen_.events, (std::vector<std::string>{"StateChange", "FindResult 0"}));

    view_->SetSelectAll(1);
    view_->SetCopySelected(1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    std::string text(static_cast<const char*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);  // 100 bytes: seven rows
    EXPECT_EQ(text.substr(0, 10), "00000000  ");
    EXPECT_NE(text.find("00000020  01 01 01 01 01 01 01 01-6E 65 65 64 6C 65"), std::string::npos) << text;
}

// Answers the control's find dialog as a user would: a text, Find Next twice, Cancel.
void CALLBACK AnswerFindDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Find");
    if (!dialog) return;
    KillTimer(nullptr, timer);
    SetDlgItemTextA(dialog, ztview::IDC_FINDTEXT, "needle");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(HexViewTest, TheProgramsFindSequenceAsksWithTheFindDialog) {
    ASSERT_EQ(Load(WriteMarked("dialog.bin", 64, '\x02', 20, "NEEDLE"), 2), "FileChange");
    seen_.events.clear();
    SetTimer(nullptr, 0, 50, AnswerFindDialog);
    view_->SetFindFlagA(false);
    view_->SetFindFlagB(false);
    view_->SetFindTextA("");
    view_->SetFindTextB("");  // returns when the dialog is closed
    EXPECT_EQ(seen_.events, (std::vector<std::string>{"StateChange", "FindResult 1", "StateChange", "FindResult 0"}));
}

}  // namespace
