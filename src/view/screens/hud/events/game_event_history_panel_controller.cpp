/*
 * Shows the result of one ended event and folds its header picture away while the leaderboard
 * scrolls. The model holds the selected event, asks the event manager for its leaderboard, and
 * raises OnGameEventChanged on selection and again when that leaderboard arrives; the controller
 * then redraws from the model. PrepareModel has to run before InitObjects, which uses the model
 * fetched there. CollapsingHeader works out each fold from the layout that Measure recorded, so
 * Measure has to run while the header is still unfolded.
 */
#include "view/screens/hud/events/game_event_history_panel_controller.h"

#include <algorithm>

#include "engine/canvas/controls/scroll_rect.h"
#include "layouts/GameEventHistoryPanel.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "view/screens/hud/events/event_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_GameEventHistoryPanel;

}  // namespace

// Records the unfolded layout as the base for later folds. Measuring a header that is already
// partly folded would make that state the new zero.
void CollapsingHeader::Measure(const ComponentRef& mask, const ComponentRef& image, const ComponentRef& scrollView,
                               const ComponentRef& floor, const std::vector<ComponentRef>& anchored) {
    _mask = mask;
    _image = image;
    _scrollView = scrollView;
    const engine::RectTransform& maskRect = mask->GetRect();
    initialMaskHeight = maskRect.Height();
    initialScrollViewHeight = scrollView->GetRect().Height();
    const engine::Rect maskOnScreen = maskRect.ScreenRect();
    const engine::Rect floorOnScreen = floor->GetRect().ScreenRect();
    // Screen units per layout unit. The lower bounds keep a mask of zero height from causing a
    // division by zero here or in the next step.
    const float scale = std::max(maskOnScreen.height / std::max(1.0F, initialMaskHeight), 0.001F);
    // Distance from the top of the floor element up to the top of the mask, in layout units. With
    // a mask 400 high that covers 800 on screen, the scale is 2, and a floor top 500 below the
    // mask top gives a rise of 250.
    const float rise = (maskOnScreen.y + maskOnScreen.height - floorOnScreen.y - floorOnScreen.height) / scale;
    // What is left of the mask once the floor element has risen to its top: 400 - 250 = 150 in the
    // same example. The clamp covers a floor above the mask top (no folding) or below the mask's
    // lower edge (folding to nothing).
    minMaskHeight = std::clamp(initialMaskHeight - rise, 0.0F, initialMaskHeight);
    _maskBottom = maskRect.OffsetMin();
    _scrollViewTop = scrollView->GetRect().OffsetMax();
    _imagePosition = image->GetRect().AnchoredPosition();
    anchorageDataList.clear();
    for (const ComponentRef& element : anchored) {
        anchorageDataList.push_back({element, element->GetRect().AnchoredPosition()});
    }
}

// Splits the total scroll distance between the header and the list: the header takes as much as it
// may, and the content keeps the rest. The result depends on the total alone, so scrolling back
// unfolds the header by the same path.
void CollapsingHeader::Fold(ScrollviewComponent& scroll) {
    // Scroll events can come before Measure has run, when there is no mask yet, and again from the
    // content placement below.
    if (_folding || !_mask) {
        return;
    }
    _folding = true;
    engine::RectTransform& content = scroll.Content();
    engine::RectTransform& view = _scrollView->GetRect();
    // Taken against the unfolded view height. Using the current height, which grows with the fold,
    // would make the limit shrink as the header folds.
    const float overflow = std::max(content.Height() - initialScrollViewHeight, 0.0F);
    // The part already taken by the header plus the part still in the content. If the header is
    // folded by 100 and the content stands at 200, the total is 300.
    const float scrolled = (view.OffsetMax().y - _scrollViewTop.y) + content.AnchoredPosition().y;
    // With a total of 300, an overflow of 300 and 250 of foldable height, the header folds by 250.
    // A negative total, from pulling the list past its top, folds nothing.
    const float shrink = std::min({std::max(scrolled, 0.0F), overflow, initialMaskHeight - minMaskHeight});

    engine::RectTransform& mask = _mask->GetRect();
    mask.SetOffsetMin({mask.OffsetMin().x, _maskBottom.y + shrink});
    _image->GetRect().SetAnchoredPosition(_imagePosition + engine::Vec2(0, shrink));
    view.SetOffsetMax({view.OffsetMax().x, _scrollViewTop.y + shrink});
    // The content gets back only what the header did not take, here 300 - 250 = 50; otherwise the
    // list would move twice for one scroll. A negative total passes through unchanged.
    content.SetAnchoredPosition({content.AnchoredPosition().x, scrolled - shrink});
    for (const AnchorageData& anchored : anchorageDataList) {
        anchored.Component->GetRect().SetAnchoredPosition(anchored.InitialPosition + engine::Vec2(0, shrink));
    }
    _folding = false;
}

