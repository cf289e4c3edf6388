#pragma once

#include <string>

#include "model/kingdom/kingdom_item_controller.h"

namespace tidecrown {

/// Turns march timers into marches on the map, from `Init` on.
class KingdomMarchesController final : public KingdomItemController {
public:
    void Init();
    void Reset();

    /// Null when the timer describes no march, or one outside the map.
    base::Ref<MarchData> CreateMarch(const base::Ref<TimerCalv>& timer);
    void RemoveMarch(const base::Ref<MarchData>& march);
    void TryRemoveMarch(const std::string& userId, const std::string& timerId);
    /// Forgets the first fleet that comes at the player on that tile, and tells nobody.
    void RemoveGatherAttackFromIncomingMarches(int tileIndex);
    /// Fetches what the player may know of a march that comes at them.
    void GetEnemyTroops(const base::Ref<MarchData>& march);

    [[nodiscard]] base::Ref<MarchData> GetMarchData(const std::string& userId, const std::string& timerId) const;
    [[nodiscard]] bool HasGatherMarches(const std::string& userId) const;
    /// Whether a fleet that has reached its anchorage stays on the sea until its camp appears there. None does: the
    /// fleet leaves when its leg ends, and the camp shows when the server announces it.
    [[nodiscard]] static bool ShouldMarchWaitForEncampment(const MarchData& /*march*/) { return false; }

    /// The march has come onto the map, before anyone is told that it was created; and it is leaving the map, while it
    /// still has its users. The sea's scene shows and hides it by these two.
    base::Event<const base::Ref<MarchData>&> marchPlacedEvent;
    base::Event<const base::Ref<MarchData>&> marchRemovedEvent;
    /// The march is registered with its users during all three.
    base::Event<const base::Ref<MarchData>&> marchCreatedEvent;
    base::Event<const base::Ref<MarchData>&> marchCompletedEvent;
    base::Event<const base::Ref<MarchData>&> marchCanceledEvent;

private:
    void OnTimerCreate(const base::Ref<TimerCalv>& timer);
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);
    void OnTimerCancel(const base::Ref<TimerCalv>& timer);
};

}  // namespace tidecrown
