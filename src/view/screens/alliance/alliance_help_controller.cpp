/*
 * Lists the alliance's open requests for help, lets the player answer one or all of them, and
 * shows how much of the day's reward is earned. PrepareModel has to run before InitObjects, which
 * subscribes to the alliance, the timers and the model; Destroy takes those subscriptions back. A
 * row carries its request on its help button, and the handlers find rows again through RowOf. A
 * press goes through Offer to the alliance manager, and the answer returns by the model's event to
 * OnAllianceHelpOffered. The header shows either the currency earned or, once the cap is reached,
 * a countdown to the next UTC day.
 */
#include "view/screens/alliance/alliance_help_controller.h"

#include "base/clock.h"
#include "layouts/AllianceHelp.h"
#include "layouts/AllianceHelpInfoPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/alliances_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/alliance_data.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AllianceHelp;
using Info = CNST_AllianceHelpInfoPopup;
using Ids = std::vector<std::string>;

constexpr const char* REQUEST = "object1";  // the request of a row, on its help button
constexpr double DAY = 24 * 60 * 60;

// The number of helps at which the header changes to the countdown. A cap of 0 starts the
// countdown at once, since InitObjects then finds 0 < 0 false.
std::int64_t DayCap() {
    return Design().alliancesData->AlliancesData().general_settings.help_give_day_cap;
}

/// In the shortest plain form, as "1500" or "2.5".
std::string Plain(double value) {
    return fmt::format("{}", value);
}

}  // namespace

void AllianceHelpController::PrepareModel() {
    BaseRalliesController::PrepareModel();
    // InitObjects and Destroy use the model without a null check, so it has to be fetched here.
    model = GetModel<AllianceHelpModel>();
}

void AllianceHelpController::InitObjects() {
    BaseRalliesController::InitObjects();
    const auto& rewards = Design().alliancesData->AlliancesData().general_settings.help_give_reward;
    // Set before the header is drawn, because SetAllianceCurrencyBar multiplies by it. Without
    // this reward it is 0 and the text reads "0/0", while the bar still follows the number of
    // helps.
    coinsPerHelp = rewards.contains("alliance_currency") ? rewards.at("alliance_currency") : 0;
    helpsOfferedProgress = Find<ProgressComponent>("Root/AllianceGiftsHeader/ProgressBarContainer/ProgressBar");
    progressBarText = Find("Root/AllianceGiftsHeader/ProgressBarContainer/TaskStatus");
    Find<ButtonComponent>(Layout::PATH_INFO_ICON)->SubscribeOnPressEvent(this, [] {
        UI().ShowPopUp(PaxUINames::ALLIANCE_HELP_INFO_POPUP, ControllerParameters::Empty());
    });
    // Reaching the cap is enough: with a cap of 20, 19 helps show the currency and 20 show the
    // countdown.
    if (Game().alliance->HelpsOffered() < DayCap()) {
        SetAllianceCurrencyBar();
    } else {
        StartCountdown();
    }
    BindTabs3(*Find<TabGroupComponent>(std::string("Root/") + TABS_3_ELEMENTS), IntoAllianceTab::Help);

    // The subscriptions from here to the model's are undone one by one in Destroy; a new one needs
    // its counterpart there.
    AllianceManager& alliances = *Game().alliance;
    alliances.SubscribeToAllianceHelpRequested(this, &AllianceHelpController::OnHelpRequested);
    alliances.SubscribeToAllianceHelpOffered(this, &AllianceHelpController::OnHelpGiven);
    alliances.SubscribeToAllianceHelpRemoved(this, &AllianceHelpController::OnHelpRemoved);
    alliances.onLeaveAlliance.Add(this, &AllianceHelpController::OnLeave);
    alliances.OnMaxHelpChanged.Add(this, &AllianceHelpController::OnMaxHelpChanged);
    alliances.OnNewDay.Add(this, &AllianceHelpController::OnNewDay);
    Game().timers->SubscribeToTimerComplete(this, &AllianceHelpController::OnTimerCompleted);
    model->OnAllainceHelpOffered.Add(this, &AllianceHelpController::OnAllianceHelpOffered);

    list = Find<ListComponent>(Layout::PATH_HELP_LIST);
    // Hidden until the requests have arrived, so that a list still loading does not pass for an
    // empty one.
    Find(Layout::PATH_EMPTY)->SetText(LM::_("AllianceHelp_Empty"))->Hide();
    PopulateHelpList();
    Find<ButtonComponent>(Layout::PATH_HELP_ALL_BUTTON)
        ->SubscribeOnPressEvent(this, &AllianceHelpController::OnHelpAllPressed);
}

