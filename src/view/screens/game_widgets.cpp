/*
 * Pairs each HUD, item and chat component class with the string name of its element type in the
 * widget table. The compiler checks the class but not the string, so a name changed here must also
 * be changed wherever the element type is spelled out. A new component needs its own include and
 * Add line.
 */
#include "view/screens/alliance/chat/chat_input_component.h"
#include "view/screens/alliance/chat/chat_message_component.h"
#include "view/screens/alliance/chat_preview_component.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/heroes/items/item_component.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/heroes/items/resource_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/hud/bottom_bar_component.h"
#include "view/ui/layout/widget_table.h"

namespace tidecrown {

// Each of these element types is also declared in assets/layouts/pieces/elements.layout.
void WidgetTable::AddGameWidgets() {
    // HUD
    Add<BottomBarComponent>("BottomBar");
    Add<TaskComponent>("Task");

    // Items and resources
    Add<ConsumableComponent>("Consumable");
    Add<ItemComponent>("Item");
    Add<PriceComponent>("Price");
    Add<ResourceComponent>("Resource");

    // Chat
    Add<ChatInputComponent>("ChatInput");
    Add<ChatMessageComponent>("ChatMessage");
    Add<ChatPreviewComponent>("ChatPreview");
}

}  // namespace tidecrown
