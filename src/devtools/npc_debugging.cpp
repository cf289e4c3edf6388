/*
 * Drawing this debug menu only reports that it is not built.
 */
#include "devtools/npc_debugging.h"

#include "base/log.h"

namespace tidecrown {

void NpcDebugging::DrawGUI() {
    NotBuiltYet("NpcDebugging");
}

}  // namespace tidecrown
