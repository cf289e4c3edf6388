/*
 * Draws a developer menu for the city's battle slots: it shows the NPC on the chosen slot and asks
 * the server to add or remove one. Sending a request greys the menu; a successful reply starts
 * WaitForChange, which polls the city until the NPC has appeared or gone and then frees the menu.
 * The controls are redrawn on each pass, so whatever must last between passes lives in the fields.
 */
#include "app/devtools/npc_debugging.h"

#include "base/log.h"
#include "base/numbers.h"
#include "engine/gui/immediate_gui.h"
#include "model/game/game_manager.h"
#include "model/network/requests_manager.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/raiders/npc_city_object.h"

namespace tidecrown {

using engine::ImmediateGui;

namespace {

constexpr engine::Color RED{1, 0, 0, 1};
constexpr engine::Color YELLOW{1, 0.92F, 0.016F, 1};
constexpr float SPACE = 20;
constexpr int TRIES = 10;

}  // namespace

// Null stands for an empty slot and also for a missing fights manager; callers only test for null.
base::Ref<NPCCityObject> NpcDebugging::NpcAt(int slot) {
    return Game().cityFights ? Game().cityFights->GetNPCAtSlot(slot) : nullptr;
}

// Clearing the flag makes the menu usable on reopening, even if it was closed with a request
// pending. The chosen slot and an open form are kept.
void NpcDebugging::WhenEnabled() {
    RefreshSlots();
    _inProcess = false;
}

void NpcDebugging::RefreshSlots() {
    for (int slot = MIN_SLOT_ID; slot <= MAX_SLOT_ID; ++slot) {
        _slotsWithNpc[slot] = Game().cityFights && Game().cityFights->HasNPCAtSlot(slot);
    }
}

void NpcDebugging::DrawGUI() {
    // The controls below inherit this, so no second request can be sent from them while one is
    // pending.
    ImmediateGui::Enabled() = !_inProcess;
    ImmediateGui::Space(SPACE);
    if (ImmediateGui::LayoutButton("Refresh")) {
        RefreshSlots();
    }
    ImmediateGui::Space(SPACE);
    ImmediateGui::LayoutLabel("Select slot");
    DrawSlots();
    DrawActions();
    if (!_lastError.empty()) {
        ImmediateGui::LayoutBox(_lastError, RED);
    }
}

void NpcDebugging::DrawSlots() {
    ImmediateGui::BeginHorizontal();
    for (int slot = MIN_SLOT_ID; slot <= MAX_SLOT_ID; ++slot) {
        const engine::Color tint = ImmediateGui::Tint();
        // Put back after each button. It may be false while a request is pending, so restoring the
        // saved value rather than true keeps the later buttons greyed.
        const bool enabled = ImmediateGui::Enabled();
        if (slot == _selectedSlotId) {
            ImmediateGui::Tint() = YELLOW;
            ImmediateGui::Enabled() = false;
        } else if (_slotsWithNpc[slot]) {
            ImmediateGui::Tint() = RED;
        }
        const bool pressed = ImmediateGui::LayoutButton(std::to_string(slot));
        ImmediateGui::Tint() = tint;
        ImmediateGui::Enabled() = enabled;
        if (pressed) {
            // A form opened for another slot would be sent for that slot, so choosing a slot closes it.
            if (_addForm && _addForm->slot_id != slot) {
                _addForm.reset();
            }
            _selectedSlotId = slot;
            _selectedNpc = NpcAt(slot);
        }
    }
    ImmediateGui::EndHorizontal();
}

void NpcDebugging::DrawActions() {
    if (_selectedSlotId == UNASSIGNED) {
        const engine::Color tint = std::exchange(ImmediateGui::Tint(), YELLOW);
        ImmediateGui::LayoutBox("Slot doesn't selected");
        ImmediateGui::Tint() = tint;
        return;
    }
    if (!_selectedNpc) {
        if (!_addForm) {
            if (ImmediateGui::LayoutButton("Add")) {
                _addForm = AddCityNPCRequestData{.slot_id = _selectedSlotId, .npc_type = {}, .npc_level = 0};
                // Without this the new form would show the texts typed into an earlier one.
                _formFieldsCache[NPC_LEVEL].clear();
                _formFieldsCache[NPC_TYPE].clear();
            }
        } else {
            DrawAddForm();
        }
        return;
    }
    const std::optional<NPCCityPointInfo>& info = _selectedNpc->Info;
    ImmediateGui::LayoutLabel("Level: " + (info ? std::to_string(info->level) : std::string()));
    ImmediateGui::LayoutLabel("Type: " + (info ? info->type : std::string()));
    if (ImmediateGui::LayoutButton("Remove")) {
        Remove();
    }
}

void NpcDebugging::DrawAddForm() {
    constexpr float FIELD_WIDTH = 200;
    const engine::Color tint = ImmediateGui::Tint();
    ImmediateGui::BeginHorizontal();
    ImmediateGui::LayoutLabel(NPC_LEVEL);
    // The colour reflects the previous pass, because the text is parsed only after the field is
    // drawn. A typed 12 is stored as 12; text that does not parse is stored as -1 and turns the
    // field red on the next pass.
    ImmediateGui::Tint() = _addForm->npc_level == -1 ? RED : tint;
    std::string& level = _formFieldsCache[NPC_LEVEL];
    level = ImmediateGui::LayoutTextField(level, FIELD_WIDTH);
    ImmediateGui::Tint() = tint;
    ImmediateGui::EndHorizontal();
    _addForm->npc_level = base::ParseInt(level).value_or(-1);

    ImmediateGui::BeginHorizontal();
    ImmediateGui::LayoutLabel(NPC_TYPE);
    ImmediateGui::Tint() = _addForm->npc_type.empty() ? RED : tint;
    std::string& type = _formFieldsCache[NPC_TYPE];
    type = ImmediateGui::LayoutTextField(type, FIELD_WIDTH);
    ImmediateGui::Tint() = tint;
    ImmediateGui::EndHorizontal();
    if (!type.empty()) {
        _addForm->npc_type = type;
    }
    if (ImmediateGui::LayoutButton("Submit")) {
        Submit();
    }
}

// Reached only from the form, so _addForm holds a value here. Success marks the slot at once,
// without a Refresh, and leaves it to the polling to free the menu; a refusal frees it directly,
// because no polling follows.
void NpcDebugging::Submit() {
    _inProcess = true;
    Requests().RequestAddCityNPC(*_addForm, Guarded([this](const std::string&) {
        _slotsWithNpc[_selectedSlotId] = true;
        _selectedNpc = NpcAt(_selectedSlotId);
        StartTask(WaitForChange(true));
        _addForm.reset();
    }),
                                 Guarded([this](int code) {
                                     _lastError = "Error code: " + std::to_string(code);
                                     _inProcess = false;
                                 }));
}

void NpcDebugging::Remove() {
    _inProcess = true;
    Requests().RequestRemoveCityNPC({.slot_id = _selectedSlotId},
                                    Guarded([this](const std::string&) { StartTask(WaitForChange(false)); }),
                                    Guarded([this](int code) {
                                        base::Log::Warning("[NpcDebugging] The server refused the removal: {}", code);
                                        _inProcess = false;
                                    }));
}

// Checks at once and then after each one-second wait, TRIES times at most: an NPC that is there at
// the third check costs about two seconds, and one that does not come is given up after about ten.
// Comparing presence with the flag lets one loop serve both adding and removing.
base::Task NpcDebugging::WaitForChange(bool added) {
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        _selectedNpc = NpcAt(_selectedSlotId);
        if (static_cast<bool>(_selectedNpc) == added) {
            break;
        }
        co_await base::Seconds(1);
    }
    // The loop ends both on success and when the tries run out; this second comparison tells the
    // two apart.
    if (static_cast<bool>(_selectedNpc) != added) {
        _lastError = "NPC data wasn't updated";
    }
    _inProcess = false;
}

}  // namespace tidecrown
