#pragma once

#include <string>
#include <string_view>

#include "model/city/building_info.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "support/test_support.h"

namespace tidecrown {

/// Every manager, with no server, over small tables of round figures (see economy_fixture.cpp).
class EconomyTest : public testing::Test {
protected:
    static constexpr const char* ME = "me";
    static constexpr double NOW = 1000;

    void SetUp() override;

    /// One that starts now.
    static base::Ref<TimerCalv> StartTimer(const std::string& id, const std::string& name, double seconds,
                                           const std::string& kwargs = {}, const std::string& owner = ME);
    /// One frame of that length, on the device's clock and on the server's.
    static void Tick(double seconds);

    /// These two tell the city's listeners.
    static void Build(int slot, BuildingId code, int level);
    static void Demolish(int slot);

    static void InitHeroes(std::string_view json);
};

}  // namespace tidecrown
