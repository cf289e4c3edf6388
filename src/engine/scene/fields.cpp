#include "engine/scene/fields.h"

#include <algorithm>
#include <numeric>

#include "base/log.h"

namespace engine {

void CloneMap::Arrange(std::span<const std::uint32_t> order) {
    std::vector<Pair> arranged;
    arranged.reserve(order.size());
    for (const std::uint32_t index : order) {
        arranged.push_back(_pairs.at(index));
    }
    _pairs = std::move(arranged);
    _sorted = true;
}

std::vector<std::uint32_t> CloneMap::Order() const {
    std::vector<std::uint32_t> order(_pairs.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [this](std::uint32_t index) { return _pairs[index].first; });
    return order;
}

base::Object* CloneMap::Find(const base::Object* original) const {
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
