#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "model/designdata/types/loots.h"

namespace tidecrown {

struct TimedGiftData;
struct TimedGiftEndpointData;

enum class TimedGiftState { None, OneChest, TwoVortexes, TwoChests };

/// The whirlpool's two chests: they rise one interval after the last claim, and one sinks again when
/// they are left for a second interval. Times are server seconds.
class TimedGift final : public base::Object {
public:
    /// Engine seconds between two waiting banners.
    static constexpr float WAITING_BANNER_INTERVAL = 2;

    void Init(const TimedGiftData& data);
    void Update();
    /// `onSuccess` gets the number of chests and what they held.
    void ClaimTreasure(const base::Action<int, const Loots&>& onSuccess);

    /// Negative once the chests are due.
    [[nodiscard]] double GetRemaningTime() const;
    [[nodiscard]] bool IsGiftAvailable() const {
        return state == TimedGiftState::OneChest || state == TimedGiftState::TwoChests;
    }

    double spawnInterval = 0;  // seconds
    double lastCollectTime = 0;
    TimedGiftState state = TimedGiftState::None;
    float lastCheckVortexTime = 0;  // engine seconds
    bool requestPending = false;

    /// The new state and the old one.
    base::Event<TimedGiftState, TimedGiftState> timedGiftStateChangeEvent;
    base::Event<const TimedGiftEndpointData&> OnTimedGiftClaimed;

private:
    void SetState(TimedGiftState newState);
    void OnClaimed(const TimedGiftEndpointData& answer, const base::Action<int, const Loots&>& onSuccess);
};

}  // namespace tidecrown
