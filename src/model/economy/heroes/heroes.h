#pragma once

#include "base/ref.h"

namespace tidecrown {

class SpriteConfig;

/// The portraits of the city's leader. Each is null when there is no leader, or no such portrait.
class Heroes {
public:
    [[nodiscard]] static const SpriteConfig* GetLeaderMentorPortrait();
};

}  // namespace tidecrown
