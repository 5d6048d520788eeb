// A WorksheetHost for the native tests: files from disk or from memory, plain
// heap memory, and a log of the messages sent to the control.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/worksheet/worksheet_host.h"

namespace zt::testing {

struct SentMessage {
    unsigned Message;
    std::uintptr_t WParam;
    std::intptr_t LParam;
    std::int32_t BusyDuringSend;
};

class TestHost : public WorksheetHost {
public:
    // Files held in memory by name; other names are read from disk.
    std::map<std::string, std::vector<std::uint8_t>> Files;
    std::vector<SentMessage> Sent;
    long Answer = 1;          // the control's answer to every message
    int OpensLeft = -1;       // opens that still succeed; -1 = all
    int Opens = 0;
    int Releases = 0;         // ReleaseFile calls
    long LiveNodes = 0;
    long LiveBlocks = 0;

    // Every read opens the file afresh here: ReleaseFile is only counted.
    bool FileSize(const WorksheetContext& ctx, std::uint32_t& size) override {
        std::vector<std::uint8_t>* bytes = Open(ctx.FileName);
        if (bytes == nullptr) return false;
        size = static_cast<std::uint32_t>(bytes->size());
        return true;
    }

    long ReadAt(const WorksheetContext& ctx, std::uint32_t offset, std::uint8_t* dest,
                std::uint32_t count) override {
        std::vector<std::uint8_t>* bytes = Open(ctx.FileName);
        if (bytes == nullptr) return -1;
        if (offset >= bytes->size()) return 0;
        const std::size_t n = std::min<std::size_t>(count, bytes->size() - offset);
        std::memcpy(dest, bytes->data() + offset, n);
        return static_cast<long>(n);
    }

    void ReleaseFile(const WorksheetContext&) override { ++Releases; }

    void* AllocRowIndexBlock(std::uint32_t bytes, std::uint32_t& handle) override {
        void* p = std::malloc(bytes == 0 ? 1 : bytes);
        if (p == nullptr) return nullptr;
        ++LiveBlocks;
        handle = static_cast<std::uint32_t>(blocks_.size());
        blocks_.push_back(p);
        return p;
    }
    void FreeRowIndexBlock(std::uint32_t handle) override {
        if (handle < blocks_.size() && blocks_[handle] != nullptr) {
            std::free(blocks_[handle]);
            blocks_[handle] = nullptr;
            --LiveBlocks;
        }
    }
    CellNode* AllocNode() override {
        ++LiveNodes;
        return static_cast<CellNode*>(std::malloc(sizeof(CellNode)));
    }
    void FreeNode(CellNode* node) override {
        --LiveNodes;
        std::free(node);
    }

    long SendToControl(const WorksheetContext& ctx, unsigned message, std::uintptr_t wParam,
                       std::intptr_t lParam) override {
        Sent.push_back({message, wParam, lParam, ctx.Busy});
        return Answer;
    }

private:
    std::vector<std::uint8_t>* Open(const char* fileName) {
        ++Opens;
        if (OpensLeft == 0) return nullptr;
        if (OpensLeft > 0) --OpensLeft;
        const std::string name(fileName, strnlen(fileName, 125));
        auto it = Files.find(name);
        if (it != Files.end()) return &it->second;
        auto& cached = disk_[name];
        if (!cached) {
            std::FILE* f = std::fopen(name.c_str(), "rb");
            if (f == nullptr) return nullptr;
            cached = std::make_unique<std::vector<std::uint8_t>>();
            std::uint8_t chunk[65536];
            std::size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) cached->insert(cached->end(), chunk, chunk + n);
            std::fclose(f);
        }
        return cached.get();
    }

    std::map<std::string, std::unique_ptr<std::vector<std::uint8_t>>> disk_;
    std::vector<void*> blocks_{nullptr};  // handle 0 is none
};

}  // namespace zt::testing
