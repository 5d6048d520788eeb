// Compound files (structured storage) written in code for the native tests:
// version 3, 512-byte sectors, small streams in the mini stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace doc::test {

struct CompoundStream {
    std::u16string name;
    std::vector<std::uint8_t> data;
};

// The file: its allocation table first, then the directory (root entry and
// the streams, four entries a sector), the mini table, the mini stream and
// the large streams. The root's children form one chain of right links in
// the order the storage services search.
std::vector<std::uint8_t> BuildCompoundFile(std::vector<CompoundStream> streams);

// Sector numbers of a built file, for tests that damage it.
struct CompoundLayout {
    std::uint32_t fatSectors = 0;
    std::uint32_t directoryStart = 0, directorySectors = 0;
    std::uint32_t miniFatStart = 0, miniFatSectors = 0;
    std::uint32_t miniStreamStart = 0, miniStreamSectors = 0;
};
CompoundLayout LayoutOfBuiltFile(const std::vector<std::uint8_t>& file);

}  // namespace doc::test
