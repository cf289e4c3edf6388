/*
 * Lists the running or the ended events as rows and opens the one that is clicked. A tab click
 * goes to the model, whose events come back here to refill the list, while a progress update of
 * the running events only rewrites the rows in place. Each row carries its event and a launch id,
 * which is empty for ended events, and the click handler branches on that id. Tab and scroll
 * offsets are held in the model, and Destroy resets them unless a row click has set the redirect
 * flag.
 */
#include "view/screens/hud/events/game_events_panel_controller.h"

#include "engine/canvas/rect_transform.h"
#include "layouts/GameEventsPanel.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "view/city/camera/village_camera.h"
#include "view/screens/hud/events/event_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_GameEventsPanel;
using GameEventTab = GameEventsModel::GameEventTab;

constexpr const char* TIERS[] = {"Tier1", "Tier2", "Tier3"};

// Fills the parts that running and ended events have in common. The name is a text key that goes
// through LM::_, and a null image falls back to a stock sprite.
void FillHeader(BaseComponent& row, const std::string& name, GameEventCategory category, const SpriteConfig* image) {
    row.Find("EventTitle/FinalTopSectionBar")->SetText(LM::_(name));
    row.Find("EventCategory")->SetText(GameEventHelper::GetCategoryText(category));
    row.Find("EventImage")->SetImage(image ? image : Sprites::PaxW);
}

std::string TimeLeft(const GameEventRunningInstanceData& event) {
    // The flag is true for an event that has started and false for one that is only announced.
    return Formatter::GetGameEventTimeLeftText(static_cast<std::int64_t>(event.GetSecondsLeft()),
                                               !event.IsAnnouncementActive());
}

}  // namespace

void GameEventsPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<GameEventsModel>();
    // This runs before InitObjects subscribes to the model, so a change of tab made here does not
    // reach this panel as an event; InitObjects fills the list for whichever tab is then selected.
    // The integer is the enum's value, 0 for running events and 1 for history. Without the
    // parameter the model keeps the tab it had.
    if (Parameters()->HasInteger(PARAMETER_SELECTED_TAB)) {
        _model->SetSelectedTab(static_cast<GameEventTab>(Parameters()->GetInteger(PARAMETER_SELECTED_TAB)));
    }
}

void GameEventsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    SetTitle(LM::_("bldEventsBuildingName"));
    _tabGroupComponent = Find<TabGroupComponent>(Layout::PATH_TABS_2_ELEMENTS);
    const std::pair<GameEventTab, const char*> tabTexts[] = {{GameEventTab::RunningEvents, "EVENTS_RUNNING"},
                                                             {GameEventTab::History, "HISTORY"}};
    for (const ButtonRef& tab : _tabGroupComponent->ButtonList()) {
        // A button belongs to the tab whose enumerator name equals its id. The enum value is
        // stored on the button as an integer, which OnSelectTabRequest casts back. A button whose
        // id matches neither name gets no text and no value here.
        for (const auto& [value, text] : tabTexts) {
            if (tab->ID() == base::EnumName(value)) {
                tab->SetText(LM::_(text))->SetCustomParameter(PARAMETER_NAME_INT_1, static_cast<int>(value));
            }
        }
    }
    _tabGroupComponent->SubscribeOnSelectionChangedEvent(this, &GameEventsPanelController::OnSelectTabRequest);
    _scrollRect = Find<ScrollviewComponent>(Layout::PATH_SCROLL_VIEW);
    _eventListComponent = Find<ListComponent>(Layout::PATH_EVENT_LIST);
    _eventListComponent->ClearRows();

    _model->OnSelectedTabChanged.Add(this, &GameEventsPanelController::OnSelectedTabChanged);
    _model->OnSelectedTabContentChanged.Add(this, &GameEventsPanelController::OnSelectedtabContentChanged);
    Game().gameEventManager->OnGameEventRunningUpdate.Add(this, &GameEventsPanelController::OnGameEventRunningUpdate);
    Game().gameEventManager->RequestGameEventsProgress(false);
    // Called directly because the model raises nothing for a tab that is already selected. It
    // needs the tab group, the scroll view and the list found above.
    OnSelectedTabChanged();
    _redirectingToAnotherPanel = false;
}

