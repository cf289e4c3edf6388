#pragma once

#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/modifiers/context.h"

namespace tidecrown {

class ResearchLevel;

/// The time and the cost of a research level. A `category` is the name of its tree.
class ResearchContext final : public Context<ResearchModifierData, ResearchModifierAttributes> {
public:
    static constexpr const char* research_time = "_research_time";
    /// By resource.
    static constexpr const char* resources_requirements = "_resources_requirements";

    ResearchContext(bool updateHeroStatus, bool updateAlianceStatus);

    void SetGeneralStatus(std::string_view category, const base::Ref<ResearchLevel>& level) {
        SetSpecificStatus(GetCityHeroStatus(), IsInAlliance(), category, level);
    }
    void SetSpecificStatus(HeroContext heroContext, bool hasAlliance, std::string_view category,
                           const base::Ref<ResearchLevel>& level);

private:
    base::Ref<FilterLevel> _statusFilterLevel;
    base::Ref<ResearchLevel> _researchLevel;
};

}  // namespace tidecrown
