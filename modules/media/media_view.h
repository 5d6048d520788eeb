// The media view window ("ZTMCI32"): its record, its MCI child and the
// control's play, stop, pause and rewind messages.
#pragma once

#include <windows.h>

namespace media {

LRESULT HandleMediaViewMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace media
