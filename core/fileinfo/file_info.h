// Filling a viewer window's information panel: the file's attribute boxes,
// times and size, its associated icon; and flipping one attribute bit.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace core {

// The attribute bits the panel shows, one box each.
enum AttributeBit : uint32_t {
    AttrReadOnly = FILE_ATTRIBUTE_READONLY,
    AttrHidden = FILE_ATTRIBUTE_HIDDEN,
    AttrSystem = FILE_ATTRIBUTE_SYSTEM,
    AttrArchive = FILE_ATTRIBUTE_ARCHIVE,
    AttrTemporary = FILE_ATTRIBUTE_TEMPORARY,
    AttrCompressed = FILE_ATTRIBUTE_COMPRESSED,
};

enum class InfoLabel { Created, Accessed, Modified, Size };

// What the viewer window gives these procedures of its panel.
class FileInfoPanel {
public:
    virtual ~FileInfoPanel() = default;
    // Sets the box of the bit to 1; as a user's click does, this runs the box's click handler.
    virtual void TickAttributeBox(AttributeBit bit) = 0;
    virtual void SetInfoLabel(InfoLabel label, const std::string& text) = 0;
    // The panel's window (its module owns the icon lookup).
    virtual HWND PanelWindow() = 0;
    // Shows the icon in the picture box, which keeps its own copy and repaints
    // it; nullptr clears and hides the picture box.
    virtual void ShowIcon(HICON icon) = 0;
};

// The attribute boxes change the file only while this is true.
extern bool AllowAttributeChange;

int16_t DiscoverFileType(FileInfoPanel& panel, const std::string& path, std::string& typeText);
void LookInside(FileInfoPanel& panel, const std::string& path);
void DoIcon(FileInfoPanel& panel, const std::string& path);

// Flips one bit of the file's attributes. False when the file's attributes
// cannot be read (it is gone); a refused write is not reported.
bool ToggleFileAttribute(const std::string& path, uint32_t bit);

// Label texts: the date and time of a file time, or "Not Available" before
// the given year. hourZeroHidesTime leaves the time out at local hour 0.
std::string FileTimeLabel(const FILETIME& time, int firstYear, bool hourZeroHidesTime);
std::string SizeLabel(uint64_t size);

}  // namespace core
