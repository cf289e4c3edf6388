#pragma once

#include <string_view>

#include "engine/scene/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tidecrown {

/// A row that offers an item which gives a hero experience.
class XPConsumableItem final : public engine::Behaviour {
public:
    using OnConsume = base::Action<>;

    /// The row is labelled by its value alone.
    void Init(std::string_view name, int value, int amount);
    void OnConsumeButton() { base::CallIfSet(onConsumeItem); }
    [[nodiscard]] int XPValue() const { return xpValue; }

    void DescribeFields(engine::Fields& fields) override;

    OnConsume onConsumeItem;

private:
    void WhenStarted() override { ShowName(); }
    void ShowName();

    base::Weak<engine::Image> uiIcon;
    base::Weak<engine::Text> uiName;
    base::Weak<engine::Text> uiAmount;
    int xpValue = 0;
};

}  // namespace tidecrown
