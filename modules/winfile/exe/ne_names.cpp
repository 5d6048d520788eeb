#include "modules/winfile/exe/ne_names.h"

namespace exe {
namespace {

// Walks a table of (length byte, name, u16 ordinal) entries ended by a
// length of 0, from `offset`. Every entry takes at least three bytes, so the
// walk ends at the end of the file at the latest.
bool WalkNameTable(const ExeBytes& file, std::uint64_t offset, bool skipFirst, const NameSink& name) {
    bool first = true;
    for (;;) {
        const auto length = file.U8(offset);
        if (!length) return false;
        if (*length == 0) return true;
        const auto text = file.Text(offset + 1, *length);
        if (!text) return false;
        offset += 1 + *length;
        if (!file.U16(offset)) return false;  // the ordinal, not shown
        offset += 2;
        if (!(skipFirst && first)) name(*text);
        first = false;
    }
}

}  // namespace

bool ListNeResidentNames(const ExeBytes& file, std::uint32_t neHeader, const NameSink& name) {
    const auto table = file.U16(std::uint64_t{neHeader} + kNeResidentTable);
    if (!table) return false;
    return WalkNameTable(file, std::uint64_t{neHeader} + *table, false, name);
}

bool ListNeImportedNames(const ExeBytes& file, std::uint32_t neHeader, const NameSink& name) {
    const std::uint64_t ne = neHeader;
    const auto count = file.U16(ne + kNeModuleRefCount);
    const auto references = file.U16(ne + kNeModuleRefTable);
    const auto importedNames = file.U16(ne + kNeImportedNames);
    if (!count || !references || !importedNames) return false;
    for (std::uint32_t index = 0; index < *count; ++index) {
        const auto nameOffset = file.U16(ne + *references + 2ull * index);
        if (!nameOffset) return false;
        const std::uint64_t entry = ne + *importedNames + *nameOffset;
        const auto length = file.U8(entry);
        if (!length) return false;
        const auto text = file.Text(entry + 1, *length);
        if (!text) return false;
        name(*text);
    }
    return true;
}

bool ListNeNonResidentNames(const ExeBytes& file, std::uint32_t neHeader, const NameSink& name) {
    const std::uint64_t ne = neHeader;
    const auto table = file.U32(ne + kNeNonResidentTable);
    if (!table) return false;
    // A module without non-resident names has no table offset; the walk would
    // otherwise read the DOS header as names.
    if (*table == 0) return true;
    return WalkNameTable(file, *table, true, name);
}

}  // namespace exe
