#pragma once

#include <concepts>

#include "base/enum_names.h"

namespace tidecrown {

/// What a zoom shows. `NOCULLING` is so far out that culling stops and the island layer is hidden.
NAMED_ENUM(ZoomLevelMask, NAME = 1, VISUAL = 2, BOOKMARK = 4, NOCULLING = 8, ICON = 16);
/// Levels of detail, the finest first.
NAMED_ENUM(LODLevelMask, LOD0 = 1, LOD1 = 2, LOD2 = 4, LOD3 = 8);

template <class T>
concept LayerMask = std::same_as<T, ZoomLevelMask> || std::same_as<T, LODLevelMask>;

template <LayerMask Mask>
constexpr Mask operator|(Mask a, Mask b) {
    return static_cast<Mask>(static_cast<int>(a) | static_cast<int>(b));
}

template <LayerMask Mask>
constexpr Mask operator&(Mask a, Mask b) {
    return static_cast<Mask>(static_cast<int>(a) & static_cast<int>(b));
}

/// True when the two share a flag.
template <LayerMask Mask>
constexpr bool Has(Mask mask, Mask flags) {
    return (static_cast<int>(mask) & static_cast<int>(flags)) != 0;
}

template <LayerMask Mask>
constexpr Mask Without(Mask mask, Mask flags) {
    return static_cast<Mask>(static_cast<int>(mask) & ~static_cast<int>(flags));
}

}  // namespace tidecrown
