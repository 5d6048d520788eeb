// The system's colour, font and printer dialogs, shown for real and answered through
// their own window as a user would (a button pressed as soon as the dialog is up).
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/dialogs/common_dialog.h"
#include "platform/runtime_error.h"

namespace {

using namespace rt;

int ErrorOf(CommonDialog& d, int action) {
    try {
        d.SetAction(action);
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

class RealDialogs : public ::testing::Test {
protected:
    void Answer(int button) {
        SetDialogInitHook([button](WindowHandle dialog) {
            PostMessageA(static_cast<HWND>(dialog), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
    }
    void TearDown() override { SetDialogInitHook(nullptr); }
};

TEST_F(RealDialogs, ColourDialogGivesTheStartColourOnOkAnd32755OnCancel) {
    CommonDialog d;
    d.DialogTitle = "Set Colors";
    d.Color = 255;
    d.Flags = 1;
    Answer(IDOK);
    EXPECT_EQ(ErrorOf(d, kActionColor), 0);
    EXPECT_EQ(d.Color, 255);
    d.Color = 0x00FF00;
    Answer(IDCANCEL);
    EXPECT_EQ(ErrorOf(d, kActionColor), errDialogCancelled);
    EXPECT_EQ(d.Color, 0x00FF00);
}

TEST_F(RealDialogs, FontDialogGivesThePresetFontOnOkAndChangesNothingOnCancel) {
    CommonDialog d;
    d.Flags = 1025;  // screen fonts without OEM or symbol character sets
    Answer(IDOK);
    ASSERT_EQ(ErrorOf(d, kActionFont), 0);
    const std::string offered = d.FontName;  // the first face the dialog offers
    ASSERT_FALSE(offered.empty());

    d.FontSize = 12;
    d.FontBold = true;
    Answer(IDOK);
    EXPECT_EQ(ErrorOf(d, kActionFont), 0);
    EXPECT_EQ(d.FontName, offered);
    EXPECT_DOUBLE_EQ(d.FontSize, 12);
    EXPECT_TRUE(d.FontBold);

    d.FontSize = 9;
    d.FontBold = false;
    Answer(IDCANCEL);
    EXPECT_EQ(ErrorOf(d, kActionFont), errDialogCancelled);
    EXPECT_EQ(d.FontName, offered);
    EXPECT_DOUBLE_EQ(d.FontSize, 9);
    EXPECT_FALSE(d.FontBold);
}

TEST_F(RealDialogs, PrinterFontsWithoutAPrinterAreNoFonts) {
    CommonDialog d;
    d.Flags = 1026;  // printer fonts only; this machine has no printer
    Answer(IDCANCEL);
    EXPECT_EQ(ErrorOf(d, kActionFont), errNoFonts);
}

TEST_F(RealDialogs, PrintSetupWithoutAPrinterSaysSoInPlaceOfCancelling) {
    CommonDialog d;
    d.PrinterDefault = true;
    d.Flags = kFlagPrintSetup | kFlagNoPrinterWarning;
    Answer(IDCANCEL);  // in case a printer is there after all
    int number = ErrorOf(d, kActionPrinter);
    EXPECT_TRUE(IsNoPrinterError(number)) << number;
}

TEST(DialogScript, ScriptsAnswerInPlaceOfTheSystem) {
    SetDialogScript([](CommonDialog& d, int action) {
        if (action == kActionColor) d.Color = 0x123456;
        return action == kActionColor;
    });
    CommonDialog d;
    EXPECT_EQ(ErrorOf(d, kActionColor), 0);
    EXPECT_EQ(d.Color, 0x123456);
    EXPECT_EQ(ErrorOf(d, kActionFont), errDialogCancelled);
    EXPECT_EQ(ErrorOf(d, 9), errInvalidProperty);
    SetDialogScript(nullptr);
}

}  // namespace
