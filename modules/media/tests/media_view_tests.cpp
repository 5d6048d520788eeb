// The media view window of ZtMci32.dll, driven by messages under a recording
// stand-in for the viewer control. Nothing here needs a sound device: the
// tests watch what the view sends to its MCI window, not what is heard.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "modules/common/protocol.h"
#include "modules/common/testing/recording_host.h"
#include "modules/media/tests/media_files.h"

using media_test::TempFile;
using zt::testing::RecordingHost;

namespace {

constexpr char kModulePath[] = TARVEL_BIN_DIR_WIN "\\ZtMci32.dll";
constexpr char kViewClass[] = "ZTMCI32";

// MCI window messages (Video for Windows).
constexpr UINT kMciPlay = 0x0806;
constexpr UINT kMciSeek = 0x0807;
constexpr UINT kMciStop = 0x0808;
constexpr UINT kMciPause = 0x0809;
constexpr UINT kMciWndSetZoom = WM_USER + 108;
constexpr UINT kMciWndGetFileNameA = WM_USER + 124;
constexpr UINT kMciWndCanPlay = WM_USER + 144;

// The view's record, read by its offsets.
struct RecordView {
    // Points into memory the module owns, so it can be read only while the view keeps its record.
    // The window sits at offset 0, the path at 4 to 263, the previous procedure at 264 and the
    // two-byte kind at 268. The four-byte copies fill a whole HWND or WNDPROC only in a 32-bit
    // process.
    const unsigned char* base;
    HWND MciWnd() const { HWND h; std::memcpy(&h, base, 4); return h; }
    std::string Path() const { return reinterpret_cast<const char*>(base + 4); }
    WNDPROC Previous() const { WNDPROC p; std::memcpy(&p, base + 264, 4); return p; }
    std::uint16_t Kind() const { std::uint16_t k; std::memcpy(&k, base + 268, 2); return k; }
};

RecordView RecordOf(HWND view) {
    return {reinterpret_cast<const unsigned char*>(static_cast<LONG_PTR>(GetWindowLongA(view, 0)))};
}

// Sits on top of the module's subclass of an MCI window and records what
// reaches the window; it can answer MCIWNDM_CAN_PLAY itself.
struct MciRecorder {
    struct Seen { UINT message; WPARAM wParam; LPARAM lParam; };
    static inline std::vector<Seen> seen;
    // The procedure found at Install, which is the module's subclass: a message passes from Proc
    // to the module and from there to the MCI window class. There is one slot, so only one window
    // can be recorded at a time.
    static inline WNDPROC below = nullptr;
    static inline int canPlayAnswer = -1;  // -1: let the MCI window answer
    static inline std::string fileNameAnswer;  // nonempty: answer MCIWNDM_GETFILENAME with it
    static inline std::string textBeforeName;  // the 10 bytes in front of the name's place
    static inline bool blockZeroAfterName = false;  // "  " and zeros where the name goes

