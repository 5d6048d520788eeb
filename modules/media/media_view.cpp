// The media view window's dispatch: creation and destruction of its record,
// opening a file into an MCI window, painting, and the control's commands.
#include "modules/media/media_view.h"

#include <mmsystem.h>
#include <vfw.h>

#include <cstdint>

#include "modules/common/protocol.h"
#include "modules/media/media_module.h"
#include "modules/media/media_record.h"
#include "modules/media/mci_window.h"

namespace media {
namespace {

LRESULT OnCreate(HWND view) {
    // Fixed memory makes the handle the address itself, so the slot's value serves as the record
    // pointer and can later be passed to GlobalFree. A failed allocation answers -1, which makes
    // the creation of the window fail.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(MediaRecord));
    if (!block) return -1;
    SetWindowLongA(view, kRecordSlot, static_cast<LONG>(reinterpret_cast<LONG_PTR>(block)));
    return 0;
}

void OnDestroy(HWND view) {
    MediaRecord* record = RecordOf(view);
    if (!record) return;
    // WM_DESTROY reaches a parent before its children are destroyed, so the MCI window normally
    // still exists here. It is stopped and gets its own procedure back for its remaining messages.
    if (record->MciWnd && IsWindow(record->MciWnd)) {
        SendMessageA(record->MciWnd, MCI_STOP, 0, 0);
        if (record->PreviousProc) {
            SetWindowLongPtrA(record->MciWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->PreviousProc));
        }
    }
    // Cleared before the memory is freed, so that RecordOf answers nullptr for messages that still
    // arrive, such as WM_NCDESTROY.
    SetWindowLongA(view, kRecordSlot, 0);
    GlobalFree(static_cast<HGLOBAL>(record));
}

void OnPaint(HWND view, HDC given) {
    PAINTSTRUCT ps{};
    // A DC passed in wParam belongs to the sender, so BeginPaint and EndPaint are used only when
    // there is none.
    HDC dc = given ? given : BeginPaint(view, &ps);
    RECT client;
    GetClientRect(view, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!given) EndPaint(view, &ps);
    if (MediaRecord* record = RecordOf(view); record && record->MciWnd) {
        InvalidateRect(record->MciWnd, nullptr, TRUE);
    }
}

bool IsExistingFile(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens the file into a new MCI window; false when nothing was created.
bool OnOpenFile(HWND view, WPARAM wParam, const char* path) {
    MediaRecord* record = RecordOf(view);
    if (!record || !path || !*path || !IsExistingFile(path)) return false;
    HWND mci = CreateMciWindow(view, path);
    if (!mci) return false;
    SizeMciWindowToControl(view, mci);
    record->MciWnd = mci;
    record->Kind = static_cast<std::uint16_t>(wParam & 0xFF);  // the low byte names the kind
    // The old procedure is kept twice: OnDestroy restores the record's copy, while the subclass
    // procedure calls the module-wide one.
    record->PreviousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(mci, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MciSubclassProc)));
    g_previousMciProc = record->PreviousProc;
    // At most 259 characters and a terminator are kept; a longer path is cut here, though
    // CreateMciWindow was given all of it.
    lstrcpynA(record->Path, path, kMediaPathLength);
    // Posted, not sent, so playing starts from the message queue after the open has returned.
    PostMessageA(view, zt::VWM_PLAY, 0, 0);
    return true;
}

// The MCI window of the view, or nullptr before an open.
HWND MciWindowOf(HWND view) {
    const MediaRecord* record = RecordOf(view);
    return record ? record->MciWnd : nullptr;
}

}  // namespace

LRESULT HandleMediaViewMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const LRESULT result = DefWindowProcA(view, message, wParam, lParam);
            // Leaving before OnCreate means that no record has been allocated yet.
            if (result == -1) return -1;
            return OnCreate(view);
        }
        case WM_PAINT:
            OnPaint(view, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DESTROY:
            OnDestroy(view);
            break;
        case zt::VWM_OPENFILE:
            // Success answers 1; a failed open falls through to DefWindowProcA, whose result
            // becomes the answer.
            if (OnOpenFile(view, wParam, reinterpret_cast<const char*>(lParam))) return 1;
            break;
        case zt::VWM_PLAY:
            if (HWND mci = MciWindowOf(view); mci && SendMessageA(mci, MCIWNDM_CAN_PLAY, 0, 0)) {
                SendMessageA(mci, MCI_PLAY, 0, 0);
            }
            return 0;
        case zt::VWM_STOP:
            if (HWND mci = MciWindowOf(view)) SendMessageA(mci, MCI_STOP, 0, 0);
            return 0;
        case zt::VWM_PAUSE:
            if (HWND mci = MciWindowOf(view)) SendMessageA(mci, MCI_PAUSE, 0, 0);
            return 0;
        case zt::VWM_REWIND:
            if (HWND mci = MciWindowOf(view)) SendMessageA(mci, MCI_SEEK, 0, static_cast<LPARAM>(MCIWND_START));
            return 0;
        case zt::VWM_FITMEDIA: {
            // The answer is the default procedure's, whether or not there is an MCI window to fit
            // to.
            const LRESULT result = DefWindowProcA(view, message, wParam, lParam);
            if (HWND mci = MciWindowOf(view)) FitViewToMedia(view, mci);
            return result;
        }
        default:
            break;
    }
    return DefWindowProcA(view, message, wParam, lParam);
}

}  // namespace media
