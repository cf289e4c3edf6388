#pragma once

#include "model/designdata/design_data.h"
#include "model/designdata/types/base_item.h"

namespace tidecrown {

/// A material at one rarity.
class MaterialItemLevel final : public BaseLevelItem {
public:
    [[nodiscard]] std::string Id() const override { return type; }
    [[nodiscard]] int Rarity() const;

    std::string type;  // the code under which rewards name it
};
JSON_FIELDS(MaterialItemLevel, type, rarity);

/// A crafting material.
class MaterialItem final : public BaseItem {
public:
    [[nodiscard]] std::string Id() const override { return code; }
    [[nodiscard]] std::string LocalizationKey() const override { return lirra_key; }
    [[nodiscard]] const SpriteConfig* SpriteIcon() const override;
    [[nodiscard]] ItemCategory Category() const override { return ItemCategory::Material; }

    /// The localised name.
    [[nodiscard]] std::string Text() const;
    /// Made once, where `SpriteIcon` makes a new reference at every call.
    [[nodiscard]] const SpriteConfig* Sprite() const;

    std::string code;
    std::string lirra_key;
    std::string icon;
    std::string type;
    std::vector<base::Ref<MaterialItemLevel>> levels;

private:
    mutable const SpriteConfig* _sprite = nullptr;
};
JSON_FIELDS(MaterialItem, code, lirra_key, icon, type, levels);

/// Every crafting material.
class MaterialsData final : public DesignData<RowMap<MaterialItem>> {
public:
    static constexpr const char* SERVER_PATH = "import_materials.json";

    void Reset() override { materials.clear(); }

    /// One per key, in their order. Throws for an unknown key.
    [[nodiscard]] std::vector<base::Ref<MaterialItem>> GetMaterials(const std::vector<std::string>& keys) const;

    RowMap<MaterialItem> materials;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