    // Forgets the previous window's messages and answers, so a test must set canPlayAnswer and
    // fileNameAnswer after this call, not before it.
    static void Install(HWND mci) {
        seen.clear();
        canPlayAnswer = -1;
        fileNameAnswer.clear();
        textBeforeName.clear();
        below = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(mci, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        // Recorded before it is passed on, so a message the module sends to this window while
        // handling another one lands after the outer one. The paint test relies on that order.
        seen.push_back({m, wp, lp});
        if (m == kMciWndCanPlay && canPlayAnswer >= 0) return canPlayAnswer;
        if (m == kMciWndGetFileNameA && lp) {
            auto* name = reinterpret_cast<char*>(lp);
            // Reads in front of the buffer it was given. That holds only because the module passes
            // a pointer into a larger text block, ten characters in, just past "Filename: "; a
            // sender with a plain buffer of its own must not reach this branch.
            textBeforeName.assign(name - 10, 10);
            // The block reads "Filename:   " and is zero-filled after it.
            blockZeroAfterName = name[0] == ' ' && name[1] == ' ';
            // The check has to come before the answer is copied in, since the copy overwrites
            // these same bytes. Indexes 2 to 259 cover the rest of a 260-byte name buffer.
            for (int i = 2; i < 260; ++i) blockZeroAfterName = blockZeroAfterName && name[i] == 0;
            if (!fileNameAnswer.empty()) {
                // wParam is the buffer size including the NUL, so lstrcpynA cuts a longer name to
                // wParam - 1 characters.
                lstrcpynA(name, fileNameAnswer.c_str(), static_cast<int>(wp));
                return 0;
            }
        }
        return CallWindowProcA(below, w, m, wp, lp);
    }
    // Leaves out painting, sizing and other window traffic, so tests can compare exact lists. The
    // can-play question is kept because its place before the play matters.
    static std::vector<UINT> Commands() {  // the MCI commands seen, in order
        std::vector<UINT> out;
        for (const auto& s : seen) {
            if (s.message == kMciPlay || s.message == kMciSeek || s.message == kMciStop || s.message == kMciPause ||
                s.message == kMciWndCanPlay) {
                out.push_back(s.message);
            }
        }
        return out;
    }
    static bool Saw(UINT message) {
        for (const auto& s : seen) if (s.message == message) return true;
        return false;
    }
};

class MediaViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_module = LoadLibraryA(kModulePath);
        ASSERT_NE(s_module, nullptr) << "ZtMci32.dll not found";
        s_avi = new TempFile("ztmci_test.avi", media_test::TinyAvi(160, 120, 2));
        s_midi = new TempFile("ztmci_test.mid", media_test::TinyMidi());
        // The file exists but holds no AVI data. The view still creates an MCI window for it,
        // which gives the tests a window to watch without any playable medium.
        s_junk = new TempFile("ztmci_junk.avi", std::vector<unsigned char>(64, 'x'));
    }
    static void TearDownTestSuite() {
        // The host goes before the module is freed, because a view still under it would have its
        // window procedure in the module's code. Deleting a null pointer does nothing, so this
        // also works when the setup stopped early or no test asked for the host.
        delete s_sharedHost;
        s_sharedHost = nullptr;
        delete s_avi;
        delete s_midi;
        delete s_junk;
        if (s_module) FreeLibrary(s_module);
        s_module = nullptr;
    }
    // One host for the whole suite: a top-level window takes Wine about two
    // seconds to take down without a window manager.
    static RecordingHost& Host() {
        if (!s_sharedHost) s_sharedHost = new RecordingHost;
        return *s_sharedHost;
    }
    // A new view in the host with `file` opened and the posted play run; its
    // MCI window in `mci`. Fails the test (answers nullptr) when the open fails.
    static HWND OpenedView(const TempFile* file, HWND* mci = nullptr) {
        HWND view = Host().CreateView(kViewClass);
        if (Host().OpenFile(view, zt::ztMci, file->Path().c_str()) != 1) {
            ADD_FAILURE() << "open " << file->Path();
            return nullptr;
        }
        // Runs the play that the open posted, so a recorder installed by the caller afterwards
        // does not see it. A test that wants to watch that first play has to open the file itself
        // and pump later.
        RecordingHost::Pump();
        if (mci) *mci = RecordOf(view).MciWnd();
        return view;
    }
    // The host outlives each test, so whatever a test may have changed on it is put back here: its
    // size, which zooming alters, its records, the border and the answer to a drop.
    void SetUp() override {
        RecordingHost& host = Host();
        SetWindowPos(host.Hwnd(), nullptr, 0, 0, 640, 480, SWP_NOZORDER);
        host.ClearRecords();
        host.border = 0;
        host.dropFilesAnswer = 0;
    }
    // Each pass destroys the topmost child, which makes the next one topmost, until none is left.
    // This also clears away views of tests that an ASSERT ended early. The pump then empties the
    // queue, so that no posted message is left for the next test.
    void TearDown() override {
        while (HWND child = GetWindow(Host().Hwnd(), GW_CHILD)) DestroyWindow(child);
        RecordingHost::Pump();
    }

