/*
 * Asks the user for a colour through the shared common dialog, and paints the current
 * WindowBackColor and WindowForeColor on a window's controls according to their kind. The two
 * functions do not call each other: a chosen colour is only returned, so it shows on a window once
 * it is in those two settings and SetColors runs. Run-time errors other than a cancelled dialog
 * end in FailUnexpected.
 */
#include "core/appearance/colours.h"

#include "core/appearance/cmdialog.h"
#include "core/error_report.h"
#include "core/settings_file.h"
#include "platform/runtime_error.h"

#ifdef _WIN32
#include "platform/yield.h"
#endif

namespace core {

int32_t ShowColorDialog() {
    // Stays the answer on a cancel, because SetAction then throws before the colour is read back.
    int32_t result = -1;
    try {
        rt::CommonDialog& dialog = CMDialog1();
        // The font dialog uses the same object, so title, colour and flags are set again before
        // each showing.
        dialog.DialogTitle = "Set Colors";
        dialog.Color = 255;  // always opens on pure red
        dialog.Flags = 1;    // start on the given colour
        dialog.SetAction(rt::kActionColor);
        result = dialog.Color;
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::errDialogCancelled) FailUnexpected(e, "ShowColorDialog");
    }
    return result;
}

void SetColors(rt::Form& window) {
    try {
        for (rt::Control* control : window.Controls()) {
            switch (control->Kind()) {
                case rt::ControlKind::PictureBox:
                    if (control->Tag != kNoColorTag) control->SetBackColor(WindowBackColor);
                    break;
                case rt::ControlKind::ListView:
                case rt::ControlKind::ListBox:
                case rt::ControlKind::DirListBox:
                    control->SetBackColor(WindowBackColor);
                    control->SetForeColor(WindowForeColor);
                    break;
                case rt::ControlKind::Label:
                    // A tagged label is not painted; on Windows its turn lets waiting messages run
                    // in the middle of the loop.
                    if (control->Tag == kNoColorTag) {
#ifdef _WIN32
                        rt::DoEvents();
#endif
                    } else if (control->BackStyle() == rt::kBackStyleOpaque) {
                        control->SetBackColor(WindowBackColor);
                        control->SetForeColor(WindowForeColor);
                    } else {
                        // A transparent label shows what lies behind it, so only its text colour
                        // is set.
                        control->SetForeColor(WindowForeColor);
                    }
                    break;
                case rt::ControlKind::ViewerControl:
                    control->SetBackColor(WindowBackColor);
                    // The viewer control has separate fill and text colours, which follow the same
                    // two settings.
                    control->SetFillColor(WindowBackColor);
                    control->SetForeColor(WindowForeColor);
                    control->SetTextColor(WindowForeColor);
                    break;
                default:
                    break;  // buttons, check boxes, drive lists, panels, images, timers keep theirs
            }
        }
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, "SetColors" + window.Tag);
    }
}

}  // namespace core
