// The control's calls that add and take back private fonts, counted from
// inside the test: the entries of ZtView32.OCX's import table for
// AddFontMemResourceEx and RemoveFontMemResourceEx are pointed at counting
// stand-ins that pass each call on to GDI. (Wine's RemoveFontMemResourceEx
// does nothing, so whether a font was taken back cannot be read from what
// GDI lists afterwards.)
#pragma once

#include <windows.h>

#include <cstring>
#include <set>

namespace ztview::testing {

struct FontResourceCalls {
    static inline std::set<HANDLE> live;  // added and not yet taken back
    static inline int added = 0, removed = 0;

    static HANDLE WINAPI Add(PVOID bytes, DWORD size, PVOID reserved, DWORD* faces) {
        HANDLE h = AddFontMemResourceEx(bytes, size, reserved, faces);
        if (h) {
            live.insert(h);
            ++added;
        }
        return h;
    }
    static BOOL WINAPI Remove(HANDLE h) {
        live.erase(h);
        ++removed;
        return RemoveFontMemResourceEx(h);
    }

    // The import table slot of `name` from `dll` in `module`, or nullptr when it imports no such function.
    static ULONG_PTR* ImportSlot(HMODULE module, const char* dll, const char* name) {
        auto* base = reinterpret_cast<BYTE*>(module);
        auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (!dir.VirtualAddress) return nullptr;
        for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
            if (_stricmp(reinterpret_cast<char*>(base + d->Name), dll) != 0 || !d->OriginalFirstThunk) continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<char*>(byName->Name), name) == 0) return &slots->u1.Function;
            }
        }
        return nullptr;
    }
    static bool Point(HMODULE module, const char* name, void* to) {
        ULONG_PTR* slot = ImportSlot(module, "gdi32.dll", name);
        if (!slot) return false;
        DWORD old = 0;
        if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
        *slot = reinterpret_cast<ULONG_PTR>(to);
        VirtualProtect(slot, sizeof *slot, old, &old);
        return true;
    }
    // Counts the calls of the loaded control from now on.
    static bool Watch(HMODULE control) {
        live.clear();
        added = removed = 0;
        return Point(control, "AddFontMemResourceEx", reinterpret_cast<void*>(&Add)) &&
               Point(control, "RemoveFontMemResourceEx", reinterpret_cast<void*>(&Remove));
    }
};

}  // namespace ztview::testing
