#pragma once

#include "view/ui/components/base_component.h"

namespace tidecrown {

/// A text that is as tall as its content.
class DynamicTextComponent : public BaseComponent {
public:
    [[nodiscard]] bool IsDynamicComponent() const override { return true; }
    [[nodiscard]] bool IsCopyable() const override { return typeid(*this) == typeid(DynamicTextComponent); }

protected:
    void RebuildElement() override;
};

/// Two rows of text on one line: side by side when they fit, otherwise in turns.
class SwitchingTextComponent : public BaseComponent {
public:
    using BaseComponent::SetText;
    SwitchingTextComponent* SetText(std::string_view row1, std::string_view row2);
    SwitchingTextComponent* SetText(const std::pair<std::string, std::string>& rows) {
        return SetText(rows.first, rows.second);
    }

private:
    void EachFrame() override;

    std::string _row1;
    std::string _row2;  // empty when there is nothing to switch to
    double _time = 0;   // seconds since the last switch
    bool _showRow2 = false;
};

/// An element that lies its layer's `depth` along the canvas's z axis.
class DepthComponent : public BaseComponent {
public:
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;
};

/// Cuts its children to its rectangle, and to the shape of its picture if it has one.
class MaskComponent : public BaseComponent {
public:
    [[nodiscard]] engine::Node& GetContainerForChildren() const override;
};

}  // namespace tidecrown
