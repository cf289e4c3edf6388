#pragma once

#include "base/ref.h"

namespace engine {
class Node;
}

namespace tidecrown {

class SpriteConfig;

/// The portraits of the city's leader. Each is null when there is no leader, or no such portrait.
class Heroes {
public:
    [[nodiscard]] static const SpriteConfig* GetLeaderMentorPortrait();
    /// Puts a copy of the leader's animated figure under `container`.
    static base::Ref<engine::Node> GetAnimatedLeaderMentorPortrait(const base::Ref<engine::Node>& container);
};

}  // namespace tidecrown