    static inline RecordingHost* s_sharedHost = nullptr;
    static inline HMODULE s_module = nullptr;
    static inline TempFile* s_avi = nullptr;
    static inline TempFile* s_midi = nullptr;
    static inline TempFile* s_junk = nullptr;
};

// ---- loading ----

TEST(MediaModuleTest, LoadingRegistersTheClassAndTheExportUnloadingRemovesThem) {
    // The test is outside the MediaViewTest fixture because it needs the module's load count to
    // start at zero. With the module already held by someone else, the last FreeLibrary below
    // would not unload it and the class checks would fail.
    ASSERT_EQ(GetModuleHandleA("msvfw32.dll"), nullptr) << "nothing else loads the MCI window library";
    HMODULE module = LoadLibraryA(kModulePath);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetModuleHandleA("msvfw32.dll"), nullptr);

    FARPROC byName = GetProcAddress(module, "_ViewWndProc@16");
    ASSERT_NE(byName, nullptr) << "the export keeps its decorated name";
    // Ordinal 1 must lead to the same function as the decorated name, so callers can import it
    // either way.
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(1)), byName);
    EXPECT_EQ(GetProcAddress(module, "ViewWndProc"), nullptr);

    WNDCLASSA wc{};
    // Asks with the test program's instance, not the module's. A class registered by a DLL is
    // found that way only when it has CS_GLOBALCLASS.
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), kViewClass, &wc)) << "a global class";
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    EXPECT_EQ(wc.cbWndExtra, 8);
    EXPECT_EQ(reinterpret_cast<void*>(wc.lpfnWndProc), reinterpret_cast<void*>(byName));
    // Wave sounds have a class of their own with the same procedure.
    WNDCLASSA wave{};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "ZTVWAV32", &wave));
    EXPECT_TRUE(wave.style & CS_GLOBALCLASS);
    EXPECT_EQ(reinterpret_cast<void*>(wave.lpfnWndProc), reinterpret_cast<void*>(byName));

    // A second load in the process still succeeds.
    HMODULE again = LoadLibraryA(kModulePath);
    // Loading a module twice gives the same handle and raises its count to two. The FreeLibrary
    // that follows brings it back to one, so only the later call unloads it.
    EXPECT_EQ(again, module);
    FreeLibrary(again);

    FreeLibrary(module);
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), kViewClass, &wc));
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "ZTVWAV32", &wc));
    EXPECT_EQ(GetModuleHandleA("msvfw32.dll"), nullptr) << "the MCI window library is freed";
}

// ---- the record ----

TEST_F(MediaViewTest, CreationKeepsAZeroFilledRecordOf272BytesInLongZero) {
    RecordingHost& host = Host();
    HWND view = host.CreateView(kViewClass);
    ASSERT_NE(view, nullptr);
    const RecordView record = RecordOf(view);
    ASSERT_NE(record.base, nullptr);
    // The record is a global memory block, and GlobalHandle gets its handle back from the bare
    // pointer. The fields RecordView reads end at byte 270 (268 + 2), so the size check also
    // covers two bytes it does not read.
    EXPECT_EQ(GlobalSize(GlobalHandle(record.base)), 272u);
    for (int i = 0; i < 272; ++i) ASSERT_EQ(record.base[i], 0) << "byte " << i;
    EXPECT_EQ(GetWindow(view, GW_CHILD), nullptr);
}

