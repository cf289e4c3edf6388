/*
 * Turns a research and the player's progress in it into prices, times and a gold amount for the
 * screens. The next level is looked up afresh on each call, and the shared modifier context is
 * pointed at that level before a value is read from it. Prices go out through SetPriceDelegate
 * when a research is set and whenever the context reports a change.
 */
#include "view/screens/city/research/research_model.h"

#include <algorithm>

#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/types/research_types.h"
#include "model/economy/modifiers/research_context.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/text/formatter.h"

namespace tidecrown {

ResearchModel::ResearchModel() : _researchContext(base::Make<ResearchContext>(true, true)) {}

void ResearchModel::Init() {
    BasePriceModel::Init();
    _researchContext->contextModifiedEvent.Add(this, &ResearchModel::UpdatePrice);
}

void ResearchModel::OnDestroy() {
    BasePriceModel::OnDestroy();
    _researchContext->contextModifiedEvent.Remove(this, &ResearchModel::UpdatePrice);
}

void ResearchModel::SetResearch(const base::Ref<ResearchData>& research) {
    _research = research;
    if (NextLevelData()) {
        UpdatePrice();
    }
}

base::Ref<ResearchLevel> ResearchModel::NextLevelData() const {
    return _research ? _research->GetLevel(Game().research->GetResearchNextLevel(_research->code)) : nullptr;
}

void ResearchModel::UpdatePrice() {
    const base::Ref<ResearchLevel> next = NextLevelData();
    if (!next) {
        return;
    }
    _researchContext->SetGeneralStatus(_research->category, next);
    // Every resource type is written, with 0 for one that the level does not need, so no price of
    // an earlier research is left behind.
    for (const char* type : RSS::RESOURCE_TYPES) {
        double price = 0;
        if (next->resource_requirements.contains(type)) {
            price = _researchContext->GetFinalValue(ResearchContext::resources_requirements, type);
        } else if (RSS::IsHC(type)) {
            price = GetInstantAmount();
        }
        SetPriceDelegate(type, price);
    }
}

std::int64_t ResearchModel::ResearchTime() const {
    const base::Ref<ResearchLevel> next = NextLevelData();
    return next ? next->research_time : 0;
}

double ResearchModel::FinalResearchTime() const {
    const base::Ref<ResearchLevel> next = NextLevelData();
    if (!next) {
        return 0;
    }
    _researchContext->SetGeneralStatus(_research->category, next);
    return _researchContext->GetFinalValue(ResearchContext::research_time);
}

bool ResearchModel::ResearchEnoughRSS() const {
    const base::Ref<ResearchLevel> next = NextLevelData();
    if (!next) {
        return true;
    }
    // Just the types that the level requires are compared, so the finish-at-once amount in the HC
    // slot does not count as a requirement.
    ResourceAmounts shown;
    for (const auto& [type, required] : next->resource_requirements) {
        shown[type] = Price(type);
    }
    return !Game().resources->CalculateMissingRes(shown);
}

int ResearchModel::GetInstantAmount() const {
    if (!_research) {
        return -1;
    }
    const base::Ref<ResearchLevel> next = NextLevelData();
    // CalculateMissingRes yields no value when nothing is missing, which becomes an empty set of
    // amounts here, as does a research with no next level.
    const ResourceAmounts missing =
        next ? Game().resources->CalculateMissingRes(next->resource_requirements).value_or(ResourceAmounts())
             : ResourceAmounts();
    return HCCalc::_(static_cast<double>(ResearchTime()), missing);
}

bool ResearchModel::ResearchEnoughHC() const {
    return GetInstantAmount() <= RSS::CurHC();
}

}  // namespace tidecrown
