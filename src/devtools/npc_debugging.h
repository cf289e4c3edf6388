/*
 * Declares a debug menu with shortcuts that asks for a background and draws its own content.
 */
#pragma once

#include "devtools/abstract_debug_menu.h"

namespace tidecrown {

class NpcDebugging final : public AbstractDebugMenuGuiShortcuts {
protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;
};

}  // namespace tidecrown
