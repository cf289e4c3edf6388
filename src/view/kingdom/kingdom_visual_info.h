#pragma once

#include "model/kingdom/marches/march_data.h"
#include "view/kingdom/asset_references.h"
#include "view/kingdom/camera/zoom_masks.h"
#include "view/scene/pool_manager.h"

namespace tidecrown {

struct MapInfo;

/// What follows the zoom of the map.
class IZoomObject {
public:
    virtual void OnZoomChanged(ZoomLevelMask zoom) = 0;

protected:
    ~IZoomObject() = default;
};

/// Each gives the seconds that its show lasts.
class ISpawnerListener {
public:
    virtual float OnTileDataSpanwed() = 0;
    virtual float OnTileDataRemoved() = 0;

protected:
    ~ISpawnerListener() = default;
};

/// The view of one map element. It keeps pooled scene objects in step with the zoom, from its `Init`
/// to its `UnInit`, and is pooled itself.
class KingdomVisualInfo : public base::Object,
                          public IPoolSystemObject,
                          public IMarchMovementListener,
                          public ISpawnerListener {
public:
    void SetActive(bool /*active*/) override {}
    void OnMarchCloasingToDestination(const base::Ref<MarchData>& /*march*/) override {}
    void OnMarchReachedDestination(const base::Ref<MarchData>& /*march*/) override {}
    void OnMarchCanceld(const base::Ref<MarchData>& /*march*/) override {}
    float OnTileDataSpanwed() override { return 0; }
    float OnTileDataRemoved() override { return 0; }

    static const MapInfo& Grid();

    /// Does nothing: markers follow the zoom through `IZoomObject`.
    void UpdateBookMarks(ZoomLevelMask /*zoom*/) {}

protected:
    /// Holds one copy of the template while the mask asks for it. True when it has just been taken.
    template <class T>
    static bool CheckActiveObject(base::Weak<T>& held, ZoomLevelMask mask, const AssetPoolReference<T>& prefab) {
        return prefab.GetIfNeeded(held, mask != ZoomLevelMask{});
    }

    /// Null stands for an object that is not out of its pool. A tile's objects hang on its visual pivot.
    using Objects = std::initializer_list<const engine::Behaviour*>;
    static void PlaceAt(engine::Vec3 position, Objects objects);
    static void PlaceOnTile(int tileIndex, Objects objects);
};

}  // namespace tidecrown
