#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

class IconData;
class SpriteConfig;

/// Whoever shows an icon of the icons table.
class IIconsDataUser {
public:
    virtual ~IIconsDataUser() = default;
    virtual void GiveTheIcons(const base::OrderedMap<std::string, base::Ref<IconData>>& icons) const = 0;
};

/// The side of the icons table that its users see.
class IIconsDataUsersReception {
public:
    virtual ~IIconsDataUsersReception() = default;
    virtual void AskTheIcons(const IIconsDataUser& user) const = 0;
};

/// A row that names its icons by their ids in the icons table.
class AbstractDesignDataItem : public base::Object, public IIconsDataUser {
public:
    /// Null, with a warning, when the icons table lacks the id.
    [[nodiscard]] base::Ref<IconData> GetIconData(std::string_view iconId) const;
    void GiveTheIcons(const base::OrderedMap<std::string, base::Ref<IconData>>& icons) const override;

protected:
    /// The sprite of `GetIconData`, or null.
    [[nodiscard]] const SpriteConfig* SpriteOfIcon(std::string_view iconId) const;

private:
    mutable std::string _requiredIconId;
    mutable base::Ref<IconData> _requiredIcon;
};

}  // namespace tidecrown
