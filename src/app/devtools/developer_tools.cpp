/*
 * Builds one scene node with the developer panel and the device log when the settings allow it,
 * and gives the trigger button its opener.
 */
#include "app/devtools/developer_tools.h"

#include "app/devtools/debug_menu.h"
#include "app/devtools/device_log.h"
#include "engine/scene/node.h"
#include "model/game/game_settings.h"
#include "view/ui/hud/debug_menu_trigger_button.h"

namespace tidecrown {

bool DeveloperToolsOn() {
    return GameSettings::Current().developer_tools;
}

void CreateDeveloperTools() {
    if (!DeveloperToolsOn()) {
        return;
    }
    const base::Ref<engine::Node> node = engine::Node::Create("DebugMenu");
    node->SurviveSceneLoads();
    node->Add<DebugMenu>();
    node->Add<DeviceLog>();
    // The panel is looked up each time the opener runs, so without one nothing opens.
    DebugMenuTriggerButton::SetOpener([] {
        if (const base::Ref<DebugMenu> menu = DebugMenu::Instance()) {
            menu->Show();
        }
    });
}

}  // namespace tidecrown
