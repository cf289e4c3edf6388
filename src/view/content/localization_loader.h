#pragma once

#include <string>

#include "base/ordered_map.h"
#include "engine/scene/single_behaviour.h"
#include "model/text/localization_manager.h"

namespace tidecrown {

/// Reads the texts of a language from its text asset into the texts in use. Fields: curentLanguage, and
/// languageCSV, which gives the text asset of each language that has one.
class LocalizationLoader final : public engine::SingleBehaviour<LocalizationLoader> {
public:
    using Language = LocalizationManager::Language;

    /// Adds that language's texts to those that are loaded.
    void Load(Language language);
    /// Records added before this wakes are there once it does.
    [[nodiscard]] LocalizationManager& Texts() const { return *_texts; }

    void DescribeFields(engine::Fields& fields) override;

    Language curentLanguage = Language::Mas;

private:
    void OnAwake() override;
    void WhenDestroyed() override;

    base::OrderedMap<std::string, std::string> _languageCSV;  // resource paths, by the name of the language
    base::Ref<LocalizationManager> _texts = base::Make<LocalizationManager>();
    bool _inUse = false;
};

}  // namespace tidecrown