void AllianceHelpController::Destroy() {
    BaseRalliesController::Destroy();
    // Tested first, so that the screen can also close when there is no alliance manager any more.
    if (const base::Ref<AllianceManager> alliances = Game().alliance) {
        alliances->UnsubscribeToAllianceHelpRequested(this, &AllianceHelpController::OnHelpRequested);
        alliances->UnsubscribeToAllianceHelpOffered(this, &AllianceHelpController::OnHelpGiven);
        alliances->UnsubscribeToAllianceHelpRemoved(this, &AllianceHelpController::OnHelpRemoved);
        // Added by StartCountdown rather than InitObjects; removed here in case the screen closes
        // while the countdown runs.
        alliances->UnsubscribeToAllianceHelpUpdate(this, &AllianceHelpController::UpdateHelpProgressText);
        alliances->onLeaveAlliance.RemoveAll(this);
        alliances->OnMaxHelpChanged.RemoveAll(this);
        alliances->OnNewDay.RemoveAll(this);
    }
    if (const base::Ref<TimersManager> timers = Game().timers) {
        timers->UnsubscribeFromTimerComplete(this, &AllianceHelpController::OnTimerCompleted);
    }
    model->OnAllainceHelpOffered.RemoveAll(this);
}

void AllianceHelpController::SetAllianceCurrencyBar() {
    const auto offered = static_cast<double>(Game().alliance->HelpsOffered());
    const auto cap = static_cast<double>(DayCap());
    progressBarText->SetText(Plain(offered * coinsPerHelp) + "/" + Plain(cap * coinsPerHelp));
    helpsOfferedProgress->SetValue(cap > 0 ? static_cast<float>(offered) / static_cast<float>(cap) : 0.0F);
}

// Expects that no countdown is running, or the update would be subscribed twice. The direct call
// at the end fills in the text now instead of at the next update.
void AllianceHelpController::StartCountdown() {
    isTextUpdated = true;
    helpsOfferedProgress->SetValue(1);
    Game().alliance->SubscribeToAllianceHelpUpdate(this, &AllianceHelpController::UpdateHelpProgressText);
    UpdateHelpProgressText();
}

// Leaves text and bar as they stand; OnNewDay redraws them itself.
void AllianceHelpController::StopCountdown() {
    isTextUpdated = false;
    Game().alliance->UnsubscribeToAllianceHelpUpdate(this, &AllianceHelpController::UpdateHelpProgressText);
}

void AllianceHelpController::UpdateHelpProgressText() {
    const double now = base::Clock::UtcNow();
    // Seconds to the next UTC midnight, cut to a whole number. With now at 90000, floor gives day
    // 1, the next day starts at 172800, and the remaining 82800 read "23:00:00".
    const auto remaining = static_cast<std::int64_t>((std::floor(now / DAY) + 1) * DAY - now);
    progressBarText->SetText(LM::_(
        "PRG_MORE_LOYALTY_IN",
        {{"{hh:mm:ss}", fmt::format("{:02}:{:02}:{:02}", remaining / 3600, remaining / 60 % 60, remaining % 60)}}));
}

bool AllianceHelpController::IsOwn(const AllianceHelpData& request) {
    return request.user_id == Game().user->serverUserId();
}

// The old rows go at once, the new ones come with the answer, and only then is it known whether
// the list is empty.
void AllianceHelpController::PopulateHelpList() {
    list->ClearRows();
    Game().alliance->GetAllianceHelp(Guarded([this](const AllianceManager::HelpList& requests) {
        Game().alliance->OnHelpsOfferedWasSeen();
        for (const AllianceHelpData& request : requests) {
            PopulateHelpRequestsRow(request);
        }
        SayIfEmpty();
    }));
}

void AllianceHelpController::SayIfEmpty() {
    Find(Layout::PATH_EMPTY)->SetVisible(list->Count() == 0);
}

