#pragma once

#include <optional>
#include <span>

#include "model/network/messages/map_types.h"
#include "view/kingdom/asset_references.h"
#include "view/kingdom/map_objects.h"

namespace tidecrown {

class VillageData;
class VillageVisualData;

/// Flags; the picture of each is that of its bit's number.
enum class VillageBookmarkType { Default = 1, RallyTarget = 2, RallyLeader = 4 };

/// A port, with its shield and the signs of its last battle. Fields: villageRenderer, shieldFX.
class VillageMapObject final : public VisualObject {
public:
    void Init(const VillageData& village, const base::Ref<VillageVisualData>& visualData);
    void SetActive(bool active) override;

    void SetColor(UserStatus status);
    void SetCityShield(bool active);
    void ChangeBattleState(BattleState state);
    /// The port grows at level 5 and at every tenth.
    void UpdateLevel(int townHallLevel);

    void DescribeFields(engine::Fields& fields) override;

    /// Those on the map now, in no order.
    [[nodiscard]] static std::span<VillageMapObject* const> Live();
    /// What its picture takes on the screen, in pixels; none while it is not drawn.
    [[nodiscard]] std::optional<engine::Rect> ScreenRect(const engine::Camera& camera) const;
    /// The same on the map.
    [[nodiscard]] std::optional<engine::Rect> MapRect(const MapProjection& map) const;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void RemoveBattleEffect();

    Livery cityMaterialSetup;  // on the fields villageRenderer and shieldFX
    Livery shieldMaterialSetup;
    BattleState currentState = BattleState::EMPTY;
    base::Weak<VillageVisualData> villageVisualData;
    base::Weak<VisualObject> activeFX;
    size_t _slot = 0;
};

/// A port's name and level. Fields: villageName, background, baseLevel (on a badge, its parent).
class KingdomVillageHUD final : public KingdomHUD {
public:
    /// Those on the map now, in the order in which they came.
    [[nodiscard]] static std::span<KingdomVillageHUD* const> Live();

    void Init(const VillageData& village);
    void SetColor(UserStatus status);
    void UpdateVillageName(std::string name);
    /// Puts the new tag in brackets before the name, in place of the old one.
    void UpdateAllianceTag(const std::string& newTag);
    void UpdateLevel(int level);
    /// Where the label stands, or would stand, on the screen, in pixels; none while it is off the map.
    [[nodiscard]] std::optional<engine::Rect> ScreenRect(const engine::Camera& camera) const;
    /// The same on the map.
    [[nodiscard]] std::optional<engine::Rect> MapRect(const MapProjection& map) const;
    /// False while it gives way to another.
    [[nodiscard]] bool IsShown() const;
    void SetShown(bool shown);
    /// Of two labels that would cover each other, the one of the lower rank gives way: the player's own port above
    /// allies', allies' above the rest, and then the higher level.
    [[nodiscard]] int Rank() const;

    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    base::Weak<engine::WorldText> villageName;
    base::Weak<engine::Node> background;
    base::Weak<engine::WorldText> baseLevel;
    mutable base::Weak<ScreenSized> _sized;  // on the plate's parent, which keeps it at one size
    engine::Vec3 _area{0};                   // of the plate, in the label's units
    UserStatus _status{};
    int _level = 0;
};

/// A port's marker. One that both leads and faces a rally shows the two pictures in turn.
class KingdomVillageBookmark final : public KingdomBookmark {
public:
    void Init(const VillageData& village, const base::Ref<VillageVisualData>& visualData);
    void SetActive(bool active) override;
    void SetColor(UserStatus status) override;
    void SetBookmarkType(VillageBookmarkType type);

private:
    void SetPictures(std::vector<base::Ref<engine::Texture>> pictures);
    void FlipSprite();
    void ShowPicture();

    base::Weak<VillageVisualData> villageVisualData;
    std::vector<base::Ref<engine::Texture>> spriteList;
    size_t currentSprite = 0;
};

using AssetPoolReference_VillageHud = AssetPoolReference<KingdomVillageHUD>;
using AssetPoolReference_VillageBookmark = AssetPoolReference<KingdomVillageBookmark>;

}  // namespace tidecrown
