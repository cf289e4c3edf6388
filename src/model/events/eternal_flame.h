#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "model/designdata/types/loots.h"
#include "model/network/messages/response_capabilities.h"
#include "model/text/text_parameters.h"

namespace tidecrown {

struct EternalFlameData;
struct TimedRewardsEndpointData;

enum class FlameState { Unknown, Out, Low, High };

/// The fire on the lighthouse: strong for a while after each refuel, then weak, then out. Each
/// refuel pays a reward and lengthens the streak, which a flame that goes out loses. Times are
/// server seconds.
class EternalFlame final : public base::Object {
public:
    /// The last seconds of a weak flame, which warn that it will go out.
    static constexpr double ABOUT_TO_GO_OUT = 15;

    void Init(const EternalFlameData& data);
    void Update();
    /// `onFlameIsHigh` runs when it burns strong already; `onRewarded` with the reward of a refuel.
    void ActivateFlame(const base::Action<>& onFlameIsHigh, const base::Action<const Loots&>& onRewarded);
    void OnFlameIsOut(const ModifierValues& modifiers);

    /// A refuel is possible.
    [[nodiscard]] bool IsEternalFlameAvailable() const { return state != FlameState::High; }
    /// Seconds until the strong flame weakens; negative once it has.
    [[nodiscard]] double GetNextActivation() const;

    auto SubscribeToOnNextFlameTime(auto... listener) { return onNextFlameTime.Add(listener...); }
    void UnsubscribeToOnNextFlameTime(auto... listener) { onNextFlameTime.Remove(listener...); }

    int streak = 0;
    int WeekFameDuration = 0;    // seconds
    int StrongFameDuration = 0;  // seconds
    double lastActivation = 0;
    FlameState state = FlameState::Unknown;
    bool requestPending = false;
    bool flameAboutToBeOut = false;

    /// With the streak.
    base::Event<FlameState, int> flameStateChange;
    base::Event<FlameState, int> OnflameRewardCollected;
    base::Event<> onNextFlameTime;

private:
    void UpdateFlame();
    void Setstate(FlameState newState);
    void OnRefuelled(const TimedRewardsEndpointData& answer, const base::Action<const Loots&>& onRewarded);
};

/// Shows the banner of a notification code; `content` replaces its text when given.
void ShowTimedRewardBanner(const char* code, const TextParameters& parameters = {},
                           const std::optional<std::string>& content = std::nullopt);
/// "name X amount" for every entry of the reward, in the order that the catalogue gives them.
[[nodiscard]] std::vector<std::string> DescribeRewards(const Loots& loots);

}  // namespace tidecrown
