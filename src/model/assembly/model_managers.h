#pragma once

namespace tidecrown {

class GameManager;

/// Where the program makes its own managers among the model's: those of the input, the scenes, the screens and the
/// sound, each at its place in the order. An empty place makes nothing.
struct ManagerPlaces {
    using Make = void (*)(GameManager& game);

    /// Before all of the model's: the input.
    Make first = nullptr;
    /// After the city's raiders: the fights that stage them.
    Make afterCityRaiders = nullptr;
    /// After the sea map's state: its scene.
    Make afterKingdom = nullptr;
    /// After the quests: the guidance that they hold.
    Make afterQuests = nullptr;
    /// After the rewards: their animations.
    Make afterRewards = nullptr;
    /// After the banners: the cameras.
    Make afterNotifications = nullptr;
    /// Makes `game.tutorial`; when empty, a plain `TutorialState` that locks nothing.
    Make tutorial = nullptr;
    /// After the energy: the sound.
    Make afterEnergy = nullptr;
    /// After the model's last, before any is wired.
    Make last = nullptr;
};

/// The managers that come with the registry: the connection, whose answers the economy applies, the online services
/// and the analytics.
void MakeFirstModelManagers(GameManager& game);

/// The model's other managers, with the program's at their places, then the listeners that a manager may not set up
/// itself, as it may not name the manager whose event it hears. A manager's constructor may reach any made before it,
/// and they are reset, closed and told of the game data in this order.
void MakeModelManagers(GameManager& game, const ManagerPlaces& places);

}  // namespace tidecrown
