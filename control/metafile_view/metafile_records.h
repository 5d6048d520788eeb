// Reading a Windows metafile (WMF, with or without the placeable header that
// gives its size) or an enhanced metafile (EMF) before GDI plays it: the
// records are walked with every size checked against the bytes there, a file
// cut short ends after its last whole record, and records whose point or
// character counts pass their own end are left out. What comes out is a clean
// copy that GDI can take (SetWinMetaFileBits, SetEnhMetaFileBits).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ztview {

enum class MetafileFormat { Windows, Placeable, Enhanced };

struct MetafileBits {
    MetafileFormat format = MetafileFormat::Windows;
    std::vector<std::uint8_t> bits;  // a WMF (without the placeable header) or an EMF
    int records = 0;                 // records kept, the end record not counted
    int dropped = 0;                 // records left out as damaged
    bool cut = false;                // the file ends inside a record or has no end record
    // The picture's size in hundredths of a millimetre (0: the file does not say).
    int width01mm = 0, height01mm = 0;
    // A plain WMF's window extent in logical units (0: none set).
    int windowWidth = 0, windowHeight = 0;
};

// nullopt when the bytes are not a metafile.
std::optional<MetafileBits> ReadMetafile(std::span<const std::uint8_t> file);

}  // namespace ztview
