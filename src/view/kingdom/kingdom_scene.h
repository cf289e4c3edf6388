#pragma once

#include <optional>
#include <vector>

#include "model/game/base_manager.h"
#include "model/kingdom/kingdom_scene_listener.h"

namespace engine {
class Node;
}

namespace tidecrown {

class KingdomCamera;
class KingdomFXManager;
class KingdomInputEvents;
class KingdomVisualData;
class KingdomVisualObjects;
class KingdomZoomController;
class MapLabels;
class MarchData;
enum class ZoomLevelMask;

/// The sea map's scene: its camera and zoom, the views of what the map holds, its effects and its taps. It follows
/// the kingdom's state through the map's events, and is shown while the play state is on the sea.
class KingdomScene final : public BaseManager, public KingdomSceneListener {
public:
    KingdomScene();

    void EnterKingdom();
    void LeaveKingdom();
    /// Once a frame on the sea: the camera, then the map's culling over what it sees, then the views and their labels.
    void Update();
    /// Marks the tile as the one chosen.
    void SetTileHighlight(int tileIndex);

    [[nodiscard]] LoadedMap LoadMap() override;
    void OnMapBuilt(const base::Ref<KingdomMapController>& map,
                    const std::vector<SerializableIslandData>& islands) override;
    [[nodiscard]] std::optional<float> PlayRaiderDefeat(int tileIndex) override;
    void OnMapDropped() override;

    /// These three are null until the map is built.
    base::Weak<KingdomCamera> kingdomCamera;
    base::Ref<KingdomFXManager> FXManager;
    base::Ref<KingdomVisualObjects> VisualObjects;

private:
    void OnZoomChanged(ZoomLevelMask zoom, ZoomLevelMask oldZoom);
    void OnMarchPlaced(const base::Ref<MarchData>& march);
    void OnMarchRemoved(const base::Ref<MarchData>& march);
    void OnMarchCanceled(const base::Ref<MarchData>& march);
    void OnVillageTeleported(int tileIndex);
    void RefreshPorts(const MarchData& march) const;

    base::Ref<KingdomVisualData> _looks;  // of the design that the map was last loaded from, until it is built
    base::Ref<KingdomZoomController> zoomController;
    base::Ref<KingdomInputEvents> kingdomInputEvents;
    base::Ref<MapLabels> _labels;
    base::Weak<engine::Node> kingdomContainer;
    base::Weak<KingdomMapController> _map;
};

}  // namespace tidecrown
