// Small program images built in code: a writer of little-endian fields at
// fixed offsets, and builders of DOS, NE and PE programs with name tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace exe_test {

class ImageWriter {
public:
    ImageWriter& U8(std::size_t at, std::uint8_t v) { Grow(at + 1); bytes_[at] = v; return *this; }
    ImageWriter& U16(std::size_t at, std::uint16_t v) { U8(at, v & 0xFF); return U8(at + 1, v >> 8); }
    ImageWriter& U32(std::size_t at, std::uint32_t v) { U16(at, v & 0xFFFF); return U16(at + 2, v >> 16); }
    ImageWriter& Text(std::size_t at, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) U8(at + i, static_cast<std::uint8_t>(s[i]));
        return *this;
    }
    // The text and its NUL.
    ImageWriter& CText(std::size_t at, const std::string& s) { Text(at, s); return U8(at + s.size(), 0); }
    ImageWriter& Size(std::size_t size) { bytes_.resize(size); return *this; }
    std::size_t Length() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    void Grow(std::size_t size) { if (bytes_.size() < size) bytes_.resize(size); }
    std::vector<std::uint8_t> bytes_;
};

// A 64-byte DOS header with the given relocation-table and new-header offsets.
inline ImageWriter DosHeader(std::uint16_t relocationTable, std::uint32_t newHeader) {
    ImageWriter w;
    w.Text(0, "MZ").U16(24, relocationTable).U32(60, newHeader).Size(64);
    return w;
}

// An NE program: resident names (module name first), imported module names
// and non-resident names (description first), with the NE header at `ne`.
struct NeImage {
    std::uint32_t ne = 0x80;
    std::vector<std::string> resident{"DEMO", "ENTRY"};
    std::vector<std::string> imported{"KERNEL", "USER"};
    std::vector<std::string> nonResident{"Demo module", "HIDDEN"};
    // A version resource (16-bit layout) for the resource table; none when empty.
    std::vector<std::uint8_t> versionResource;

    static constexpr unsigned kResourceShift = 4;

    ImageWriter Build() const {
        ImageWriter w = DosHeader(0x40, ne);
        w.Text(ne, "NE");
        std::size_t at = ne + 64;  // tables after the 64-byte header
        std::size_t versionEntry = 0;
        w.U16(ne + 36, static_cast<std::uint16_t>(at - ne));
        if (!versionResource.empty()) {
            // Alignment shift, one type (RT_VERSION) with one resource (#1), end of types.
            w.U16(at, kResourceShift).U16(at + 2, 0x8010).U16(at + 4, 1);
            versionEntry = at + 10;
            w.U16(versionEntry + 4, 0x0030).U16(versionEntry + 6, 0x8001);
            at = versionEntry + 12;
            w.U16(at, 0);
            at += 2;
            w.U8(at++, 0);  // no resource names
        }
        auto nameTable = [&](const std::vector<std::string>& names) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                w.U8(at, static_cast<std::uint8_t>(names[i].size())).Text(at + 1, names[i]);
                at += 1 + names[i].size();
                w.U16(at, static_cast<std::uint16_t>(i));
                at += 2;
            }
            w.U8(at++, 0);
        };
        w.U16(ne + 38, static_cast<std::uint16_t>(at - ne));
        nameTable(resident);
        w.U16(ne + 30, static_cast<std::uint16_t>(imported.size()));
        const std::size_t references = at;
        w.U16(ne + 40, static_cast<std::uint16_t>(references - ne));
        at += 2 * imported.size();
        const std::size_t importedNames = at;
        w.U16(ne + 42, static_cast<std::uint16_t>(importedNames - ne));
        w.U8(at++, 0);  // the imported-names table starts with an empty entry
        for (std::size_t i = 0; i < imported.size(); ++i) {
            w.U16(references + 2 * i, static_cast<std::uint16_t>(at - importedNames));
            w.U8(at, static_cast<std::uint8_t>(imported[i].size())).Text(at + 1, imported[i]);
            at += 1 + imported[i].size();
        }
        const std::size_t nonResidentStart = at;
        w.U32(ne + 44, static_cast<std::uint32_t>(nonResidentStart));
        nameTable(nonResident);
        w.U16(ne + 32, static_cast<std::uint16_t>(at - nonResidentStart));
        if (!versionResource.empty()) {
            const std::size_t unit = std::size_t{1} << kResourceShift;
            const std::size_t data = (at + unit - 1) / unit * unit;
            const std::size_t units = (versionResource.size() + unit - 1) / unit;
            w.U16(versionEntry, static_cast<std::uint16_t>(data / unit));
            w.U16(versionEntry + 2, static_cast<std::uint16_t>(units));
            for (std::size_t i = 0; i < versionResource.size(); ++i) w.U8(data + i, versionResource[i]);
            w.Size(data + units * unit);
        }
        return w;
    }
};

// A version resource in the 16-bit layout of NE programs: blocks of
// (u16 length, u16 value length, key and NUL, value), each aligned to 4.
class Version16Writer {
public:
    struct Block {
        std::string key;
        std::vector<std::uint8_t> value;
        std::vector<Block> children;
    };

