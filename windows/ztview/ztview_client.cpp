#include "windows/ztview/ztview_client.h"

#include <cmath>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/twips.h"

namespace ztview {

namespace {

std::string ProgramDirectory() {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, n < MAX_PATH ? n : 0);
    auto slash = dir.find_last_of('\\');
    return slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
}

}  // namespace

ZtViewClient::ZtViewClient(HWND parent, const std::string& controlFile) {
    std::string file = controlFile.empty() ? ProgramDirectory() + "ZtView32.OCX" : controlFile;
    library_ = rt::ScopedLibrary(LoadLibraryA(file.c_str()));
    if (!library_) return;
    RECT rc{};
    GetClientRect(parent, &rc);
    hwnd_ = CreateWindowExA(0, kControlClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rc.right,
                            rc.bottom, parent, nullptr, library_.Get(), nullptr);
    if (hwnd_) SendMessageA(hwnd_, ZTM_SETEVENTSINK, reinterpret_cast<WPARAM>(&OnEvent), reinterpret_cast<LPARAM>(this));
}

ZtViewClient::~ZtViewClient() {
    if (hwnd_ && IsWindow(hwnd_)) {
        SendMessageA(hwnd_, ZTM_SETEVENTSINK, 0, 0);
        DestroyWindow(hwnd_);
    }
}

void CALLBACK ZtViewClient::OnEvent(void* context, const ZtViewEvent* event) {
    auto* self = static_cast<ZtViewClient*>(context);
    if (!self || !event) return;
    try {
        self->Dispatch(*event);
    } catch (...) {
        // Nothing throws through the control; the member call that raised the event throws it.
        if (!self->pending_) self->pending_ = std::current_exception();
    }
}

void ZtViewClient::Dispatch(const ZtViewEvent& e) {
    switch (e.id) {
        case ZTE_FILECHANGE: if (FileChange) FileChange(); break;
        case ZTE_FINDRESULT: if (FindResult) FindResult(static_cast<short>(e.code)); break;
        case ZTE_STATECHANGE: if (StateChange) StateChange(); break;
        case ZTE_LOADERROR: if (LoadError) LoadError(static_cast<short>(e.code)); break;
        case ZTE_VIEWERNOTFOUNT: if (ViewerNotFount) ViewerNotFount(static_cast<short>(e.code)); break;
        case ZTE_ERROR:
            if (Error) Error(ZtViewError{e.code, e.description ? e.description : ""});
            break;
        case ZTE_MOUSEMOVE:
            if (MouseMove)
                MouseMove(static_cast<short>(e.button), static_cast<short>(e.shift), static_cast<float>(e.x),
                          static_cast<float>(e.y));
            break;
        default: break;
    }
}

LRESULT ZtViewClient::Send(UINT message, WPARAM wp, LPARAM lp) const {
    if (!hwnd_) return 0;
    ++depth_;
    LRESULT r = SendMessageA(hwnd_, message, wp, lp);
    --depth_;
    if (depth_ == 0 && pending_) {
        std::exception_ptr e = pending_;
        pending_ = nullptr;
        std::rethrow_exception(e);
    }
    return r;
}

