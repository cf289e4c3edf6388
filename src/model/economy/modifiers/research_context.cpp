/*
 * Supplies the base time and the cost per resource of one research level, and picks the modifier
 * rows that fit the player's situation and the research tree. The lambdas read the level stored by
 * SetSpecificStatus, so that call has to come before a base value is requested.
 */
#include "model/economy/modifiers/research_context.h"

#include "model/designdata/tables/researches_data.h"
#include "model/designdata/types/enum_text.h"

namespace tidecrown {

ResearchContext::ResearchContext(bool updateHeroStatus, bool updateAlianceStatus)
    : Context(updateHeroStatus, updateAlianceStatus) {
    properties[research_time] = [this] { return static_cast<double>(_researchLevel->research_time); };
    propertiesMultiValue[resources_requirements] = [this](const std::string& resource) {
        // The resource has to be among the level's requirements, since it is looked up without a
        // fallback.
        return _researchLevel->resource_requirements.at(resource);
    };

    _statusFilterLevel = AddRowLevel([this](const ResearchModifierData& row) {
        return SharesBit(row.attributes.mod_target, attributes.mod_target) &&
               SharesBit(row.attributes.research_player_effect, attributes.research_player_effect) &&
               SharesBit(row.attributes.research_research_effect, attributes.research_research_effect);
    });
    AddPropertyLevel();
}

void ResearchContext::SetSpecificStatus(HeroContext heroContext, bool hasAlliance, std::string_view category,
                                        const base::Ref<ResearchLevel>& level) {
    _researchLevel = level;
    attributes.mod_target = heroContext;
    attributes.research_player_effect = EffectsOnPlayer<PlayerEffect>(hasAlliance);
    // TREE_ALL is joined in so that rows for all trees match along with those for this category.
    attributes.research_research_effect = ResearchCategory::TREE_ALL | ParseEnumText<ResearchCategory>(category);
    // Runs after the attributes are set, because the row test compares against them.
    _statusFilterLevel->Filter();
}

}  // namespace tidecrown
