#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/behaviour.h"
#include "model/network/messages/world_items.h"
#include "view/input/input_controller.h"

namespace tidecrown {

class KingdomCamera;
class KingdomMapController;

/// The frame that marks a tapped tile for a moment.
class TileHighlight final : public engine::Behaviour {
public:
    static constexpr float animTotalTime = 0.35F;  // seconds

    void Highlight();

    base::Action<> onHighlightFinieshed;

private:
    void EachFrame() override;

    float timeCount = 0;
};

/// Turns a tap on the sea map into a click on a ship, or else into the popup of a tile: that of the port, raider or
/// spot whose picture was tapped, which may stand above the tile behind its own, or else that of the tile under the
/// tap.
class KingdomInputEvents final : public base::Object, public IInputListener {
public:
    static constexpr int UNASSIGNED_TILE_INDEX = -1;

    KingdomInputEvents(const base::Ref<KingdomMapController>& map, const base::Ref<KingdomCamera>& camera);
    ~KingdomInputEvents() override;

    void OnTap(glm::vec2 screenPosition) override;
    void SetSelectedTile(int tileIndex);

private:
    static bool ClickObject(const base::Ref<engine::Node>& node);
    /// The tile of the element whose picture holds this collider.
    [[nodiscard]] int TileOfObject(const engine::Node& hit) const;
    void RequestTileInfo(int tileIndex);
    void OnTileInfo(int tileIndex, const std::vector<RawTile>& tiles);
    /// False when the player has tapped another tile meanwhile.
    bool EndRequest(int tileIndex);

    base::Weak<KingdomMapController> mapController;
    base::Weak<KingdomCamera> kingdomCam;
    base::Weak<TileHighlight> tileObject;
    float rayCastDistance = 100;
    int requestingTileInfo = UNASSIGNED_TILE_INDEX;
};

}  // namespace tidecrown
