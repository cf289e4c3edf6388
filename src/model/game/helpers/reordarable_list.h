/*
 * Holds a list beside a parallel list of names, and reads and writes both as JSON. Access by
 * position goes to the list alone, while access by name finds the position in `keys` first.
 * Nothing forces the two to be equally long, so the lookup by name allows for either being
 * shorter.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace tidecrown {

/// An authored list whose elements may also be named: the key at a position names the element there.
template <class T>
struct ReordarableList {
    [[nodiscard]] int Count() const { return static_cast<int>(list.size()); }

    // A position out of range throws `std::out_of_range`; so does a negative one, which becomes a
    // huge `size_t`.
    T& operator[](int position) { return list.at(static_cast<size_t>(position)); }
    const T& operator[](int position) const { return list.at(static_cast<size_t>(position)); }

    /// Null when no element has that key.
    const T* operator[](std::string_view key) const {
        // An unknown key gives `keys.size()`, which fails the test below. With three keys and two
        // elements, the third key gives position 2 and so null. Of equal keys the first wins.
        const auto position = static_cast<size_t>(std::ranges::find(keys, key) - keys.begin());
        return position < std::min(keys.size(), list.size()) ? &list[position] : nullptr;
    }

    std::vector<T> list;
    std::vector<std::string> keys;
};

// The tag only selects this overload for the element type.
template <class T, class Record>
void DescribeJson(base::json::Tag<ReordarableList<T>>, base::json::FieldList<Record>& fields) {
    fields.Add("list", &ReordarableList<T>::list);
    fields.Add("keys", &ReordarableList<T>::keys);
}

class AssetPoolReference_GatherMapObject;
class AssetPoolReference_ShipObject;
class AssetPoolReference_VillageMapObject;
class AssetPoolReference_VisualObject;
class AssetReference_Material;
class AssetReference_Sprite;
class AssetReference_Texture;

using ReordarableList_Texture = ReordarableList<base::Ref<AssetReference_Texture>>;
using ReordarableList_Material = ReordarableList<base::Ref<AssetReference_Material>>;
using ReordarableList_Sprite = ReordarableList<base::Ref<AssetReference_Sprite>>;
using ReordarableList_GatherMapObject = ReordarableList<base::Ref<AssetPoolReference_GatherMapObject>>;
using ReordarableList_KingdomVisualRenderer = ReordarableList<base::Ref<AssetPoolReference_VisualObject>>;
using ReordarableList_VillageMapObject = ReordarableList<base::Ref<AssetPoolReference_VillageMapObject>>;
using ReordarableList_ShipObject = ReordarableList<base::Ref<AssetPoolReference_ShipObject>>;

}  // namespace tidecrown
