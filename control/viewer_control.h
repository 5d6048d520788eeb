// The viewer control window (class "ZTVIEW32"): the view pane of a viewer
// window. It holds the members that the program sets (file name, type code,
// font, colours, find, action), tells a file's kind, loads the module that
// serves the kind from the control's own directory, creates the view inside
// itself, answers the views' questions and raises its events through the sink
// the program gave it, before the message that caused them returns.
//
// A shown file is one KindView: the control's hex view (hex_view.h), one of
// its other own views (pictures, icons, metafiles: own_views/own_views.h), a
// module's view window (module_view.h), or for worksheets (kinds 10 and 12)
// the grid (worksheet_grid/worksheet_grid_view.h).
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/control_protocol.h"
#include "control/kind_view.h"
#include "platform/win_handles.h"

namespace ztview {

bool RegisterControlClass(HINSTANCE module);
void UnregisterControlClass(HINSTANCE module);

class ViewerControl : public ControlServices {
public:
    ~ViewerControl() override;

    // ControlServices
    HWND ControlWindow() const override { return hwnd_; }
    const LOGFONTA& ViewFont() const override { return logFont_; }
    COLORREF TextColor() const override;
    COLORREF BackColor() const override;
    void SelectionChanged(bool hasSelection) override;
    void ReportError(int number, const char* description) override;

    // Searches `text` in the shown file and raises FindResult (the find dialog's Find Next).
    void RunFind(const std::string& text, bool matchCase);

    // The window procedure of "ZTVIEW32"; the control object lives as long as its window.
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

private:
    ViewerControl() = default;
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    LRESULT HandleMember(UINT, WPARAM, LPARAM);

    void Load(const std::string& path);
    void CloseView();
    enum class ModuleLoad { Loaded, Missing, Failed };
    ModuleLoad LoadModule(const char* fileName, HMODULE& module);
    void RebuildFont();
    void ScheduleFontApply();
    void ApplyPendingFont();
    void StartFind();
    void DoAction(int action);
    void Print(HDC printer);
    void Raise(int id, int code = 0, const char* description = nullptr);
    void RaiseMouseMove(WPARAM keys, LPARAM point);
    void Redraw();

    HWND hwnd_ = nullptr;
    ZtEventSink sink_ = nullptr;
    void* sinkContext_ = nullptr;

    std::string fileName_;
    int typecode_ = 0;
    int fileType_ = 0;
    std::unique_ptr<KindView> view_;
    std::map<std::string, rt::ScopedLibrary> modules_;  // loaded once, freed with the control
    unsigned generation_ = 0;                 // grows with every load, so a nested load wins
    bool loading_ = false;
    std::vector<int> loadErrors_;

    std::string fontName_ = "Courier New";
    int fontSizeHundredths_ = 1000;
    bool fontBold_ = false;
    LOGFONTA logFont_{};
    bool fontPending_ = false;

    DWORD colors_[4] = {0x80000005, 0x80000005, 0x80000008, 0x80000008};
    int action_ = 0;
    bool findFlag_[2] = {false, false};
    std::string findText_[2];

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ztview
