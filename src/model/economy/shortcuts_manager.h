#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class ShortcutData;
class SpriteConfig;

/// One of the HUD's customisable buttons, and the shortcut that it shows.
class ShortcutInfo final : public base::Object {
public:
    static constexpr const char* ID_RIGHT = "Right";
    static constexpr const char* ID_TOP = "Top";

    explicit ShortcutInfo(std::string slotId, std::string shortcutId = {})
        : id(std::move(slotId)), dataId(std::move(shortcutId)) {}

    /// Like "Right1,SHOP".
    [[nodiscard]] std::string Serialize() const;
    /// A record that names no known shortcut gives an empty slot.
    [[nodiscard]] static base::Ref<ShortcutInfo> Deserialize(std::string_view record);

    [[nodiscard]] bool IsEmpty() const { return dataId.empty(); }
    [[nodiscard]] bool IsTop() const;
    void Empty() { dataId.clear(); }
    /// Null for an empty slot.
    [[nodiscard]] base::Ref<ShortcutData> GetData() const;
    [[nodiscard]] const SpriteConfig* GetIcon() const;
    [[nodiscard]] std::string GetTitle() const;

    /// "Right1" to "Right9", or "Top1" to "Top5".
    std::string id;
    std::string dataId;
};

/// Which shortcut each of the HUD's buttons shows. The player's choice is kept in the preferences and backed up.
class ShortcutsManager final : public BaseManager {
public:
    /// The preference's key.
    static constexpr const char* LIST = "ShortcutsList";
    static constexpr int RIGHT_COUNT = 9;
    static constexpr int TOP_COUNT = 5;

    void Init() { Load(); }
    /// Falls back to the defaults when nothing was ever saved.
    void Load();
    void ToDefault();
    void Save();
    [[nodiscard]] static bool HasSavedData();
    /// Of the saved layout.
    [[nodiscard]] static bool HasAllEmptySlots();

    /// Slots count from 1.
    [[nodiscard]] base::Ref<ShortcutInfo> GetRightShortcut(int index) const;
    [[nodiscard]] base::Ref<ShortcutInfo> GetTopShortcut(int index) const;
    /// The first slot that shows a shortcut, or null.
    [[nodiscard]] base::Ref<ShortcutInfo> GetShortcutInfo(std::string_view shortcutId) const;
    /// The slot's number within its edge; -49 for an object that is not one of the slots.
    [[nodiscard]] int GetShortcutPosition(const base::Ref<ShortcutInfo>& slot) const;

    /// Neither saves.
    void SetShortcut(const base::Ref<ShortcutInfo>& slot, const ShortcutData& shortcut);
    void RemoveShortcut(const base::Ref<ShortcutInfo>& slot);

    /// The layout was saved.
    base::Event<> onShortcutsEvent;
    /// The slot, and the title key of what it showed before.
    base::Event<const base::Ref<ShortcutInfo>&, const std::string&> onShortcutChange;

private:
    void CreateEmptySlots();
    void ChangeSlot(const base::Ref<ShortcutInfo>& slot, std::string shortcutId);

    base::OrderedMap<std::string, base::Ref<ShortcutInfo>> _shortcuts;
};

}  // namespace tidecrown
