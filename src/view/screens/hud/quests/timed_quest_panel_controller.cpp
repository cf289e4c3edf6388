/*
 * Runs the cargo panels: a list of cargo quests with their rewards, a button on a row to offload
 * or collect, and a button that asks for a new offer. The base controller holds the widgets,
 * subscriptions and requests, while the two panels choose the quest container, the timer type and
 * the reward cells. New, collected or finished cargo leads to ProcessQuests, which binds the task
 * widget and then has SetupCurrentQuests build the rows anew. A row's look depends on its quest's
 * state and on whether a task is running, so the task must be bound before the rows are filled.
 * The popup at the end shows the crate icons.
 */
#include "view/screens/hud/quests/timed_quest_panel_controller.h"

#include <algorithm>

#include "base/log.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/SendRssPopup.h"
#include "layouts/TimedQuestPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/tracking/tracking_manager.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/screens/hud/quests/timed_quest_model.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/components/display/countdown_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_TimedQuestPanel;

// Each id serves twice: as the name of a cell under Rewards and as the key into the quest's reward
// resources.
constexpr const char* NORMAL_RESOURCES[] = {"Resource1", "Resource2", "Resource3", "Resource4"};
constexpr const char* ALLIANCE_RESOURCE = "alliance_currency";

void AddRewardRow(ListComponent& list, const std::string& name, int amount, const SpriteConfig* icon,
                  const SpriteConfig* background) {
    const ComponentRef row = list.AddRow();
    row->Find("Name")->SetText(name);
    row->Find("Value")->SetText(base::ToText(amount));
    row->Find("Icon/Icon")->SetImage(icon);
    row->Find("Icon/Bg")->SetImage(background);
}

// Shows either the four normal resources or the alliance currency and hides the other. A resource
// the quest does not give reads 0, since GetResource falls back to that.
void FillResources(BaseComponent& rewards, const CargoQuestInstanceItem& quest, bool alliance) {
    for (const char* id : NORMAL_RESOURCES) {
        BaseComponent& cell = *rewards.Find(id);
        cell.SetVisible(!alliance);
        if (!alliance) {
            cell.Find("Amount")->SetText(
                Formatter::FormatResourceAmount(TimedQuestPanelController::GetResource(quest, id), 999));
        }
    }
    BaseComponent& currency = *rewards.Find(ALLIANCE_RESOURCE);
    currency.SetVisible(alliance);
    if (alliance) {
        currency.Find("Amount")->SetText(
            Formatter::FormatResourceAmount(TimedQuestPanelController::GetResource(quest, ALLIANCE_RESOURCE), 999));
    }
}

// ROW_COLLAPSED holds 0 for a closed row and 1 for an open one, and ToggleRow reads it that way.
// Closing just hides the two blocks; FillRow has already had them filled, so opening needs no
// data.
void CollapseRow(BaseComponent& row) {
    row.SetCustomParameter(TimedQuestPanelBaseController::ROW_COLLAPSED, 0);
    row.Find("Rewards")->Hide();
    row.Find("RewardsList")->Hide();
}

void ExpandRow(BaseComponent& row) {
    row.SetCustomParameter(TimedQuestPanelBaseController::ROW_COLLAPSED, 1);
    row.Find("Rewards")->Show();
    row.Find("RewardsList")->Show();
}

}  // namespace

