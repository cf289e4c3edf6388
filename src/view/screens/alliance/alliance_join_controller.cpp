/*
 * Pages through the alliances that match a keyword and lets the player open a profile, join or
 * apply. The model works out the current window from the scroll offset, fetches it if needed and
 * raises OnPageContentChanged; the controller then redraws the rows and scrolls to the position
 * the model holds. One page request runs at a time, and scrolling is ignored meanwhile. Redrawing
 * moves the scroll view itself, so the controller stops listening to it until the rows are in
 * place. Model and controller must derive the height of a row in the same way, or the windows
 * would no longer join up.
 */
#include "view/screens/alliance/alliance_join_controller.h"

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/layout/layout.h"
#include "layouts/AllianceJoin.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/formatter.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/alliance/base_alliance_controller.h"
#include "view/ui/components/controls/input_text_component.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AllianceJoin;

}  // namespace

// The model

void AllianceJoinModel::ListAlliances(const std::string& keyword, int viewportHeight) {
    // Windows belong to one keyword, so a new one drops them all, and with them the known end of
    // the list.
    if (keyword != _lastSearchKeyword) {
        _lastSearchKeyword = keyword;
        _maxPage = -1;
        _pagesDict.clear();
    }
    _currentPage = 0;
    _currentScrollPosition = 0;
    // Offset 0 cannot change the window, so this call either starts a request or finds the window
    // cached and raises nothing. In the second case the event is raised below; in the first it
    // comes with the answer.
    OnScrollPositionChanged(0, viewportHeight);
    if (!_pageRequestIsActive) {
        OnPageContentChanged.Raise();
    }
}

// The offset at which the last five rows fill the view. The division is by whole numbers: a height
// of 1003 gives rows of 200, and 25 rows give 200 * 20 = 4000. Under five rows the result is
// negative, and without a window it is 0.
int AllianceJoinModel::GetCurrentMaxScrollPosition(int viewportHeight) const {
    const Page* page = GetCurrentPageContent();
    return page ? viewportHeight / ELEMENTS_PER_SCREEN * (static_cast<int>(page->size()) - ELEMENTS_PER_SCREEN) : 0;
}

// Points into _pagesDict, so the result must not be kept beyond a new keyword, which clears it.
const AllianceJoinModel::Page* AllianceJoinModel::GetCurrentPageContent() const {
    const auto found = _pagesDict.find(_currentPage);
    return found == _pagesDict.end() ? nullptr : &found->second;
}

// Moves at most one window per call. With rows of 200, the first window of 20 ends at 3000, so an
// offset of 3010 leads to window 1 at position 0. Its first five rows are the five that were just
// in view, and the player sees no jump.
void AllianceJoinModel::OnScrollPositionChanged(float offset, int viewportHeight) {
    if (_pageRequestIsActive) {
        return;
    }
    const int pageBefore = _currentPage;
    const int maximum = GetCurrentMaxScrollPosition(viewportHeight);
    _currentScrollPosition = offset;
    if (offset < 0 && _currentPage > 0) {
        --_currentPage;
        // Taken after the step back, so it is the end of the previous window, where the rows
        // shared with the one just left are in view.
        _currentScrollPosition = static_cast<float>(GetCurrentMaxScrollPosition(viewportHeight));
    } else if (maximum > 0 && offset > static_cast<float>(maximum) && (_maxPage < 0 || _currentPage < _maxPage)) {
        ++_currentPage;
        _currentScrollPosition = 0;
    }
    if (_pagesDict.contains(_currentPage)) {
        // A cached window is used as it is, unless it is the last one and has not been fetched
        // again yet. The event is needed only if the window has changed.
        if (_currentPage != _maxPage || Updated) {
            if (_currentPage != pageBefore) {
                OnPageContentChanged.Raise();
            }
            return;
        }
        Updated = true;  // the last page is fetched again once a visit, since alliances come and go
        RequestCurrentPage();
        return;
    }
    // A last window that is fetched here for the first time is already fresh and need not be
    // fetched again.
    Updated = _currentPage == _maxPage;
    RequestCurrentPage();
}

void AllianceJoinModel::RequestCurrentPage() {
    _pageRequestIsActive = true;
    ListAlliancesRequestData request;
    // Counts alliances and not rows: window 2 skips 40, although the windows before it hold 45
    // rows with the shared ones.
    request.skip_no = _currentPage * ELEMENTS_PER_INTERVAL;
    request.name = _lastSearchKeyword;
    // Copied for the answer to be compared with, since a search can change both fields while the
    // request is under way.
    const std::string keyword = _lastSearchKeyword;
    const int page = _currentPage;
    Requests().RequestListAllianceAction(
        request, Guarded([this, keyword, page](const Page& alliances) { OnPageReceived(keyword, page, alliances); }),
        Guarded([this](int code) { OnPageFailed(code); }));
}

