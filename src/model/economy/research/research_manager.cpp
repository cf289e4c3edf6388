/*
 * Keeps the level reached in each research and derives unlocks, modifiers and power from it. Init
 * loads the levels from the player's data after checking them against the design table; later ones
 * arrive through OnCompleteResearch, from a finished timer or directly. Each completion is stored
 * first and then announced through onResearchEvent.
 */
#include "model/economy/research/research_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/types/enum_text.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/player_records.h"

namespace tidecrown {

namespace {

/// Null when the table lacks the research or the level.
base::Ref<ResearchLevel> FindLevel(std::string_view code, int level) {
    const base::Ref<ResearchData> research = Design().researchData->researches.ValueOr(code);
    return research ? research->GetLevel(level) : nullptr;
}

}  // namespace

ResearchManager::ResearchManager() {
    Register(base::Weak<ResearchManager>(this));
    Game().timers->SubscribeToTimerComplete(this, &ResearchManager::OnTimerComplete);
}

void ResearchManager::Init(const UserResearchData& data) {
    // What the player has is counted level by level, so that a level out of range would count to the billions.
    for (const auto& [code, level] : data.researches) {
        const base::Ref<ResearchData> research = Design().researchData->researches.ValueOr(code);
        // A research that the table lacks has a maximum of 0, so any level above that is refused
        // for it.
        const int most = research ? research->MaxLevel() : 0;
        if (level < 0 || level > most) {
            base::Log::Warning(
                "The player's research refused: researches.{} ({}, where the table has 0 to {}) out "
                "of range",
                base::LogExcerpt(code), level, most);
            // Drops this entry alone; the rest of the player's research still loads.
            continue;
        }
        _availableResearch[code] = {code, level};
    }
}

void ResearchManager::Reset() {
    Game().timers->UnsubscribeFromTimerComplete(this, &ResearchManager::OnTimerComplete);
}

void ResearchManager::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    if (timer->IsResearchTimer()) {
        // The timer carries the level the research started from: one begun at level 3 completes as
        // level 4.
        OnCompleteResearch(timer->ResearchCode(), timer->ResearchLevel() + 1, false, timer->TimerId());
    }
}

void ResearchManager::OnCompleteResearch(const std::string& code, int newLevel, bool instant,
                                         const std::string& timerId) {
    const ResearchInfo research{code, newLevel};
    // Stored before the event goes out, so a listener that asks for the level gets the new one.
    _availableResearch[code] = research;
    SendResearchEvent({research}, instant, timerId);
}

// Only raises the event; the stored levels do not change.
void ResearchManager::SendResearchEvent(const ResearchEventArgs& args, bool instant, const std::string& timerId) const {
    onResearchEvent.Raise(args, instant, timerId);
}

int ResearchManager::GetResearchLevel(std::string_view code) const {
    const ResearchInfo* research = _availableResearch.Find(code);
    return research ? research->level : 0;
}

bool ResearchManager::IsResearchMastered(const ResearchData& research) const {
    // Mastered means that the table has no row after the player's level: at level 5 of 5 the
    // lookup of level 6 finds nothing.
    return !research.GetLevel(GetResearchNextLevel(research.code));
}

// All requirements must hold, and a first level without any counts as unlocked. The prefix of a
// requirement's name decides whether it is checked against the research levels or the city's
// buildings.
bool ResearchManager::IsResearchUnlocked(const ResearchData& research) const {
    return std::ranges::all_of(research.GetFirstLevel()->extradata, [this](const auto& requirement) {
        const auto& [name, level] = requirement;
        if (name.starts_with(ResearchesData::EXTRADATA_RESEARCH_PREFIX)) {
            // The whole name, prefix included, serves as the research code.
            return GetResearchLevel(name) >= level;
        }
        if (name.starts_with(ResearchesData::EXTRADATA_BUILDING_PREFIX)) {
            return Game().buildings->HasBuildingWithLevelOrAbove(ParseEnumText<BuildingId>(name), base::ToInt(level));
        }
        // A requirement of another kind does not block the research.
        return true;
    });
}

bool ResearchManager::IsResearchUnlocked(ResearchIds id) const {
    // The name of the enum value doubles as the research code.
    return GetResearchLevel(base::EnumName(id)) > 0;
}

// Takes just the row of the level reached, so at level 3 the modifiers of levels 1 and 2 are not
// added on top. Research without a row in the table is skipped.
ModifierValues ResearchManager::GetCompletedResearchesModifiers() const {
    ModifierValues totals;
    for (const auto& [code, research] : _availableResearch) {
        if (const base::Ref<ResearchLevel> row = FindLevel(code, research.level)) {
            AddModifierValues(totals, row->modifiers);
        }
    }
    return totals;
}

std::int64_t ResearchManager::GetReseachesPower() const {
    std::int64_t power = 0;
    // Unlike the modifiers, power adds up over the levels: at level 3 the rows of levels 1, 2 and
    // 3 all count.
    for (const auto& [code, level] : GetUsedDesignDatIds({})) {
        if (const base::Ref<ResearchLevel> row = FindLevel(code, level)) {
            power += row->power;
        }
    }
    return power;
}

std::vector<ResearchLevelId> ResearchManager::GetUsedDesignDatIds(std::type_identity<ResearchData>) const {
    // Removing a lower level would renumber the player's own.
    std::vector<ResearchLevelId> used;
    for (const auto& [code, research] : _availableResearch) {
        // Starts at 1, so a research stored at level 0 adds nothing.
        for (int level = 1; level <= research.level; ++level) {
            used.push_back({code, level});
        }
    }
    return used;
}

}  // namespace tidecrown