// The widgets are looked up here rather than in InitObjects because the alliance panel uses
// _buttonChance as soon as this returns.
void TimedQuestPanelBaseController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _task = Find<TaskComponent>(Layout::PATH_TASK);
    _infoText = Find(Layout::PATH_INFO_TEXT);
    _buttonInfo = Find<ButtonComponent>(Layout::PATH_BUTTON_INFO);
    _refreshTimer = Find<CountdownComponent>(Layout::PATH_TIMER);
    _scrollViewRect = Find(Layout::PATH_SCROLLVIEW);
    _timedQuestList = Find<ListComponent>(Layout::PATH_QUESTS_LIST);
    _noCargoText = Find(Layout::PATH_NO_CARGO_TEXT);
    _noCargoTimer = Find<CountdownComponent>(Layout::PATH_ROOT_VG_SCROLLVIEW_TIMER);
    _buttonChance = Find<ButtonComponent>(Layout::PATH_CARGO_CHANCE_BUTTON);
    _refreshTimer->Find("Icon")->Hide();
    _noCargoTimer->Find("Icon")->Hide();
    // Takes the text out of the layout, so showing or hiding it moves nothing else.
    _noCargoText->GetNode().GetOrAdd<engine::LayoutElement>()->SetIgnoreLayout(true);
    _timedQuestModel = GetModel<TimedQuestModel>();
    Find(Layout::PATH_BOTTOM_BLOCK)->Hide();
}

void TimedQuestPanelBaseController::InitObjects() {
    BreadcrumbsController::InitObjects();
    const engine::RectTransform& scroll = _scrollViewRect->GetRect();
    // Measured once, before the first ProcessQuests, because FitScrollview then moves the scroll
    // view's lower edge and computes from these starting values.
    _scrollviewNoTask = scroll.Height();
    _scrollviewTask = _scrollviewNoTask + _task->GetRect().Height();
    _scrollviewBottom = scroll.OffsetMin().y;

    _buttonInfo->SubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnInfoButton);
    _buttonChance->SubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnChanceButton);
    TimedQuestsManager& cargo = *Game().cargo;
    cargo.OnCargoCollected.Add(this, &TimedQuestPanelBaseController::OnCargoCollected);
    cargo.OnOffloadTimerEnded.Add(this, &TimedQuestPanelBaseController::OnOffloadTimerEnded);
    cargo.OnChanceTimerRefreshed.Add(this, &TimedQuestPanelBaseController::OnChanceTimerRefreshed);
    _timedQuestModel->OnQuestsRefreshed.Add(this, &TimedQuestPanelBaseController::OnQuestsRefreshed);
    cargo.OnQuestsReceived.Add(this, &TimedQuestPanelBaseController::ProcessQuests);

    _infoText->SetText(LM::_("BLD_CARGO_RESETS", {{RESEARCH_NAME, ""}}));
    _noCargoText->SetText(LM::_("BLD_NO_NEW_CARGOS", {{RESEARCH_NAME, ""}}));
    _refreshTimer->InitTimer(&TimedQuestPanelBaseController::UpgradeFilter);
    ProcessQuests();
}

// Takes off what InitObjects put on. The cargo manager is shared through Game(), so a handler left
// there could be called for a closed panel; a subscription added above needs its removal here.
void TimedQuestPanelBaseController::Destroy() {
    _buttonInfo->UnSubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnInfoButton);
    _buttonChance->UnSubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnChanceButton);
    TimedQuestsManager& cargo = *Game().cargo;
    cargo.OnCargoCollected.Remove(this, &TimedQuestPanelBaseController::OnCargoCollected);
    cargo.OnOffloadTimerEnded.Remove(this, &TimedQuestPanelBaseController::OnOffloadTimerEnded);
    cargo.OnChanceTimerRefreshed.Remove(this, &TimedQuestPanelBaseController::OnChanceTimerRefreshed);
    _timedQuestModel->OnQuestsRefreshed.Remove(this, &TimedQuestPanelBaseController::OnQuestsRefreshed);
    cargo.OnQuestsReceived.Remove(this, &TimedQuestPanelBaseController::ProcessQuests);
    BreadcrumbsController::Destroy();
}

// Ties the task widget to timers of one type and gives it SetupCurrentQuests as its callback.
// ProcessQuests calls this before filling rows, because FillRow and FitScrollview read
// _task->State().
void TimedQuestPanelBaseController::BindTask(TimerType type) {
    _task->InitTimer([type](const base::Ref<TimerCalv>& timer) { return timer->timerType() == type; },
                     Guarded([this] { SetupCurrentQuests(); }));
}

