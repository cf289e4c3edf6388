/*
 * Connects the trading post's sliders and amount fields with TradingPostModel, which holds the
 * numbers. A slider move goes to the model, the model raises OnUpdate, and Refresh writes the
 * whole panel again, because one change can lower other resources as well. PrepareModel has to run
 * before InitObjects, which subscribes to the model. Sending takes a tap, a question and then a
 * second set of checks in OnShipResourcesConfirmed.
 */
#include "view/screens/city/trading/trading_post_controller.h"

#include "base/numbers.h"
#include "layouts/TradingPost.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "model/registry/sprites.h"
#include "model/text/formatter.h"
#include "view/screens/city/trading/trading_post_model.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_TradingPost;

constexpr const char* ROW_TITLE = "Title";
constexpr const char* ROW_ICON = "Icon";
constexpr const char* ROW_INFO_ICON = "Icon/InfoIcon";
constexpr const char* ROW_COUNT = "Count";
constexpr const char* ROW_AMOUNT = "Amount";
constexpr const char* ROW_DISABLED = "Disabled";
constexpr const char* ROW_SLIDER = "Slider";

std::string WithSeparators(float value) {
    return Formatter::FormatNumberWithSeparators(base::ToInt(value));
}

/// The player makes it or has some of it.
bool CanShip(const std::string& resource) {
    const base::Ref<BuildingData> producer = Design().buildingData->GetBuildingDataByProducedResource(resource);
    // Stock alone is enough, so a resource that was received but is not produced can still be
    // shipped. The producer is tested first because a resource may have no building.
    return (producer && Game().buildings->GetBuildingMaxLevelOfId(producer->GetBuildingId())) ||
           Game().resources->GetCurrentStorageFor(resource) > 0;
}

void RefuseDestination() {
    PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE", "POP_UP_CHECK_DESTINATION_CONTENT", "ButtonOK");
}

}  // namespace

void TradingPostController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<TradingPostModel>();
    // A missing user id becomes an empty one, which the model never counts as an alliance member,
    // so confirming a shipment ends in a refusal.
    _model->Init(Parameters()->HasString(PARAM_USER_ID) ? Parameters()->GetString(PARAM_USER_ID) : "");
}

void TradingPostController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _model->OnUpdate.Add(this, &TradingPostController::Refresh);
    Find<ButtonComponent>(Layout::PATH_BUTTON_INFO)
        ->SubscribeOnPressEvent(this, &TradingPostController::OnInfoButtonTap);
    const auto ship = Find<ButtonComponent>(Layout::PATH_SHIP_BUTTON);
    ship->SetText(LM::_("UIButtonSendResources"));
    ship->SubscribeOnPressEvent(this, &TradingPostController::OnShipButtonTap);
    _list = Find<ListComponent>(Layout::PATH_TROOPS);
    _scrollList = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    // Init raised OnUpdate before this controller subscribed, so the first fill is called by hand,
    // after both lists are found.
    Refresh();
}

void TradingPostController::Destroy() {
    BreadcrumbsController::Destroy();
    _model->OnUpdate.Remove(this, &TradingPostController::Refresh);
}

void TradingPostController::Refresh() {
    // The model can raise OnUpdate while the panel has no root, and then there is nothing to write
    // to.
    if (!RootComponent()) {
        return;
    }
    UpdateListItemAmount();
    UpdatePanelContent();
}

void TradingPostController::UpdateListItemAmount() {
    const std::vector<std::string>& resources = _model->ResourceIdList();
    // Rows are rebuilt only when their number differs. A slider that is being dragged triggers
    // Refresh itself and has to survive it, so its row must not be cleared here.
    if (_list->Count() == std::ssize(resources)) {
        return;
    }
    _list->ClearRows();
    for (const std::string& resource : resources) {
        _list->AddRow()->GetNode().SetName(resource);
    }
}

