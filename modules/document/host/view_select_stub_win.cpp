#include "modules/common/view_messages.h"
#include "modules/document/host/view_host_win.h"

namespace wp {
LRESULT FindText(DocContext&, bool, const char*) { return zt::VFIND_NOTFOUND; }
void CopySelection(DocContext&) {}
void PrintDocument(DocContext&, LPARAM) {}
void MouseSelect(DocContext&, int, int) {}
}  // namespace wp