// Gives the last of the user's generator timers, or null when there is none, which GetResetTime
// turns into 0.
base::Ref<TimerCalv> TimedQuestPanelBaseController::GetResetTimer() {
    const TimersManager::TimerList timers =
        Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::cargo_quests_generator});
    return timers.empty() ? nullptr : timers.back();
}

double TimedQuestPanelBaseController::GetResetTime() {
    const base::Ref<TimerCalv> timer = GetResetTimer();
    return timer ? timer->TimeLeft() : 0;
}

// Picks the timer that both reset countdowns follow: the cargo_quests_generator one, not the timer
// of a running offload.
bool TimedQuestPanelBaseController::UpgradeFilter(const base::Ref<TimerCalv>& timer) {
    return timer->timerType() == TimerType::cargo_quests_generator;
}

void TimedQuestPanelBaseController::SetupCurrentQuests() {
    // _questCells names the rows now in the list, so both are cleared together; otherwise
    // SetRowsLoading would reach rows that are gone.
    _questCells.clear();
    _timedQuestList->ClearRows();
    std::vector<base::Ref<CargoQuestInstanceItem>> quests;
    for (const auto& [index, quest] : Quests()) {
        quests.push_back(quest);
    }
    // Lower SortPriority comes first, and the stable sort keeps the container's order among
    // equals: priorities 2, 1, 2 give 1, then the first 2, then the second.
    std::ranges::stable_sort(quests, {}, &CargoQuestInstanceItem::SortPriority);

    _noCargoText->SetVisible(quests.empty());
    if (quests.empty()) {
        _noCargoTimer->InitTimer(&TimedQuestPanelBaseController::UpgradeFilter);
    } else {
        _noCargoTimer->Hide();
    }
    for (const base::Ref<CargoQuestInstanceItem>& quest : quests) {
        if (!quest->questItem.status.empty()) {
            FillRow(quest);
        }
    }
    FitScrollview();
}

// Fills one row from the quest's state: collect when offloaded and unclaimed, offload when in the
// OFFLOAD state and unclaimed, and no visible button while offloading.
void TimedQuestPanelBaseController::FillRow(const base::Ref<CargoQuestInstanceItem>& quest) {
    const ComponentRef row = _timedQuestList->AddRow();
    row->SubscribeToClick(this, &TimedQuestPanelBaseController::ToggleRow);
    _questCells.push_back(row);
    const CargoQuestItem& item = quest->questItem;
    const std::string* title = Design().timedQuestsData->questRarity.Find(item.GetRarity());
    row->Find("QuestTop/TitleText")->SetText(title ? LM::_(*title) : "");
    const ComponentRef crate = row->Find("QuestTop/ItemIcon");
    crate->SetImage(Sprites::GetCrateForRarity(item.rarity));
    row->Find("QuestTop/StatusText")->SetVisible(quest->IsOffloading());

    const auto info = row->Find<ButtonComponent>("QuestTop/ButtonInfo");
    info->UnSubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnRowInfo);
    info->SubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnRowInfo);
    info->SetCustomParameter(LIST_ROW, row);

    const auto go = row->Find<ButtonComponent>("QuestTop/GoButton");
    // Both handlers are removed before at most one is added, so a row used again for another quest
    // cannot both offload and collect on one press.
    go->UnSubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnOffload);
    go->UnSubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnCollect);
    go->SetCustomParameter(PARAMETER_NAME_OBJECT_1, quest)->SetCustomParameter(PARAMETER_ChestIcon, crate);

    const bool offered = quest->cargoState == CargoState::OFFLOAD;
    go->SetVisible(!quest->IsOffloading())->SetImage(go->Symbol().image);  // a reused row may wear another state
    row->Find("QuestTop/Timer/Time")->SetText(Formatter::FormatTimeSpan(item.time));
    row->Find("QuestTop/Timer")->SetVisible(offered);
    if (quest->IsOffloaded() && !quest->IsClaimed) {
        go->SetText(LM::_("Alliance_CollectButton"))->SetImage(Sprites::ButtonGreen_x180);
        go->SubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnCollect);
        go->SetEnabled(true);
    } else if (offered && !quest->IsClaimed) {
        go->SetText(LM::_("BLD_OFFLOAD_BUTTON"));
        go->SubscribeOnPressEvent(this, &TimedQuestPanelBaseController::OnOffload);
        go->SetEnabled(!_task->State());  // one offload at a time
    } else if (quest->IsOffloading()) {
        go->SetText(LM::_("BLD_OFFLOAD_BUTTON"));
    } else {
        go->SetEnabled(true);
    }

    SetRewardComponent(row->Find("Rewards"), *quest);
    CollapseRow(*row);
    FillRewardsList(*row, *quest);
}