TEST_F(MediaViewTest, OpeningCreatesASubclassedMciWindowAndKeepsItInTheRecord) {
    struct Case { const char* what; const TempFile* file; };
    for (const Case& c : {Case{"video", s_avi}, Case{"MIDI", s_midi}, Case{"a file MCI cannot open", s_junk}}) {
        SCOPED_TRACE(c.what);
        RecordingHost& host = Host();
        HWND view = host.CreateView(kViewClass);
        // As the control sends it: the kind in the low byte, a word-wrap flag above it.
        ASSERT_EQ(host.OpenFile(view, zt::ztMci, c.file->Path().c_str(), true), 1);
        const RecordView record = RecordOf(view);
        HWND mci = record.MciWnd();
        ASSERT_TRUE(IsWindow(mci));
        EXPECT_EQ(GetParent(mci), view);
        EXPECT_EQ(GetWindow(view, GW_CHILD), mci);
        char className[64] = {};
        GetClassNameA(mci, className, sizeof className);
        EXPECT_STREQ(className, "MCIWndClass");
        const LONG style = GetWindowLongA(mci, GWL_STYLE);
        // Masking and comparing with the same value demands all four of these bits, while other
        // style bits may be set or not.
        EXPECT_EQ(style & 0x5000C000, 0x5000C000);
        EXPECT_EQ(record.Path(), c.file->Path());
        // The open above was sent with the word-wrap flag set, so equality here shows that the
        // record keeps the bare kind without the flag.
        EXPECT_EQ(record.Kind(), zt::ztMci);

        // Subclassed: the window's procedure is no longer its class's, which the record keeps.
        const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrA(mci, GCLP_WNDPROC));
        EXPECT_EQ(record.Previous(), classProc);
        EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(mci, GWLP_WNDPROC)), classProc);
        EXPECT_TRUE(host.errors.empty()) << "the module reports nothing";
        DestroyWindow(view);
    }
}

TEST_F(MediaViewTest, OpeningNothingUsableCreatesNothingAndAnswersZero) {
    RecordingHost& host = Host();
    // One view serves all the cases, so a refused open that left a window or a path behind would
    // also show up in the next case.
    HWND view = host.CreateView(kViewClass);
    const std::string missing = media_test::TempDirectory() + "ztmci_no_such_file.avi";
    const std::string directory = media_test::TempDirectory();
    struct Case { const char* what; const char* path; };
    for (const Case& c : {Case{"no path", nullptr}, Case{"empty path", ""}, Case{"a missing file", missing.c_str()},
                          Case{"a directory", directory.c_str()}}) {
        SCOPED_TRACE(c.what);
        // Sent directly so that a null path reaches the view as a zero lParam. A refused open
        // answers 0, where a successful one answers 1.
        EXPECT_EQ(SendMessageA(view, zt::VWM_OPENFILE, zt::ztMci, reinterpret_cast<LPARAM>(c.path)), 0);
        EXPECT_EQ(GetWindow(view, GW_CHILD), nullptr);
        EXPECT_EQ(RecordOf(view).MciWnd(), nullptr);
        EXPECT_EQ(RecordOf(view).Path(), "");
    }
    // Gives any message posted by the refused opens a chance to run before the errors are checked.
    RecordingHost::Pump();
    EXPECT_TRUE(host.errors.empty());
}

// ---- the control's commands ----

TEST_F(MediaViewTest, CommandsBeforeAnyOpenAnswerZeroAndChangeNothing) {
    RecordingHost& host = Host();
    HWND view = host.CreateView(kViewClass);
    for (UINT m : {zt::VWM_PLAY, zt::VWM_STOP, zt::VWM_PAUSE, zt::VWM_REWIND, zt::VWM_FITMEDIA, zt::VWM_FIND,
                   zt::VWM_SELECTALL, zt::VWM_GETTYPENAME}) {
        EXPECT_EQ(SendMessageA(view, m, 0, 0), 0) << "message " << m;
    }
    EXPECT_EQ(GetWindow(view, GW_CHILD), nullptr);
    RECT rc;
    GetWindowRect(view, &rc);
    RECT client;
    GetClientRect(host.Hwnd(), &client);
    // A client rectangle starts at 0,0, so its right and bottom are its width and height. The view
    // must still cover the whole host, even after VWM_FITMEDIA had no medium to fit to.
    EXPECT_EQ(rc.right - rc.left, client.right);
    EXPECT_EQ(rc.bottom - rc.top, client.bottom);
}

