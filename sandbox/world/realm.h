#pragma once

#include <functional>
#include <optional>

#include "world/design.h"
#include "world/terrain.h"
#include "world/world.h"

namespace sandbox {

inline constexpr int KINGDOM_ID = 1;
inline constexpr const char* SERVER_NAME = "Sandbox";

/// An answer whose code is not 0. A rule throws it before it has changed anything.
struct Refusal : std::runtime_error {
    static constexpr int GENERAL = 100;

    explicit Refusal(const std::string& text, int code = GENERAL) : std::runtime_error(text), code(code) {}
    /// With data for the answer in place of the text.
    Refusal(const std::string& text, int code, Json data)
        : std::runtime_error(text), code(code), data(std::move(data)) {}
    int code;
    Json data;
};

void Require(bool condition, const std::string& text, int code = Refusal::GENERAL);

/// The running world with its clock, timers and pushed events. One thread uses it at a time.
class Realm {
public:
    Realm(World stored, const std::filesystem::path& builtFiles, std::function<double()> clock);

    /// While a timer is being finished, this is the time at which it fell due.
    [[nodiscard]] double Now() const { return _now; }
    /// Reads the clock and finishes what has fallen due, in order. True when anything had.
    bool Settle();

    std::string NewId(std::string_view prefix);
    /// These refuse an unknown id.
    Player& PlayerById(const std::string& id);
    Timer& TimerOf(const Player& owner, const std::string& id);

    Timer& StartTimer(const Player& owner, std::string name, double seconds, Json kwargs);
    /// Takes the timer away and runs its rule.
    void Finish(const Timer& timer);
    /// Of one kind, or of every kind.
    std::vector<Timer*> TimersOf(const Player& owner, std::string_view kind = {});
    /// In the client's form.
    [[nodiscard]] Json Describe(const Timer& timer) const;

    [[nodiscard]] Json Update(std::string_view subject, const Json& body) const;
    [[nodiscard]] Json TimerEvent(const Timer& timer) const;
    /// Sends an event now when the player's event link takes it, else with the next answer.
    void Push(Player& player, Json event);
    void PushToAll(const Json& event, const Player* except = nullptr);

    World world;
    Design design;
    Terrain terrain;
    /// Serves the developer endpoints, which grant outside the rules of play.
    bool developerMode = false;
    std::string chatUri;
    /// The event link; true when it took the event.
    std::function<bool(const Player&, const Json& event)> deliver;

private:
    std::function<double()> _clock;
    double _now = 0;
};

}  // namespace sandbox
