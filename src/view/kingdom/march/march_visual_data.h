#pragma once

#include <string>

#include "model/network/messages/march_types.h"
#include "view/kingdom/asset_references.h"
#include "view/kingdom/camera/zoom_masks.h"
#include "view/kingdom/march/march_objects.h"

namespace tidecrown {

class ColorConfiguration;
class SpriteConfig;
class UserData;

/// How marches look on the map, and their colours, icons and texts on the screens. Its fields are the public values.
class MarchVisualData final : public engine::Behaviour {
public:
    /// True of the player's and the allies' marches, and of those aimed at the player.
    [[nodiscard]] static bool HighImportanceMarch(const MarchData& march);
    [[nodiscard]] static bool HighImportanceMarch(UserStatus source, UserStatus destination);
    [[nodiscard]] static const ColorConfiguration* UserColor(MarchType type, const UserData& user, bool returning);
    [[nodiscard]] static const ColorConfiguration* GetHUDColor(const MarchData& march);
    [[nodiscard]] static const SpriteConfig* GetHUDIcon(MarchType type);
    /// A text key, or empty.
    [[nodiscard]] static std::string GetActionText(MarchType type, const std::string& userId, bool returning,
                                                   bool tileEmpty);
    [[nodiscard]] static std::string GetTargetTypeText(MarchType type, std::string target, bool returning);

    void CreateMaterialVariations();
    void RegisterPrefabs(const base::Ref<engine::Node>& objectContainer,
                         const base::Ref<engine::Node>& hudContainer) const;

    void DescribeFields(engine::Fields& fields) override;

    ZoomLevelMask marchLineZoomMask{};
    AssetPoolReference<MarchLineObject> marchLinePref;
    ZoomLevelMask marchHudZoomMask{};
    AssetPoolReference<KingdomMarchHUD> marchHUDPref;
    ZoomLevelMask marchBookmarkZoomMask{};
    AssetPoolReference<KingdomMarchBookmark> marchBookmarkPref;
    float bookmarkOffset = 0.5F;
    ZoomLevelMask marchObjectZoomMask{};
    float ShipHeight = 0;
    base::Ref<engine::Texture> marchTexure;
    base::Ref<engine::Texture> rallyTexure;

    base::Ref<MaterialBuilder> lineMaterialBuilder;
    base::Ref<MaterialBuilder> bookmarkMaterialBuilder;
};

}  // namespace tidecrown