    static std::vector<std::uint8_t> Bytes(const Block& root) {
        std::vector<std::uint8_t> out;
        Append(out, root);
        return out;
    }
    static std::vector<std::uint8_t> Text(const std::string& s) {
        std::vector<std::uint8_t> v(s.begin(), s.end());
        v.push_back(0);
        return v;
    }

private:
    static void Align(std::vector<std::uint8_t>& out) { while (out.size() % 4) out.push_back(0); }
    static void Append(std::vector<std::uint8_t>& out, const Block& block) {
        const std::size_t start = out.size();
        out.resize(start + 4);
        out.insert(out.end(), block.key.begin(), block.key.end());
        out.push_back(0);
        Align(out);
        out.insert(out.end(), block.value.begin(), block.value.end());
        Align(out);
        for (const Block& child : block.children) Append(out, child);
        const std::size_t length = out.size() - start;
        out[start] = length & 0xFF;
        out[start + 1] = (length >> 8) & 0xFF;
        out[start + 2] = block.value.size() & 0xFF;
        out[start + 3] = (block.value.size() >> 8) & 0xFF;
    }
};

// A PE program with one data section that holds an export directory and
// the import descriptors; section names and header sizes are up to the test.
struct PeImage {
    bool plus = false;                      // PE32+ (64-bit optional header)
    std::uint16_t optionalHeaderSize = 0;   // 0: the standard 224 or 240
    std::uint32_t peHeader = 0x80;
    std::uint16_t relocationTable = 0x40;
    std::string sectionName = ".rdata";
    std::vector<std::string> exports{"Alpha", "Beta"};
    std::uint32_t functionCount = 0;        // 0: as many as names
    std::vector<std::string> imports{"KERNEL32.dll", "USER32.dll"};
    bool importSizeZero = false;
    bool endImportsByFirstThunk = false;    // last descriptor: name set, first thunk 0

    static constexpr std::uint32_t kSectionRva = 0x2000;
    static constexpr std::uint32_t kSectionFile = 0x400;

    ImageWriter Build() const {
        ImageWriter w = DosHeader(relocationTable, peHeader);
        const std::size_t fileHeader = peHeader + 4;
        const std::size_t optional = fileHeader + 20;
        const std::uint16_t optSize = optionalHeaderSize ? optionalHeaderSize : (plus ? 240 : 224);
        w.Text(peHeader, std::string("PE\0\0", 4));
        w.U16(fileHeader, plus ? 0x8664 : 0x14C).U16(fileHeader + 2, 1).U16(fileHeader + 16, optSize);
        w.U16(optional, plus ? 0x20B : 0x10B);
        w.U32(optional + 60, 0x400);  // SizeOfHeaders
        const std::size_t countAt = optional + (plus ? 108 : 92);
        w.U32(countAt, 16);

        // The section's contents, as RVAs.
        const std::uint32_t exportDir = kSectionRva;
        const std::uint32_t nameTable = exportDir + 40;
        std::uint32_t text = nameTable + 4 * static_cast<std::uint32_t>(exports.size());
        auto put = [&](std::uint32_t rva) { return kSectionFile + (rva - kSectionRva); };
        w.U32(put(exportDir) + 20, functionCount ? functionCount : static_cast<std::uint32_t>(exports.size()));
        w.U32(put(exportDir) + 24, static_cast<std::uint32_t>(exports.size()));
        w.U32(put(exportDir) + 32, nameTable);
        for (std::size_t i = 0; i < exports.size(); ++i) {
            w.U32(put(nameTable) + 4 * i, text);
            w.CText(put(text), exports[i]);
            text += static_cast<std::uint32_t>(exports[i].size()) + 1;
        }
        text = (text + 3) & ~3u;
        const std::uint32_t importDir = text;
        const std::size_t descriptors = imports.size() + 1;
        text += static_cast<std::uint32_t>(20 * descriptors);
        for (std::size_t i = 0; i < imports.size(); ++i) {
            w.U32(put(importDir) + 20 * i + 12, text);
            w.U32(put(importDir) + 20 * i + 16, 0x3000);
            w.CText(put(text), imports[i]);
            text += static_cast<std::uint32_t>(imports[i].size()) + 1;
        }
        if (endImportsByFirstThunk) {
            w.U32(put(importDir) + 20 * imports.size() + 12, text);
            w.CText(put(text), "NOT_A_MODULE.dll");
            text += 17;
        }
        const std::uint32_t sectionSize = ((text - kSectionRva) + 0x1FF) & ~0x1FFu;
        w.Size(kSectionFile + sectionSize);

        if (!exports.empty()) w.U32(countAt + 4, exportDir).U32(countAt + 8, 40);
        if (!imports.empty()) w.U32(countAt + 12, importDir).U32(countAt + 16, importSizeZero ? 0 : 20 * descriptors);

        const std::size_t section = optional + optSize;
        w.Text(section, sectionName.substr(0, 8));
        w.U32(section + 8, sectionSize).U32(section + 12, kSectionRva);
        w.U32(section + 16, sectionSize).U32(section + 20, kSectionFile);
        return w;
    }
};

}  // namespace exe_test
