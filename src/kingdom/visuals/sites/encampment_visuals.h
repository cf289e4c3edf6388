#pragma once

#include "kingdom/visuals/kingdom_visual_info.h"

namespace tidecrown {

class KingdomVisualData;
class ShipObject;

/// Fields: objectZoomMask.
class EncampmentVisualData final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

    ZoomLevelMask objectZoomMask{};
};

/// The view of an encampment: a grey ship at anchor, whoever owns it.
class EncampmentVisualInfo final : public KingdomVisualInfo {
public:
    void Init(const base::Ref<TileData>& tileData, base::Ref<KingdomVisualData> visualData, ZoomLevelMask zoom);
    void UnInit() { OnZoomChanged({}); }
    void OnZoomChanged(ZoomLevelMask zoom);

private:
    base::Ref<KingdomVisualData> _visualData;
    base::Weak<ShipObject> encampObject;
    engine::Vec3 _position{0};
};

}  // namespace tidecrown