void GameEventsPanelController::Destroy() {
    ClearListItems();
    _tabGroupComponent->UnsubscribeOnSelectionChangedEvent(this, &GameEventsPanelController::OnSelectTabRequest);
    // The model outlives the panel, so its events must not keep a handler of this object.
    _model->OnSelectedTabChanged.Remove(this, &GameEventsPanelController::OnSelectedTabChanged);
    _model->OnSelectedTabContentChanged.Remove(this, &GameEventsPanelController::OnSelectedtabContentChanged);
    Game().gameEventManager->OnGameEventRunningUpdate.Remove(this,
                                                             &GameEventsPanelController::OnGameEventRunningUpdate);
    // After a row click the tab and both offsets stay, so that coming back finds the list as it
    // was left. Closed in any other way, the list next starts at the running events with offset 0.
    if (!_redirectingToAnotherPanel) {
        _model->ResetScrollPosition();
        _model->ResetTab();
    }
    BreadcrumbsController::Destroy();
}

void GameEventsPanelController::OnClose() {
    BreadcrumbsController::OnClose();
    VillageCamera::Instance()->SetDefaultZoom();
}

void GameEventsPanelController::OnSelectedTabChanged() {
    // The handler is off while the button is marked, so that a selection made by code is not taken
    // for a tab click. The model already has the new tab here while the content still has the old
    // tab's offset, and OnSelectTabRequest would file the one under the other.
    _tabGroupComponent->UnsubscribeOnSelectionChangedEvent(this, &GameEventsPanelController::OnSelectTabRequest);
    for (const ButtonRef& button : _tabGroupComponent->ButtonList()) {
        if (button->ID() == base::EnumName(_model->SelectedTab())) {
            _tabGroupComponent->SetSelected(button);
        }
    }
    _tabGroupComponent->SubscribeOnSelectionChangedEvent(this, &GameEventsPanelController::OnSelectTabRequest);
    OnSelectedtabContentChanged();
}

void GameEventsPanelController::OnSelectTabRequest(const ButtonRef& tab) {
    // The offset has to be read first, because SetSelectedTab refills the list before it returns.
    // Leaving the running events at 240, for example, stores 240 for that tab; then the history
    // rows are added and the content moves to the offset kept for history.
    _model->SaveScrollPosition(ContentPosition());
    _model->SetSelectedTab(static_cast<GameEventTab>(tab->GetCustomParameter<int>(PARAMETER_NAME_INT_1)));
}

void GameEventsPanelController::OnSelectedtabContentChanged() {
    switch (_model->SelectedTab()) {
        case GameEventTab::History:
            AddEventHistotyListItems();
            break;
        case GameEventTab::RunningEvents:
            AddRunningEventsListItems();
            // The first call builds the rows, the second writes what changes with time, such as
            // the tag for announced events and the label beside the time. Rows are complete only
            // after both.
            UpdateRunningEventsListItems();
            break;
    }
    ShowWhetherEmpty();
    engine::RectTransform& content = _scrollRect->Content();
    // The layout is rebuilt before the offset is set, so that the offset applies to content that
    // already has its new rows laid out. Only y is restored; x stays as it is.
    RootComponent()->RebuildLayout();
    content.SetAnchoredPosition({content.AnchoredPosition().x, _model->GetCurrentScrollPosition()});
}

void GameEventsPanelController::OnGameEventRunningUpdate() {
    // Rows of ended events carry no launch id, so the update would not find them among the running
    // events and would hide them.
    if (_model->SelectedTab() == GameEventTab::RunningEvents) {
        UpdateRunningEventsListItems();
        ShowWhetherEmpty();
    }
}

void GameEventsPanelController::ShowWhetherEmpty() {
    // Rows are tested for visibility, not counted, because an event that is over keeps a hidden
    // row: with three rows, all hidden, the list counts as empty. The loop stops at the first
    // visible row, and a list without rows leaves the flag true.
    bool empty = true;
    for (int index = 0; index < _eventListComponent->Count() && empty; ++index) {
        empty = !_eventListComponent->GetRow(index)->IsVisible();
    }
    const bool history = _model->SelectedTab() == GameEventTab::History;
    Find(Layout::PATH_EMPTY)->SetText(LM::_(history ? "EVENTS_NONE_ENDED" : "EVENTS_NONE_RUNNING"))->SetVisible(empty);
}

