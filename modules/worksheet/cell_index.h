// Where the cells of each row list sit, by column, so that the exports find a
// cell, and FillCells links a new one in its place, without walking the row.
// For every row it holds the first node of each column from 1 on, in column
// order (column 0 lives in the row's head), and the row's last node. The nodes
// belong to the row lists; the index only points at them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modules/common/worksheet_context.h"

namespace zt {

// The same two operations by walking the row list from its head.
// Links `node` (Column above 0) after every node of its column or a lower one.
void LinkByWalk(CellNode* head, CellNode* node);
// The first node of column (above 0) after the head, nullptr when none.
CellNode* FirstByWalk(const CellNode* head, int column);

class RowColumnIndex {
public:
    // Starts over, empty, for the row lists of the RowIndex block at `block`.
    void Reset(Address32 block);
    // The RowIndex block the index was made for (0: none).
    Address32 Block() const { return block_; }

    // Links `node` (Column above 0) into the list of `row` that starts at
    // `head`, as LinkByWalk does. Every node of the row's list must have come
    // through here since Reset.
    void Link(std::size_t row, CellNode* head, CellNode* node);
    // The first node of column (above 0) in `row`, as FirstByWalk finds it.
    CellNode* First(std::size_t row, const CellNode* head, int column) const;

private:
    struct Row {
        std::vector<CellNode*> firsts;  // ascending Column, one per column
        CellNode* last = nullptr;       // nullptr: the head is the last node
    };

    Address32 block_ = 0;
    std::vector<Row> rows_;
    bool walking_ = false;  // memory ran out while indexing: the rows are walked
};

}  // namespace zt
