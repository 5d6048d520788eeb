/*
 * Keeps the text lines of a view as a chain of global-memory records, each holding the handles of
 * its neighbours and of a separate text block. Appending links a record at the tail, lookup by
 * index walks from a remembered cursor, and freeing releases the chain. The functions share the
 * first, last and cursor handles and the count in the caller's WinFileContext, so these fields
 * have to change together. The blocks are movable: a pointer into one holds only while its lock
 * does, so records are copied out before a walk follows Next.
 */
#include "modules/winfile/host/string_list.h"

#include <cstring>

#include "platform/win_handles.h"

namespace winfile {
namespace {

// Returns a copy, so the lock ends here. When the lock yields nothing the copy is all null, and
// its null Next ends the caller's walk.
StringItem ReadItem(HGLOBAL item) {
    rt::ScopedGlobalLock lock(item);
    const auto* p = lock.As<StringItem>();
    return p ? *p : StringItem{};
}

std::string ItemText(const StringItem& item) {
    rt::ScopedGlobalLock lock(item.Text);
    const char* text = lock.As<const char>();
    if (!text) return {};
    // The block size bounds the search for the terminator, so the read stays inside the block.
    return std::string(text, strnlen(text, GlobalSize(item.Text)));
}

// Moves the cursor to `index` (inside the list): forward from the cursor,
// or from the first item when the index lies behind it.
HGLOBAL SeekItem(WinFileContext& context, int index) {
    // With the cursor at 7, index 9 takes two steps, while index 5 restarts at the first item and
    // takes five.
    if (!context.CursorItem || index < context.CursorIndex) {
        context.CursorItem = context.FirstItem;
        context.CursorIndex = 0;
    }
    while (context.CursorItem && context.CursorIndex < index) {
        const HGLOBAL next = ReadItem(context.CursorItem).Next;
        if (!next) break;
        context.CursorItem = next;
        ++context.CursorIndex;
    }
    return context.CursorIndex == index ? context.CursorItem : nullptr;
}

}  // namespace

bool AppendLine(WinFileContext& context, const char* line) {
    if (!line) return false;
    const std::size_t length = std::strlen(line);
    rt::ScopedGlobal item(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StringItem)));
    rt::ScopedGlobal text(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1));
    if (!item.Get() || !text.Get()) return false;
    {
        rt::ScopedGlobalLock textLock(text.Get());
        rt::ScopedGlobalLock itemLock(item.Get());
        if (!textLock.Get() || !itemLock.Get()) return false;
        // The block is zero-filled and one byte longer than the text, which supplies the
        // terminator.
        std::memcpy(textLock.Get(), line, length);
        *itemLock.As<StringItem>() = StringItem{context.LastItem, text.Get(), nullptr};
    }
    if (context.LastItem) {
        rt::ScopedGlobalLock lastLock(context.LastItem);
        if (auto* last = lastLock.As<StringItem>()) last->Next = item.Get();
    } else {
        context.FirstItem = item.Get();
    }
    // The holders give up ownership only now that the list refers to both blocks; the early
    // returns above leave it with them.
    text.Release();
    context.LastItem = item.Release();
    context.CursorItem = context.LastItem;
    // The old count is the new line's index: the fourth line gets index 3.
    context.CursorIndex = context.LineCount;
    ++context.LineCount;
    return true;
}

std::string LineText(WinFileContext& context, int index) {
    if (index < 0 || index >= context.LineCount) return {};
    const HGLOBAL item = SeekItem(context, index);
    return item ? ItemText(ReadItem(item)) : std::string();
}

void FreeLines(WinFileContext& context) {
    HGLOBAL item = context.FirstItem;
    while (item) {
        // Text and Next must be copied before the record that holds them is freed.
        const StringItem fields = ReadItem(item);
        if (fields.Text) GlobalFree(fields.Text);
        GlobalFree(item);
        item = fields.Next;
    }
    context.FirstItem = context.CursorItem = context.LastItem = nullptr;
    context.CursorIndex = 0;
    context.LineCount = 0;
}

int LongestLineLength(WinFileContext& context) {
    std::size_t longest = 0;
    for (HGLOBAL item = context.FirstItem; item;) {
        const StringItem fields = ReadItem(item);
        rt::ScopedGlobalLock lock(fields.Text);
        if (const char* text = lock.As<const char>()) longest = std::max(longest, strnlen(text, GlobalSize(fields.Text)));
        item = fields.Next;
    }
    return static_cast<int>(longest);
}

}  // namespace winfile