std::string ZtViewClient::GetText(UINT message) const {
    LRESULT n = Send(message, 0, 0);
    if (n <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    Send(message, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data());
}

std::string ZtViewClient::FileName() { return GetText(ZTM_GETFILENAME); }
void ZtViewClient::SetFileName(const std::string& path) {
    Send(ZTM_SETFILENAME, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

int16_t ZtViewClient::Typecode() { return static_cast<int16_t>(Send(ZTM_GETTYPECODE)); }
void ZtViewClient::SetTypecode(int code) {
    if (code < -32768 || code > 32767 || Send(ZTM_SETTYPECODE, static_cast<WPARAM>(static_cast<unsigned short>(code))) != 0)
        rt::Raise(rt::errInvalidProperty);
}
long ZtViewClient::FileType() { return static_cast<long>(Send(ZTM_GETFILETYPE)); }

std::string ZtViewClient::FontName() const { return GetText(ZTM_GETFONTNAME); }
void ZtViewClient::SetFontName(const std::string& face) {
    if (Send(ZTM_SETFONTNAME, 0, reinterpret_cast<LPARAM>(face.c_str())) != 0) rt::Raise(rt::errInvalidProperty);
}
float ZtViewClient::FontSize() const { return static_cast<float>(Send(ZTM_GETFONTSIZE)) / 100.0f; }
void ZtViewClient::SetFontSize(float points) {
    if (!(points > 0) || points > 2048) rt::Raise(rt::errInvalidProperty);
    if (Send(ZTM_SETFONTSIZE, static_cast<WPARAM>(std::lround(points * 100))) != 0) rt::Raise(rt::errInvalidProperty);
}
bool ZtViewClient::FontBold() const { return Send(ZTM_GETFONTBOLD) != 0; }
void ZtViewClient::SetFontBold(bool bold) { Send(ZTM_SETFONTBOLD, bold ? 1 : 0); }

long ZtViewClient::Color(int which) const { return static_cast<long>(Send(ZTM_GETCOLOR, static_cast<WPARAM>(which))); }
void ZtViewClient::SetColor(int which, long value) {
    Send(ZTM_SETCOLOR, static_cast<WPARAM>(which), static_cast<LPARAM>(value));
}

void ZtViewClient::SetSelectAll(int value) { Send(ZTM_SELECTALL, static_cast<WPARAM>(value)); }
void ZtViewClient::SetCopySelected(int value) { Send(ZTM_COPYSELECTED, static_cast<WPARAM>(value)); }

long ZtViewClient::Action() const { return static_cast<long>(Send(ZTM_GETACTION)); }
void ZtViewClient::SetAction(long action) {
    if (action < 0 || Send(ZTM_SETACTION, static_cast<WPARAM>(action)) != 0) rt::Raise(rt::errInvalidProperty);
}

void ZtViewClient::SetFindFlagA(bool value) { Send(ZTM_SETFINDFLAG, 0, value ? 1 : 0); }
void ZtViewClient::SetFindFlagB(bool value) { Send(ZTM_SETFINDFLAG, 1, value ? 1 : 0); }
void ZtViewClient::SetFindTextA(const std::string& text) {
    Send(ZTM_SETFINDTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
void ZtViewClient::SetFindTextB(const std::string& text) {
    Send(ZTM_SETFINDTEXT, 1, reinterpret_cast<LPARAM>(text.c_str()));
}

void ZtViewClient::Refresh() { Send(ZTM_REFRESH); }

RECT ZtViewClient::PlaceInParent() const {
    RECT rc{};
    if (!hwnd_) return rc;
    GetWindowRect(hwnd_, &rc);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

long ZtViewClient::Left() const { return rt::PixelsToTwipsX(PlaceInParent().left); }
long ZtViewClient::Top() const { return rt::PixelsToTwipsY(PlaceInParent().top); }
long ZtViewClient::Width() const {
    RECT rc = PlaceInParent();
    return rt::PixelsToTwipsX(rc.right - rc.left);
}
long ZtViewClient::Height() const {
    RECT rc = PlaceInParent();
    return rt::PixelsToTwipsY(rc.bottom - rc.top);
}

void ZtViewClient::Move(long left, long top, long width, long height) {
    if (!hwnd_) return;
    if (width < 0 || height < 0) rt::Raise(rt::errInvalidProperty);
    MoveWindow(hwnd_, rt::TwipsToPixelsX(left), rt::TwipsToPixelsY(top), rt::TwipsToPixelsX(width),
               rt::TwipsToPixelsY(height), TRUE);
}
void ZtViewClient::SetLeft(long twips) { Move(twips, Top(), Width(), Height()); }
void ZtViewClient::SetTop(long twips) { Move(Left(), twips, Width(), Height()); }
void ZtViewClient::SetWidth(long twips) { Move(Left(), Top(), twips, Height()); }
void ZtViewClient::SetHeight(long twips) { Move(Left(), Top(), Width(), twips); }

bool ZtViewClient::Visible() const { return hwnd_ && (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
void ZtViewClient::SetVisible(bool visible) {
    if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

}  // namespace ztview
