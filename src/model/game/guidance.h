#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/ref.h"
#include "model/game/controller_parameters.h"

namespace tidecrown {

enum class BuildingId;
class Slot;
class TileData;

/// Where the player is guided, as the rules choose it. The view's guidance closes the open screens, goes to the city
/// or the sea, finds the target there, moves the camera to it and points an arrow at it until the player taps, and
/// says so where there is nothing to point at. One walk runs at a time: starting one abandons the walk that runs.
/// The quests manager holds the guidance and advances it every frame; a plain `Guidance` guides nowhere.
class Guidance : public base::Object {
public:
    /// What follows the camera's move to a building or a slot.
    struct Then {
        enum class Kind { Arrow, NoTargetMessage, Panel };

        Kind kind = Kind::Arrow;
        /// With `Panel`: the panel shown over the target, with its bag.
        std::string panel;
        ParametersRef parameters;
    };

    /// The HUD's buttons that a walk can point at.
    enum class HUDTarget { Alliance, Quests, Map, Chat };

    using TileTest = std::function<bool(const TileData*)>;

    /// The guidance of this run. Throws before the quests manager is made, as a null handle does.
    [[nodiscard]] static Guidance& Current() { return *_current.Lock(); }
    static void Register(const base::Weak<Guidance>& guidance) { _current = guidance; }

    /// A step of the walk that runs at most a frame.
    virtual void Update(float /*deltaTime*/) {}
    /// Ends the walk that runs and takes its arrow away.
    virtual void EndWalk() {}

    /// Closes the screens, and guides nowhere.
    virtual void CloseScreens() {}
    /// In the city: the player's building of that kind with the highest level, below `maxLevel` when that is 1 or
    /// more. Without one, a free slot for a new one when `atFreeSlot` says what follows there, and the no-target
    /// message where there is none either; else the walk ends.
    virtual void ToBuilding(BuildingId /*building*/, int /*maxLevel*/, const Then& /*atBuilding*/,
                            const std::optional<Then>& /*atFreeSlot*/) {}
    /// In the city: a free slot for a new building of that kind, else the no-target message.
    virtual void ToFreeSlot(BuildingId /*building*/) {}
    /// In the city: the part of the slot that has that name, or the slot itself where it has no such part.
    virtual void ToSlotPart(int /*slot*/, std::string /*part*/) {}
    virtual void ToHudElement(HUDTarget /*target*/) {}
    /// At sea: the tile nearest the player's port within `radius` rings that passes the test, with the arrow
    /// `arrowOffset` world units over it; else the no-target message.
    virtual void ToTile(TileTest /*test*/, int /*radius*/, float /*arrowOffset*/) {}
    /// A message, and no target.
    virtual void Advise(std::string /*title*/, std::string /*text*/) {}
    /// Puts the city's camera over the slot at once, as the ways from a refused command to the slot where its
    /// building would stand do.
    virtual void CenterCityOn(const base::Ref<Slot>& /*slot*/) {}

private:
    static inline base::Weak<Guidance> _current;
};

}  // namespace tidecrown
