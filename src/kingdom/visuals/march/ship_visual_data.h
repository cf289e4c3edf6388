#pragma once

#include "economy/troops/march_types.h"
#include "kingdom/visuals/asset_references.h"
#include "kingdom/visuals/map_objects.h"

namespace tidecrown {

/// The order of `ShipVisualData::BoatVisual`.
enum class ShipKind { Warship, Flagship, Hunter, HunterFlagship, Laden, Unladen, Anchored, Scout };

/// A ship, drawn beforehand at every heading from towards the viewer, over the right, to away from them.
/// Fields: meshRenderer (of a sprite), headings.
class ShipObject final : public KingdomVisualRenderer {
public:
    void Init(base::Ref<MaterialBuilder> builder) { meshRenderer.Use(std::move(builder)); }
    void UpdateTrajectory(engine::Vec3 source, engine::Vec3 destination);
    /// One of the `TINTED` flags.
    void SetColor(int flag) { meshRenderer.Show(flag); }

    void DescribeFields(engine::Fields& fields) override;

private:
    std::vector<base::Ref<engine::Sprite>> headings;
};

/// The ships of marches and encampments. Fields: BoatVisual.
class ShipVisualData final : public engine::Behaviour {
public:
    [[nodiscard]] static ShipKind GetMarchType(MarchType type, MarchIntent intent, bool returning);

    void CreateMaterialVariations();
    void RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const;
    /// Holds one ship while it is needed. True when it has just been taken, in the colour of that flag.
    bool GetIfNeeded(base::Weak<ShipObject>& held, bool needed, ShipKind kind, int colorFlag) const;

    void DescribeFields(engine::Fields& fields) override;

private:
    std::vector<AssetPoolReference<ShipObject>> BoatVisual;
    base::Ref<MaterialBuilder> ShipMaterialBuilder;
};

}  // namespace tidecrown
