// MediaRecord: the per-window record of the media view window, 272 bytes of
// fixed, zero-filled global memory whose address the window keeps in its
// extra bytes (long 0).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace media {

constexpr int kMediaPathLength = 260;

#pragma pack(push, 1)
struct MediaRecord {
    HWND MciWnd;                   // the MCI window created on open; 0 before
    char Path[kMediaPathLength];   // full path of the media file
    WNDPROC PreviousProc;          // the MCI window's procedure before subclassing
    std::uint16_t Kind;            // the file kind given with the open
    std::uint16_t Reserved;
};
#pragma pack(pop)

#ifndef _WIN64
static_assert(sizeof(MediaRecord) == 272);
static_assert(offsetof(MediaRecord, MciWnd) == 0);
static_assert(offsetof(MediaRecord, Path) == 4);
static_assert(offsetof(MediaRecord, PreviousProc) == 264);
static_assert(offsetof(MediaRecord, Kind) == 268);
#endif

// Window extra bytes slot that holds the record's address.
constexpr int kRecordSlot = 0;

// The record of a media view window; nullptr before WM_CREATE and after WM_DESTROY.
inline MediaRecord* RecordOf(HWND view) {
    return reinterpret_cast<MediaRecord*>(static_cast<LONG_PTR>(GetWindowLongA(view, kRecordSlot)));
}

}  // namespace media
