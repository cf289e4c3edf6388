#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"

namespace tidecrown {

/// The requests that lock the UI while they are pending, by their whole URL on the chosen server.
class InputRequestCollection {
public:
    /// Stands for the several requests of leaving an alliance, which the alliance's screen starts and ends itself.
    static constexpr const char* LEAVE_ALLIANCE = "leave_alliance";

    InputRequestCollection() { Init(); }

    /// Throws when the key is already listed.
    void SetUrlhandlingEnabled(const std::string& url, bool enabled);
    [[nodiscard]] bool IsUrlHandlingEnabled(std::string_view url) const { return _urlDict.ValueOr(url, false); }

private:
    void Init();

    base::OrderedMap<std::string, bool> _urlDict;
};

}  // namespace tidecrown
