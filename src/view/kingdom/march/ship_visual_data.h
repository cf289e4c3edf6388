#pragma once

#include <optional>

#include "model/network/messages/march_types.h"
#include "view/kingdom/asset_references.h"
#include "view/kingdom/map_objects.h"

namespace tidecrown {

/// The order of `ShipVisualData::BoatVisual`.
enum class ShipKind { Warship, Flagship, Hunter, HunterFlagship, Laden, Unladen, Anchored, Scout };

/// The tints of a ship's material.
enum class BoatColorType { Ally = 1, Enemy = 2, Player = 4, Neutral = 8 };

/// Grey for what stands to nobody.
[[nodiscard]] BoatColorType BoatColorOf(std::optional<UserStatus> status);

/// A ship, drawn beforehand at every heading from towards the viewer, over the right, to away from them.
/// Fields: meshRenderer (of a sprite), headings.
class ShipObject final : public KingdomVisualRenderer {
public:
    void Init(base::Ref<MaterialBuilder> builder) { meshRenderer.Use(std::move(builder)); }
    void UpdateTrajectory(engine::Vec3 source, engine::Vec3 destination);
    void SetColor(BoatColorType color) { meshRenderer.Show(static_cast<int>(color)); }
    void SetColor(UserStatus status) { SetColor(BoatColorOf(status)); }

    void DescribeFields(engine::Fields& fields) override;

private:
    std::vector<base::Ref<engine::Sprite>> headings;
};

/// The crews aboard a ship. Fields: marchShip, scoutShip, captainShip.
class TroopsObject final : public engine::Behaviour {
public:
    /// Every kind of march sails with the same crew.
    void SetActive(bool active, MarchType /*type*/) const { GetNode().SetActive(active); }

    void DescribeFields(engine::Fields& fields) override;

private:
    base::Weak<engine::Node> marchShip;
    base::Weak<engine::Node> scoutShip;
    base::Weak<engine::Node> captainShip;
};

/// The ships of marches and encampments. Fields: BoatVisual.
class ShipVisualData final : public engine::Behaviour {
public:
    [[nodiscard]] static ShipKind GetMarchType(MarchType type, MarchIntent intent, bool returning);

    void CreateMaterialVariations();
    void RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const;
    /// Holds one ship while it is needed. True when it has just been taken, in that colour.
    bool GetIfNeeded(base::Weak<ShipObject>& held, bool needed, ShipKind kind, BoatColorType color) const;

    void DescribeFields(engine::Fields& fields) override;

private:
    std::vector<AssetPoolReference<ShipObject>> BoatVisual;
    base::Ref<MaterialBuilder> ShipMaterialBuilder;
};

}  // namespace tidecrown
