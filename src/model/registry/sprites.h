#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/registry/sprite_config.h"

namespace tidecrown {

/// Every picture of the interface, by constant, id or path. The constants are generated from the
/// tables in assets/sprites.
class Sprites {
public:
    static constexpr std::string_view RESOURCES_PATH = "Assets/Resources/";
    static constexpr std::string_view SPRITES_PATH = "UI/Sprites/";
    static constexpr std::string_view MATERIALS_PATH = "MaterialsAndGear/{0}";
    static constexpr std::string_view RARITIES_PATH = "Crafting/Rarity_{0}";
    static constexpr std::string_view CRATES_PATH = "Crates/Crate_Rarity_{0}";

    /// Null, with a warning, when there is none.
    [[nodiscard]] static const SpriteConfig* GetSpriteConfigById(std::string_view id);
    /// The last one made for the path; null when there is none.
    [[nodiscard]] static const SpriteConfig* GetSpriteConfigByPath(std::string_view path);
    [[nodiscard]] static const SpriteConfig* GetBackgroundForRarity(std::string_view rarity);
    [[nodiscard]] static const SpriteConfig* GetCrateForRarity(int rarity);
    [[nodiscard]] static const SpriteConfig* GetAliianceIconConfig(std::string_view path);
    /// In the order in which they were made.
    [[nodiscard]] static const std::vector<const SpriteConfig*>& SpriteConfigList();

    // These make the reference when there is none, so they never answer null. A known id wins over the path.
    [[nodiscard]] static const SpriteConfig* GetSpriteConfig(std::string_view folder, std::string_view id);
    [[nodiscard]] static const SpriteConfig* CreateSpriteConfig(std::string_view id, std::string_view path);
    [[nodiscard]] static const SpriteConfig* GetMaterialOrGearByIcon(std::string_view icon);
    [[nodiscard]] static const SpriteConfig* GetResourceSpriteConfig(std::string_view resourceId);

#define SPRITE(constant, id, path) static const SpriteConfig* const constant;
#include "model/registry/sprite_table.inc"
#undef SPRITE

    static const SpriteConfig* const MAIL_SCOUT_AVOIDED;
    static const SpriteConfig* const BACK;
    static const SpriteConfig* const INFO;
    static const SpriteConfig* const BUTTON;
    static const std::array<const SpriteConfig*, 8> ALLIANCE_ICONS;

    // Ids in the design data's table of icons.
    static constexpr std::string_view CHEST_ICON = "Icon_246";
    static constexpr std::string_view CRAFTED_EQUIPMENTS_ICON = "Icon_425";
    static constexpr std::string_view CRAFTING_ICON = "Icon_426";
    static constexpr std::string_view CRAFTING_INCREDIENTS_ICON = "Icon_427";
};

}  // namespace tidecrown
