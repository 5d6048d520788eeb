/*
 * Holds the catalogue's entries in a vector in the order added, with a map from upper-case key to
 * vector index for lookups that ignore case.
 */
#include "core/catalogue/reg_collection.h"

#include "platform/runtime_error.h"
#include "platform/text.h"

namespace core {

namespace {
constexpr int32_t kDuplicateKey = 457;  // this key is already associated with an element
}  // namespace

void RegCollection::Add(const Class1& item, const std::string& key) {
    // The key is claimed first, so a duplicate raises its error before either container has
    // changed.
    auto [it, inserted] = index_.emplace(rt::UCase(key), items_.size());
    if (!inserted) rt::Raise(kDuplicateKey);
    items_.push_back(item);
}

const Class1* RegCollection::Find(const std::string& key) const {
    auto it = index_.find(rt::UCase(key));
    // The pointer leads into the vector, so a later Add or Clear can make it invalid.
    return it == index_.end() ? nullptr : &items_[it->second];
}

const Class1& RegCollection::Item(const std::string& key) const {
    const Class1* found = Find(key);
    if (!found) rt::Raise(rt::errInvalidCall);
    return *found;
}

const Class1& RegCollection::Item(int32_t position) const {
    if (position < 1 || position > Count()) rt::Raise(rt::errInvalidCall);
    return items_[static_cast<size_t>(position - 1)];
}

void RegCollection::Clear() {
    items_.clear();
    index_.clear();
}

RegCollection& Reg_Collection() {
    static auto* collection = new RegCollection;  // owned by the program until it ends
    return *collection;
}

}  // namespace core
