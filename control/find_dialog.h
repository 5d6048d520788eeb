// The control's own find dialog ("Find": the text, "Match &case", "&Find Next",
// "Cancel"). Each Find Next searches the shown file and raises FindResult; the
// dialog stays until Cancel. Its controls: IDC_FINDTEXT, IDC_MATCHCASE, IDOK, IDCANCEL.
#pragma once

namespace ztview {

class ViewerControl;

constexpr int IDC_FINDTEXT = 1001;
constexpr int IDC_MATCHCASE = 1002;

// Runs the dialog modally over the control.
void ShowFindDialog(ViewerControl& control, bool matchCase);

}  // namespace ztview
