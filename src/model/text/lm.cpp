/*
 * Forwards a text lookup to the localization manager, parameters included.
 */
#include "model/text/lm.h"

#include "model/text/localization_manager.h"

namespace tidecrown {

std::string LM::_(std::string_view key, const TextParameters& parameters) {
    return LocalizationManager::GetValue(key, parameters);
}

}  // namespace tidecrown
