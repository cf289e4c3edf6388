/*
 * Keeps the layout of shortcut slots along the right and top edges of the screen. Load builds the
 * empty slots and fills them from the saved preference, or from the design data's defaults when
 * nothing was saved. SetShortcut and RemoveShortcut change the layout in memory and raise
 * onShortcutsChange's counterpart for a single slot; Save must follow for the change to be stored.
 */
#include "model/economy/shortcuts_manager.h"

#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

// A saved layout reads "slot,shortcut;slot,shortcut", so neither kind of id may contain a comma or
// a semicolon.
constexpr const char* FIELD_DELIM = ",";
constexpr const char* RECORD_DELIM = ";";
constexpr int UNKNOWN_POSITION = -49;

std::string SlotId(const char* edge, int index) {
    return edge + std::to_string(index);
}

std::string SavedLayout() {
    return PlayerPrefsManager::GetString(ShortcutsManager::LIST).value_or("");
}

}  // namespace

std::string ShortcutInfo::Serialize() const {
    return id + FIELD_DELIM + dataId;
}

base::Ref<ShortcutInfo> ShortcutInfo::Deserialize(std::string_view record) {
    const std::vector<std::string> fields = base::Split(record, FIELD_DELIM);
    // The size is tested before the second field is read. A shortcut that the design data does not
    // know leaves its slot empty instead of dropping the slot.
    const bool known = fields.size() > 1 && Design().shortcuts->GetShortcutData(fields[1]);
    return base::Make<ShortcutInfo>(fields[0], known ? fields[1] : std::string());
}

bool ShortcutInfo::IsTop() const {
    return base::Contains(id, ID_TOP);
}

base::Ref<ShortcutData> ShortcutInfo::GetData() const {
    return Design().shortcuts->GetShortcutData(dataId);
}

const SpriteConfig* ShortcutInfo::GetIcon() const {
    // The test for emptiness comes first because an empty slot has no data to ask.
    return IsEmpty() ? Sprites::Icon_x72 : GetData()->GetIcon();
}

std::string ShortcutInfo::GetTitle() const {
    return LM::_(IsEmpty() ? "EMPTY" : GetData()->LirraKey);
}

void ShortcutsManager::Load() {
    if (!HasSavedData()) {
        ToDefault();
        return;
    }
    // Save leaves out empty slots, so they have to be created before the records are laid over
    // them.
    CreateEmptySlots();
    for (const std::string& record : base::Split(SavedLayout(), RECORD_DELIM)) {
        if (const base::Ref<ShortcutInfo> slot = ShortcutInfo::Deserialize(record); !slot->id.empty()) {
            // The entry is replaced, not edited, so slots obtained before a Load no longer belong
            // to the layout.
            _shortcuts[slot->id] = slot;
        }
    }
}

void ShortcutsManager::ToDefault() {
    CreateEmptySlots();
    for (const auto& [slotId, slot] : _shortcuts) {
        // Slots without a default stay empty.
        if (const base::Ref<ShortcutData> shortcut = Design().shortcuts->GetByDefault(slotId)) {
            slot->dataId = shortcut->id;
        }
    }
}

void ShortcutsManager::CreateEmptySlots() {
    _shortcuts.clear();
    for (const auto& [edge, count] :
         {std::pair(ShortcutInfo::ID_RIGHT, RIGHT_COUNT), {ShortcutInfo::ID_TOP, TOP_COUNT}}) {
        // Slot numbers start at 1, and GetRightShortcut and GetTopShortcut expect the same
        // numbering.
        for (int index = 1; index <= count; ++index) {
            const std::string slotId = SlotId(edge, index);
            _shortcuts[slotId] = base::Make<ShortcutInfo>(slotId);
        }
    }
}

void ShortcutsManager::Save() {
    std::vector<std::string> records;
    for (const auto& [slotId, slot] : _shortcuts) {
        if (!slot->IsEmpty()) {
            records.push_back(slot->Serialize());
        }
    }
    // A layout with no filled slots is stored too. The key then exists, and the next Load does not
    // bring the defaults back.
    PlayerPrefsManager::SetStringToServer(LIST, base::Join(records, RECORD_DELIM));
    onShortcutsEvent.Raise();
}

bool ShortcutsManager::HasSavedData() {
    return PlayerPrefsManager::HasKey(LIST);
}

bool ShortcutsManager::HasAllEmptySlots() {
    return HasSavedData() && SavedLayout().empty();
}

base::Ref<ShortcutInfo> ShortcutsManager::GetRightShortcut(int index) const {
    return _shortcuts.at(SlotId(ShortcutInfo::ID_RIGHT, index));
}

base::Ref<ShortcutInfo> ShortcutsManager::GetTopShortcut(int index) const {
    return _shortcuts.at(SlotId(ShortcutInfo::ID_TOP, index));
}

base::Ref<ShortcutInfo> ShortcutsManager::GetShortcutInfo(std::string_view shortcutId) const {
    for (const auto& [slotId, slot] : _shortcuts) {
        if (slot->dataId == shortcutId) {
            return slot;
        }
    }
    return nullptr;
}

int ShortcutsManager::GetShortcutPosition(const base::Ref<ShortcutInfo>& slot) const {
    // The position is the last character of the id, so an id ending in "3" gives 3. This holds for
    // slot numbers up to 9. A null slot, or one that the layout does not hold, gives
    // UNKNOWN_POSITION.
    return slot && _shortcuts.ValueOr(slot->id) == slot ? slot->id.back() - '0' : UNKNOWN_POSITION;
}

void ShortcutsManager::SetShortcut(const base::Ref<ShortcutInfo>& slot, const ShortcutData& shortcut) {
    ChangeSlot(slot, shortcut.id);
}

void ShortcutsManager::RemoveShortcut(const base::Ref<ShortcutInfo>& slot) {
    ChangeSlot(slot, {});
}

void ShortcutsManager::ChangeSlot(const base::Ref<ShortcutInfo>& slot, std::string shortcutId) {
    if (const base::Ref<ShortcutInfo> held = _shortcuts.ValueOr(slot->id)) {
        // The title is read before the write, since the slot passed in is normally the very object
        // that is about to change.
        const std::string previousTitle = slot->IsEmpty() ? "empty" : slot->GetData()->LirraKey;
        held->dataId = std::move(shortcutId);
        onShortcutChange.Raise(slot, previousTitle);
    }
}

}  // namespace tidecrown
