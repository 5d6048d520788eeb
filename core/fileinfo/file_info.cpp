/*
 * Fills an information panel from a file's directory entry and tells a wave sound by its content.
 * DiscoverFileType has LookInside tick the attribute boxes and set the labels, then reads the
 * file's first bytes to choose the kind it returns. DoIcon and ToggleFileAttribute work on their
 * own from a path. The procedures share AllowAttributeChange, which LookInside raises only after
 * the boxes are ticked. A run-time error in LookInside or DiscoverFileType is reported and ends
 * the program.
 */
#include "core/fileinfo/file_info.h"

#include <algorithm>
#include <shellapi.h>
#include <vector>

#include "core/error_report.h"
#include "core/fileinfo/wave_header.h"
#include "platform/app.h"
#include "platform/conversions.h"
#include "platform/text.h"
#include "platform/win_handles.h"
#include "platform/yield.h"

namespace core {

bool AllowAttributeChange = false;

namespace {

// GetDateFormatA and GetTimeFormatA share this signature, so either can be passed. The null
// picture asks for the system locale's usual form, and the 254 limit keeps the last byte of the
// zeroed buffer as a terminator.
std::string LocaleText(int (WINAPI* format)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int),
                       const SYSTEMTIME& st) {
    char buf[255] = {};
    format(LOCALE_SYSTEM_DEFAULT, 0, &st, nullptr, buf, 254);
    return buf;
}

}  // namespace

std::string FileTimeLabel(const FILETIME& time, int firstYear, bool hourZeroHidesTime) {
    FILETIME local{};
    SYSTEMTIME st{};
    // The year is read only after both conversions have succeeded, and it is the local year that
    // counts.
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &st) || st.wYear < firstYear)
        return "Not Available";
    // Hour 0 covers 0:00 to 0:59: with hiding on, 0:30 gives the date and a trailing blank.
    std::string timeText = (hourZeroHidesTime && st.wHour == 0) ? std::string() : LocaleText(GetTimeFormatA, st);
    return LocaleText(GetDateFormatA, st) + " " + timeText;
}

std::string SizeLabel(uint64_t size) { return rt::Format(static_cast<double>(size), "#,##0") + " Bytes"; }

void LookInside(FileInfoPanel& panel, const std::string& path) {
    int step = 0;
    try {
        WIN32_FIND_DATAA entry{};
        rt::ScopedFindHandle search(FindFirstFileA(path.c_str(), &entry));
        // A failed search leaves a zeroed entry: no box is ticked, the times fall in 1601 or so
        // and read "Not Available", and the size is 0.
        if (!search.Valid()) entry = WIN32_FIND_DATAA{};
        for (AttributeBit bit : {AttrArchive, AttrCompressed, AttrHidden, AttrReadOnly, AttrSystem, AttrTemporary})
            if (entry.dwFileAttributes & bit) panel.TickAttributeBox(bit);
        // Ticking a box runs its click handler, so the flag must be false on entry and rise only
        // here; otherwise filling the panel would change the file.
        AllowAttributeChange = true;
        panel.SetInfoLabel(InfoLabel::Created, FileTimeLabel(entry.ftCreationTime, 1900, false));
        panel.SetInfoLabel(InfoLabel::Accessed, FileTimeLabel(entry.ftLastAccessTime, 1980, true));
        panel.SetInfoLabel(InfoLabel::Modified, FileTimeLabel(entry.ftLastWriteTime, 1980, false));
        // The size comes in two 32-bit halves: high 1 and low 0 make 4,294,967,296.
        uint64_t size = (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
        panel.SetInfoLabel(InfoLabel::Size, SizeLabel(size));
        step = 5;
    } catch (const rt::RuntimeError& e) {
        ReportError(UnexpectedErrorMessage(e.Number()) + "The file being examined is: " + path + "=" +
                        std::to_string(step),
                    "LookInside");
        rt::End();
    }
}

namespace {

// 16 (a wave sound) when the file begins as one; 0 for any other file and for
// a file that cannot be read.
int16_t KindByContent(const std::string& path) {
    // Sharing reads, writes and deletes lets the open succeed while another program holds the file
    // for writing.
    rt::AutoCloseHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return 0;
    uint8_t head[kWaveHeaderBytes] = {};
    DWORD got = 0;
    if (!ReadFile(file.Get(), head, sizeof head, &got, nullptr)) return 0;
    return IsWaveSoundHeader(head, got) ? kWaveSoundKind : 0;
}

}  // namespace

int16_t DiscoverFileType(FileInfoPanel& panel, const std::string& path, std::string& typeText) {
    // Returns before the panel or typeText is touched.
    if (path.empty()) return 0;
    int step = 0;
    int16_t kind = 0;
    try {
        step = 2;
        LookInside(panel, path);
        rt::DoEvents();
        typeText.clear();
        step = 5;
        kind = KindByContent(path);
    } catch (const rt::RuntimeError& e) {
        ReportError(UnexpectedErrorMessage(e.Number()) + "The file being examined is: " + path + "=" +
                        std::to_string(step),
                    "DiscoverFileType");
        rt::End();
    }
    return kind;
}

void DoIcon(FileInfoPanel& panel, const std::string& path) {
    HWND window = panel.PanelWindow();
    HINSTANCE instance = window ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE))
                                : GetModuleHandleA(nullptr);
    std::string trimmed = rt::Trim(path);
    // The service may write the path of the file holding the icon back into the buffer.
    std::vector<char> buffer(std::max<size_t>(MAX_PATH, trimmed.size() + 1) + 1, '\0');
    std::copy(trimmed.begin(), trimmed.end(), buffer.begin());
    WORD index = 0;
    HICON icon = ExtractAssociatedIconA(instance, buffer.data(), &index);
    // Handles 0 and 1 count as no icon and must reach neither ShowIcon nor DestroyIcon.
    if (reinterpret_cast<UINT_PTR>(icon) <= 1) {
        panel.ShowIcon(nullptr);
        return;
    }
    panel.ShowIcon(icon);
    // The panel keeps its own copy, so the extracted handle is released here.
    DestroyIcon(icon);
}

bool ToggleFileAttribute(const std::string& path, uint32_t bit) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    attributes ^= bit;
    // "Normal" stands alone: it goes when another bit is set and comes back when none is left.
    attributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
    // Archive alone (0x20) flipped off leaves 0, which is written as normal (0x80).
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    SetFileAttributesA(path.c_str(), attributes);
    return true;
}

}  // namespace core
