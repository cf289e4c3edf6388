#pragma once

#include <string>

#include "base/json.h"

namespace tidecrown {

/// A research and its level. In a timer's extra data the level is the one before the job.
struct ResearchInfo {
    std::string research_code;
    int level = 0;

    [[nodiscard]] int Level() const { return level; }
    [[nodiscard]] int NextLevel() const { return level + 1; }
    void SetLevel(int value) { level = value; }
};
JSON_FIELDS(ResearchInfo, research_code, level);

}  // namespace tidecrown
