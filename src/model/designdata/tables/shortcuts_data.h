/*
 * Describes the buttons of the HUD and the table that holds them by id. Loading replaces the whole
 * table and then gives each row its key as its id, so a row found by slot can still tell which
 * shortcut it is. Callers receive shared references to the rows, so a change made through one is
 * seen by the others.
 */
#pragma once

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"

namespace tidecrown {

/// A button that the player can place on the HUD.
class ShortcutData final : public AbstractDesignDataItem {
public:
    [[nodiscard]] const SpriteConfig* GetIcon() const { return SpriteOfIcon(IconKey); }

    std::string id;  // the row's key
    std::string LirraKey;
    std::string IconKey;
    bool DefaultDisplayed = false;
    // Compared as an exact, case-sensitive text with the slot id in `GetByDefault`.
    std::string DefaultPosition;
    bool AllowedOnRightSide = false;
    bool AllowedOnTopSide = false;
    bool AwailableFromStart = false;
    std::string ResearchRequired;
};
// `id` is absent because `ParseData` sets it. The members are listed by their exact spelling, so
// renaming one means changing this list too.
JSON_FIELDS(ShortcutData, LirraKey, IconKey, DefaultDisplayed, DefaultPosition, AllowedOnRightSide, AllowedOnTopSide,
            AwailableFromStart, ResearchRequired);

/// The HUD shortcuts by id. An unknown id or slot gives null.
class ShortcutsData final : public DesignData<RowMap<ShortcutData>> {
public:
    static constexpr const char* SERVER_PATH = "import_customUI.json";

    static constexpr const char* SHORTCUT_BOOST_MENU = "BOOST_MENU";
    static constexpr const char* SHORTCUT_FLEET = "FLEET";
    static constexpr const char* SHORTCUT_SHOP = "SHOP";
    static constexpr const char* SHORTCUT_GIFTSHIP = "GIFTSHIP";
    static constexpr const char* SHORTCUT_RALLY = "RALLY";
    static constexpr const char* SHORTCUT_HEAL = "HEAL";
    static constexpr const char* SHORTCUT_CARGO = "CARGO";
    static constexpr const char* SHORTCUT_ET_FLAME = "ET_FLAME";
    static constexpr const char* SHORTCUT_VORTEX = "VORTEX";

    void Reset() override { items.clear(); }

    // Asks the table held by the global design data, not a particular instance, so that must exist
    // first.
    [[nodiscard]] static base::Ref<ShortcutData> GetShortcut(std::string_view shortcutId);
    [[nodiscard]] base::Ref<ShortcutData> GetShortcutData(std::string_view shortcutId) const {
        return items.ValueOr(shortcutId);
    }
    // If several rows name the same slot, the first in table order wins.
    [[nodiscard]] base::Ref<ShortcutData> GetByDefault(std::string_view slotId) const;

    RowMap<ShortcutData> items;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