TEST_F(MediaViewTest, PlayIsPostedAfterTheOpenAndAskedWhetherTheMediumCanPlay) {
    for (int canPlay : {1, 0}) {
        SCOPED_TRACE(canPlay);
        RecordingHost& host = Host();
        HWND view = host.CreateView(kViewClass);
        // Opens without OpenedView, which would already have pumped the queue. The recorder must
        // be in place between the open and the pump to catch the posted play.
        ASSERT_EQ(host.OpenFile(view, zt::ztMci, s_junk->Path().c_str()), 1);
        MciRecorder::Install(RecordOf(view).MciWnd());
        // The recorder answers for the MCI window, so the junk file can stand for a playable
        // medium. With 1 the question is followed by a play; with 0 the question is all that is
        // sent.
        MciRecorder::canPlayAnswer = canPlay;
        EXPECT_TRUE(MciRecorder::Commands().empty()) << "nothing is played inside the open";
        RecordingHost::Pump();
        if (canPlay) EXPECT_EQ(MciRecorder::Commands(), (std::vector<UINT>{kMciWndCanPlay, kMciPlay}));
        else EXPECT_EQ(MciRecorder::Commands(), std::vector<UINT>{kMciWndCanPlay});
        DestroyWindow(view);
    }
}

TEST_F(MediaViewTest, PlayStopPauseAndRewindGoToTheMciWindow) {
    HWND mci = nullptr;
    HWND view = OpenedView(s_avi, &mci);
    ASSERT_NE(view, nullptr);
    MciRecorder::Install(mci);
    MciRecorder::canPlayAnswer = 1;
    struct Case { UINT command; std::vector<UINT> sent; };
    for (const Case& c : {Case{zt::VWM_STOP, {kMciStop}}, Case{zt::VWM_PAUSE, {kMciPause}},
                          Case{zt::VWM_REWIND, {kMciSeek}}, Case{zt::VWM_PLAY, {kMciWndCanPlay, kMciPlay}}}) {
        MciRecorder::seen.clear();
        EXPECT_EQ(SendMessageA(view, c.command, 0, 0), 0);
        EXPECT_EQ(MciRecorder::Commands(), c.sent) << "command " << c.command;
    }
    MciRecorder::seen.clear();
    SendMessageA(view, zt::VWM_REWIND, 0, 0);
    // Counts every message, not just the commands, so a rewind has to send the seek and nothing
    // else to the MCI window.
    ASSERT_EQ(MciRecorder::seen.size(), 1u);
    EXPECT_EQ(MciRecorder::seen[0].lParam, -1) << "seek to the start";
    SendMessageA(view, zt::VWM_STOP, 0, 0);
    DestroyWindow(view);
}

// ---- sizing ----

TEST_F(MediaViewTest, TheMciWindowFillsTheControlLessTwiceTheBorder) {
    for (short border : {short{0}, short{3}, short{-2}}) {
        SCOPED_TRACE(border);
        RecordingHost& host = Host();
        host.ClearRecords();
        host.border = border;
        HWND mci = nullptr;
        HWND view = OpenedView(s_junk, &mci);
        ASSERT_NE(view, nullptr);
        RECT control;
        GetClientRect(host.Hwnd(), &control);
        RECT placed;
        GetWindowRect(mci, &placed);
        // Turns the screen rectangle into view coordinates, treating the RECT as two points. After
        // that, left and top must be 0 wherever the host stands on the screen.
        MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.top, 0);
        EXPECT_EQ(placed.right - placed.left, control.right);
        // Only the height gives way to the border. With a control 400 high, a border of 3 leaves
        // 394, and a border of -2 makes the MCI window 404 high, taller than the control.
        EXPECT_EQ(placed.bottom - placed.top, control.bottom - 2 * border);
        EXPECT_GE(host.AskedCount(zt::VWM_GETBORDER), 1);
        DestroyWindow(view);
    }
}

