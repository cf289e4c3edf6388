#include "ui/layout/widget_table.h"

namespace tidecrown {

// Each of these element types is also declared in assets/layouts/pieces/elements.layout.
void WidgetTable::AddGameWidgets() {
    // HUD

    // Items and resources

    // Chat
}

}  // namespace tidecrown
