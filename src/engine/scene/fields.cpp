/*
 * Finds the copies of a tree's objects, and reads, copies and resolves the fields that behaviours
 * describe. A `CloneMap` works in one of two ways: with an index it looks up an original's place
 * by hash, without one it searches sorted pairs. Field copying passes that map on, so that handles
 * into the original tree can be turned to the copy.
 */
#include "engine/scene/fields.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "base/log.h"

namespace engine {

// `_slots` is sized from `_originals`, which is declared and so filled first. More than half the
// slots stay free, which ends every probe: 3 originals give bit_ceil(7) = 8 slots, and none give
// 1.
CloneMap::Index::Index(std::vector<const base::Object*> originals)
    : _originals(std::move(originals)), _slots(std::bit_ceil(2 * _originals.size() + 1), NONE) {
    for (size_t place = 0; place < _originals.size(); ++place) {
        _slots[SlotOf(_originals[place])] = static_cast<std::uint32_t>(place);
    }
}

std::uint32_t CloneMap::Index::PlaceOf(const base::Object* original) const {
    return _slots[SlotOf(original)];
}

/// Where the original is, or the free slot where it would go.
size_t CloneMap::Index::SlotOf(const base::Object* original) const {
    const size_t mask = _slots.size() - 1;
    // With 8 slots, address 0x1070 gives 0x107 & 7 = 7; if another object has that slot, the probe
    // wraps to 0.
    size_t slot = (reinterpret_cast<std::uintptr_t>(original) >> 4) & mask;
    while (_slots[slot] != NONE && _originals[_slots[slot]] != original) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void CloneMap::AddUnplaced(const base::Object* original, base::Object* copy) {
    if (_index) {
        ThrowOutOfOrder();
    }
    _pairs.emplace_back(original, copy);
    _sorted = false;
}

void CloneMap::ThrowOutOfOrder() {
    throw std::logic_error("A copy of a tree differs from the tree's first copy");
}

base::Object* CloneMap::Find(const base::Object* original) const {
    if (_index) {
        const std::uint32_t place = _index->PlaceOf(original);
        // `NONE` exceeds every count of copies, so this one test refuses both outsiders and
        // originals not yet paired.
        return place < _added ? _copies[place] : nullptr;
    }
    // Sorting waits for the first lookup after an addition, so this const call may reorder
    // `_pairs`.
    if (!std::exchange(_sorted, true)) {
        std::ranges::sort(_pairs, {}, &Pair::first);
    }
    const auto found = std::ranges::lower_bound(_pairs, original, {}, &Pair::first);
    return found != _pairs.end() && found->first == original ? found->second : nullptr;
}

const Fields::Field* Fields::FindField(std::string_view name) const {
    const auto found = std::ranges::find(_fields, name, &Field::name);
    return found == _fields.end() ? nullptr : &*found;
}

const Fields::Call* Fields::FindOperation(std::string_view name) const {
    const auto found = std::ranges::find(_operations, name, &decltype(_operations)::value_type::first);
    return found == _operations.end() ? nullptr : &found->second;
}

void Fields::Read(base::json::Node object, const FieldContext& context) const {
    object.ForEachMember([&](std::string_view key, base::json::Node value) {
        const Field* field = FindField(key);
        if (!field) {
            throw base::json::Error("there is no such field");
        }
        field->type->read(value, field->address, context);
    });
}

// Fields are paired by position, not by name, so both lists must come from the same description.
void Fields::CopyFrom(const Fields& original, const CloneMap& clones) const {
    for (size_t index = 0; index < _fields.size(); ++index) {
        _fields[index].type->copy(original._fields.at(index).address, _fields[index].address, clones);
    }
}

Node& detail::ResolveNode(std::string_view reference, const FieldContext& context) {
    base::Ref<Node> found;
    if (reference.starts_with('@')) {
        found = context.source.Load<Node>(reference.substr(1));
    } else if (const Node* from = reference.starts_with('/') ? context.root : context.node) {
        found = from->Find(reference);
    }
    if (!found) {
        ThrowUnresolved(reference, typeid(Node));
    }
    return *found;
}

void detail::ThrowUnresolved(std::string_view reference, const std::type_info& wanted) {
    throw base::json::Error(fmt::format("there is no {} at \"{}\"", base::ClassName(wanted), reference));
}

}  // namespace engine
