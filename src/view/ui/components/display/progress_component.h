#pragma once

#include "view/ui/components/base_component.h"

namespace tidecrown {

/// A bar. Its pictures are the "_Foreground" and "_Background" variants of its layer's.
class ProgressComponent : public BaseComponent {
public:
    /// A share of the bar's width; it is not clamped.
    ProgressComponent* SetValue(float value);
    void SetForegroundImage(const SpriteConfig* spriteConfig);
    [[nodiscard]] engine::RectTransform& Foreground() const;
    /// Its building sets only its parts, which a copy takes over.
    [[nodiscard]] bool IsCopyable() const override { return typeid(*this) == typeid(ProgressComponent); }

protected:
    void ConfigureImage(const PaxSymbol& symbol) override;
};

}  // namespace tidecrown