GameEventHistoryModel::GameEventHistoryModel() {
    Game().gameEventManager->OnGameEventHistoryLeaderboardChanged.Add(
        this, &GameEventHistoryModel::OnGameEventHistoryLeaderboardChanged);
}

// Selecting the same object again does nothing, so no second leaderboard request goes out. A null
// event clears the selection without a request.
void GameEventHistoryModel::SetGameEventHistoryInstanceData(const base::Ref<GameEventHistoryInstanceData>& event) {
    if (event == gameEventHistoryInstanceData) {
        return;
    }
    // Stored before the request because the leaderboard handler compares the incoming id with the
    // stored event.
    gameEventHistoryInstanceData = event;
    if (event) {
        Game().gameEventManager->GetGameEventHistoryLeaderboard(event->Id);
    }
    OnGameEventChanged.Raise();
}

// An answer for an event that is no longer selected is ignored; it must not redraw the current
// one.
void GameEventHistoryModel::OnGameEventHistoryLeaderboardChanged(const std::string& launchId) {
    if (gameEventHistoryInstanceData && gameEventHistoryInstanceData->Id == launchId) {
        OnGameEventChanged.Raise();
    }
}

void GameEventHistoryPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<GameEventHistoryModel>();
    // Without the parameter the model keeps the event it already had, and the screen shows that
    // one.
    if (const auto event = Parameters()->GetObject<GameEventHistoryInstanceData>(PARAMETER_SELECTED_GAME_EVENT)) {
        _model->SetGameEventHistoryInstanceData(event);
    }
}

void GameEventHistoryPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _scrollViewContainer = Find(Layout::PATH_SCROLL_VIEW);
    _scrollViewComponent = Find<ScrollviewComponent>(Layout::PATH_SCROLL_VIEW);
    _listComponent = Find<ListComponent>(Layout::PATH_TOP_LIST);
    _maskComponent = Find(Layout::PATH_EVENT_IMAGE_CONTAINER);
    SetTitle(LM::_("HISTORY"));
    Find(Layout::PATH_SECTION_TITLE_BAR)->Find("FinalTopSectionBar")->SetText(LM::_("EVENTS_TOP_TITLE"));
    _scrollViewComponent->Scroll().SetHorizontal(false);
    _model->OnGameEventChanged.Add(this, &GameEventHistoryPanelController::OnGameEventChanged);
    Game().gameEventManager->RequestGameEventsProgress(false);
    _scrollViewComponent->Scroll().OnValueChanged.Add(this, &GameEventHistoryPanelController::OnScrollviewValueChanged);
    Find<ButtonComponent>(Layout::PATH_INFO_ICON)
        ->SubscribeOnPressEvent(this, &GameEventHistoryPanelController::OnInfoButtonClick);
    // Comes before the first fill, so the header is measured as the layout places it. Until this
    // point Fold returns early.
    MeasureDimentions();
    // The selection made in PrepareModel was raised before this controller subscribed, so the
    // first fill is called directly.
    OnGameEventChanged();
}

// The model outlives this screen, so its event has to let go of the controller here.
void GameEventHistoryPanelController::Destroy() {
    _model->OnGameEventChanged.Remove(this, &GameEventHistoryPanelController::OnGameEventChanged);
    BreadcrumbsController::Destroy();
}

void GameEventHistoryPanelController::MeasureDimentions() {
    // The title is both the floor and one of the rising elements: folding stops when its top
    // reaches the top of the picture mask.
    _header.Measure(_maskComponent, Find(Layout::PATH_EVENT_IMAGE), _scrollViewContainer,
                    Find(Layout::PATH_EVENT_TITLE),
                    {Find(Layout::PATH_EVENT_TITLE), Find(Layout::PATH_INFO_ICON), Find(Layout::PATH_EVENT_CATEGORY),
                     Find(Layout::PATH_TOP_CELL)});
}