TEST_F(MediaViewTest, ZoomingTheMciWindowFitsTheViewAndTheControlToIt) {
    RecordingHost& host = Host();
    host.border = 4;
    HWND mci = nullptr;
    HWND view = OpenedView(s_avi, &mci);
    ASSERT_NE(view, nullptr);
    SendMessageA(view, zt::VWM_STOP, 0, 0);
    RECT hostBefore;
    GetWindowRect(host.Hwnd(), &hostBefore);
    SendMessageA(mci, kMciWndSetZoom, 0, 200);
    RECT media;
    GetClientRect(mci, &media);
    RECT viewRect, hostRect;
    GetWindowRect(view, &viewRect);
    GetWindowRect(host.Hwnd(), &hostRect);
    // Here the border of 4 counts twice on both axes, hence the 8. If the 160 x 120 video at zoom
    // 200 gives a client area of 320 x 240, the view and the host must both become 328 x 248. The
    // test reads the real client size instead of assuming it.
    EXPECT_EQ(viewRect.right - viewRect.left, media.right + 8);
    EXPECT_EQ(viewRect.bottom - viewRect.top, media.bottom + 8);
    EXPECT_EQ(hostRect.right - hostRect.left, media.right + 8);
    EXPECT_EQ(hostRect.bottom - hostRect.top, media.bottom + 8);
    EXPECT_EQ(hostRect.left, hostBefore.left) << "not moved";
    EXPECT_EQ(hostRect.top, hostBefore.top);
    DestroyWindow(view);
}

// ---- the subclass procedure ----

TEST_F(MediaViewTest, MouseMessagesReachTheControlInTheViewsCoordinates) {
    RecordingHost& host = Host();
    HWND mci = nullptr;
    HWND view = OpenedView(s_junk, &mci);
    ASSERT_NE(view, nullptr);
    // An offset with different x and y shows whether the point is really shifted into the view's
    // coordinates, and whether the axes get mixed up.
    SetWindowPos(mci, nullptr, 20, 30, 200, 150, SWP_NOZORDER);
    host.ClearRecords();
    for (UINT m : {UINT{WM_MOUSEMOVE}, UINT{WM_LBUTTONDOWN}, UINT{WM_RBUTTONUP}, UINT{WM_RBUTTONDBLCLK}}) {
        SendMessageA(mci, m, MK_SHIFT, MAKELPARAM(5, 6));
    }
    SendMessageA(mci, WM_MOUSEWHEEL, 0, MAKELPARAM(5, 6));
    ASSERT_EQ(host.mouse.size(), 4u) << "only the handed-back messages";
    // The point is taken in the MCI window's client area, inside its frame.
    RECT frame, client;
    GetWindowRect(mci, &frame);
    GetClientRect(mci, &client);
    // Half the difference between window and client width is the frame on one side, and it is used
    // for the top as well. For a window 200 wide with a client width of 198 the edge is 1, so the
    // point 5,6 must arrive as 26,37.
    const int edge = (frame.right - frame.left - client.right) / 2;
    const UINT expected[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(host.mouse[i].message, expected[i]);
        EXPECT_EQ(host.mouse[i].wParam, static_cast<WPARAM>(MK_SHIFT));
        EXPECT_EQ(LOWORD(host.mouse[i].lParam), 20 + edge + 5);
        EXPECT_EQ(HIWORD(host.mouse[i].lParam), 30 + edge + 6);
    }
    // The button press sent above has no matching release, so any mouse capture it left behind is
    // given up here.
    ReleaseCapture();
    DestroyWindow(view);
}

// Stands in for the MCI window class's own procedure, below the module's
// subclass: what it records is what the MCI window itself saw.
struct MciClassWatch {
    // The real class procedure, to which everything but a drop is passed on. The module's subclass
    // runs before this watch, whereas MciRecorder runs before the module.
    static inline WNDPROC original = nullptr;
    static inline std::vector<UINT> seen;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        seen.push_back(m);
        if (m == WM_DROPFILES) return 0;  // never let a made-up drop handle through
        return CallWindowProcA(original, w, m, wp, lp);
    }
};

