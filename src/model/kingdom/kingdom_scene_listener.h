#pragma once

#include <optional>
#include <vector>

#include "base/ref.h"
#include "model/kingdom/generation/map_design_data.h"

namespace tidecrown {

class KingdomMapController;
struct SerializableIslandData;

/// What the kingdom's state asks of the sea map's scene and tells it at the moments that matter to both. The scene
/// registers itself when it is made. The map's design ships with the scene's assets, so there is no map without it.
class KingdomSceneListener {
public:
    /// Null while no scene has registered, or once it is gone.
    [[nodiscard]] static base::Ref<KingdomSceneListener> Current() { return _current.Lock(); }
    static void Register(const base::Weak<KingdomSceneListener>& scene) { _current = scene; }

    /// The design and the sea that it names, read anew at each login.
    [[nodiscard]] virtual LoadedMap LoadMap() = 0;
    /// The grid exists and holds nothing yet: what shows it must listen from now on.
    virtual void OnMapBuilt(const base::Ref<KingdomMapController>& map,
                            const std::vector<SerializableIslandData>& islands) = 0;
    /// Shows the defeat of the raider on the tile, and gives the seconds that it lasts; none for one out of sight.
    [[nodiscard]] virtual std::optional<float> PlayRaiderDefeat(int tileIndex) = 0;
    /// The game restarts: the grid is about to go.
    virtual void OnMapDropped() = 0;

protected:
    KingdomSceneListener() = default;
    KingdomSceneListener(const KingdomSceneListener&) = default;
    KingdomSceneListener& operator=(const KingdomSceneListener&) = default;
    ~KingdomSceneListener() = default;

private:
    static inline base::Weak<KingdomSceneListener> _current;
};

}  // namespace tidecrown
