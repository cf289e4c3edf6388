/*
 * A debug menu whose drawing only reports itself as not built.
 */
#include "devtools/add_materials_debug_menu.h"

#include "base/log.h"

namespace tidecrown {

void AddMaterialsDebugMenu::DrawGUI() {
    NotBuiltYet("AddMaterialsDebugMenu");
}

}  // namespace tidecrown
