// Launching and RunExe against the real system under Wine: a small program
// of the tree is started, handed a document through a real association, and
// placed and ended by RunExe; Word's automation is out of reach here.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error_report.h"
#include "core/launch/dispatch_object.h"
#include "core/launch/launcher.h"
#include "core/launch/run_exe.h"
#include "core/program_globals.h"
#include "core/tests/temp_dir.h"
#include "platform/ansi_names.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {

using namespace core;

// Expects the probe beside the test program: "C:\t\tests.exe" gives "C:\t\launch_probe.exe".
std::string ProbePath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of('\\') + 1) + "launch_probe.exe";
}

// The buffer starts zeroed, so a failed call comes back as an empty string, which the caller
// checks for.
std::string ShortPath(const std::string& path) {
    char buffer[1000] = {};
    GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    return buffer;
}

// Waits up to about ten seconds, 200 rounds of 50 ms. Seeing the file is enough: the probe writes
// under another name and renames it when done, so a visible ran.txt is complete.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

// An association of an extension with a command, removed again when the test ends.
class Association {
public:
    // The extension must begin with a dot: ".tvw" gets the type "TarvelTesttvw". The extension's
    // key names the type, and the type's key holds the open command.
    Association(const std::string& extension, const std::string& command)
        : extension_(extension), type_("TarvelTest" + extension.substr(1)) {
        SetValue(extension_, type_);
        SetValue(type_ + "\\shell\\open\\command", command);
    }
    ~Association() {
        // Deepest key first, because RegDeleteKey on Windows NT refuses a key that still has
        // subkeys.
        for (const std::string& key : {type_ + "\\shell\\open\\command", type_ + "\\shell\\open", type_ + "\\shell",
                                       type_, extension_})
            RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    }
    // A copy's destructor would remove the keys while the first object still needs them.
    Association(const Association&) = delete;
    Association& operator=(const Association&) = delete;

private:
    static void SetValue(const std::string& key, const std::string& value) {
        HKEY h = nullptr;
        // A failed assertion returns from this function only; the constructor carries on, with the
        // failure recorded.
        ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, key.c_str(), &h), ERROR_SUCCESS);
        // The null value name writes the key's default value, and the size counts the closing NUL.
        RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(h);
    }
    std::string extension_, type_;
};

struct Box {
    std::string text;
    int style;
    std::string title;
};

// Thrown by the end handler in place of ending the process, so a test can catch the moment the
// program would have stopped.
struct Ended {};

class SystemLaunch : public ::testing::Test {
protected:
    // The program path moves to the temporary directory, so the error log is written there.
    // Message boxes are recorded and answered with OK at once, so none blocks the run.
    void SetUp() override {
        rt::App::SetPath(dir.Path());
        LaunchCount = 0;
        previous_ = rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, style, title});
            return rt::vbOK;
        });
        rt::SetEndHandler([] { throw Ended{}; });
    }
    // The message box handler captures this fixture and must be replaced before the fixture goes.
    void TearDown() override {
        rt::SetMsgBoxHandler(previous_);
        rt::SetEndHandler(nullptr);
    }
    // Each copy gets a directory of its own choosing by the caller, since the probe leaves its
    // ran.txt beside itself.
    std::string CopyProbe(const std::string& subdir, const std::string& name) {
        std::string target = dir.MakeDir(subdir) + "\\" + name;
        EXPECT_TRUE(CopyFileA(ProbePath().c_str(), target.c_str(), FALSE)) << target;
        return target;
    }
    // The command line the probe was started with, and its argument count.
    std::pair<std::string, std::string> Launched(const std::string& subdir) {
        std::string record = dir.ReadFile(subdir + "\\ran.txt");
        // The probe writes its command line, a newline and the count, so the last newline is the
        // divider. The count stays text; a record without a newline gives two empty strings.
        size_t cut = record.rfind('\n');
        if (cut == std::string::npos) return {};
        return {record.substr(0, cut), record.substr(cut + 1)};
    }

    TempDir dir;
    std::vector<Box> boxes;

private:
    rt::MsgBoxHandler previous_;
};

TEST_F(SystemLaunch, AProgramInADirectoryWithBlanksStartsAsOneQuotedPath) {
    // The blanks in both names would split an unquoted path into several arguments, and the
    // mixed-case ".Exe" relies on the extension being folded to upper case.
    std::string program = CopyProbe("with blank", "Probe Prog.Exe");
    Launcher(program);
    ASSERT_TRUE(WaitForFile(dir.File("with blank\\ran.txt")));
    auto [line, count] = Launched("with blank");
    EXPECT_EQ(line, "\"" + program + "\"");
    EXPECT_EQ(count, "1");
    EXPECT_TRUE(boxes.empty());
}

