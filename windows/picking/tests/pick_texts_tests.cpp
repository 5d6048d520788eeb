/*
 * Checks the caption table and the messages by calling the functions directly, with no window or
 * control. The samples take both ends of the table, kinds with and without Find, and the first
 * numbers outside it on either side.
 */
#include <gtest/gtest.h>

#include "windows/picking/pick_texts.h"

using namespace picking;

TEST(CaptionForKind, CaptionsAndTheFindRule) {
    struct Case { long kind; const char* caption; bool findable; } cases[] = {
        {0, "(Default) Automatic", false}, {1, "ASCII", true}, {2, "Hex", false},
        {5, "Microsoft Word(DOC)", true}, {10, "Lotus", false}, {22, "(Unused)", false},
        {24, "Microsoft Works 3", true}, {27, "Microsoft Write (WRI)", true}, {29, "Program (EXE)", false},
        {32, "MCI Files(AVI, RMI, Mid)", false},
    };
    for (const auto& c : cases) {
        KindCaption k = CaptionForKind(c.kind, "C:\\X\\A.BIN");
        EXPECT_EQ(k.caption, c.caption) << c.kind;
        EXPECT_EQ(k.findable, c.findable) << c.kind;
    }
    // Kind 33 is the first past the table, so the extension becomes the caption.
    EXPECT_EQ(CaptionForKind(33, "C:\\X\\DATA.GENERIC").caption, "GENERIC");
    // The dot in the directory X.Y must not count as an extension: the name itself has none, so
    // the caption is empty.
    EXPECT_EQ(CaptionForKind(-1, "C:\\X.Y\\NODOT").caption, "");
}

TEST(Messages, LoadErrorsAndMissingViewer) {
    EXPECT_EQ(LoadErrorMessage(1), "Can\x92t find display DLL  Display DLL for this file type is not in the path.");
    EXPECT_EQ(LoadErrorMessage(259),
              "File not found - please check your path and file name.\r\n\r\n"
              "Note:  If this is a network drive, the file may be in use by another user.");
    // Code 7 lies between the listed codes 6 and 259 and so takes the default text.
    EXPECT_EQ(LoadErrorMessage(7), "Undefined Error - contact technical support");
    EXPECT_EQ(ViewerNotFoundMessage(0), "Can't find viewer DLL file for filetype: .  Please ensure that viewer files are in your path");
    EXPECT_EQ(ViewerNotFoundMessage(3), "Can't find viewer DLL file for filetype: 3.  Please ensure that viewer files are in your path");
}
