#pragma once

#include <cstdint>
#include <string>

#include "view/screens/city/buildings/base_price_model.h"

namespace tidecrown {

class ResearchContext;
class ResearchData;
class ResearchLevel;

/// The next level of one research: its price, its time and the gold that finishes it at once. It also keeps
/// which sections of the research screens are unfolded, so they stay so from screen to screen.
class ResearchModel final : public BasePriceModel {
public:
    ResearchModel();

    void Init() override;
    void OnDestroy() override;
    /// -1 without a research.
    [[nodiscard]] int GetInstantAmount() const override;

    /// A complete research keeps the prices it had.
    void SetResearch(const base::Ref<ResearchData>& research);
    void UpdatePrice();

    [[nodiscard]] const base::Ref<ResearchData>& Research() const { return _research; }
    [[nodiscard]] const base::Ref<ResearchContext>& researchContext() const { return _researchContext; }
    /// The player's level + 1; null once the research is complete.
    [[nodiscard]] base::Ref<ResearchLevel> NextLevelData() const;
    /// Seconds, before modifiers; 0 without a next level.
    [[nodiscard]] std::int64_t ResearchTime() const;
    /// Seconds, after modifiers; 0 without a next level.
    [[nodiscard]] double FinalResearchTime() const;
    /// Whether the player holds the prices shown, which are those after modifiers.
    [[nodiscard]] bool ResearchEnoughRSS() const;
    [[nodiscard]] bool ResearchEnoughHC() const;

    bool IsDescriptionShown = true;
    bool IsBenefitsShown = true;
    bool IsRewardShown = true;
    bool IsReqShown = false;

private:
    base::Ref<ResearchData> _research;
    base::Ref<ResearchContext> _researchContext;
};

/// What the research list, the tree and the research popup share: the academy, and the research whose popup
/// is open.
class ResearchTreeModel final : public BaseBuildingModel {
public:
    float TreeViewScroll = 0;
    base::Ref<ResearchData> SelectedResearch;
};

}  // namespace tidecrown
