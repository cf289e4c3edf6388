#pragma once

#include <optional>
#include <string>

#include "model/kingdom/users/user_listeners.h"
#include "view/ui/components/material_variants.h"

namespace tidecrown {

class TileData;

/// How an element's owner stands to the player. One whose record is gone counts as an enemy.
[[nodiscard]] UserStatus StatusOf(const TileData& element);

/// The material flag of each relation to the player, and of what has no owner.
struct RelationFlags {
    [[nodiscard]] constexpr int Of(UserStatus status) const {
        return status == UserStatus::Player ? player : (status == UserStatus::Allied ? allied : enemy);
    }

    int player;
    int allied;
    int enemy;
    int neutral;
};

/// Of materials that take a whole `ColorSet`.
inline constexpr RelationFlags SHADED{8, 2, 4, 16};
/// Of materials that take its main colour alone.
inline constexpr RelationFlags TINTED{4, 1, 2, 8};

/// Recipes to start a material builder from.
namespace Liveries {

/// Knows the `SHADED` flags. `offsetY` lifts a marker's picture above its tile.
[[nodiscard]] base::Ref<MaterialBuilder> Shaded(std::optional<float> offsetY = std::nullopt);
/// Knows the `TINTED` flags of the three relations.
[[nodiscard]] base::Ref<MaterialBuilder> Tinted();
/// Adds two flags that exclude each other.
void AddKeyword(MaterialBuilder& builder, const std::string& keyword, int onFlag, int offFlag);
[[nodiscard]] MaterialOperation SetTexture(std::string name, base::Ref<engine::Texture> texture);

}  // namespace Liveries

/// A renderer that wears shared variants of the material that its template gave it.
class Livery {
public:
    void Use(base::Ref<MaterialBuilder> builder);
    void Show(int flag);

    base::Weak<engine::Renderer> renderer;

private:
    MaterialSetup _setup;
};

}  // namespace tidecrown
