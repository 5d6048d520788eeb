/*
 * Collects exported and imported names by following RVAs through PeImage: the directory gives a
 * table, the table gives name addresses, and those give the text. An address that cannot be
 * resolved ends the walk, and the names found before it are still returned. An empty list can
 * therefore mean either no directory or an unreadable one.
 */
#include "modules/winfile/exe/pe_names.h"

namespace exe {
namespace {

constexpr std::uint64_t kExportNumberOfNames = 24;
constexpr std::uint64_t kExportAddressOfNames = 32;
constexpr std::uint64_t kImportDescriptorSize = 20;
constexpr std::uint64_t kImportName = 12;
constexpr std::uint64_t kImportFirstThunk = 16;

}  // namespace

std::vector<std::string> GetExportedNames(const PeImage& image) {
    std::vector<std::string> names;
    const PeDirectory directory = image.Directory(kExportDirectory);
    if (directory.rva == 0) return names;
    const auto count = image.U32At(std::uint64_t{directory.rva} + kExportNumberOfNames);
    const auto table = image.U32At(std::uint64_t{directory.rva} + kExportAddressOfNames);
    if (!count || !table) return names;
    // Each name costs at least four bytes of the name table, which must lie
    // in the file, so a wild count ends where the table does.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto nameRva = image.U32At(std::uint64_t{*table} + 4ull * i);
        if (!nameRva) break;
        const auto name = image.TextAt(*nameRva);
        if (!name) break;
        names.push_back(*name);
    }
    return names;
}

std::vector<std::string> GetImportedModuleNames(const PeImage& image) {
    std::vector<std::string> names;
    const PeDirectory directory = image.Directory(kImportDirectory);
    if (directory.rva == 0) return names;
    // Import descriptors carry no count, so the cap bounds a table that lacks its closing zero
    // entry.
    for (std::size_t i = 0; i < kMaxImportedModules; ++i) {
        // For a directory at 0x2000, descriptor 2 starts at 0x2028, with its name address at
        // 0x2034 and its first thunk at 0x2038.
        const std::uint64_t descriptor = directory.rva + kImportDescriptorSize * i;
        const auto nameRva = image.U32At(descriptor + kImportName);
        const auto firstThunk = image.U32At(descriptor + kImportFirstThunk);
        if (!nameRva || !firstThunk || *nameRva == 0 || *firstThunk == 0) break;
        const auto name = image.TextAt(*nameRva);
        if (!name) break;
        names.push_back(*name);
    }
    return names;
}

}  // namespace exe
