#pragma once

#include "view/ui/components/controls/input_text_component.h"

namespace tidecrown {

class ScrollListComponent;

enum class TextComparison { Exact, IgnoreCase };

/// A text field with a list, below it, of the options that begin with what has been typed.
class SearchBarComponent : public BaseComponent {
public:
    /// The custom parameter of a row that holds its option.
    static constexpr const char* SEARCH_BAR_ROW_VALUE = "SEARCH_BAR_ROW_VALUE";
    // Optional children.
    static constexpr const char* CHECK_MARK = "CheckMark";
    static constexpr const char* CLEAR_BUTTON = "ClearButton";
    static constexpr const char* BOTTOM_BORDER = "BottomBorder";
    /// Optional: says, below the field, that nothing matches what was typed.
    static constexpr const char* NO_MATCH = "NoMatch";

    using ConfigureRow = base::Action<const std::string&, const ComponentRef&>;

    /// `fillRow` writes an option into its row.
    void Init(std::vector<std::string> options, ConfigureRow fillRow, TextComparison matching);

    [[nodiscard]] const base::Ref<InputTextComponent>& Input() const { return input; }
    [[nodiscard]] std::string GetText() const override { return input->GetText(); }
    SearchBarComponent* FillIfNotEmpty(std::string_view text);
    SearchBarComponent* SubscribeOnEndEdit(auto* owner, auto listener) {
        input->SubscribeOnEndEdit(owner, std::move(listener));
        return this;
    }
    /// The option that the typed text spells out in full.
    [[nodiscard]] std::optional<std::string> GetSelectedOption() const;
    [[nodiscard]] int NumberOfOptions() const;

    /// Opens or closes the list.
    void Activate(bool activate);
    void Search();
    /// Closes the list, and marks whether anything matched.
    void End();

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

private:
    template <class T>
    base::Ref<T> RequireChild(std::string_view elementType) const;
    [[nodiscard]] std::string Comparable(std::string_view text) const;
    void ResizeScroll();
    void Open() { Activate(true); }
    void ClearButtonAction();
    void OnRowClicked(const ComponentRef& row);
    void OnBarClicked(const engine::PointerEvent& event, const ComponentRef& bar);

    base::Ref<ScrollListComponent> scroll;
    base::Ref<InputTextComponent> input;
    ComponentRef checkMark;
    ComponentRef clearButton;
    ComponentRef bottomBorder;
    ComponentRef noMatch;
    std::vector<std::string> possibleOptions;
    ConfigureRow configureRow;
    TextComparison comparison = TextComparison::Exact;
    float initialScrollHeight = 0;
};

}  // namespace tidecrown