// Lists the material first, then the hero shards. A code that design data does not know is logged
// and skipped, so the other rewards still show.
void TimedQuestPanelBaseController::FillRewardsList(BaseComponent& row, const CargoQuestInstanceItem& quest) const {
    ListComponent& list = *row.Find<ListComponent>("RewardsList");
    list.ClearRows();
    const TimedQuestsRewards& rewards = quest.questItem.rewards;
    if (rewards.material_rewards && !rewards.material_rewards->code.empty()) {
        const TimedQuestsMaterialReward& reward = *rewards.material_rewards;
        if (const base::Ref<MaterialItem> material = Design().materialsData->materials.ValueOr(reward.code)) {
            AddRewardRow(list, material->Text(), reward.amount, material->Sprite(),
                         Sprites::GetBackgroundForRarity(base::ToText(reward.rarity)));
        } else {
            base::Log::Warning("Cargo reward names no material: {}", reward.code);
        }
    }
    for (const auto& [code, amount] : rewards.shard_rewards) {
        // Design data may name a hero's shard by its own id rather than by one of the three built in.
        base::Ref<ShardData> shard;
        // A code found in the dictionary is settled there: if that hero has no data, `shard` stays
        // null and is logged below, without a second try through GetHeroShardData.
        if (const std::string* hero = _heroShardDictionary.Find(code)) {
            if (const base::Ref<HeroData> data = Design().heroesData->GetHeroData(*hero)) {
                shard = data->shard;
            }
        } else {
            shard = Design().heroesData->GetHeroShardData(code);
        }
        if (!shard) {
            base::Log::Warning("Cargo reward names no hero's shard: {}", code);
            continue;
        }
        AddRewardRow(list, LM::_(shard->name_loc_key), amount, shard->SpriteIcon(), Sprites::Empty_Slot);
    }
}

// Lets the scroll view take the task widget's space while no task runs. With a view height of 600,
// a task height of 100 and a lower edge at 50, `grow` is 700 - 600 = 100 and the edge goes to -50;
// with a task running it is 0 and the edge is at 50. Working from _scrollviewBottom instead of the
// current offset keeps repeated calls from adding up.
void TimedQuestPanelBaseController::FitScrollview() {
    engine::RectTransform& scroll = _scrollViewRect->GetRect();
    const float grow = _task->State() ? 0 : _scrollviewTask - _scrollviewNoTask;
    scroll.SetOffsetMin({scroll.OffsetMin().x, _scrollviewBottom - grow});
    RootComponent()->RebuildLayout();
}

void TimedQuestPanelBaseController::ToggleRow(const ComponentRef& row) {
    if (row->HasParameter(ROW_COLLAPSED) && row->GetCustomParameter<int>(ROW_COLLAPSED) > 0) {
        CollapseRow(*row);
    } else {
        ExpandRow(*row);
    }
    RootComponent()->RebuildLayout();
}

void TimedQuestPanelBaseController::OnRowInfo(const ButtonRef& info) {
    ToggleRow(info->GetCustomParameter<BaseComponent>(LIST_ROW));
}

void TimedQuestPanelBaseController::OnInfoButton() {
    UI().ShowPopUp(PaxUINames::SEND_RSS_POPUP, ControllerParameters::Empty());
}

void TimedQuestPanelBaseController::SetRowsLoading(bool loading) {
    for (const ComponentRef& row : _questCells) {
        const auto go = row->Find<ButtonComponent>("QuestTop/GoButton");
        if (loading) {
            go->StartLoading();
        } else {
            go->StopLoading();
        }
    }
}