// With 47 alliances the answers hold 20, 20 and 7, and the windows 20, 25 and 12 rows. The third
// answer is short of 20, which makes window 2 the last.
void AllianceJoinModel::OnPageReceived(const std::string& keyword, int page, const Page& alliances) {
    _pageRequestIsActive = false;
    if (keyword != _lastSearchKeyword || page != _currentPage) {
        // Asked for a keyword or a window that is no longer shown: ask for the one that is.
        RequestCurrentPage();
        return;
    }
    if (std::ssize(alliances) < ELEMENTS_PER_INTERVAL) {
        // An empty answer counts as well: with exactly 40 alliances, window 2 holds nothing but
        // the five shared rows.
        _maxPage = _currentPage;
    } else if (_currentPage == _maxPage) {
        _maxPage = _currentPage + 1;
        Updated = false;
    }
    Page window;
    if (_currentPage > 0) {
        // Built anew from the previous window each time, so fetching a window again does not
        // double the shared rows. A previous window of fewer than five rows gives all it has.
        if (const auto previous = _pagesDict.find(_currentPage - 1); previous != _pagesDict.end()) {
            const Page& before = previous->second;
            const size_t overlap = std::min<size_t>(ELEMENTS_PER_SCREEN, before.size());
            window.assign(before.end() - static_cast<std::ptrdiff_t>(overlap), before.end());
        }
    }
    window.insert(window.end(), alliances.begin(), alliances.end());
    _pagesDict[_currentPage] = std::move(window);
    OnPageContentChanged.Raise();
}

// _currentPage stays on the window that failed. If that window has never arrived, a later scroll
// can ask for it again, because _pagesDict still lacks it.
void AllianceJoinModel::OnPageFailed(int code) {
    _pageRequestIsActive = false;
    OnAlliancesUpdatedFailed.Raise(code);
}

// The screen

void AllianceJoinController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<AllianceJoinModel>();
    _tabs = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    BindAllianceTabs(*_tabs, AllianceTab::JoinTab);
    // Subscribed after the tabs are bound, so that a selection made while binding does not count
    // as the player's.
    _tabs->SubscribeOnSelectionChangedEvent(this, &AllianceJoinController::OnTabSelected);
    _search = Find<InputTextComponent>("Root/AllianceName/AllianceSearchBar/AllianceName");
    _search->SetPlaceholderText(LM::_("ALLIANCE_SEARCH"));
    Find<ButtonComponent>(Layout::PATH_SEARCH_ICON)->SubscribeOnPressEvent(this, &AllianceJoinController::OnSearch);
    _scroll = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    _scroll->Scroll().OnValueChanged.Add(this, [this](engine::Vec2) { OnScrollChanged(); });
    _listeningToScroll = true;
    _list = Find<ListComponent>(Layout::PATH_ALLIANCE_LIST);
    Find(Layout::PATH_EMPTY)->Hide();
    _model->OnPageContentChanged.Add(this, &AllianceJoinController::OnPageContentChanged);
    _model->OnAlliancesUpdatedFailed.Add(this, &AllianceJoinController::OnPageFailed);
}

void AllianceJoinController::InitObjects() {
    BreadcrumbsController::InitObjects();
    SetTitle("Alliances");
    CoroutineManager::Instance().StartCoroutine(ListAfterAFrame());
}

void AllianceJoinController::Destroy() {
    BreadcrumbsController::Destroy();
    _model->OnPageContentChanged.RemoveAll(this);
    _model->OnAlliancesUpdatedFailed.RemoveAll(this);
    // Lets the last window be fetched again if the model is used for another visit, while the
    // other windows may still come from the cache.
    _model->Updated = false;
}

// Waits a frame for the view to get its size. A cached window is drawn at once by ListAlliances,
// with rows measured from the height of the view.
base::Task AllianceJoinController::ListAfterAFrame() {
    co_await base::NextFrame();
    _model->ListAlliances("", ViewportHeight());
}

int AllianceJoinController::ViewportHeight() const {
    return static_cast<int>(_scroll->GetRect().Height());
}

void AllianceJoinController::OnScrollChanged() {
    if (_listeningToScroll) {
        _model->OnScrollPositionChanged(_scroll->Content().AnchoredPosition().y, ViewportHeight());
    }
}

