// The name tables of an NE program: resident names, imported module names
// and non-resident names. Each walk hands every name to `name` and answers
// false when the table runs past the end of the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "modules/winfile/exe/exe_bytes.h"

namespace exe {

using NameSink = std::function<void(std::string_view)>;

// NE header fields, as offsets within the NE header.
constexpr std::uint64_t kNeModuleRefCount = 30;
constexpr std::uint64_t kNeResidentTable = 38;
constexpr std::uint64_t kNeModuleRefTable = 40;
constexpr std::uint64_t kNeImportedNames = 42;
constexpr std::uint64_t kNeNonResidentTable = 44;

// Every entry of the resident-name table, the module's own name first.
bool ListNeResidentNames(const ExeBytes& file, std::uint32_t neHeader, const NameSink& name);

// The name of every module that the module-reference table names.
bool ListNeImportedNames(const ExeBytes& file, std::uint32_t neHeader, const NameSink& name);

// The non-resident names after the first entry (the module description).
bool ListNeNonResidentNames(const ExeBytes& file, std::uint32_t neHeader, const NameSink& name);

}  // namespace exe