// What the file list hands on for a name the code page cannot spell: the short name.
std::string ShortNameOf(const std::wstring& path) {
    WIN32_FIND_DATAW fd{};
    HANDLE h = FindFirstFileW(path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return {};
    FindClose(h);
    // An 8.3 name takes at most 12 characters and a NUL. A file without a short name gives an
    // empty string.
    char name[14] = {};
    WideCharToMultiByte(CP_ACP, 0, fd.cAlternateFileName, -1, name, sizeof name, nullptr, nullptr);
    return name;
}

TEST_F(SystemLaunch, ProgramsAndDocumentsWhoseNamesCannotBeSpeltStartByTheirShortNames) {
    const std::string wideDir = dir.MakeDir("wide");
    auto inWideDir = [&wideDir](const std::string& name) {
        std::string path = wideDir;
        path += '\\';
        path += name;
        return path;
    };
    const std::wstring program = rt::WideFromAnsi(inWideDir("pr")) + L"\x65E5\x672C.exe";
    ASSERT_TRUE(CopyFileW(rt::WideFromAnsi(ProbePath()).c_str(), program.c_str(), FALSE));
    const std::string programShort = inWideDir(ShortNameOf(program));
    // An empty short name would leave just the directory and its backslash, so this stops the test
    // where the file system makes no short names.
    ASSERT_NE(programShort, inWideDir(""));
    Launcher(programShort);
    ASSERT_TRUE(WaitForFile(inWideDir("ran.txt")));
    EXPECT_EQ(Launched("wide").second, "1");
    // The first record has to go: WaitForFile would take it for the new one, and the probe's
    // rename does not replace an existing file.
    DeleteFileA(inWideDir("ran.txt").c_str());
    // A document goes to its program as its short path.
    std::string command = "\"";
    command.append(programShort).append("\" \"%1\"");
    Association association(".tvw", command);
    const std::wstring document = rt::WideFromAnsi(inWideDir("")) + L"\x8A9E\x6587.tvw";
    dir.WriteWideFile(L"wide\\\x8A9E\x6587.tvw", "text");
    const std::string documentShort = inWideDir(ShortNameOf(document));
    ASSERT_NE(documentShort, inWideDir(""));
    Launcher(documentShort);
    ASSERT_TRUE(WaitForFile(inWideDir("ran.txt"))) << (boxes.empty() ? "" : boxes.front().text);
    auto [line, count] = Launched("wide");
    EXPECT_EQ(count, "2") << line;
    // Only the file name is looked for, as the short path may shorten the directories as well.
    EXPECT_NE(line.find(documentShort.substr(wideDir.size() + 1)), std::string::npos) << line;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SystemLaunch, ADocumentGoesToItsAssociatedProgramAsItsShortPath) {
    std::string program = CopyProbe("assoc", "probe.exe");
    Association association(".tvlprobe", "\"" + program + "\" \"%1\"");
    // Both the directory and the file name hold a blank, so a count of 2, program and document,
    // shows that the document stayed one argument.
    std::string document = dir.MakeDir("my docs") + "\\some file.tvlprobe";
    dir.WriteFile("my docs\\some file.tvlprobe", "text");
    Launcher(document);
    ASSERT_TRUE(WaitForFile(dir.File("assoc\\ran.txt"))) << (boxes.empty() ? "" : boxes.front().text);
    auto [line, count] = Launched("assoc");
    EXPECT_EQ(count, "2") << line;
    std::string shortDocument = ShortPath(document);
    ASSERT_FALSE(shortDocument.empty());
    EXPECT_NE(line.find(shortDocument), std::string::npos) << line;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SystemLaunch, AnAssociatedProgramWithAPathPast256CharactersComesThroughWhole) {
    // The found-program buffer takes the longest path the lookup may write.
    std::string subdir(40, 'd');
    dir.MakeDir(subdir);
    // Grows the path by 41 characters a round. With a temporary path of 60, subdir goes 40, 81,
    // 122, 163 and stops, since 60 + 163 + 55 is past 250.
    while (dir.Path().size() + subdir.size() + 55 < 250) {
        subdir.append("\\").append(40, 'd');
        dir.MakeDir(subdir);
    }
    // Continuing that example, last is 247 - 60 - 163 - 1 = 23, which makes the directory 248
    // characters long; "\probe.exe" adds 10 for 258.
    const size_t last = 247 - dir.Path().size() - subdir.size() - 1;  // 258 characters in all
    subdir.append("\\").append(last, 'e');
    dir.MakeDir(subdir);
    std::string program = CopyProbe(subdir, "probe.exe");
    ASSERT_GT(program.size(), 256u);
    ASSERT_LT(program.size(), static_cast<size_t>(MAX_PATH));
    // The command is the bare program without "%1"; Launcher adds the document itself.
    Association association(".tvllong", program);
    dir.WriteFile("doc.tvllong", "x");
    Launcher(dir.File("doc.tvllong"));
    ASSERT_TRUE(WaitForFile(dir.File(subdir + "\\ran.txt"))) << (boxes.empty() ? "" : boxes.front().text);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SystemLaunch, AMissingProgramFileIsReportedAsNotFound) {
    std::string program = dir.File("gone.exe");
    // An EXE skips the association lookup, so the box comes from error 53 raised by the start
    // itself.
    Launcher(program);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Program associated with " + program + " cannot be found.");
    EXPECT_EQ(boxes[0].style, rt::vbInformation);
}

// Relies on the extension having no association: the lookup comes back all NUL, the program text
// is empty, and the not-launchable box follows.
TEST_F(SystemLaunch, ADocumentOfNoKnownTypeCannotBeLaunched) {
    dir.WriteFile("a.qqzq", "x");
    Launcher(dir.File("a.qqzq"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kNotLaunchableMessage);
    EXPECT_EQ(boxes[0].title, kNotLaunchableTitle);
}

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A window of class OpusApp poses as the running Word, and the probe's copy carries the name
// Launcher looks for. Creating Word.Basic then raises 429, which is not passed over and reaches
// FailUnexpected, so the test needs a system where that program id is not registered.
TEST_F(SystemLaunch, ARunningWordWithoutItsAutomationIsAnUnexpectedError) {
    std::string word = CopyProbe("office", "WINWORD.EXE");
    Association association(".tvlword", "\"" + word + "\" \"%1\"");
    dir.WriteFile("letter.tvlword", "x");
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OpusApp";
    RegisterClassA(&wc);
    HWND running = CreateWindowExA(0, "OpusApp", "Microsoft Word", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    ASSERT_NE(running, nullptr);
    bool ended = false;
    try {
        Launcher(dir.File("letter.tvlword"));
    } catch (const Ended&) {
        ended = true;
    }
    // Destroyed before the checks, so that a failed assertion cannot leave the window for later
    // tests to find.
    DestroyWindow(running);
    EXPECT_TRUE(ended);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, UnexpectedErrorMessage(429));
    EXPECT_EQ(boxes[0].title, "Error In Procedure:Launcher" + dir.File("letter.tvlword"));
    EXPECT_EQ(GetFileAttributesA(dir.File("office\\ran.txt").c_str()), INVALID_FILE_ATTRIBUTES)
        << "no second Word is started";
    EXPECT_NE(dir.ReadFile("TarvErr.log").find("Launcher"), std::string::npos);
}

// A dispatch object that knows one method and records its text argument.
class OneMethod : public IDispatch {
public:
    std::wstring received;
    HRESULT failure = S_OK;
    // Starts at 1 for the reference that DispatchObject takes over. The object lives on the stack,
    // so Release counts down without deleting.
    ULONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        // Any other name is unknown, which CallMethod should turn into 438. The wide spelling
        // matches \xD6 under a Western code page.
        if (std::wstring(names[0]) != L"Datei\u00D6ffnen") return DISP_E_UNKNOWNNAME;
        ids[0] = 7;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT*,
                                     EXCEPINFO* exception, UINT*) override {
        // Accepts just the id handed out above, called as a method with a single BSTR, so a
        // wrongly built call fails the test.
        if (id != 7 || flags != DISPATCH_METHOD || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR)
            return DISP_E_BADPARAMCOUNT;
        received = params->rgvarg[0].bstrVal;
        // Fills in an error code as a server does with its own exception; the test expects the
        // same number to be raised.
        if (failure == DISP_E_EXCEPTION) exception->wCode = 1078;
        return failure;
    }
};

TEST(DispatchObject, CallsByNameAndAnswersWithRunTimeNumbers) {
    OneMethod word;
    {
        // The inner block destroys the object before the reference count is checked below.
        DispatchObject object(&word);
        int32_t unknown = 0;
        try {
            object.CallMethod("FileOpen", "C:\\a.doc");
        } catch (const rt::RuntimeError& e) {
            unknown = e.Number();
        }
        EXPECT_EQ(unknown, 438);
        // Both literals are split because the letters after each escape would be read as hex
        // digits.
        object.CallMethod("Datei\xD6" "ffnen", "C:\\Br\xFC" "fe\\a.doc");
        EXPECT_EQ(word.received, L"C:\\Br\u00FC" L"fe\\a.doc");
        word.failure = DISP_E_EXCEPTION;
        int32_t raised = 0;
        try {
            object.CallMethod("Datei\xD6" "ffnen", "C:\\a.doc");
        } catch (const rt::RuntimeError& e) {
            raised = e.Number();
        }
        EXPECT_EQ(raised, 1078);
    }
    EXPECT_EQ(word.refs, 0u) << "the object lets go of its reference";
}

TEST(DispatchObject, CreatingAnUnregisteredProgramIdRaises429) {
    // The starting 0 stays if nothing is raised, so a creation that succeeds fails the check.
    int32_t raised = 0;
    try {
        CreateDispatchObject("Word.Basic");
    } catch (const rt::RuntimeError& e) {
        raised = e.Number();
    }
    EXPECT_EQ(raised, 429);
}

// Same fixture under another suite name, which TEST_F takes from the class.
class RunExeTest : public SystemLaunch {};

TEST_F(RunExeTest, StartsTheProgramOverTheControlsPixelsAndKillProcEndsIt) {
    RunExe run;
    run.SetRunLine(ProbePath());
    // The first word stands for the program name, so the probe receives "window" as its arguments
    // and shows its window.
    run.SetCommandLine("launch_probe.exe window");
    // 15 twips per pixel here: x 100, y 50, 320 by 200 pixels.
    int16_t result = run.StartProc(ControlPlace{1500, 750, 4800, 3000});
    ASSERT_NE(result, 0);
    ASSERT_NE(run.ProcHandle(), 0);
    ASSERT_NE(run.ThrdHandle(), 0);
    // Holds while the handle fits 16 bits; a larger one would come back as -1.
    EXPECT_EQ(result, run.ProcHandle());
    EXPECT_TRUE(boxes.empty());

    HWND window = nullptr;
    // StartProc does not wait for the program to open a window, so the search is repeated for up
    // to about ten seconds.
    for (int i = 0; i < 200 && !window; ++i) {
        window = reinterpret_cast<HWND>(static_cast<intptr_t>(run.FindMyWindowPartial()));
        if (!window) Sleep(50);
    }
    ASSERT_NE(window, nullptr);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The system may give the process helper windows of its own before the program's window.
    HWND probe = nullptr;
    for (int i = 0; i < 200 && !(probe && IsWindowVisible(probe)); ++i) {
        probe = FindWindowA("LaunchProbeWindow", nullptr);
        if (!(probe && IsWindowVisible(probe))) Sleep(50);
    }
    ASSERT_NE(probe, nullptr);
    DWORD probeOwner = 0;
    GetWindowThreadProcessId(probe, &probeOwner);
    EXPECT_EQ(owner, probeOwner) << "the window found belongs to the started process";
    RECT r{};
    GetWindowRect(probe, &r);
    // The probe creates its window with default place and size, so these numbers can come only
    // from the startup record: 1500 / 15 = 100, 750 / 15 = 50, 4800 / 15 = 320 and 3000 / 15 =
    // 200.
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 200);

    HANDLE watch = nullptr;
    // KillProc closes the object's own handles, so a duplicate is needed to wait for the process
    // and read its exit code.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(static_cast<intptr_t>(run.ProcHandle())),
                                GetCurrentProcess(), &watch, 0, FALSE, DUPLICATE_SAME_ACCESS));
    run.KillProc();
    EXPECT_EQ(WaitForSingleObject(watch, 5000), WAIT_OBJECT_0);
    // Starts at 99 so that a failed query cannot pass for exit code 0. The probe returns 3 when it
    // ends by itself, so 0 shows that KillProc ended it.
    DWORD code = 99;
    GetExitCodeProcess(watch, &code);
    CloseHandle(watch);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(run.ProcHandle(), 0);
    EXPECT_EQ(run.ThrdHandle(), 0);
    run.KillProc();  // a second call finds nothing to end
}

TEST_F(RunExeTest, AProgramThatIsNotThereLeavesEveryHandleZero) {
    RunExe run;
    run.KillProc();  // nothing started: nothing happens
    run.SetRunLine(dir.File("nothing.exe"));
    run.SetCommandLine("nothing.exe");
    // The failed start shows its box and stores zeros, which come back as the result.
    EXPECT_EQ(run.StartProc(ControlPlace{0, 0, 1500, 1500}), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error Starting Application");
    EXPECT_EQ(boxes[0].style, 0);
    EXPECT_EQ(boxes[0].title, "Tarvel32");
    EXPECT_EQ(run.ProcHandle(), 0);
    EXPECT_EQ(run.ThrdHandle(), 0);
    // With the process id at 0 the search returns before looking at any window.
    EXPECT_EQ(run.FindMyWindowPartial(), 0);
}

}  // namespace