void AllianceHelpController::PopulateHelpRequestsRow(const AllianceHelpData& request) {
    // Another member's full request gets no row, as there is nothing left to give. The player's
    // own stays, so that its progress can still be seen.
    if (!IsOwn(request) && request.help_count >= request.max_help_num) {
        return;
    }
    const ComponentRef row = list->AddRow();
    row->SetRaycastTarget(true);
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    // Without an alliance, or for a user who is not among its members, the title stays blank.
    const base::Ref<MemberData> requester = own ? own->GetMemberById(request.user_id) : nullptr;
    row->Find("TitleText")->SetText(requester ? requester->name : "");
    const ButtonRef help = row->Find<ButtonComponent>("HelpButton");
    // Cleared before subscribing, so that a row used before cannot answer one press twice.
    help->ClearButtonEvents();
    help->SetVisible(!IsOwn(request));
    help->SetEnabled(!IsOwn(request));
    // Stored on own rows too, although their button is hidden: RowOf and IsOwn read the request
    // from here.
    help->SetCustomParameter(REQUEST, request);
    help->SubscribeOnPressEvent(this, &AllianceHelpController::OnHelpPressed);
    // The casts keep the fraction, 3 of 5 being 0.6 where whole numbers would give 0; a maximum of
    // 0 shows an empty bar instead of dividing by zero.
    row->Find<ProgressComponent>("ProgressBarContainer/ProgressBar")
        ->SetValue(request.max_help_num > 0
                       ? static_cast<float>(request.help_count) / static_cast<float>(request.max_help_num)
                       : 0.0F);
    row->Find("ProgressBarContainer/TaskStatus")
        ->SetText(LM::_("PRG_HELP", {{"{Received}", request.help_count}, {"{MaxHelp}", request.max_help_num}}));
    row->Find<SwitchingTextComponent>("ProgressBarContainer/TaskText")
        ->SetText(AllianceManager::ProgressBarLocalizationText(request.task_type, request.task_kwargs));
}

// Walks the rows in order and compares the request stored on each help button. Null is a normal
// result, for a task that was never shown or whose row is already gone.
ComponentRef AllianceHelpController::RowOf(const std::string& taskId) const {
    for (int index = 0; index < list->Count(); ++index) {
        const ComponentRef row = list->GetRow(index);
        const auto request = row->Find<ButtonComponent>("HelpButton")->GetCustomParameter<AllianceHelpData>(REQUEST);
        if (request.task_id == taskId) {
            return row;
        }
    }
    return nullptr;
}

// Looks up each id afresh, so rows that move up after a removal do no harm, and an id without a
// row is passed over. The player's own rows are kept; OnTimerCompleted takes those away.
void AllianceHelpController::RemoveRows(const Ids& taskIds) {
    for (const std::string& taskId : taskIds) {
        if (const ComponentRef row = RowOf(taskId)) {
            const auto request =
                row->Find<ButtonComponent>("HelpButton")->GetCustomParameter<AllianceHelpData>(REQUEST);
            if (!IsOwn(request)) {
                list->RemoveRow(row);
            }
        }
    }
    SayIfEmpty();
}

void AllianceHelpController::OnHelpPressed(const ButtonRef& button) {
    Offer({button->GetCustomParameter<AllianceHelpData>(REQUEST).task_id}, button);
}

// Gathers the other members' tasks into a single offer. If only own requests are listed nothing is
// sent, and the veil is not shown either.
void AllianceHelpController::OnHelpAllPressed(const ButtonRef& button) {
    Ids taskIds;
    for (int index = 0; index < list->Count(); ++index) {
        const auto request =
            list->GetRow(index)->Find<ButtonComponent>("HelpButton")->GetCustomParameter<AllianceHelpData>(REQUEST);
        if (!IsOwn(request)) {
            taskIds.push_back(request.task_id);
        }
    }
    if (!taskIds.empty()) {
        Offer(taskIds, button);
    }
}

// Covers the screen until the answer is in. On success the veil is lifted at the end of
// OnAllianceHelpOffered, which the model's event calls, so that handler must not return early.
void AllianceHelpController::Offer(const Ids& taskIds, const ButtonRef& from) {
    UI().ShowLoadingVeil(this);
    // Held weakly, because the row with the button may be removed before the answer comes; the
    // rewards are then not animated, but the rest still happens.
    const base::Weak<ButtonComponent> origin = from;
    Game().alliance->OfferAllianceHelp(taskIds, Guarded([this, origin](const Ids& helped, const Loots& rewards) {
                                           if (const ButtonRef button = origin.Lock()) {
                                               Game().rewardsAnimations->ShowRewardsRectTransform(rewards, button);
                                           }
                                           model->AllianceHelpOffered(helped);
                                       }),
                                       // A refused offer leaves the screen as it was, and takes the veil away too.
                                       Guarded([this](int) { UI().HideLoadingVeil(this); }));
}

