// The tab strip as the run time's tab strip control gave it, over the
// system's tab control: tabs with a caption (an "&&" shows as one "&"), a
// key and a tool tip; the selected tab's index, counted from 1; the client
// area inside the tabs in twips of the parent; and Click, raised when the
// user selects another tab and when code selects one. The pages that a
// dialog shows on it are its own siblings, brought over the client area.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/control_window.h"

namespace rt {

class TabStrip : public ReflectTarget {
public:
    TabStrip() = default;
    ~TabStrip() override;
    TabStrip(const TabStrip&) = delete;
    TabStrip& operator=(const TabStrip&) = delete;

    HWND Create(HWND parent, int id, HFONT font);
    HWND Handle() const { return hwnd_; }

    void AddTab(const std::string& caption, const std::string& key, const std::string& toolTip);
    int Count() const { return static_cast<int>(tabs_.size()); }
    const std::string& Key(int index) const { return tabs_.at(static_cast<size_t>(index - 1)).key; }
    const std::string& ToolTip(int index) const { return tabs_.at(static_cast<size_t>(index - 1)).toolTip; }

    // 1 to Count; 0 while there is no tab.
    int SelectedIndex() const;
    // Selects the tab (1 to Count) and raises Click; other values are ignored.
    void Select(int index);

    // The area inside the tabs, in twips of the parent's client area.
    TwipsRect ClientArea() const;

    std::function<void()> Click;

    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct Tab {
        std::string caption, key, toolTip;
    };
    HWND hwnd_ = nullptr;
    HWND toolTips_ = nullptr;
    std::vector<Tab> tabs_;
};

}  // namespace rt