void TradingPostController::UpdatePanelContent() {
    Find(Layout::PATH_INFO_TEXT)
        ->SetText(LM::_("BLD_MARKETPLACE_HELP_PLAYER_PANEL", {{"{PlayerName}", _model->GetUsername()}}));
    // The cast cuts the fraction off: a rate of 0.125 shows as 12 %.
    Find(Layout::PATH_LOSS_RATE_TITLE)
        ->SetText(LM::_("MARKETTAX") + fmt::format(": {0} %", static_cast<int>(_model->TasRate() * 100)));
    Find(Layout::PATH_LOSS_RATE_COUNTER)
        ->SetText(fmt::format("- {0}", Formatter::FormatNumber(_model->GetTotalTaxedResourceAmount())));
    Find(Layout::PATH_QUEUED_TEXT)->SetText(Formatter::FormatNumber(_model->GetOnboardedResourceAmount()));
    Find(Layout::PATH_TIME)
        ->SetText(LM::_("SAILING_TIME") +
                  fmt::format(": {0}", Formatter::FormatTaskTimer(_model->GetTravelDuration())));
    Find<ButtonComponent>(Layout::PATH_SHIP_BUTTON)->SetEnabled(_model->GetTotalSelectedResourcesAmount() > 0);

    const std::vector<std::string>& resources = _model->ResourceIdList();
    for (int index = 0; index < std::ssize(resources); ++index) {
        const std::string& resource = resources.at(static_cast<size_t>(index));
        // Relies on UpdateListItemAmount having made one row per resource, in the same order.
        const ComponentRef row = _list->GetRow(index);
        row->SetCustomParameter(PARAMETER_NAME_STRING_1, resource);
        row->Find(ROW_TITLE)->SetText(LM::_(resource));
        row->Find(ROW_ICON)->SetImage(Sprites::GetResourceSpriteConfig(resource));
        row->Find(ROW_INFO_ICON)->Hide();
        const auto slider = row->Find<SliderComponent>(ROW_SLIDER);
        // Taken off before the range and value are written, so that these writes cannot come back
        // through OnSliderChanged and start another Refresh. It goes on again last, and only in
        // rows that can ship.
        slider->UnsubscribeOnValueEvent(this, &TradingPostController::OnSliderChanged);
        slider->SetCustomParameter(PARAMETER_NAME_STRING_1, resource);

        const float chosen = _model->GetSelectedResourceAmount(resource);
        const bool canShip = CanShip(resource);
        row->Find(ROW_DISABLED)->SetVisible(!canShip);
        const ComponentRef amount = row->Find(ROW_AMOUNT);
        if (canShip) {
            row->Find(ROW_COUNT)->SetText(
                WithSeparators(static_cast<float>(Game().resources->GetCurrentStorageFor(resource))));
            amount->SetText(WithSeparators(chosen));
            // The range comes before the value, so the chosen amount is set against the new
            // maximum, not that of an earlier state.
            slider->SetEnabled(true)->SetWholeNumbers(true)->SetMin(0)->SetMax(
                _model->GetAvailableResourceAmount(resource));
            slider->SetValue(chosen);
            slider->SubscribeOnValueEvent(this, &TradingPostController::OnSliderChanged);
        } else {
            row->Find(ROW_COUNT)->SetText("0");
            amount->SetText("0");
            slider->SetEnabled(false)->SetMin(0)->SetMax(0)->SetValue(0);
        }
        // Refresh runs at each change of the model; without this removal the click handlers could
        // pile up on the same field.
        amount->UnsubscribeToEvent<PaxEventPointerClickHandler>(this, &TradingPostController::OnInputButtonPress);
        // Index and current value travel with the field, so one handler serves all rows. Both are
        // written at each Refresh, or the popup would open with an old amount.
        amount->SetCustomParameter(InputPopupController::PARAM_INDEX_IN_LIST, index);
        amount->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, canShip ? base::ToInt(chosen) : 0);
        amount->SubscribeToClick(this, &TradingPostController::OnInputButtonPress);
    }
}

void TradingPostController::OnSliderChanged(const base::Ref<SliderComponent>& slider, float value) {
    // The resource id was stored on the slider by UpdatePanelContent. The call returns only after
    // OnUpdate has been raised, so by then the panel has been written again.
    _model->ChangeSelectedResourceAmount(slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1), value);
}

void TradingPostController::OnInputButtonPress(const base::Ref<BaseComponent>& amount) {
    const int index = amount->GetCustomParameter<int>(InputPopupController::PARAM_INDEX_IN_LIST);
    const int current = amount->GetCustomParameter<int>(InputPopupController::PARAM_CURRENT_VALUE);
    // The popup is handed the slider of the same row; in a row that can ship, that slider still
    // has OnSliderChanged attached.
    InputPopupController::Show(amount, current, _list->GetRow(index)->Find<SliderComponent>(ROW_SLIDER), _scrollList,
                               index);
}

void TradingPostController::OnInfoButtonTap() {
    CallNextPanel(PaxUINames::BUILDING_INFO_PANEL,
                  ControllerParameters::Empty()->AddParameter(
                      "BuildingData", Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDMARKETPLACE)));
}

void TradingPostController::OnShipButtonTap() {
    const std::string time = Formatter::FormatTaskTimer(_model->GetTravelDuration());
    // The text gives the total of all resources but names only the largest: 300 of one and 200 of
    // another read as 500 of the first.
    PaxUIManager::ShowChoice(
        LM::_("POP_UP_DONATE_RESOURCES_TITLE"),
        LM::_("POP_UP_DONATE_RESOURCES_CONTENT", {{"{n}", WithSeparators(_model->GetTotalSelectedResourcesAmount())},
                                                  {"{PlayerName}", _model->GetUsername()},
                                                  {"{ResourceName}", LM::_(_model->GetMaxSelectedResourceId())},
                                                  {"{hh:mm:ss}", time}}),
        LM::_("CANCEL"), nullptr, LM::_("UIButtonSendResources"), Guarded([this] { OnShipResourcesConfirmed(); }));
}

void TradingPostController::OnShipResourcesConfirmed() {
    // The alliance, the marches and the stock can change while the question is open, so the checks
    // belong here and not only at the tap. The other-kingdom case also closes the interface before
    // its message.
    if (_model->IsUserInAnotherKingdom()) {
        UI().Close();
        PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE", "POP_UP_TARGET_OUT_OCEAN");
        return;
    }
    // No march free: the method stops here, and the panel stays open with the chosen amounts.
    if (!KingdomUserActionManager::AreMarchesAvailable([](int) {})) {
        return;
    }
    // Computed now and not when the question was asked, so amounts are cut to the stock that is
    // left.
    const base::OrderedMap<std::string, std::int64_t> resources = _model->GetResourcesToSend();
    if (!_model->IsUserStillInAlliance()) {
        RefuseDestination();
        return;
    }
    const SendResourcesRequestData request = {.dst_user_id = _model->UserId(), .resources = resources};
    // The answer comes after this method has returned, so the request is captured by copy. Neither
    // callback touches the controller, because PreviousPanel does not wait for the answer and the
    // panel may be gone by then.
    Requests().SendResources(
        request, [request](const SendResourcesResponseData&) { Game().statistics->OnResourceSend(request.resources); },
        [](int /*code*/) { RefuseDestination(); });
    PreviousPanel();
}

}  // namespace tidecrown