void AllianceJoinController::OnPageContentChanged() {
    // Resizing rows and moving the content can change the scroll value. Passed on to the model,
    // that could switch the window in the middle of drawing this one.
    _listeningToScroll = false;
    const AllianceJoinModel::Page* page = _model->GetCurrentPageContent();
    const int rows = page ? static_cast<int>(page->size()) : 0;
    // A row is exactly a fifth of the view, which is what the windows are counted in.
    const float rowHeight = static_cast<float>(ViewportHeight() / AllianceJoinModel::ELEMENTS_PER_SCREEN);
    // Said only of a window that came back empty, not while the first one is on its way.
    Find(Layout::PATH_EMPTY)
        ->SetText(LM::_(_model->Keyword().empty() ? "AllianceSearch_NoneYet" : "AllianceSearch_NoMatch"))
        ->SetVisible(page && page->empty());
    if (rows == 0) {
        _list->ClearRows();
    } else {
        _list->ForEach(rows, [&](const ComponentRef& row, int index) {
            row->GetRect().SetSize(engine::VERTICAL, rowHeight);
            if (auto* element = row->GetNode().GetRaw<engine::LayoutElement>()) {
                element->SetPreferredHeight(rowHeight);
            }
            DrawRow(row, page->at(static_cast<size_t>(index)));
        });
    }
    // The content must have its new height before the position is set, as a position near the end
    // of a longer window may not fit the old one.
    engine::Layout::RebuildNow(_scroll->Content());
    engine::RectTransform& content = _scroll->Content();
    content.SetAnchoredPosition({content.AnchoredPosition().x, _model->GetCurrentScrollPositon()});
    // A drag still going on would carry the content away from the position just set.
    if (_scroll->Scroll().IsDragging()) {
        _scroll->StopMovement();
    }
    _listeningToScroll = true;
}

void AllianceJoinController::DrawRow(const ComponentRef& row, const ListAlliancesResponseData& alliance) {
    row->Show()->SetCustomParameter(CUSTOM_DATA_ALLIANCE_ID, alliance.id);
    const ButtonRef icon = row->Find<ButtonComponent>(Layout::PATH_ALLIANCE_ICON);
    // Rows are drawn again for other alliances, so the old handler has to go first, or one press
    // would be answered several times.
    icon->ClearButtonEvents();
    icon->SetImage(alliance.Icon())->SetCustomParameter(CUSTOM_DATA_ALLIANCE_ID, alliance.id);
    icon->SubscribeOnPressEvent(this, &AllianceJoinController::OnAllianceIcon);
    row->Find(Layout::PATH_INFO_ICON)->SetRaycastTarget(false);
    row->Find(Layout::PATH_TITLE)->SetText(fmt::format("[{}] {}", alliance.tag, alliance.name));
    const ComponentRef cell = row->Find(Layout::PATH_CELL);
    cell->Find("HeaderItem1/TextList1")->SetText(LM::_("Lang_English"));
    cell->Find("HeaderItem2/TextList1")->SetText(fmt::format("{}/{}", alliance.members_count, 100));
    cell->Find("HeaderItem3/TextList1")->SetText(Formatter::FormatNumberWithSeparators(alliance.alliance_global_power));
    row->Find(Layout::PATH_DECLINE_BUTTON)->Hide();

    const ButtonRef join = row->Find<ButtonComponent>(Layout::PATH_JOIN_BUTTON);
    join->ClearButtonEvents();
    join->SetCustomParameter(CUSTOM_DATA_ALLIANCE_NAME, alliance.name);
    // An alliance without a type counts as open. The two kinds keep the id under different names,
    // and OnJoin and OnApply each read their own, so a name must be changed in both places.
    if (alliance.type.empty() || alliance.type == "open") {
        join->Show()->SetText(LM::_("AllianceCreation_TabJoin"));
        join->SetCustomParameter(PARAMETER_NAME_STRING_1, alliance.id);
        join->SubscribeOnPressEvent(this, &AllianceJoinController::OnJoin);
    } else if (alliance.type == "private") {
        join->Show()->SetText(LM::_("JoinAlliance_ButtonApply"));
        join->SetCustomParameter(CUSTOM_DATA_ALLIANCE_ID, alliance.id);
        join->SubscribeOnPressEvent(this, &AllianceJoinController::OnApply);
    } else {
        // For a type that is neither open nor private there is no way in from the list; the
        // handler was already cleared above.
        join->Hide();
    }
}

// Empties the list before asking, so that rows of the old keyword are not taken for results. The
// notice stays hidden until an empty window has really come back.
void AllianceJoinController::OnSearch() {
    _list->ClearRows();
    Find(Layout::PATH_EMPTY)->Hide();
    _model->ListAlliances(_search->GetText(), ViewportHeight());
}

