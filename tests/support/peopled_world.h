#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "model/kingdom/users/user_listeners.h"
#include "model/network/messages/march_types.h"

namespace tidecrown {
class GatherData;
class MarchData;
class TileData;
class TimerCalv;
class VillageData;
class NPCData;
class UserData;
}  // namespace tidecrown

namespace test {

/// Every slot built, at this level where a building has levels: a patch for `Sandbox::EditPlayer`.
std::string FullCity(int level);

/// Puts elements on the sea map of a running game, as the server's answers would. The marches' timers live here.
class PeopledSea {
public:
    /// The first free tile of sea from so many rows and columns off the player's port.
    [[nodiscard]] static int SeaNear(int rows, int columns);

    static base::Ref<tidecrown::VillageData> AddPort(int tile, const std::string& name, tidecrown::UserStatus status,
                                                     int level);
    static base::Ref<tidecrown::NPCData> AddRaider(int tile, std::string code, int level);
    static base::Ref<tidecrown::GatherData> AddSpot(int tile, std::string resource, std::string lair = {},
                                                    base::Weak<tidecrown::UserData> occupant = {});
    /// Half way through a voyage that takes so long.
    base::Ref<tidecrown::MarchData> AddMarch(const tidecrown::TileData& port, int tile, tidecrown::MarchType type,
                                             double seconds = 600);

    /// Another player's march as the server reports it: its timer goes to the game's `TimersManager`, which makes its
    /// ship and moves it in every frame. So far through a voyage that takes so long, with that hero aboard if any.
    base::Ref<tidecrown::TimerCalv> AddVoyage(const tidecrown::TileData& port, int tile, double seconds = 600,
                                              double done = 0.5, const std::string& hero = {});

    /// The ports, marches and spots of a crowded sea around the player's port. Reported marches are voyages.
    void Crowd(int spots, int marches, bool reportedMarches = false);

    std::vector<base::Ref<tidecrown::TimerCalv>> timers;

private:
    int _marches = 0;
};

}  // namespace test
