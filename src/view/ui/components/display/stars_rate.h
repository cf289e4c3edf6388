#pragma once

#include <vector>

#include "base/math.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Image;
}

namespace tidecrown {

/// A row of stars, the first of which are lit. Fields: visibleStarColor, invisibleStarColor, stars.
class StarsRate final : public engine::Behaviour {
public:
    void SetStarsRate(int rate);
    void MakeStarVisible(engine::Image& star) const;
    void MakeStarInvisible(engine::Image& star) const;

    void DescribeFields(engine::Fields& fields) override;

    base::Color visibleStarColor = base::Color::WHITE;
    base::Color invisibleStarColor = base::Color::BLACK;
    std::vector<base::Weak<engine::Image>> stars;
};

}  // namespace tidecrown