TEST_F(MediaViewTest, DroppedFilesGoToTheControlAndNeverReachTheMciWindow) {
    RecordingHost& host = Host();
    HWND first = nullptr;
    // The class procedure can be changed only through an existing window of that class, so a first
    // view is opened just to provide one.
    ASSERT_NE(OpenedView(s_junk, &first), nullptr);
    // MCI windows made from now on start with the watch as their procedure.
    MciClassWatch::original = reinterpret_cast<WNDPROC>(
        SetClassLongPtrA(first, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(MciClassWatch::Proc)));
    HWND mci = nullptr;
    HWND view = OpenedView(s_junk, &mci);
    // Put back before the assertions below can leave the test, so later MCI windows get the real
    // procedure. A class change affects only windows created after it, so this window keeps the
    // watch.
    SetClassLongPtrA(mci, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(MciClassWatch::original));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(RecordOf(view).Previous(), MciClassWatch::Proc);

    MciClassWatch::seen.clear();
    host.dropFilesAnswer = 77;
    // The answer 77 shows that the control's result is returned to the sender of the drop. 0x1234
    // is not a real drop handle and serves only as a value to recognise.
    EXPECT_EQ(SendMessageA(mci, WM_DROPFILES, 0x1234, 0), 77);
    ASSERT_EQ(host.dropFiles.size(), 1u);
    EXPECT_EQ(host.dropFiles[0].wParam, 0x1234u);
    EXPECT_TRUE(MciClassWatch::seen.empty()) << "the MCI window never sees a drop";

    // The mouse goes to the control and then on to the MCI window as well.
    SendMessageA(mci, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(host.mouse.size(), 1u);
    EXPECT_EQ(MciClassWatch::seen, std::vector<UINT>{WM_MOUSEMOVE});
    DestroyWindow(view);
}

TEST_F(MediaViewTest, EachPaintOfTheMciWindowAsksForItsFileNameIntoTheFilenameLine) {
    HWND mci = nullptr;
    HWND view = OpenedView(s_midi, &mci);
    ASSERT_NE(view, nullptr);
    MciRecorder::Install(mci);
    MciRecorder::fileNameAnswer = "C:\\music\\tune.mid";
    InvalidateRect(mci, nullptr, TRUE);
    // Sends WM_PAINT at once instead of leaving it to the queue, so the painting is complete when
    // the recorded messages are searched.
    UpdateWindow(mci);
    // The list size means that no paint was found. The loop keeps the first paint and the last
    // name request. Without any request nameAt stays 0, and the check that it lies after the paint
    // fails as it should.
    std::size_t paintAt = MciRecorder::seen.size(), nameAt = 0;
    for (std::size_t i = 0; i < MciRecorder::seen.size(); ++i) {
        if (MciRecorder::seen[i].message == WM_PAINT && paintAt == MciRecorder::seen.size()) paintAt = i;
        if (MciRecorder::seen[i].message == kMciWndGetFileNameA) nameAt = i;
    }
    ASSERT_LT(paintAt, MciRecorder::seen.size());
    ASSERT_GT(nameAt, paintAt) << "the name is fetched after the paint";
    EXPECT_EQ(MciRecorder::seen[nameAt].wParam, 260u);
    EXPECT_EQ(MciRecorder::textBeforeName, "Filename: ");
    EXPECT_TRUE(MciRecorder::blockZeroAfterName);

    // The line is drawn in the MCI window, centred at its top.
    RECT client;
    GetClientRect(mci, &client);
    HDC dc = GetDC(mci);
    int inked = 0, inkedLeftQuarter = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF p = GetPixel(dc, x, y);
            // Counts dark pixels only: black sums to 0, while a light grey of 192 in each channel
            // sums to 576 and is passed over.
            if (p != CLR_INVALID && GetRValue(p) + GetGValue(p) + GetBValue(p) < 200) {
                ++inked;
                // Text that starts at the left edge would leave ink here. In a client area 400
                // wide, the columns 0 to 99 must stay free of it.
                if (x < client.right / 4) ++inkedLeftQuarter;
            }
        }
    }
    ReleaseDC(mci, dc);
    EXPECT_GT(inked, 50) << "text at the top";
    EXPECT_EQ(inkedLeftQuarter, 0) << "centred";
    DestroyWindow(view);
}

