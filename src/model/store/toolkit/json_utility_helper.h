#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/log.h"

namespace tidecrown {

/// Reads and writes a JSON array at the top level through an object that wraps it.
class JsonUtilityHelper {
public:
    template <class Element>
    struct jsonRoot {
        std::vector<Element> array;
    };

    /// None, after logging why, when the text is no array of such elements.
    template <class Element>
    static std::optional<std::vector<Element>> FromJsonArray(const std::string& json) {
        try {
            return base::json::Decode<jsonRoot<Element>>("{\"array\":" + json + "}").array;
        } catch (const base::json::Error& error) {
            base::Log::Warning("An exception occure : {}", error.what());
            return std::nullopt;
        }
    }

    template <class Element>
    static std::string ToJsonArray(const std::vector<Element>& array) {
        return base::json::Encode(jsonRoot<Element>{array});
    }
};

template <class Element>
void DescribeJson(base::json::Tag<JsonUtilityHelper::jsonRoot<Element>>,
                  base::json::FieldList<JsonUtilityHelper::jsonRoot<Element>>& fields) {
    fields.Add("array", &JsonUtilityHelper::jsonRoot<Element>::array);
}

}  // namespace tidecrown
