#include "journeys/screen_openers.h"
#include "layouts/HUD.h"
#include "model/economy/shortcuts_manager.h"
#include "model/game/game_manager.h"
#include "support/player.h"
#include "view/screens/hud/menu/hud_customization_controller.h"
#include "view/ui/screens/base_controller.h"

namespace test {

using namespace tidecrown;

void AddHudScreens(ScreenOpeners& openers) {
    openers["HUDShortcutPopupController"] = [](Player&, Sandbox&) {
        // The HUD's own icon of the slot stands in for the customisation screen's.
        HUDShortcutPopupController::Show(
            Game().shortcuts->GetRightShortcut(2),
            UI().HUDController()->Find(CNST_HUD::PATH_HUDROOT_CUSTOMICONSLEFTCONTAINER_CUSTOMICONS_LEFT_CUSTOMICON2));
    };
}

}  // namespace test