float GameEventsPanelController::ContentPosition() const {
    return _scrollRect->Content().AnchoredPosition().y;
}

// Both fillers start here, so rows of the two tabs never stand in the list together. The click
// handlers are taken off while the rows can still be reached by index.
void GameEventsPanelController::ClearListItems() {
    for (int index = 0; index < _eventListComponent->Count(); ++index) {
        _eventListComponent->GetRow(index)->UnsubscribeToEvent<PaxEventPointerClickHandler>(
            this, &GameEventsPanelController::OnListItemClicked);
    }
    _eventListComponent->ClearRows();
}

void GameEventsPanelController::AddRunningEventsListItems() {
    ClearListItems();
    for (const base::Ref<GameEventRunningInstanceData>& event : GameEventsModel::GameEventRunningList()) {
        const ComponentRef row = _eventListComponent->AddRow();
        FillHeader(*row, event->Name, event->Category, event->ImageList);
        row->Find("EventTime")->SetText(TimeLeft(*event));
        row->Find("ProgressBar")->Show();
        row->Find<ProgressComponent>("ProgressBar")->SetValue(event->GetProgressValue());
        row->Find("ProgressBarSeparators/EventPoints")
            ->SetText(LM::_("GAME_EVENT_POINTS", {{"{Points}", Formatter::FormatNumber(event->PointsReceived)}}));
        row->SubscribeToClick(this, &GameEventsPanelController::OnListItemClicked);
        // The object is what a click opens; the id is what UpdateRunningEventsListItems uses to
        // look up the current data.
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, event)->SetCustomParameter(PARAMETER_NAME_STRING_1, event->Id);
        // Both fillers set the tiers, the milestone block and the points icon explicitly, shown in
        // one and hidden in the other, so neither depends on the state in which AddRow delivers a
        // row.
        for (const char* tier : TIERS) {
            row->Find(tier)->Show();
        }
        row->Find("MilestonesCompleted")->Hide();
        row->Find("ProgressBarSeparators/PointsText")->SetText(LM::_("EVENTS_YOUR_POINTS"));
        row->Find("PointsIcon")->Show();
        // An event with no time left still gets its row, only hidden, and each update decides its
        // visibility anew.
        row->SetVisible(event->GetSecondsLeft() > 0);
    }
}

void GameEventsPanelController::UpdateRunningEventsListItems() {
    const auto& running = GameEventsModel::GameEventRunningDict();
    for (int index = 0; index < _eventListComponent->Count(); ++index) {
        const ComponentRef row = _eventListComponent->GetRow(index);
        const base::Ref<GameEventRunningInstanceData> event =
            running.ValueOr(row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1));
        // An event that is no longer running keeps its row, hidden, until the next refill.
        // Removing the row here would shift the indices this loop walks over.
        if (!event) {
            row->Hide();
            continue;
        }
        row->SetVisible(event->GetSecondsLeft() > 0);
        row->Find("EventTime")->SetText(TimeLeft(*event));
        row->Find<ProgressComponent>("ProgressBar")->SetValue(event->GetProgressValue());
        // Replaces the text set when the row was added with points against the highest
        // requirement: 300 points of 500 read as "300/500".
        row->Find("ProgressBarSeparators/EventPoints")
            ->SetText(fmt::format("{}/{}", Formatter::FormatNumber(event->PointsReceived),
                                  Formatter::FormatNumber(event->GetMaxRequiredPoints())));
        // The object just looked up replaces the stored one, so that a click opens the same data
        // the row displays.
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, event);
        row->Find("ComingSoonTag")->SetVisible(event->IsAnnouncementActive());
        row->Find("TimeText")->SetText(LM::_(event->IsAnnouncementActive() ? "EVENTS_STARTS_IN" : "EVENTS_ENDS_IN"));
    }
}

