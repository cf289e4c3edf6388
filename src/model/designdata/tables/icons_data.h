#pragma once

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"

namespace tidecrown {

/// The sprite that an icon id stands for.
class IconData final : public base::Object {
public:
    [[nodiscard]] const SpriteConfig* GetIconConfig() const;
    [[nodiscard]] std::string SpritePath() const { return FolderName + "/" + IconName; }

    std::string IconName;
    std::string FolderName;
};
JSON_FIELDS(IconData, IconName, FolderName);

/// The icons that other tables and the screens name by id. An unknown id gives null.
class IconsData final : public DesignData<RowMap<IconData>>, public IIconsDataUsersReception {
public:
    static constexpr const char* SERVER_PATH = "import_icons.json";

    void Reset() override { _items.clear(); }

    /// Takes an entry of `RegisteredIcons`.
    [[nodiscard]] base::Ref<IconData> GetIcon(const auto& iconConfig) const { return GetIconData(iconConfig.Id()); }
    [[nodiscard]] base::Ref<IconData> GetIconData(std::string_view iconId) const { return _items.ValueOr(iconId); }
    [[nodiscard]] std::vector<base::Ref<IconData>> GetAllIcons() const { return _items.Values(); }
    [[nodiscard]] std::vector<std::string> GetAllIconsIds() const { return _items.Keys(); }

    [[nodiscard]] const IIconsDataUsersReception& GetIconUsersReception() const { return *this; }
    void AskTheIcons(const IIconsDataUser& user) const override { user.GiveTheIcons(_items); }

private:
    void ParseData(Source source) override { _items = std::move(source); }

    RowMap<IconData> _items;
};

}  // namespace tidecrown
