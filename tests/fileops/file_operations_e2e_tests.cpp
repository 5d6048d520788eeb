// Deleting in the running program, driven from outside by the messages a
// user's clicks give: the viewer window's Delete File button, its question,
// and the file shown afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"
#include "windows/aview/aview_ids.h"

namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(FileOperations, TheDeleteButtonAsksThenDeletesTheShownFileAndShowsTheOneAbove) {
    TempDir programDir, files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.WriteFile(name, name);
    ProgramRunner program(programDir);
    const std::string shown = files.File("b.txt");
    ASSERT_TRUE(program.Start("\"" + shown + "\""));
    HWND viewer = program.ViewerWindows().at(0);
    ASSERT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(viewer).c_str(), shown.c_str()) == 0; }, 10000))
        << WindowText(viewer);
    HWND button = GetDlgItem(GetDlgItem(viewer, aview::IDC_FILEINFO), aview::IDC_DELETEFILE);
    ASSERT_NE(button, nullptr);
    auto clickDelete = [&] {
        PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(aview::IDC_DELETEFILE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    };

    clickDelete();
    std::string question = program.AnswerMessageBox(10000, IDNO);
    EXPECT_NE(question.find("Sure you want to delete " + shown + "?"), std::string::npos) << question;
    EXPECT_TRUE(Exists(shown));

    clickDelete();
    program.AnswerMessageBox(10000, IDYES);
    const std::string above = files.File("a.txt");
    EXPECT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(viewer).c_str(), above.c_str()) == 0; }, 10000))
        << WindowText(viewer);
    EXPECT_FALSE(Exists(shown));
    EXPECT_TRUE(Exists(files.File("c.txt")));
    EXPECT_TRUE(program.Close());
}

}  // namespace