void GameEventsPanelController::AddEventHistotyListItems() {
    ClearListItems();
    for (const base::Ref<GameEventHistoryInstanceData>& event : GameEventsModel::GameEventHistoryList()) {
        const ComponentRef row = _eventListComponent->AddRow();
        FillHeader(*row, event->Name, event->Category, event->ImageList);
        row->Find("EventTime")->SetText(Formatter::GetGameEventEndTimeText(event->GetSecondsPassedSinceEndDate()));
        row->Find("ProgressBar")->Hide();
        row->SubscribeToClick(this, &GameEventsPanelController::OnListItemClicked);
        // The id is stored empty instead of being left out, because OnListItemClicked reads it
        // from every row and takes an empty one for an ended event.
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, event)
            ->SetCustomParameter(PARAMETER_NAME_STRING_1, std::string());
        row->Find("MilestonesCompleted")->Show();
        for (const char* tier : TIERS) {
            row->Find(tier)->Hide();
        }
        row->Find("ComingSoonTag")->Hide();
        row->Find("PointsIcon")->Hide();
        row->Find("ProgressBarSeparators/PointsText")->SetText(LM::_("EVENTS_POINTS_EARNED"));
        row->Find("ProgressBarSeparators/EventPoints")->SetText(Formatter::FormatNumber(event->Points));
        row->Find("TimeText")->SetText(LM::_("EVENTS_ENDED_ON"));
        row->Find("MilestonesCompleted/CompletedTier1")->SetVisible(event->IsMilestone1Achieved());
        row->Find("MilestonesCompleted/CompletedTier2")->SetVisible(event->IsMilestone2Achieved());
        row->Find("MilestonesCompleted/CompletedTier3")->SetVisible(event->IsMilestone3Achieved());
        // Ranks count from 1, so 0 or a negative number reads as not ranked.
        row->Find("MilestonesCompleted/Top")
            ->SetText(event->Rank >= 1 ? Formatter::FormatNumber(event->Rank) : LM::_("EVENTS_NOT_RANKED"));
        // The first milestone alone chooses the text, while the three marks above are set one by
        // one.
        row->Find("MilestonesCompleted/MilestonesCompletedText")
            ->SetText(LM::_(event->IsMilestone1Achieved() ? "EVENTS_MILESTONES_COMPLETED"
                                                          : "EVENTS_NO_MILESTONES_COMPLETED"));
    }
}

void GameEventsPanelController::OnListItemClicked(const ComponentRef& row) {
    // Flag and offset are set before another panel is called, since Destroy reads the flag to
    // decide whether the offsets are kept.
    _redirectingToAnotherPanel = true;
    _model->SaveScrollPosition(ContentPosition());
    // Only running rows carry a launch id.
    if (!row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1).empty()) {
        const auto running = row->GetCustomParameter<GameEventRunningInstanceData>(PARAMETER_NAME_OBJECT_1);
        // An event that is only announced gets a message with the time until its start, and the
        // list stays the current panel.
        if (running->IsAnnouncementActive()) {
            const std::string text = LM::_("EVENTS_STARTS_IN") + " " + TimeLeft(*running);
            const ParametersRef parameters =
                ControllerParameters::Empty()
                    ->AddParameter(MessagePopUpController::PARAM_MESSAGE_TITLE, LM::_("Event not started yet."))
                    ->AddParameter(MessagePopUpController::PARAM_MESSAGE_TEXT, text)
                    ->AddParameter(GameEventMessageController::PARAM_GAME_EVENT, running);
            UI().ShowPopUp(PaxUINames::MESSAGE_POP_UP, ControllerType("GameEventMessageController"), parameters, true);
            return;
        }
        // The key must equal GameEventPanelController::PARAMETER_SELECTED_GAME_EVENT. The history
        // panel below takes a key spelled with underscores and another type of object, so the two
        // calls are not interchangeable.
        CallNextPanel(PaxUINames::GAME_EVENT_PANEL,
                      ControllerParameters::Empty()->AddParameter("selectedGameEvent", running));
        return;
    }
    CallNextPanel(
        PaxUINames::GAME_EVENT_HISTORY_PANEL,
        ControllerParameters::Empty()->AddParameter(
            "selected_game_event", row->GetCustomParameter<GameEventHistoryInstanceData>(PARAMETER_NAME_OBJECT_1)));
}

}  // namespace tidecrown
