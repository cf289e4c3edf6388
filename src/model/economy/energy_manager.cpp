/*
 * Tracks the player's energy between server answers by letting it grow with the clock. The last
 * known value and the time it was taken are kept as a pair, and growth is worked out from that
 * time. Frame updates only decide when to recalculate, and values from the server replace the
 * pair.
 */
#include "model/economy/energy_manager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/numbers.h"
#include "model/city/city_raiders.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/settings_data.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/player_records.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/text/formatter.h"

namespace tidecrown {

void EnergyManager::Init(const Energy& energy) {
    const CityVariables& settings = Design().settingsData->CityVariables();
    _energyMaxCapacity = base::ToInt(settings.energy_maxcapacity);
    _energyTickPeriod = base::ToInt(settings.energy_tickperiod);
    _energyTickRegen = settings.energy_regenrate;
    _energyCurrentValue = energy.value;
    _alignTime = energy.last_update;

    Game().cityRaiders->OnCityNpcBattleStart.Add(this, &EnergyManager::AllignEnergyOnCity);
    // Time since the saved update counts as well, so energy regained while away is credited at
    // once if at least one period has passed.
    if (base::Clock::UtcNow() - _alignTime >= _energyTickPeriod) {
        AddEnergyTick();
    }
}

void EnergyManager::Update(float deltaTime) {
    if (IsEnergyMaxed()) {
        return;
    }
    // Frame time only triggers the tick; the amount comes from the clock, so uneven frames don't
    // distort it.
    _interval += deltaTime;
    if (_interval >= static_cast<float>(_energyTickPeriod)) {
        AddEnergyTick();
    }
}

void EnergyManager::Reset() {
    // Undoes the subscription made in `Init`.
    Game().cityRaiders->OnCityNpcBattleStart.RemoveAll(this);
}

int EnergyManager::EnergyCurrentValue() const {
    // Part of a point doesn't count yet: 7.9 shows as 7.
    return base::FloorToInt(_energyCurrentValue);
}

std::string EnergyManager::RefillTimeLeft() const {
    // A full store or a rate of 0 gives 0, which also avoids a division by zero. With 30 missing
    // and a rate of 0.5 the result is 60.
    return Formatter::FormatTaskTimer(IsEnergyMaxed() || _energyTickRegen <= 0 ? 0
                                                                               : MissingEnergy() / _energyTickRegen);
}

void EnergyManager::AddEnergyBoost(float amount) {
    // Added without regard to the capacity. `_alignTime` stays as it was, so the time already
    // waited still counts at the next tick.
    _energyCurrentValue += amount;
    OnEnergyUpdate.Raise(_energyCurrentValue);
}

void EnergyManager::AddEnergyTick() {
    _interval = 0;
    // From 10 energy, a gap of 120 at a rate of 0.05 regains 6 and gives 16, or the capacity if
    // that is lower.
    const double regained = (base::Clock::UtcNow() - _alignTime) * _energyTickRegen;
    Align(static_cast<float>(std::min<double>(_energyCurrentValue + regained, _energyMaxCapacity)));
    OnEnergyUpdate.Raise(static_cast<float>(EnergyCurrentValue()));
}

/// Attacks on players are offensive, and cost no energy.
void EnergyManager::AllignEnergyOnMap(const SendMarchResponseData& response) {
    // An answer without a task or march data leaves the energy alone.
    const auto march = response.task ? response.task->GetExtraData<MarchBaseData>() : std::nullopt;
    if (march && !march->offensive) {
        Align(response.current_energy);
    }
}

void EnergyManager::AllignEnergyOnCity(const NPCCityAttackRequestData&, const NPCCityAttackResponseData& response) {
    Align(response.current_energy);
}

// Value and time must change together: a new value with the old time would credit the same span
// twice.
void EnergyManager::Align(float energy) {
    _energyCurrentValue = energy;
    _alignTime = base::Clock::UtcNow();
}

}  // namespace tidecrown
