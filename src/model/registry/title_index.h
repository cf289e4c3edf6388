#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/log.h"

namespace tidecrown {

/// The entries of a registry, in table order and by title.
template <class Entry>
class TitleIndex {
public:
    TitleIndex(std::string_view warning, std::vector<const Entry*> entries)
        : _warning(warning), _entries(std::move(entries)) {
        for (const Entry* entry : _entries) {
            _byTitle[entry->Title()] = entry;
        }
    }

    [[nodiscard]] const std::vector<const Entry*>& Entries() const { return _entries; }

    /// Null, with the warning and the title, when there is none.
    [[nodiscard]] const Entry* Find(std::string_view title) const {
        const auto found = _byTitle.find(title);
        if (found == _byTitle.end()) {
            base::Log::Warning("{}{}", _warning, title);
            return nullptr;
        }
        return found->second;
    }

private:
    std::string_view _warning;
    std::vector<const Entry*> _entries;
    std::unordered_map<std::string_view, const Entry*> _byTitle;
};

}  // namespace tidecrown
