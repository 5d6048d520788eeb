/*
 * Runs a copy command and returns the text it put on the clipboard, while the user's earlier
 * content is kept aside and put back. The content is copied format by format, because emptying the
 * clipboard frees the original handles. The clipboard is opened twice, once to save and once to
 * read and restore, and is closed in between so that the copy command can open it itself. Each
 * saved handle belongs to this code until the clipboard accepts it.
 */
#include "core/printing/kept_clipboard.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/win_handles.h"

namespace core {

namespace {

constexpr int kErrCantOpenClipboard = 521;
constexpr int kOpenAttempts = 20;
constexpr DWORD kOpenPauseMs = 25;

// Another program may hold the clipboard for a moment. Twenty attempts with 25 ms after each give
// it about half a second.
bool OpenWithPatience(HWND owner) {
    for (int i = 0; i < kOpenAttempts; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(kOpenPauseMs);
    }
    return false;
}

// The clipboard's open for as long as the object lives.
class OpenClipboardScope {
public:
    // Opening can fail, so callers must ask Open() before they touch the clipboard.
    explicit OpenClipboardScope(HWND owner) : open_(OpenWithPatience(owner)) {}
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool Open() const { return open_; }

private:
    bool open_;
};

HGLOBAL CopyGlobal(HANDLE data) {
    HGLOBAL source = static_cast<HGLOBAL>(data);
    // A size of 0 means an empty or invalid block; the format is then left out.
    SIZE_T size = GlobalSize(source);
    if (size == 0) return nullptr;
    rt::ScopedGlobalLock from(source);
    if (!from.Get()) return nullptr;
    // Frees the block on each early return; Release hands it to the caller on success.
    rt::ScopedGlobal copy(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!copy.Get()) return nullptr;
    {
        rt::ScopedGlobalLock to(copy.Get());
        if (!to.Get()) return nullptr;
        std::memcpy(to.Get(), from.Get(), size);
    }
    return copy.Release();
}

HANDLE CopyMetafilePicture(HANDLE data) {
    rt::ScopedGlobalLock from(static_cast<HGLOBAL>(data));
    auto* picture = from.As<METAFILEPICT>();
    if (!picture) return nullptr;
    rt::ScopedGlobal copy(GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)));
    if (!copy.Get()) return nullptr;
    // The block holds just a handle to the metafile. Copying the bytes alone would leave the copy
    // pointing at a metafile that EmptyClipboard deletes.
    HMETAFILE metafile = CopyMetaFileA(picture->hMF, nullptr);
    if (!metafile) return nullptr;
    {
        rt::ScopedGlobalLock to(copy.Get());
        auto* target = to.As<METAFILEPICT>();
        if (!target) {
            // The metafile has no owner yet, so it must be deleted by hand here.
            DeleteMetaFile(metafile);
            return nullptr;
        }
        *target = *picture;
        target->hMF = metafile;
    }
    return copy.Release();
}

// A copy of one format's data that the clipboard can take again, or nullptr
// for data that cannot be copied (owner-drawn, private and GDI-object ranges).
HANDLE CopyFormat(UINT format, HANDLE data) {
    if (!data) return nullptr;
    switch (format) {
        case CF_BITMAP:
        case CF_DSPBITMAP: return CopyImage(data, IMAGE_BITMAP, 0, 0, 0);
        case CF_ENHMETAFILE:
        case CF_DSPENHMETAFILE: return CopyEnhMetaFileA(static_cast<HENHMETAFILE>(data), nullptr);
        case CF_METAFILEPICT:
        case CF_DSPMETAFILEPICT: return CopyMetafilePicture(data);
        case CF_PALETTE:
        case CF_OWNERDISPLAY: return nullptr;
        default: break;
    }
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return nullptr;
    if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) return nullptr;
    return CopyGlobal(data);
}

// The counterpart of CopyFormat: each format is freed by the call that fits how it was copied.
void FreeFormat(UINT format, HANDLE data) {
    if (!data) return;
    switch (format) {
        case CF_BITMAP:
        case CF_DSPBITMAP: DeleteObject(data); return;
        case CF_ENHMETAFILE:
        case CF_DSPENHMETAFILE: DeleteEnhMetaFile(static_cast<HENHMETAFILE>(data)); return;
        case CF_METAFILEPICT:
        case CF_DSPMETAFILEPICT: {
            {
                // The inner block ends the lock before the memory is freed.
                rt::ScopedGlobalLock lock(static_cast<HGLOBAL>(data));
                if (auto* picture = lock.As<METAFILEPICT>()) DeleteMetaFile(picture->hMF);
            }
            GlobalFree(static_cast<HGLOBAL>(data));
            return;
        }
        default: GlobalFree(static_cast<HGLOBAL>(data)); return;
    }
}

// The clipboard's formats, copied while it is open; put back by Restore.
class ClipboardContent {
public:
    ClipboardContent() = default;
    ~ClipboardContent() {
        // Frees what the clipboard did not take; entries it accepted are null and are passed over.
        for (const Entry& e : entries_) FreeFormat(e.format, e.data);
    }
    ClipboardContent(const ClipboardContent&) = delete;
    ClipboardContent& operator=(const ClipboardContent&) = delete;

    void Take() {
        // Each format found leads to the next, and 0 ends the list. The clipboard must stay open
        // throughout. A format that cannot be copied is skipped and the rest are still kept.
        for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
            if (HANDLE copy = CopyFormat(format, GetClipboardData(format))) entries_.push_back({format, copy});
        }
    }
    // Empties the open clipboard and hands it every format taken.
    void Restore() {
        EmptyClipboard();
        for (Entry& e : entries_) {
            if (SetClipboardData(e.format, e.data)) e.data = nullptr;  // the clipboard owns it now
        }
    }

private:
    struct Entry {
        UINT format;
        HANDLE data;
    };
    std::vector<Entry> entries_;
};

std::string TextOfOpenClipboard() {
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return "";
    rt::ScopedGlobalLock lock(static_cast<HGLOBAL>(data));
    const char* text = lock.As<const char>();
    if (!text) return "";
    SIZE_T size = GlobalSize(static_cast<HGLOBAL>(data));
    // The block's size bounds the search, in case the text has no closing NUL.
    return std::string(text, strnlen(text, size));
}

}  // namespace

std::string CopiedTextKeepingClipboard(HWND owner, const std::function<void()>& copy) {
    ClipboardContent earlier;
    {
        OpenClipboardScope clipboard(owner);
        if (!clipboard.Open()) rt::Raise(kErrCantOpenClipboard);
        earlier.Take();
        // Emptied, so that a view without text yields none rather than the earlier text.
        EmptyClipboard();
    }
    std::string text;
    try {
        copy();
    } catch (...) {
        // If the clipboard cannot be reopened, the copy command's own exception still reaches the
        // caller.
        OpenClipboardScope clipboard(owner);
        if (clipboard.Open()) earlier.Restore();
        throw;
    }
    OpenClipboardScope clipboard(owner);
    if (!clipboard.Open()) rt::Raise(kErrCantOpenClipboard);
    // Read before Restore, which empties the clipboard.
    text = TextOfOpenClipboard();
    earlier.Restore();
    return text;
}

}  // namespace core