// ---- painting and destruction ----

TEST_F(MediaViewTest, TheViewPaintsInTheButtonFaceColour) {
    RecordingHost& host = Host();
    HWND view = host.CreateView(kViewClass);
    RECT client;
    GetClientRect(view, &client);
    HDC screen = GetDC(view);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that could not show the face colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(view, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The view must draw into the DC handed over in wParam, so the pixels can be read from the
    // bitmap whatever covers the window on the screen.
    EXPECT_EQ(SendMessageA(view, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0), 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(GetPixel(memory, 0, 0), face);
    EXPECT_EQ(GetPixel(memory, client.right / 2, client.bottom / 2), face);
    EXPECT_EQ(GetPixel(memory, client.right - 1, client.bottom - 1), face);
    // The bitmap has to be selected out first, since GDI does not delete one that is still
    // selected into a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// Watches the view's WM_DESTROY from above the module's procedure.
struct DestroyWatch {
    static inline WNDPROC viewProc = nullptr;
    static inline HWND mci = nullptr;
    static inline bool restored = false;
    static inline bool recordFreed = false;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        // The module handles the message first, so the checks see the state it leaves behind. A
        // parent gets WM_DESTROY before its children are destroyed, so the MCI window can still be
        // queried at this point.
        const LRESULT r = CallWindowProcA(viewProc, w, m, wp, lp);
        if (m == WM_DESTROY) {
            restored = static_cast<ULONG_PTR>(GetWindowLongPtrA(mci, GWLP_WNDPROC)) == GetClassLongPtrA(mci, GCLP_WNDPROC);
            recordFreed = GetWindowLongA(w, 0) == 0;
        }
        return r;
    }
};

TEST_F(MediaViewTest, DestroyingTheViewStopsAndUnsubclassesTheMciWindowAndFreesTheRecord) {
    HWND mci = nullptr;
    HWND view = OpenedView(s_avi, &mci);
    ASSERT_NE(view, nullptr);
    MciRecorder::Install(mci);
    DestroyWatch::mci = mci;
    DestroyWatch::viewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DestroyWatch::Proc)));
    DestroyWindow(view);
    // Putting back the class procedure also takes the recorder off the window. A stop recorded
    // here was therefore sent before the module undid its subclassing.
    EXPECT_TRUE(MciRecorder::Saw(kMciStop));
    EXPECT_TRUE(DestroyWatch::restored);
    EXPECT_TRUE(DestroyWatch::recordFreed);
    EXPECT_FALSE(IsWindow(mci)) << "the MCI window goes with its parent";
}

TEST_F(MediaViewTest, ASecondOpenKeepsOnlyTheNewMciWindow) {
    RecordingHost& host = Host();
    HWND view = host.CreateView(kViewClass);
    ASSERT_EQ(host.OpenFile(view, zt::ztMci, s_junk->Path().c_str()), 1);
    HWND first = RecordOf(view).MciWnd();
    ASSERT_EQ(host.OpenFile(view, zt::ztMci, s_midi->Path().c_str()), 1);
    RecordingHost::Pump();
    HWND second = RecordOf(view).MciWnd();
    EXPECT_NE(first, second);
    // The second open replaces the window in the record but does not destroy the first one. That
    // one remains a child of the view and goes only when the view is destroyed.
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(RecordOf(view).Path(), s_midi->Path());
    DestroyWindow(view);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(second));
}

}  // namespace
