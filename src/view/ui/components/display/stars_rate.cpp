/*
 * Colours a row of star images by a rating, using two colours and a list described as fields.
 */
#include "view/ui/components/display/stars_rate.h"

#include "engine/canvas/image.h"
#include "engine/scene/fields.h"

namespace tidecrown {

void StarsRate::SetStarsRate(int rate) {
    for (int index = 0; index < std::ssize(stars); ++index) {
        // A rate of 3 lights indices 0 to 2. Zero or less lights none, and a rate above the count
        // lights all. Each entry must refer to a living image.
        index < rate ? MakeStarVisible(*stars[index]) : MakeStarInvisible(*stars[index]);
    }
}

void StarsRate::MakeStarVisible(engine::Image& star) const {
    star.SetColor(visibleStarColor);
}

void StarsRate::MakeStarInvisible(engine::Image& star) const {
    star.SetColor(invisibleStarColor);
}

void StarsRate::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("visibleStarColor", visibleStarColor);
    fields.Add("invisibleStarColor", invisibleStarColor);
    fields.Add("stars", stars);
}

}  // namespace tidecrown
