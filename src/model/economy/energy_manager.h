#pragma once

#include <string>

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

struct Energy;
struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;
struct SendMarchResponseData;

/// The energy that attacks on raiders cost. It refills by the device's clock, is shown in ticks, and
/// takes the server's value with the answer to each such attack.
class EnergyManager final : public BaseManager {
public:
    /// May be called again with a newer record.
    void Init(const Energy& energy);
    void Update(float deltaTime);
    void Reset() override;

    /// Rounded down.
    [[nodiscard]] int EnergyCurrentValue() const;
    [[nodiscard]] int EnergyMaxCapacity() const { return _energyMaxCapacity; }
    [[nodiscard]] bool IsEnergyMaxed() const { return MissingEnergy() <= 0; }
    [[nodiscard]] float MissingEnergy() const { return static_cast<float>(_energyMaxCapacity) - _energyCurrentValue; }
    [[nodiscard]] bool HasEnergy(float cost) const { return cost <= _energyCurrentValue; }
    /// As a countdown text.
    [[nodiscard]] std::string RefillTimeLeft() const;

    void SpendEnergy(float cost) { _energyCurrentValue -= cost; }
    /// May pass the capacity.
    void AddEnergyBoost(float amount);

    /// The server's answer to an attack that the player has sent at sea.
    void AllignEnergyOnMap(const SendMarchResponseData& response);

    base::Event<float> OnEnergyUpdate;

private:
    void AddEnergyTick();
    void AllignEnergyOnCity(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData& response);
    void Align(float energy);

    int _energyMaxCapacity = 0;
    int _energyTickPeriod = 0;   // seconds
    float _energyTickRegen = 0;  // per second
    float _energyCurrentValue = 0;
    float _interval = 0;    // frame time since the last tick
    double _alignTime = 0;  // when the value was last exact, on the device's clock
};

}  // namespace tidecrown
