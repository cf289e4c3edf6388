#pragma once

#include <string>

#include "base/event.h"
#include "base/ordered_map.h"

namespace tidecrown {

/// What the HUD remembers: where its task list is unfolded, and whether its bottom bar shows.
class HUDModel final : public base::Object {
public:
    // These keys are stored in the player's preferences.
    static constexpr const char* TASKS_EXDENTED_CITY_KEY = "tasksExtendedCityKey";
    static constexpr const char* TASKS_EXDENTED_KINGDOM_KEY = "tasksExtendedKingdomKey";

    [[nodiscard]] const base::OrderedMap<std::string, bool>& TasksExtended() const { return tasksExtended; }
    void SetTaskExtended(bool city, bool kingdom) {
        SetTasksExtendedOnCity(city);
        SetTasksExtendedOnKingdom(kingdom);
    }
    void SetTasksExtendedOnCity(bool extended) { tasksExtended[TASKS_EXDENTED_CITY_KEY] = extended; }
    void SetTasksExtendedOnKingdom(bool extended) { tasksExtended[TASKS_EXDENTED_KINGDOM_KEY] = extended; }
    /// These two throw until their flag has been set.
    [[nodiscard]] bool GetTasksExtendedOnCity() const { return tasksExtended.at(TASKS_EXDENTED_CITY_KEY); }
    [[nodiscard]] bool GetTasksExtendedOnKingdom() const { return tasksExtended.at(TASKS_EXDENTED_KINGDOM_KEY); }

    [[nodiscard]] bool BottomBarIsVisible() const { return bottomBarIsVisible; }
    void SetBottomBarIsVisible(bool visible) {
        if (std::exchange(bottomBarIsVisible, visible) != visible) {
            OnBottomBarVisibilityChanged.Raise();
        }
    }

    base::Event<> OnBottomBarVisibilityChanged;

private:
    bool bottomBarIsVisible = true;
    base::OrderedMap<std::string, bool> tasksExtended;
};

}  // namespace tidecrown
