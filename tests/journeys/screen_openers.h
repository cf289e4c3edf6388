#pragma once

#include <functional>
#include <map>
#include <string>

namespace test {

class Player;
class Sandbox;

/// By controller class: how to open a screen that an empty bag does not satisfy. They run in one game,
/// one after another, and may prepare its world.
using ScreenOpeners = std::map<std::string, std::function<void(Player&, Sandbox&)>>;

ScreenOpeners GameScreenOpeners();
/// The forge's screens, with equipment and materials of the sandbox's design data.
void AddCraftingScreens(ScreenOpeners& openers);
/// The shops and the item popups, in shop_screen_openers.cpp.
void AddShopScreens(ScreenOpeners& openers);
/// The HUD's menu and what it opens, in hud_screen_openers.cpp.
void AddHudScreens(ScreenOpeners& openers);
/// The events building's popups, in event_screen_openers.cpp.
void AddEventScreens(ScreenOpeners& openers);

}  // namespace test
