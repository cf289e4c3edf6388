#pragma once

#include <string>

namespace tidecrown {

class ResearchData;

/// What the research screens show of one research.
class ResearchModel {
public:
    /// The stat of one level as the research bar writes it: the first modifier's change, or a time for the
    /// construction research; the level itself where the level has no modifier.
    [[nodiscard]] static std::string GetResearchStat(const ResearchData& research, int level,
                                                     const std::string& levelText);
    /// No modifier of the last level is a fraction.
    [[nodiscard]] static bool IsModifierInteger(const ResearchData& research);
};

}  // namespace tidecrown