// Sends the offload request and puts the whole list into loading meanwhile. Once the answer's
// timer is found, the quest is marked as offloading, listeners are told and the rows are rebuilt;
// on failure the rows stop loading and the error is reported.
void TimedQuestPanelBaseController::OnOffload(const ButtonRef& go) {
    const auto quest = go->GetCustomParameter<CargoQuestInstanceItem>(PARAMETER_NAME_OBJECT_1);
    TimedQuestsOffloadRequestData request{.index = quest->index,
                                          .is_alliance = quest->cargoType == CargoType::ALLIANCE};
    SetRowsLoading(true);
    // The answer can come after the panel has closed. The weak reference does not keep the panel
    // alive, while `quest` is held strongly so that its state can still be set.
    const base::Weak<TimedQuestPanelBaseController> panel = this;
    Requests().CargoOffload(
        request,
        [panel, quest](const TimedQuestsOffloadResponseData& answer) {
            const base::Ref<TimerCalv> timer =
                answer.task ? Game().timers->GetTimerById(answer.task->_id) : base::Ref<TimerCalv>();
            if (!timer) {
                return;
            }
            // The player's state changes whether or not the panel is still open; only its rows wait for it.
            quest->cargoState = CargoState::OFFLOADING;
            Game().cargo->OnOffloadStarted.Raise();
            if (const auto open = panel.Lock()) {
                // The timer goes in before the rows are rebuilt, so that _task->State() makes
                // FillRow disable the offload buttons of the other quests.
                open->_task->InitTimer(timer);
                open->SetRowsLoading(false);
                open->SetupCurrentQuests();
            }
        },
        [panel](int code) {
            // This message needs no panel and shows even after it has closed; what follows is done
            // just for an open one.
            if (code == 10101) {
                PaxUIManager::ShowMessage(LM::_("POP_UP_UNABLE_OFFLOAD_TITLE"), LM::_("POP_UP_UNABLE_OFFLOAD_CONTENT"),
                                          LM::_("ButtonOK"));
            }
            if (const auto open = panel.Lock()) {
                open->SetRowsLoading(false);
                AllianceManager::AllianceFailCallback(code);
            }
        });
}

// Holds the crate weakly, so if it is gone when the claim is answered, the animation gets null in
// place of a starting point.
void TimedQuestPanelBaseController::OnCollect(const ButtonRef& go) {
    const auto quest = go->GetCustomParameter<CargoQuestInstanceItem>(PARAMETER_NAME_OBJECT_1);
    const base::Weak<BaseComponent> crate = go->GetCustomParameter<BaseComponent>(PARAMETER_ChestIcon);
    Game().cargo->ClaimCargoQuest(quest, [crate](const Loots& loots) {
        Game().rewardsAnimations->ShowRewardsRectTransform(loots, crate.Lock());
    });
}

void TimedQuestPanelBaseController::OnQuestsRefreshed(const ButtonRef& button) {
    ButtonComponent::TryStopLoading(button);
    ProcessQuests();
}

void TimedQuestPanelBaseController::OnCargoCollected(const TimedQuestsCollectResponseData& /*answer*/) {
    ProcessQuests();
}

void TimedQuestPanelBaseController::OnOffloadTimerEnded(const OffloadExtraData& /*extra*/) {
    ProcessQuests();
}

// Just asks the manager to update the cargo; the rows are rebuilt when OnQuestsReceived leads to
// ProcessQuests.
void TimedQuestPanelBaseController::OnChanceTimerRefreshed() {
    Game().cargo->UpdateCargoQuests();
}

void TimedQuestPanelController::InitObjects() {
    TimedQuestPanelBaseController::InitObjects();
    SetTitle(LM::_("btnTxtBLDBLACKMARKETSHIP"));
}

double TimedQuestPanelController::GetResource(const CargoQuestInstanceItem& quest, const std::string& id) {
    return quest.questItem.rewards.resources.ValueOr(id, 0);
}

