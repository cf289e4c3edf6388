#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/modifiers/modifier_values.h"
#include "model/network/messages/item_instance.h"

namespace tidecrown {

class HeroSkillData;
class HeroSkillLevelData;
struct HeroPresetResponseData;
struct HeroSupportRequestData;
struct ResetHeroSkillsResponseData;
struct UpgradeHeroSkillResponseData;

/// One way of fitting a hero out: bought skills, equipment and support heroes. Requests change it only
/// once the server has agreed. Cells and support slots are numbers written as text.
class HeroPreset final : public base::Object {
public:
    using OnError = base::Action<int>;

    /// What `onError` receives for a change of support heroes that the client itself refused.
    static constexpr int REFUSED = 0;

    HeroPreset(std::string id, base::Ref<Hero> owner);
    /// The support heroes must already be with the heroes manager.
    HeroPreset(std::string id, base::Ref<Hero> owner, const HeroPresetResponseData& response);

    /// Whether this preset leads the city.
    [[nodiscard]] bool activePreset() const;
    [[nodiscard]] int GetHeroLevel() const { return hero->level; }

    [[nodiscard]] int GetAvailablePoints() const;
    [[nodiscard]] int GetSkillLevel(const HeroSkillData& skill) const;
    /// The last row for a mastered skill.
    [[nodiscard]] base::Ref<HeroSkillLevelData> GetNextSkillLevel(const HeroSkillData& skill) const;
    [[nodiscard]] bool IsSkillMastered(const HeroSkillData& skill) const;
    [[nodiscard]] bool IsSkillUnlocked(const HeroSkillData& skill) const;
    /// What the next level still needs: a name to show, and the level required.
    [[nodiscard]] base::OrderedMap<std::string, int> GetMissingDependencies(const HeroSkillData& skill) const;
    /// Buys a skill up to `targetLevel`.
    void SyncSkill(const base::Ref<HeroSkillData>& skill, int targetLevel,
                   base::Action<const UpgradeHeroSkillResponseData&> onSuccess, OnError onError);
    void AssignPoint(const base::Ref<HeroSkillData>& skill, int level);
    void ResetSkilltree(OnError onError);

    /// Null for an empty slot.
    [[nodiscard]] base::Ref<Hero> GetSupportHero(std::string_view slot) const { return supportHeroes.ValueOr(slot); }
    void AddSupportHero(const base::Ref<Hero>& newHero, const std::string& slot, base::Action<> onSuccess,
                        OnError onError);
    void RemoveSupportHero(const std::string& slot, base::Action<> onSuccess, OnError onError);
    /// Refused for an empty slot.
    void SwapSupportHero(const base::Ref<Hero>& newHero, const std::string& slot, base::Action<> onSuccess,
                         OnError onError);

    [[nodiscard]] std::optional<ItemInstance> GetHeroItemBySlot(std::string_view slotType,
                                                                std::string_view cellIndex) const;
    /// The instance ids.
    [[nodiscard]] std::vector<std::string> GetItemsBySlotType(std::string_view slotType) const;
    /// These two only record what the server has already done.
    void EquipItem(const ItemInstance& item, const std::string& slotType, const std::string& cellIndex);
    void UnequipItem(const ItemInstance& item, std::string_view slotType, std::string_view cellIndex);

    [[nodiscard]] ModifierValues GetEquipmentModifiers() const;
    /// By the key of each support hero's name; scaled by how well the two kins agree.
    [[nodiscard]] base::OrderedMap<std::string, ModifierValues> GetSupportHeroesModifiers() const;
    /// Equipment, bought skills and support heroes; not the hero's own team skills.
    [[nodiscard]] ModifierValues GetAllModifiers() const;

    /// Unique over all heroes.
    std::string presetId;
    base::Ref<Hero> hero;
    SkillLevels skillTree;
    /// Slot type to cell to instance id.
    base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>> equipmetLayout;
    /// A slot is null when the server named a hero whom the player does not own.
    base::OrderedMap<std::string, base::Ref<Hero>> supportHeroes;

    base::Event<const ResetHeroSkillsResponseData&> OnSkillTreeResetSucces;

private:
    /// None when the slot is not a number.
    [[nodiscard]] std::optional<HeroSupportRequestData> SupportRequest(std::string_view slot) const;
    void AddSupportModifiers(ModifierValues& totals, const Hero& supporter) const;
};

}  // namespace tidecrown
