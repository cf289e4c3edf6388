/*
 * Lets the player divide one storage capacity among the resources, working on a local copy of the
 * amounts that is sent out when the panel is destroyed. That copy, `_rssProtected`, is the source
 * of truth: a slider move is written into it, `RecalculateValues` cuts it down to the capacity if
 * needed, and the rows are then repainted from it. Rows and sliders carry their resource type as a
 * custom parameter, which is how the shared handlers find the right entry. Building and resource
 * events refresh the capacity and the stock counts while the panel is open.
 */
#include "view/screens/city/vault/vault_panel_controller.h"

#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/text/formatter.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr const char* PATH_BUTTON_INFO = "Root/InfoBar/ButtonInfo";
constexpr const char* PATH_INFO_TEXT = "Root/InfoBar/InfoText";
constexpr const char* PATH_SCROLLVIEW = "Root/Scrollview";
constexpr const char* PATH_ROWS = "Root/Scrollview/TroopsList";

constexpr const char* ROW_SLIDER = "Slider";
constexpr const char* ROW_ICON = "Icon";
constexpr const char* ROW_INFO_ICON = "Icon/InfoIcon";
constexpr const char* ROW_TITLE = "Title";
constexpr const char* ROW_COUNT_TEXT = "Count/Text";
constexpr const char* ROW_AMOUNT = "Amount";
constexpr const char* ROW_AMOUNT_TEXT = "Amount/QueuedText";

/// Less than this is no amount at all.
constexpr double NOTHING = 1e-9;

// Only the text is a whole number; the stored amounts keep the fractions that sliders and even
// sharing produce.
std::string WithSeparators(double value) {
    return Formatter::FormatNumberWithSeparators(base::ToInt(value));
}

}  // namespace

void VaultPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    // Both values are read before the info text and the rows are built, since each of those uses
    // them.
    _vaultCapacity = Game().resources->GetProtectedStorage();
    _rssProtected = Game().resources->ResourceInVault();
    _list = Find<ListComponent>(PATH_ROWS);
    _scrollList = Find<ScrollListComponent>(PATH_SCROLLVIEW);
    Find<ButtonComponent>(PATH_BUTTON_INFO)->SubscribeOnPressEvent(this, &VaultPanelController::OpenProtectRssPopup);
    UpdateInfoText();
    PopulateRows();
    // Subscribed last, because both handlers walk `_list`, which has to be found and filled by
    // then.
    Game().buildings->SubscribeToBuildingUpdates(this, &VaultPanelController::OnBuildingEvent);
    Game().resources->SubscribeToResourceUpdates(this, &VaultPanelController::OnUpdateResources);
}

void VaultPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    // Saving needs only `_rssProtected`, not the widgets, so it can follow the base class
    // teardown. It runs on every close, whether or not a slider was moved.
    SaveResources();
    if (Game().buildings) {  // a restart drops the managers first
        Game().buildings->UnsubscribeFromBuildingUpdates(this, &VaultPanelController::OnBuildingEvent);
    }
    if (Game().resources) {
        Game().resources->UnsubscribeFromResourceUpdates(this, &VaultPanelController::OnUpdateResources);
    }
}

double VaultPanelController::ProtectedTotal() const {
    double total = 0;
    for (const auto& [type, amount] : _rssProtected) {
        total += amount;
    }
    return total;
}

// Has to be called after any change to the amounts or to the capacity, as the text shows both.
void VaultPanelController::UpdateInfoText() {
    Find(PATH_INFO_TEXT)
        ->SetText(fmt::format("{0}: {1}/{2}", LM::_("CURRENT_PROTECTED_RSS"),
                              Formatter::FormatResourceAmount(ProtectedTotal(), 999),
                              Formatter::FormatResourceAmount(_vaultCapacity, 999)));
}