// Points at the manager's own container, not a copy, so what the manager changes there is seen at
// the next rebuild.
void TimedQuestPanelController::ProcessQuests() {
    _cargoQuests = &Game().cargo->addedCargoQuests;
    BindTask(TimerType::cargo_quests);
    SetupCurrentQuests();
}

void TimedQuestPanelController::SetupCurrentQuests() {
    TimedQuestPanelBaseController::SetupCurrentQuests();
}

ComponentRef TimedQuestPanelController::SetRewardComponent(const ComponentRef& rewards,
                                                           const CargoQuestInstanceItem& quest) {
    FillResources(*rewards, quest, false);
    return rewards;
}

void TimedQuestPanelController::OnCargoChanceButton(const ButtonRef& button) {
    // Loading starts before the model is asked, because a refusal stops it within that call; the
    // other way round the button would go on loading. The tracking call is made in either case.
    button->StartLoading();
    _timedQuestModel->RefreshCurrentQuests(button, CargoType::NORMAL);
    Game().tracking->OnCargoChange(CargoType::NORMAL);
}

void AllianceTimedQuestPanelController::PrepareModel() {
    TimedQuestPanelBaseController::PrepareModel();
    SetTitle(LM::_("BLD_ALLIANCE_CARGO"));
    // A user without an alliance gets a disabled button and cannot ask for a new offer here.
    _buttonChance->SetEnabled(Game().user->IsInAlliance());
}

// Takes the same steps as the normal panel, with the alliance container and timer type, so the
// task widget here follows alliance offloads alone.
void AllianceTimedQuestPanelController::ProcessQuests() {
    _allianceCargoQuests = &Game().cargo->addedAllianceCargoQuests;
    BindTask(TimerType::alliance_cargo_quests);
    SetupCurrentQuests();
}

void AllianceTimedQuestPanelController::SetupCurrentQuests() {
    TimedQuestPanelBaseController::SetupCurrentQuests();
}

ComponentRef AllianceTimedQuestPanelController::SetRewardComponent(const ComponentRef& rewards,
                                                                   const CargoQuestInstanceItem& quest) {
    FillResources(*rewards, quest, true);
    return rewards;
}

void AllianceTimedQuestPanelController::OnCargoChanceButton(const ButtonRef& button) {
    button->StartLoading();
    _timedQuestModel->RefreshCurrentQuests(button, CargoType::ALLIANCE);
    Game().tracking->OnCargoChange(CargoType::ALLIANCE);
}

void SendRssPopupController::InitObjects() {
    using Popup = CNST_SendRssPopup;
    BasePopUpController::InitObjects();
    Find(Popup::PATH_PIN_ICON)->Hide();
    Find(Popup::PATH_SHARE_ICON)->Hide();
    Find(Popup::PATH_ICON_RIGHT)->SetImage(Sprites::Cargo_Ship_Icon)->SetRaycastTarget(false);
    const SpriteConfig* icons[] = {Sprites::Cargo_Legendary_Icon, Sprites::Cargo_Epic_Icon,
                                   Sprites::Cargo_Rare_Icon,      Sprites::Cargo_Uncommon_Icon,
                                   Sprites::Cargo_Common_Icon,    Sprites::Cargo_Basic_Icon};
    for (size_t i = 0; i < std::size(icons); ++i) {
        // Items are numbered from 1 and `icons` from 0, so the legendary icon goes to Item1 and
        // the basic one to Item6.
        Find(fmt::format("Root/VGroup/ListContainer/Item{}/ItemIcon", i + 1))->SetImage(icons[i]);
    }
    Find<ButtonComponent>(Popup::PATH_O_K_BUTTON)->SubscribeOnPressEvent(this, &BasePopUpController::OnButtonClose);
    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
    // The root closes the popup on a click, so the content takes clicks of its own and does
    // nothing with them; otherwise a click inside could close it as well.
    Find(Popup::PATH_V_GROUP)->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
}

}  // namespace tidecrown
