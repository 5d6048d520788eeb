#include "modules/winfile/exe/ne_resources.h"

#include "modules/winfile/exe/ne_names.h"

namespace exe {
namespace {

constexpr std::uint16_t kVersionType = 0x8010;     // RT_VERSION, by number
constexpr std::uint16_t kVersionInfoId = 0x8001;   // resource #1, by number
constexpr std::uint64_t kTypeInfoSize = 8;         // type id, count, reserved
constexpr std::uint64_t kNameInfoSize = 12;        // offset, length, flags, id, handle, usage

}  // namespace

bool NeHasVersionResource(const ExeBytes& file, std::uint32_t neHeader) {
    const std::uint64_t ne = neHeader;
    const auto resources = file.U16(ne + kNeResourceTable);
    const auto residentNames = file.U16(ne + kNeResidentTable);
    if (!resources || !residentNames) return false;
    // The table runs up to the resident-name table, which follows it.
    const std::uint16_t size = static_cast<std::uint16_t>(*residentNames - *resources);
    const std::uint64_t table = ne + *resources;
    if (size == 0 || !file.Holds(table, size)) return false;

    std::uint64_t at = 2;  // after the alignment shift
    for (;;) {
        if (at + 2 > size) return false;
        const std::uint16_t type = *file.U16(table + at);
        if (type == 0) return false;
        if (at + kTypeInfoSize > size) return false;
        const std::uint16_t count = *file.U16(table + at + 2);
        const std::uint64_t names = at + kTypeInfoSize;
        const std::uint64_t next = names + kNameInfoSize * count;
        if (next > size) return false;
        if (type == kVersionType) {
            for (std::uint16_t i = 0; i < count; ++i) {
                if (*file.U16(table + names + kNameInfoSize * i + 6) == kVersionInfoId) return true;
            }
        }
        at = next;
    }
}

}  // namespace exe
