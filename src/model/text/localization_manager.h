#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "engine/scene/single_behaviour.h"
#include "model/text/text_parameters.h"

namespace tidecrown {

/// The texts of one language, by key. Fields: curentLanguage, and languageCSV, which gives the text
/// asset of each language that has one.
class LocalizationManager final : public engine::SingleBehaviour<LocalizationManager> {
public:
    NAMED_MEMBER_ENUM(Language, Mas, Ara, Bra, ChS, ChT, EnP, Fra, Ger, Hin, Ind, Ita, Kor, Pol, Rus, SpE, SpA, Tur,
                      COUNT);

    /// Between a key and its text.
    static constexpr char DELIMITATOR = '|';
    /// After each record.
    static constexpr std::string_view endline = "[E]";

    /// A key without a text stands for itself, and so does every key while there is no manager.
    [[nodiscard]] static std::string GetValue(std::string_view key, const TextParameters& parameters = {});
    [[nodiscard]] static std::string ApplyParameters(std::string source, const TextParameters& parameters);

    /// Adds that language's texts to those that are loaded.
    void Load(Language language);
    void AddRecords(std::string_view records);
    [[nodiscard]] bool HasKey(std::string_view key) const { return _dictionary.contains(key); }

    void DescribeFields(engine::Fields& fields) override;

    Language curentLanguage = Language::Mas;

private:
    void OnAwake() override { Load(curentLanguage); }

    base::OrderedMap<std::string, std::string> _languageCSV;  // resource paths, by the name of the language
    base::OrderedMap<std::string, std::string> _dictionary;
};

}  // namespace tidecrown
