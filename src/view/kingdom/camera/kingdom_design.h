#pragma once

#include <vector>

#include "engine/scene/single_behaviour.h"
#include "model/kingdom/users/user_listeners.h"

namespace tidecrown {

class KingdomCamera;

/// The colours of one relation to the player.
struct ColorSet {
    void DescribeFields(engine::Fields& fields);

    engine::Color MainColor;
    engine::Color SecondaryColor;
    engine::Color Shadow;
};

/// The root of the sea map's scene. Its first child holds all that is shown.
/// Fields: kingdomCamera, colors (by `UserStatus`), neutralColor.
class KingdomDesign final : public engine::Singleton<KingdomDesign> {
public:
    [[nodiscard]] const ColorSet& GetUserColor(UserStatus status) const {
        return colors.at(static_cast<size_t>(status));
    }
    [[nodiscard]] const ColorSet& GetNeutralColor() const { return neutralColor; }

    void DescribeFields(engine::Fields& fields) override;

    base::Weak<KingdomCamera> kingdomCamera;

private:
    std::vector<ColorSet> colors;
    ColorSet neutralColor;
};

}  // namespace tidecrown