// Adds one row per entry in the map's order, so the running index is also the row's position in
// `_list`; `OnInputPressed` depends on that.
void VaultPanelController::PopulateRows() {
    _list->ClearRows();
    int index = 0;
    for (const auto& [type, amount] : _rssProtected) {
        const ComponentRef row = _list->AddRow();
        row->GetNode().SetName(type);
        row->SetCustomParameter(PARAMETER_NAME_STRING_1, type);
        const auto slider = row->Find<SliderComponent>(ROW_SLIDER);
        // The handler is detached while the range and the value are set. Otherwise a value event
        // raised here could enter `OnDragSliderEvent`, which writes to the map this loop is
        // reading and walks a list that is only partly built.
        slider->UnsubscribeOnValueEvent(this, &VaultPanelController::OnDragSliderEvent);
        slider->SetCustomParameter(PARAMETER_NAME_STRING_1, type);
        // Each slider reaches up to the full capacity, because a single resource may take all of
        // it.
        slider->SetMin(0)->SetMax(static_cast<float>(_vaultCapacity))->SetValue(static_cast<float>(amount));
        slider->SubscribeOnValueEvent(this, &VaultPanelController::OnDragSliderEvent);

        const auto icon = row->Find<ButtonComponent>(ROW_ICON);
        icon->SetImage(Sprites::GetResourceSpriteConfig(type));
        icon->SetCustomParameter(CUSTOM_DATA_RESOURCE, type);
        icon->SubscribeOnPressEvent(this, &VaultPanelController::OnResourceIconPressed);
        row->Find(ROW_INFO_ICON)->Hide();
        row->Find(ROW_TITLE)->SetText(LM::_(type));
        row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(Game().resources->GetCurrentStorageFor(type)));
        const ComponentRef amountField = row->Find(ROW_AMOUNT);
        // A click on the amount field passes on only the field itself, so the current value and
        // the row index travel with it.
        amountField->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, base::ToInt(amount));
        amountField->SetCustomParameter(InputPopupController::PARAM_INDEX_IN_LIST, index);
        amountField->SubscribeToClick(this, &VaultPanelController::OnInputPressed);
        row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(amount));
        for (const char* hidden : {"Disabled", "StatusBar", "Lock"}) {
            row->Find(hidden)->Hide();
        }
        ++index;
    }
}

// Works in rounds, as a resource with too little to give leaves a remainder for the others.
// Example: capacity 100, `moved` at 70, B at 5, C at 45. The overflow is 20, so the share is 10; B
// gives its 5 and C gives 10. The 5 still left comes from C in a second round, which ends at 70, 0
// and 30.
void VaultPanelController::RecalculateValues(base::OrderedMap<std::string, double>& amounts, const std::string& moved,
                                             double capacity) {
    double total = 0;
    for (const auto& [type, amount] : amounts) {
        total += amount;
    }
    double overflow = total - capacity;
    // Each round either clears the overflow or empties at least one giver, apart from rounding, so
    // the loop ends. Comparing with `NOTHING` instead of 0 keeps tiny floating-point remainders
    // from starting another round.
    while (overflow > NOTHING) {
        std::vector<std::string> givers;
        for (const auto& [type, amount] : amounts) {
            if (type != moved && amount > NOTHING) {
                givers.push_back(type);
            }
        }
        // Nobody else has anything left to give; the remainder is taken from `moved` below.
        if (givers.empty()) {
            break;
        }
        // Fixed for the whole round: `overflow` shrinks inside the loop, and dividing it anew for
        // each giver would make the shares uneven.
        const double share = overflow / static_cast<double>(givers.size());
        for (const std::string& type : givers) {
            double& amount = amounts.at(type);
            const double taken = std::min(share, amount);
            amount -= taken;
            overflow -= taken;
        }
    }
    // Reached with a remainder only when the others are empty. Example: capacity 100, `moved` at
    // 130 and the rest at 0 gives 100. The lookup is checked first, since `moved` need not be a
    // key of the map.
    if (overflow > NOTHING && amounts.contains(moved)) {
        amounts.at(moved) = std::max(0.0, amounts.at(moved) - overflow);
    }
}

