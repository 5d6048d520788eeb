// A small reader of compound files (structured storage) for the native
// tests: it finds a root-level stream by name and returns its bytes, so that
// the portable decoding can be run over real documents without the platform's
// storage services. Every sector number, size and chain is checked; a damaged
// file gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace doc::test {

std::optional<std::vector<std::uint8_t>> ReadCompoundStream(std::span<const std::uint8_t> file,
                                                            std::string_view name);

std::vector<std::uint8_t> ReadWholeFile(const char* path);

}  // namespace doc::test
