#include "view/ui/components/controls/search_bar_component.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "engine/canvas/image.h"
#include "model/registry/sprites.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/components/lists/scroll_list_component.h"

namespace tidecrown {
namespace {

void SetVisibleIfPresent(const ComponentRef& element, bool visible) {
    if (element) {
        element->SetVisible(visible);
    }
}

}  // namespace

template <class T>
base::Ref<T> SearchBarComponent::RequireChild(std::string_view elementType) const {
    const std::vector<base::Ref<T>> found = GetChildrenOfType<T>();
    if (found.empty()) {
        base::Log::Error("SearchBarComponent {} doesn't have a children of type {} in SVG.", ID(), elementType);
        return nullptr;
    }
    return found.front();
}

void SearchBarComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    scroll = RequireChild<ScrollListComponent>("ScrollList");
    input = RequireChild<InputTextComponent>("InputText");
    initialScrollHeight = scroll->GetRect().Height();
    checkMark = TryGetChild(CHECK_MARK);
    clearButton = TryGetChild(CLEAR_BUTTON);
    bottomBorder = TryGetChild(BOTTOM_BORDER);
    noMatch = TryGetChild(NO_MATCH);
    Activate(false);
}

void SearchBarComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    scroll->SetMovementType(engine::MovementType::Clamped);
    KeepSubscribed<PaxEventPointerClickHandler>(this, &SearchBarComponent::OnBarClicked);
    if (const ButtonRef button = clearButton.As<ButtonComponent>()) {
        button->UnSubscribeOnPressEvent(this, &SearchBarComponent::ClearButtonAction)
            ->SubscribeOnPressEvent(this, &SearchBarComponent::ClearButtonAction);
    }
}

void SearchBarComponent::Init(std::vector<std::string> options, ConfigureRow fillRow, TextComparison matching) {
    possibleOptions = std::move(options);
    configureRow = std::move(fillRow);
    comparison = matching;
    input->UnsubscribeFromOnSelect(this, &SearchBarComponent::Open);
    input->UnsubscribeFromChangeValue(this, &SearchBarComponent::Search);
    input->SubscribeToOnSelect(this, &SearchBarComponent::Open)
        ->SubscribeOnChangeValue(this, &SearchBarComponent::Search);
}

SearchBarComponent* SearchBarComponent::FillIfNotEmpty(std::string_view text) {
    input->FillIfNotEmpty(text);
    return this;
}

std::string SearchBarComponent::Comparable(std::string_view text) const {
    return comparison == TextComparison::IgnoreCase ? base::ToLower(text) : std::string(text);
}

std::optional<std::string> SearchBarComponent::GetSelectedOption() const {
    const auto found = std::ranges::find(possibleOptions, Comparable(GetText()),
                                         [this](const std::string& option) { return Comparable(option); });
    return found == possibleOptions.end() ? std::nullopt : std::optional(*found);
}

int SearchBarComponent::NumberOfOptions() const {
    return scroll->List()->Count();
}

void SearchBarComponent::Activate(bool activate) {
    scroll->SetVisible(activate);
    if (!activate) {
        SetVisibleIfPresent(checkMark, false);
    } else if (!GetText().empty()) {
        Search();
    }
    SetVisibleIfPresent(clearButton, activate);
    SetVisibleIfPresent(bottomBorder, activate && NumberOfOptions() > 0);
    SetVisibleIfPresent(noMatch, activate && !GetText().empty() && NumberOfOptions() == 0);
    if (auto* backdrop = FindComponent<engine::Image>()) {
        backdrop->SetEnabled(activate);
    }
}

void SearchBarComponent::Search() {
    scroll->List()->ClearRows();
    const std::string typed = Comparable(GetText());
    for (const std::string& option : possibleOptions) {
        if (Comparable(option).starts_with(typed)) {
            const ComponentRef row = scroll->List()->AddRow();
            row->SetCustomParameter(SEARCH_BAR_ROW_VALUE, option)
                ->SubscribeToClick(this, &SearchBarComponent::OnRowClicked);
            base::CallIfSet(configureRow, option, row);
        }
    }
    ResizeScroll();
    SetVisibleIfPresent(noMatch, !typed.empty() && NumberOfOptions() == 0);
}

void SearchBarComponent::ResizeScroll() {
    const int rows = NumberOfOptions();
    const float rowHeight = rows == 0 ? 0 : scroll->List()->GetRow(0)->GetRect().Height();
    scroll->ResizeHeight(std::min(static_cast<float>(rows) * rowHeight, initialScrollHeight));
    if (bottomBorder) {
        const engine::RectTransform& list = scroll->GetRect();
        engine::RectTransform& border = bottomBorder->GetRect();
        border.SetAnchoredPosition({border.AnchoredPosition().x, list.AnchoredPosition().y - list.Height()});
    }
}

void SearchBarComponent::End() {
    Activate(false);
    if (checkMark) {
        checkMark->SetImage(NumberOfOptions() == 0 ? Sprites::PaxCrossIcon : Sprites::PaxCheckIcon)->Show();
    }
    SetVisibleIfPresent(noMatch, !GetText().empty() && NumberOfOptions() == 0);
    input->OnEndEdit.Raise();
}

void SearchBarComponent::ClearButtonAction() {
    input->SetText("");
    Activate(false);
}

void SearchBarComponent::OnRowClicked(const ComponentRef& row) {
    input->SetText(row->GetCustomParameter<std::string>(SEARCH_BAR_ROW_VALUE));
    End();
}

void SearchBarComponent::OnBarClicked(const engine::PointerEvent& event, const ComponentRef& /*bar*/) {
    // A click on the field climbs to the bar as well, and is no reason to close what it has just opened.
    const bool isOnField = event.pressed && event.pressed->IsWithin(input->GetNode());
    if (!event.dragging && !isOnField) {
        End();
    }
}

}  // namespace tidecrown
