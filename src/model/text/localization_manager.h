#pragma once

#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "model/text/text_parameters.h"

namespace tidecrown {

/// The texts of one language, by key. The view reads each language's text asset into them.
class LocalizationManager final : public base::Object {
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

    /// The texts in use. Throws while there are none.
    [[nodiscard]] static LocalizationManager& Instance() { return *_instance; }
    [[nodiscard]] static bool HasInstance() { return static_cast<bool>(_instance); }
    /// Makes these the texts in use, for as long as they live.
    void Use() { _instance = this; }

    void AddRecords(std::string_view records);
    [[nodiscard]] bool HasKey(std::string_view key) const { return _dictionary.contains(key); }

private:
    base::OrderedMap<std::string, std::string> _dictionary;

    static inline base::Weak<LocalizationManager> _instance;
};

}  // namespace tidecrown
