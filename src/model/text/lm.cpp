#include "model/text/lm.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/text/localization_manager.h"

namespace tidecrown {

std::string LM::_(std::string_view key, const TextParameters& parameters) {
    return LocalizationManager::GetValue(key, parameters);
}

std::string LM::Stat(const std::string& statId) {
    const base::Ref<StatData> stat = Design().stats->GetStatData(statId);
    return stat ? _(stat->lirra_key) : statId;
}

std::string LM::Modifier(const std::string& modifierId) {
    const base::Ref<ModifierData> modifier = Design().modifiersData->GetModifier(modifierId);
    return modifier ? _(modifier->lirra_key) : modifierId;
}

}  // namespace tidecrown