// Runs on selection and again when the leaderboard arrives, so it has to give the same result when
// repeated: the rows are cleared and each field is set anew.
void GameEventHistoryPanelController::OnGameEventChanged() {
    const base::Ref<GameEventHistoryInstanceData>& event = _model->GetGameEventHistoryInstanceData();
    if (!event) {
        return;
    }
    Find(Layout::PATH_ROOT_EVENTHEADER_EVENTTITLE_FINALTOPSECTIONBAR)->SetText(LM::_(event->Name));
    Find(Layout::PATH_ENDED_ON_TEXT)
        ->SetText(Formatter::GetGameEventEndTimeText(event->GetSecondsPassedSinceEndDate()));
    Find(Layout::PATH_EVENT_CATEGORY)->SetText(GameEventHelper::GetCategoryText(event->Category));
    Find(Layout::PATH_EVENT_IMAGE)->SetImage(event->Image ? event->Image : Sprites::PaxW);
    Find(Layout::PATH_COMPLETED_TIER1)->SetVisible(event->IsMilestone1Achieved());
    Find(Layout::PATH_COMPLETED_TIER2)->SetVisible(event->IsMilestone2Achieved());
    Find(Layout::PATH_COMPLETED_TIER3)->SetVisible(event->IsMilestone3Achieved());
    // The first tier alone decides the wording.
    Find(Layout::PATH_MILESTONES_COMPLETED_TEXT)
        ->SetText(
            LM::_(event->IsMilestone1Achieved() ? "EVENTS_MILESTONES_COMPLETED" : "EVENTS_NO_MILESTONES_COMPLETED"));
    Find(Layout::PATH_MY_POINTS_NUMBER)->SetText(Formatter::FormatNumber(event->Points));
    // Ranks start at 1; zero or less means the player has no place.
    Find(Layout::PATH_TOP)
        ->SetText(event->Rank >= 1 ? Formatter::FormatNumber(event->Rank) : LM::_("EVENTS_NOT_RANKED"));

    _listComponent->ClearRows();
    int position = 0;
    for (const GameEventHistoryRankEntryData& entry : event->rankList) {
        ++position;
        const ComponentRef row = _listComponent->AddRow();
        row->Find("Name")->SetText(entry.Name);
        row->Find("Value")->SetText(Formatter::FormatNumber(entry.Points));
        row->Find("Icon")->SetImage(entry.Image ? entry.Image : Sprites::PaxMock);
        row->Find("CounterText")->SetText(Formatter::FormatNumber(position));
        // Drops a handler left on the row before adding it, so that one click cannot open the
        // popup twice.
        row->UnsubscribeToEvent<PaxEventPointerClickHandler>(this, &GameEventHistoryPanelController::OnListItemClick);
        row->SubscribeToClick(this, &GameEventHistoryPanelController::OnListItemClick);
        // The place comes from the order of the list, counted from 1, and also selects the reward
        // bracket. The bracket may be null, which the click handler checks.
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, event->GetLeaderbordRewardData(position))
            ->SetCustomParameter(PARAMETER_NAME_INT_1, position);
        // Set for both cases, so a row does not keep an earlier highlight.
        row->SetColor(entry.IsOwner ? Colors::ROW_HIGHLIGHT : Colors::WHITE);
    }
    RootComponent()->RebuildLayout();
}

// The passed value is not needed: Fold reads the offsets of the view and the content itself.
void GameEventHistoryPanelController::OnScrollviewValueChanged(engine::Vec2 /*value*/) {
    _header.Fold(*_scrollViewComponent);
}

void GameEventHistoryPanelController::OnListItemClick(const ComponentRef& row) {
    const auto bracket = row->GetCustomParameter<GameEventLeaderboardRewardData>(PARAMETER_NAME_OBJECT_1);
    if (bracket) {
        // A row stands for a single place, so -1 goes in as the second index, where the running
        // event's panel passes both ranks of the bracket.
        EventChestPopupController::ShowForLeaderboardReward(bracket, row->GetCustomParameter<int>(PARAMETER_NAME_INT_1),
                                                            -1);
    }
}

void GameEventHistoryPanelController::OnInfoButtonClick() {
    if (const auto& event = _model->GetGameEventHistoryInstanceData()) {
        EventInfoPopupController::Show(event->Name, event->Category, event->Description);
    }
}

}  // namespace tidecrown
