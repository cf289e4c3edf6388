/*
 * Declares what a menu redrawn on each pass has to remember: the chosen slot, the open form and
 * whether a request is under way.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/devtools/abstract_debug_menu.h"
#include "base/task.h"
#include "model/network/messages/tutorial_messages.h"

namespace tidecrown {

class NPCCityObject;

/// Adds and removes the raiders on the city's six battle slots through the tutorial's endpoints, and waits until the
/// city shows the change.
class NpcDebugging final : public AbstractDebugMenu {
public:
    // Lies below MIN_SLOT_ID, so it cannot be mistaken for a slot; it must be ruled out before
    // indexing _slotsWithNpc.
    static constexpr int UNASSIGNED = -1;
    static constexpr int MIN_SLOT_ID = 0;
    static constexpr int MAX_SLOT_ID = 5;
    static constexpr const char* NPC_LEVEL = "NPC level";
    static constexpr const char* NPC_TYPE = "NPC type";

protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;
    void WhenEnabled() override;

private:
    void RefreshSlots();
    void DrawSlots();
    void DrawActions();
    void DrawAddForm();
    void Submit();
    void Remove();
    base::Task WaitForChange(bool added);
    [[nodiscard]] static base::Ref<NPCCityObject> NpcAt(int slot);

    // Indexed by slot id, with MAX_SLOT_ID included, hence six entries.
    std::array<bool, MAX_SLOT_ID + 1> _slotsWithNpc{};
    int _selectedSlotId = UNASSIGNED;
    base::Ref<NPCCityObject> _selectedNpc;
    std::optional<AddCityNPCRequestData> _addForm;
    bool _inProcess = false;
    std::string _lastError;
    // Raw field texts by label, kept apart from the form so that half-typed input survives the
    // next pass.
    std::map<std::string, std::string> _formFieldsCache;
};

}  // namespace tidecrown
