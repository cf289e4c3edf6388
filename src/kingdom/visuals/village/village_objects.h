#pragma once

#include "kingdom/map/map_types.h"
#include "kingdom/visuals/asset_references.h"
#include "kingdom/visuals/map_objects.h"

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

private:
    void RemoveBattleEffect();

    Livery cityMaterialSetup;  // on the fields villageRenderer and shieldFX
    Livery shieldMaterialSetup;
    BattleState currentState = BattleState::EMPTY;
    base::Weak<VillageVisualData> villageVisualData;
    base::Weak<VisualObject> activeFX;
};

/// A port's name and level. Fields: villageName, background, baseLevel (on a badge, its parent).
class KingdomVillageHUD final : public KingdomHUD {
public:
    void Init(const VillageData& village);
    void SetColor(UserStatus status);
    void UpdateVillageName(std::string name);
    /// Puts the new tag in brackets before the name, in place of the old one.
    void UpdateAllianceTag(const std::string& newTag);
    void UpdateLevel(int level);

    void DescribeFields(engine::Fields& fields) override;

private:
    base::Weak<engine::WorldText> villageName;
    base::Weak<engine::Node> background;
    base::Weak<engine::WorldText> baseLevel;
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
