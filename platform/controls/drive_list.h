// The drive list: a drop-down list of the system's drives ("c: [LABEL]").
// Setting Drive from code selects a drive and raises Change as the run
// time's drive list did; a drive the system does not have raises error 68.
// A choice by the user raises Change as well.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/control_window.h"

namespace rt {

class DriveList : public ReflectTarget {
public:
    DriveList() = default;
    ~DriveList() override;
    DriveList(const DriveList&) = delete;
    DriveList& operator=(const DriveList&) = delete;

    HWND Create(HWND parent, int id, bool visible = true);
    HWND Handle() const { return hwnd_; }

    // The chosen drive's entry, as "c: [LABEL]" or "c:".
    std::string Drive() const;
    // Takes the first letter of the text; error 68 when the system has no such drive.
    void SetDrive(const std::string& text);
    // Reads the system's drives again.
    void Refresh();

    std::function<void()> Change;

    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    // The drives to list, one bit per letter as GetLogicalDrives gives them.
    virtual DWORD SystemDrives() const { return GetLogicalDrives(); }

private:
    int IndexOfLetter(char letter) const;
    void Select(int index);

    HWND hwnd_ = nullptr;
    std::vector<std::string> entries_;
    int current_ = -1;
};

// The entry a drive list shows for a drive root such as "C:\".
std::string DriveEntryText(char letter);

}  // namespace rt
