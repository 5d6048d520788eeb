// ZtExe32: the child of the Windows-file view that lists a program's
// headers, version resource and name tables through AddStringItem.
#include <windows.h>

#include <cstring>
#include <optional>
#include <span>

#include "modules/common/protocol.h"
#include "modules/winfile/exe/exe_layout.h"
#include "modules/winfile/exe/exe_listing.h"
#include "modules/winfile/win_file_context.h"
#include "modules/winfile/zt_exe32/version_library_source.h"
#include "platform/win_handles.h"

namespace winfile {
namespace {

HINSTANCE g_module = nullptr;

// The whole file, mapped read-only for the length of one listing.
class MappedProgram {
public:
    explicit MappedProgram(const char* path) {
        file_.Reset(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file_.Valid()) return;
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file_.Get(), &size) || size.HighPart != 0) return;
        if (size.LowPart == 0) {
            opened_ = true;  // an empty file: nothing to map
            return;
        }
        mapping_.Reset(CreateFileMappingA(file_.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
        if (!mapping_.Valid()) return;
        view_ = MapViewOfFile(mapping_.Get(), FILE_MAP_READ, 0, 0, 0);
        if (!view_) return;
        bytes_ = exe::ExeBytes(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(view_), size.LowPart));
        opened_ = true;
    }
    ~MappedProgram() {
        if (view_) UnmapViewOfFile(view_);
    }
    MappedProgram(const MappedProgram&) = delete;
    MappedProgram& operator=(const MappedProgram&) = delete;

    const exe::ExeBytes* Bytes() const { return opened_ ? &bytes_ : nullptr; }

private:
    rt::AutoCloseHandle file_;
    rt::AutoCloseHandle mapping_;
    void* view_ = nullptr;
    exe::ExeBytes bytes_;
    bool opened_ = false;
};

// `CheckFileReadable`: tells the control when the file cannot be opened.
void CheckFileReadable(const WinFileContext& context) {
    rt::AutoCloseHandle file(CreateFileA(context.Path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) SendMessageA(GetParent(context.ViewWnd), zt::VWM_ERROR, zt::VERR_OPENFAILED, 0);
}

void CopyHeaderBytes(std::uint8_t* block, std::size_t at, const exe::ExeBytes& file, std::uint64_t from,
                     std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = file.U8(from + i);
        if (!byte) break;
        block[at + i] = *byte;
    }
}

// Keeps the headers in the header block, where the child's callers may look.
void FillChildHeader(HGLOBAL header, const exe::ExeBytes& file) {
    rt::ScopedGlobalLock lock(header);
    auto* block = lock.As<std::uint8_t>();
    if (!block) return;
    CopyHeaderBytes(block, 0, file, 0, exe::kDosHeaderSize);
    const exe::ExeLayout layout = exe::ClassifyExecutable(file);
    if (layout.kind != exe::ExeKind::Ne && layout.kind != exe::ExeKind::Pe) return;
    CopyHeaderBytes(block, kChildHeaderNewHeader, file, layout.newHeader, exe::kNewHeaderReadSize);
    if (layout.kind == exe::ExeKind::Pe) {
        CopyHeaderBytes(block, kChildHeaderPeHeaders, file, std::uint64_t{layout.newHeader} + 4,
                        kChildHeaderPeHeadersSize);
    }
}

// The header block lives for one listing.
class ChildHeaderBlock {
public:
    explicit ChildHeaderBlock(WinFileContext& context) : context_(context) {
        context_.ChildHeader = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kChildHeaderSize);
    }
    ~ChildHeaderBlock() {
        if (context_.ChildHeader) GlobalFree(context_.ChildHeader);
        context_.ChildHeader = nullptr;
    }
    ChildHeaderBlock(const ChildHeaderBlock&) = delete;
    ChildHeaderBlock& operator=(const ChildHeaderBlock&) = delete;
    HGLOBAL Get() const { return context_.ChildHeader; }

private:
    WinFileContext& context_;
};

// `ListExecutableInfo` over the mapped file, handing the lines to the host.
int ListProgram(WinFileContext& context) {
    const std::string path = context.Path;
    const exe::LineSink addLine = [&context](const std::string& line) {
        if (context.pAddStringItem) context.pAddStringItem(&context, line.c_str());
    };
    VersionLibrarySource versions;

    ChildHeaderBlock header(context);
    std::optional<MappedProgram> program;
    if (header.Get()) program.emplace(path.c_str());
    const exe::ExeBytes* bytes = program ? program->Bytes() : nullptr;
    if (bytes) FillChildHeader(header.Get(), *bytes);
    return exe::ListExecutableInfo(path, bytes, versions, addLine);
}

}  // namespace
}  // namespace winfile

extern "C" {

int WINAPI ReadWinFile(winfile::WinFileContext* context) {
    if (!context) return 0;
    context->Path[winfile::kPathSize - 1] = '\0';  // the host's path, ended within its field
    winfile::CheckFileReadable(*context);
    return winfile::ListProgram(*context);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) winfile::g_module = instance;
    return TRUE;
}

}
