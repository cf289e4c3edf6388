/*
 * Defines the icon ids as constants and copies them into a list on request.
 */
#include "model/registry/registered_icons.h"

namespace tidecrown {

// The constructor is constexpr and views a literal, so these are ready before any dynamic
// initialiser runs.
constinit const RegisteredIcons::IconConfig RegisteredIcons::BUILDING_LIGHTHOUSE("Icon_165");
constinit const RegisteredIcons::IconConfig RegisteredIcons::CHEST("Icon_246");
constinit const RegisteredIcons::IconConfig RegisteredIcons::REINFORCE_BANNER("Icon_423");
constinit const RegisteredIcons::IconConfig RegisteredIcons::REWARD_SHIP_PANEL_BANNER("Icon_424");
constinit const RegisteredIcons::IconConfig RegisteredIcons::CRAFTED_EQUIPMENTS("Icon_425");
constinit const RegisteredIcons::IconConfig RegisteredIcons::CRAFTING("Icon_426");
constinit const RegisteredIcons::IconConfig RegisteredIcons::CRAFTING_INCREDIENTS("Icon_427");

// Written out by hand, so a new constant must be added here too. Each call builds a new vector of
// owned strings.
std::vector<std::string> RegisteredIcons::GetAllRegisteredIcons() {
    return {BUILDING_LIGHTHOUSE.Id(), CHEST.Id(),    REINFORCE_BANNER.Id(),    REWARD_SHIP_PANEL_BANNER.Id(),
            CRAFTED_EQUIPMENTS.Id(),  CRAFTING.Id(), CRAFTING_INCREDIENTS.Id()};
}

}  // namespace tidecrown