void VaultPanelController::OnDragSliderEvent(const base::Ref<SliderComponent>& slider, float value) {
    const std::string type = slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1);
    // Stored before the check, so that the total already counts the new position.
    _rssProtected[type] = value;
    if (ProtectedTotal() > _vaultCapacity) {
        RecalculateValues(_rssProtected, type, _vaultCapacity);
    }
    // All rows are repainted, the dragged one included: the others may have given something up,
    // and the dragged amount may itself have been cut.
    for (int i = 0; i < _list->Count(); ++i) {
        const ComponentRef row = _list->GetRow(i);
        const double amount = _rssProtected.ValueOr(row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1));
        const auto rowSlider = row->Find<SliderComponent>(ROW_SLIDER);
        // Detached again, so that setting a slider from code does not come back into this handler
        // in the middle of the repaint.
        rowSlider->UnsubscribeOnValueEvent(this, &VaultPanelController::OnDragSliderEvent);
        rowSlider->SetValue(static_cast<float>(amount));
        rowSlider->SubscribeOnValueEvent(this, &VaultPanelController::OnDragSliderEvent);
        // Kept in step with the slider, so that the input popup opens with the present amount and
        // not with the one from `PopulateRows`.
        row->Find(ROW_AMOUNT)->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, base::ToInt(amount));
        row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(amount));
    }
    UpdateInfoText();
}

void VaultPanelController::OnInputPressed(const base::Ref<BaseComponent>& amount) {
    const int index = amount->GetCustomParameter<int>(InputPopupController::PARAM_INDEX_IN_LIST);
    const int current = amount->GetCustomParameter<int>(InputPopupController::PARAM_CURRENT_VALUE);
    InputPopupController::Show(amount, current, _list->GetRow(index)->Find<SliderComponent>(ROW_SLIDER), _scrollList,
                               index);
}

// The value sent under "tabIndex" is the resource type as a string, not a number.
void VaultPanelController::OnResourceIconPressed(const base::Ref<ButtonComponent>& icon) {
    CallNextPanel(PaxUINames::ADD_RESOURCES_PANEL,
                  ControllerParameters::Empty()->AddParameter(
                      "tabIndex", icon->GetCustomParameter<std::string>(CUSTOM_DATA_RESOURCE)));
}

void VaultPanelController::OpenProtectRssPopup() {
    using Popup = ProtectRssPopupController;
    UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(Popup::PARAM_TITLE, "POP_UP_PROTECT_YOUR_RESOURCES_TITLE")
                       ->AddParameter(Popup::PARAM_CONTENT1, "POP_UP_PROTECT_YOUR_RESOURCES_CONTENT1")
                       ->AddParameter(Popup::PARAM_CONTENT2, "POP_UP_PROTECT_YOUR_RESOURCES_CONTENT2")
                       ->AddParameter(Popup::PARAM_ICON,
                                      Design().buildingData->GetBuildingData(BuildingId::BLDSTOREHOUSE)->GetIcon()));
}

// Reacts to any action or event, but only for the storehouse; a null building is ignored. The
// sliders got their maximum when the rows were built, so a new capacity has to be pushed to each
// of them.
void VaultPanelController::OnBuildingEvent(const base::Ref<BuildingInfo>& building, BuildAction /*action*/,
                                           BuildEvent /*event*/) {
    if (!building || building->building_code != BuildingId::BLDSTOREHOUSE) {
        return;
    }
    _vaultCapacity = Game().resources->GetProtectedStorage();
    UpdateInfoText();
    for (int i = 0; i < _list->Count(); ++i) {
        _list->GetRow(i)->Find<SliderComponent>(ROW_SLIDER)->SetMax(static_cast<float>(_vaultCapacity));
    }
}

// Touches only the stock count. The sliders and `_rssProtected` stay as they are, so a resource
// update does not undo a choice that has not been saved yet.
void VaultPanelController::OnUpdateResources() {
    for (int i = 0; i < _list->Count(); ++i) {
        const ComponentRef row = _list->GetRow(i);
        const std::string type = row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1);
        row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(Game().resources->GetCurrentStorageFor(type)));
    }
}

void VaultPanelController::SaveResources() {
    // The callback captures its own copy of the amounts and not `this`, because the panel is
    // already being destroyed when the request goes out. The resources manager takes over the new
    // amounts only when that callback runs.
    Requests().SetProtectedResources({.protected_resources = _rssProtected},
                                     [amounts = _rssProtected](const std::string&) {
                                         for (const auto& [type, amount] : amounts) {
                                             Game().resources->SetResourceInVault(type, amount);
                                         }
                                     });
}

}  // namespace tidecrown
