#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/designdata/design_data_client.h"
#include "model/designdata/tables/research_levels.h"
#include "model/economy/modifiers/modifier_values.h"
#include "model/game/base_manager.h"
#include "model/network/messages/research_info.h"

namespace tidecrown {

class TimerCalv;
struct UserResearchData;
enum class ResearchIds;

struct ResearchEventArgs {
    ResearchInfo research;
};

/// The player's research levels. It sends nothing: the screens start a research, and its end arrives here.
class ResearchManager final : public BaseManager,
                              public ResearchLevels,
                              public IDesignDataClient<ResearchData, ResearchLevelId> {
public:
    ResearchManager();

    void Init(const UserResearchData& data);
    void Reset() override;

    /// An instant research has no timer id.
    void OnCompleteResearch(const std::string& code, int newLevel, bool instant, const std::string& timerId);
    void SendResearchEvent(const ResearchEventArgs& args, bool instant, const std::string& timerId) const;

    [[nodiscard]] const base::OrderedMap<std::string, ResearchInfo>& AvailableResearch() const {
        return _availableResearch;
    }
    /// 0 for a research that was never finished.
    [[nodiscard]] int GetResearchLevel(std::string_view code) const override;
    [[nodiscard]] int GetResearchNextLevel(std::string_view code) const { return GetResearchLevel(code) + 1; }
    [[nodiscard]] bool IsResearchMastered(const ResearchData& research) const;
    /// Whether the requirements of its first level are met.
    [[nodiscard]] bool IsResearchUnlocked(const ResearchData& research) const;
    /// Whether the player has at least one level of it.
    [[nodiscard]] bool IsResearchUnlocked(ResearchIds id) const;
    [[nodiscard]] ModifierValues GetCompletedResearchesModifiers() const;
    [[nodiscard]] std::int64_t GetReseachesPower() const;

    std::vector<ResearchLevelId> GetUsedDesignDatIds(std::type_identity<ResearchData>) const override;

    /// A research reached a new level: which, whether instantly, and the id of its timer.
    base::Event<const ResearchEventArgs&, bool, const std::string&> onResearchEvent;

private:
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);

    base::OrderedMap<std::string, ResearchInfo> _availableResearch;
};

}  // namespace tidecrown