void AllianceJoinController::OnAllianceIcon(const ButtonRef& button) {
    // Sets the flag and reads its old value in one step: while a profile is being fetched, presses
    // on this or another icon do nothing.
    if (std::exchange(_profileRequested, true)) {
        return;
    }
    button->StartLoading();
    const base::Weak<ButtonComponent> pressed = button;
    Requests().RequestAllianceInfoAction({.clan_id = button->GetCustomParameter<std::string>(CUSTOM_DATA_ALLIANCE_ID)},
                                         Guarded([this, pressed](const base::Ref<AllianceData>& alliance) {
                                             CallNextPanel(PaxUINames::ALLIANCE_PROFILE,
                                                           ControllerParameters::Empty()->AddParameter(
                                                               BaseAllianceController::PARAM_ALLIANCE_DATA, alliance));
                                             ButtonComponent::TryStopLoading(pressed.Lock());
                                             _profileRequested = false;
                                         }),
                                         Guarded([this, pressed](int code) {
                                             if (!ButtonComponent::TryStopLoading(pressed.Lock())) {
                                                 return;
                                             }
                                             _profileRequested = false;
                                             AllianceManager::AllianceFailCallback(code);
                                         }));
}

// Turns off the join buttons of all rows until the answer is in, so that a second alliance cannot
// be joined meanwhile. Success and failure share the same closing step.
void AllianceJoinController::OnJoin(const ButtonRef& button) {
    button->StartLoading();
    SetJoinButtonsEnabled(false);
    const base::Weak<ButtonComponent> pressed = button;
    const auto finish = [this, pressed] {
        if (ButtonComponent::TryStopLoading(pressed.Lock())) {
            SetJoinButtonsEnabled(true);
        }
    };
    Game().alliance->JoinAlliance(
        button->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1),
        Guarded([finish](AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance) {
            // Success does not always mean membership: an application sent instead keeps the
            // player on this screen with a message, and is not tracked as joined.
            if (action == AllianceManager::AllianceAction::Join) {
                UI().ShowPanel(
                    PaxUINames::ALLIANCE_PROFILE,
                    ControllerParameters::Empty()->AddParameter(BaseAllianceController::PARAM_ALLIANCE_DATA, alliance));
                Game().tracking->OnCustomFlyer(CustomFlyerEventName::ALLIANCE_JOINED);
            } else {
                // The alliance has turned the join into an application.
                UI().ShowMessage(LM::_("POP_UP_APPLICATION_SENT_TITLE"),
                                 LM::_("POP_UP_APPLICATION_ACCEPTED_DENIED_CONTENT"));
            }
            finish();
        }),
        Guarded([finish](int) { finish(); }));
}

// Sends nothing itself; the popup gets the id and the name that DrawRow put on the button.
void AllianceJoinController::OnApply(const ButtonRef& button) {
    UI().ShowPopUp(
        PaxUINames::APPLY_POPUP,
        ControllerParameters::Empty()
            ->AddParameter("allianceId", button->GetCustomParameter<std::string>(CUSTOM_DATA_ALLIANCE_ID))
            ->AddParameter("allianceName", button->GetCustomParameter<std::string>(CUSTOM_DATA_ALLIANCE_NAME)));
}

void AllianceJoinController::SetJoinButtonsEnabled(bool enabled) {
    for (int index = 0; index < _list->Count(); ++index) {
        ButtonComponent::TrySetEnabled(_list->GetRow(index)->Find<ButtonComponent>(Layout::PATH_JOIN_BUTTON), enabled);
    }
}

void AllianceJoinController::OnTabSelected(const ButtonRef& tab) {
    switch (static_cast<AllianceTab>(tab->GetCustomParameter<int>(PARAMETER_NAME_INT_1))) {
        case AllianceTab::CreateTab:
            UI().ShowPanel(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty());
            break;
        case AllianceTab::InvitesTab:
            // Unsubscribed while the Join tab is selected again, so that putting the selection
            // back does not run this handler a second time.
            _tabs->UnsubscribeOnSelectionChangedEvent(this, &AllianceJoinController::OnTabSelected);
            _tabs->SetSelected(_tabs->GetChild<ButtonComponent>(std::string(base::EnumName(AllianceTab::JoinTab))));
            _tabs->SubscribeOnSelectionChangedEvent(this, &AllianceJoinController::OnTabSelected);
            UI().ShowLocalizedMessage("NO_IMPLEMENTED");
            break;
        default:
            break;
    }
}

// Leaves the list alone: after a failed scroll the rows of the earlier window stay, and after a
// failed search it remains blank without the notice.
void AllianceJoinController::OnPageFailed(int code) {
    AllianceManager::AllianceFailCallback(code);
}

}  // namespace tidecrown