void AllianceHelpController::OnAllianceHelpOffered(const Ids& taskIds) {
    // Comes before the currency bar is drawn: the help that reaches the cap sets isTextUpdated
    // here, and the check below then leaves the countdown's text alone.
    if (Game().alliance->HelpsOffered() >= DayCap() && !isTextUpdated) {
        StartCountdown();
    }
    RemoveRows(taskIds);
    if (!isTextUpdated) {
        SetAllianceCurrencyBar();
    }
    UI().HideLoadingVeil(this);
}

// Reports one help by any member. At 4 of 5 from someone else the row stays with its bar at 0.8;
// at 5 of 5 it goes, unless the request is the player's own.
void AllianceHelpController::OnHelpGiven(const AllianceHelpData& request, const std::string& helperId) {
    const ComponentRef row = RowOf(request.task_id);
    if (!row) {
        return;
    }
    row->Find<ProgressComponent>("ProgressBarContainer/ProgressBar")
        ->SetValue(request.max_help_num > 0
                       ? static_cast<float>(request.help_count) / static_cast<float>(request.max_help_num)
                       : 0.0F);
    row->Find("ProgressBarContainer/TaskStatus")
        ->SetText(fmt::format("{}/{}", request.help_count, request.max_help_num));
    const bool byPlayer = helperId == Game().user->serverUserId();
    // A request the player has helped goes even if it is not full yet. OnAllianceHelpOffered may
    // look for the same row, and whichever comes second finds none.
    if (byPlayer || (request.help_count >= request.max_help_num && !IsOwn(request))) {
        list->RemoveRow(row);
        SayIfEmpty();
    }
    if (byPlayer && !isTextUpdated) {
        SetAllianceCurrencyBar();
    }
}

void AllianceHelpController::OnHelpRemoved(const Ids& taskIds) {
    RemoveRows(taskIds);
}

void AllianceHelpController::OnHelpRequested(const AllianceHelpData& request) {
    PopulateHelpRequestsRow(request);
    // Checked even after an addition, since a full request gets no row and the list may still be
    // empty.
    SayIfEmpty();
}

// A higher maximum can open a request again: one at 5 of 5 has no row, and at 5 of 10 it gets one
// through PopulateHelpRequestsRow.
void AllianceHelpController::OnMaxHelpChanged(const AllianceHelpData& request) {
    if (const ComponentRef row = RowOf(request.task_id)) {
        row->Find<ProgressComponent>("ProgressBarContainer/ProgressBar")
            ->SetValue(request.max_help_num > 0
                           ? static_cast<float>(request.help_count) / static_cast<float>(request.max_help_num)
                           : 0.0F);
        row->Find("ProgressBarContainer/TaskStatus")
            ->SetText(LM::_("PRG_HELP", {{"{Received}", request.help_count}, {"{MaxHelp}", request.max_help_num}}));
    } else {
        PopulateHelpRequestsRow(request);
        SayIfEmpty();
    }
}

void AllianceHelpController::OnTimerCompleted(const base::Ref<TimerCalv>& timer) {
    if (!timer->CanReceiveHelp()) {
        return;
    }
    // A timer's id is compared with the task ids of the requests. This removes the player's own
    // row as well, which RemoveRows would keep.
    if (const ComponentRef row = RowOf(timer->TimerId())) {
        list->RemoveRow(row);
        SayIfEmpty();
    }
}

// Draws the currency without the usual check of isTextUpdated, because the countdown ends here;
// its subscription is dropped only if there was one.
void AllianceHelpController::OnNewDay() {
    SetAllianceCurrencyBar();
    if (isTextUpdated) {
        StopCountdown();
    }
}

void AllianceHelpController::OnLeave(AllianceManager::AllianceAction /*action*/,
                                     const base::Ref<AllianceData>& /*alliance*/) {
    UI().ShowPanel(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty());
}

// The texts and the icon are fixed and need no parameters, which is why the help screen opens this
// popup with an empty set.
void AllianceHelpInfoPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    Find(Info::PATH_POPUP_NAME)->SetText(LM::_("AllianceMainMenu_ButtonHelp"));
    Find(Info::PATH_DESCRIPTION_TEXT)->SetText(LM::_("POP_UP_HELP_CONTENT1"));
    Find(Info::PATH_DESCRIPTION)->SetText(LM::_("POP_UP_HELP_CONTENT2"));
    Find(Info::PATH_ICON_RIGHT)->SetImage(Sprites::INFO_ICON_ALLIANCE_HELP);
    Find<ButtonComponent>(Info::PATH_O_K_BUTTON)
        ->SubscribeOnPressEvent(this, &AllianceHelpInfoPopupController::OnButtonClose);
}

}  // namespace tidecrown
