#pragma once

#include "view/kingdom/asset_references.h"
#include "view/kingdom/kingdom_visual_info.h"
#include "view/kingdom/map_objects.h"

namespace tidecrown {

class EncampData;
class KingdomVisualData;
class ShipObject;

/// The flag over an encampment, in its owner's colour. Fields: uiFlag.
class KingdomEncampHUD final : public KingdomHUD {
public:
    void Init(const EncampData& encampment);
    void SetColor(UserStatus status);
    void BookMarkState(bool shown) const;

    void DescribeFields(engine::Fields& fields) override;

private:
    base::Weak<engine::Renderer> uiFlag;
    engine::Color color = engine::Color::WHITE;
};

/// Fields: objectZoomMask, hudZoomMask, hudPrefab (optional).
class EncampmentVisualData final : public engine::Behaviour {
public:
    void RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const;
    void DescribeFields(engine::Fields& fields) override;

    ZoomLevelMask objectZoomMask{};
    ZoomLevelMask hudZoomMask{};
    AssetPoolReference<KingdomEncampHUD> hudPrefab;
};

/// The view of an encampment: a grey ship at anchor, whoever owns it, under a flag that follows its owner's status.
class EncampmentVisualInfo final : public KingdomVisualInfo, public IZoomObject, public IUserStatusChangeListener {
public:
    void Init(const base::Ref<TileData>& tileData, base::Ref<KingdomVisualData> visualData, ZoomLevelMask zoom);
    void UnInit();
    void OnZoomChanged(ZoomLevelMask zoom) override;
    void OnStatusChange(UserStatus status) override;

private:
    void UpdateObjectsZoom(ZoomLevelMask zoom);

    base::Ref<KingdomVisualData> _visualData;
    base::Ref<EncampData> encampData;  // null for another kind of element
    base::Weak<ShipObject> encampObject;
    base::Weak<KingdomEncampHUD> encampHUD;
    engine::Vec3 _position{0};
};

}  // namespace tidecrown
