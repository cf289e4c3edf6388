#pragma once

#include <string_view>

#include "base/ref.h"

namespace tidecrown {

/// The player's levels of the researches, which their names and descriptions show. The research manager answers and
/// registers itself when it is made; while none has, every research is at level 0.
class ResearchLevels {
public:
    /// Null while none has registered, or once it is gone.
    [[nodiscard]] static base::Ref<ResearchLevels> Current() { return _current.Lock(); }
    static void Register(const base::Weak<ResearchLevels>& levels) { _current = levels; }

    /// 0 for a research that was never finished.
    [[nodiscard]] virtual int GetResearchLevel(std::string_view code) const = 0;

protected:
    ResearchLevels() = default;
    ResearchLevels(const ResearchLevels&) = default;
    ResearchLevels& operator=(const ResearchLevels&) = default;
    ~ResearchLevels() = default;

private:
    static inline base::Weak<ResearchLevels> _current;
};

}  // namespace tidecrown
