#include "modules/winfile/exe/exe_layout.h"

namespace exe {

ExeLayout ClassifyExecutable(const ExeBytes& file) {
    ExeLayout layout;
    if (!file.Holds(0, kDosHeaderSize) || !file.Matches(0, "MZ")) return layout;
    const std::uint16_t relocationTable = *file.U16(24);
    const std::uint32_t newHeader = *file.U32(60);
    layout.newHeader = newHeader;

    // The signature at the new-header offset decides, whatever the
    // relocation-table offset says: linkers leave all sorts of values there.
    const bool newHeaderFits = file.Holds(newHeader, kNewHeaderReadSize);
    if (newHeaderFits && file.Matches(newHeader, "NE")) {
        layout.kind = ExeKind::Ne;
        return layout;
    }
    if (newHeaderFits && file.Matches(newHeader, std::string_view("PE\0\0", 4))) {
        layout.kind = ExeKind::Pe;
        return layout;
    }
    if (relocationTable < kDosHeaderSize || newHeader >= file.Size()) {
        layout.kind = ExeKind::Dos;
        return layout;
    }
    layout.kind = ExeKind::Unsupported;
    return layout;
}

}  // namespace exe
