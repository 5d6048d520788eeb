#include "modules/worksheet/cell_index.h"

#include <algorithm>
#include <new>

namespace zt {
namespace {

CellNode* NextOf(const CellNode* node) { return FromAddress<CellNode>(node->Next); }

void LinkAfter(CellNode* before, CellNode* node) {
    CellNode* after = NextOf(before);
    node->Prev = ToAddress(before);
    node->Next = ToAddress(after);
    before->Next = ToAddress(node);
    if (after != nullptr) after->Prev = ToAddress(node);
}

bool ColumnBelow(const CellNode* node, int column) { return node->Column < column; }
bool ColumnAbove(int column, const CellNode* node) { return column < node->Column; }

}  // namespace

void LinkByWalk(CellNode* head, CellNode* node) {
    CellNode* before = head;
    for (CellNode* after = NextOf(before); after != nullptr && after->Column <= node->Column; after = NextOf(after))
        before = after;
    LinkAfter(before, node);
}

CellNode* FirstByWalk(const CellNode* head, int column) {
    for (CellNode* node = NextOf(head); node != nullptr && node->Column <= column; node = NextOf(node))
        if (node->Column == column) return node;
    return nullptr;
}

void RowColumnIndex::Reset(Address32 block) {
    block_ = block;
    rows_.clear();
    rows_.shrink_to_fit();
    walking_ = false;
}

void RowColumnIndex::Link(std::size_t row, CellNode* head, CellNode* node) {
    if (!walking_) {
        try {
            if (rows_.size() <= row) rows_.resize(row + 1);
            Row& r = rows_[row];
            const int column = node->Column;
            auto higher = std::upper_bound(r.firsts.begin(), r.firsts.end(), column, ColumnAbove);
            const bool firstOfColumn = higher == r.firsts.begin() || (*(higher - 1))->Column != column;
            // Room first, so that running out leaves the list and the index as they were.
            if (firstOfColumn && r.firsts.size() == r.firsts.capacity()) {
                const auto place = higher - r.firsts.begin();
                r.firsts.reserve(r.firsts.size() * 2 + 2);
                higher = r.firsts.begin() + place;
            }
            if (higher != r.firsts.end()) {
                LinkAfter(FromAddress<CellNode>((*higher)->Prev), node);
            } else {
                LinkAfter(r.last != nullptr ? r.last : head, node);
                r.last = node;
            }
            if (firstOfColumn) r.firsts.insert(higher, node);
            return;
        } catch (const std::bad_alloc&) {
            walking_ = true;
            rows_.clear();
            rows_.shrink_to_fit();
        }
    }
    LinkByWalk(head, node);
}

CellNode* RowColumnIndex::First(std::size_t row, const CellNode* head, int column) const {
    if (walking_) return FirstByWalk(head, column);
    if (row >= rows_.size()) return nullptr;
    const std::vector<CellNode*>& firsts = rows_[row].firsts;
    auto it = std::lower_bound(firsts.begin(), firsts.end(), column, ColumnBelow);
    return it != firsts.end() && (*it)->Column == column ? *it : nullptr;
}

}  // namespace zt
