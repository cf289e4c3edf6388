/*
 * Builds the HUD, listens to the game's managers, and shows or hides its parts by game state,
 * quests and visibility flags. Changes that concern the shortcut buttons, the quest bar or the map
 * hint mostly just mark the context as stale through UpdateContext, and RefreshContext does the
 * work at the loop's next layout event. Quest details, the power number and the bottom bar are
 * written directly in their handlers. HUDShortcuts and HUDTaskList are made in InitObjects, before
 * the subscriptions that use them, and are ended first in Destroy.
 */
#include "view/screens/hud/hud_controller.h"

#include "engine/canvas/image.h"
#include "engine/loop/loop.h"
#include "layouts/HUD.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_loader_manager.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "view/content/project_resources.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/screens/hud/hard_currency_visual.h"
#include "view/screens/hud/hud_shortcuts.h"
#include "view/screens/hud/hud_task_list.h"
#include "view/ui/components/display/notification_bar_component.h"
#include "view/ui/hud/bottom_bar_component.h"
#include "view/ui/hud/hud_model.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_HUD;
using enum GameFlowState;

constexpr const char* WARNING_FRAME_ANIMATION_PATH = "Assets/Resources/UI/ui_anim/_warningFrame/WarningFrame";
constexpr const char* QUEST_CHEST_ANIMATION_PATH = "Assets/Resources/UI/ui_anim/_ChestIcon/QuestNotificationObj";
constexpr const char* HARD_CURRENCY_ANIMATION_PATH = "Assets/Resources/UI/ui_anim/_hardCurrency/HardCurrency";

// Clones the template under the parent's node and returns the clone, so the loaded asset itself is
// not changed.
base::Ref<engine::Node> PlaceTemplate(const char* path, const ComponentRef& parent) {
    return ProjectResources::GetAsset<engine::Node>(path)->Clone(&parent->GetNode());
}

void ShowQuestPanel() {
    UI().ShowPanel(PaxUINames::QUESTS_PANEL, ControllerParameters::Empty());
}

void OnGoToQuestPositionTap() {
    // Without a recommended quest the tap does nothing.
    if (const base::Ref<QuestInstanceData> quest = Game().questsManager->GetRecommendedQuest()) {
        QuestsHelper::GoToQuestPosition(*quest);
    }
}

void OnAvatarPress() {
    UI().ShowPanel(PaxUINames::HALL_OF_HEROES, ControllerParameters::Empty());
}

void OnShowPlayerProfile() {
    UI().ShowPanel(PaxUINames::PUBLIC_PROFILE_PANEL,
                   ControllerParameters::Empty()->AddParameter("PlayerId", Game().user->serverUserId()));
}

}  // namespace

bool HUDController::IsIn(GameFlowState state) {
    return Flow().CurrentState() == state;
}

bool HUDController::ShowsGuidance() {
    // The default is true, so guidance shows until a stored preference says otherwise.
    return PlayerPrefsManager::GetBool(HIDE_TO_FTUE, true);
}

void HUDController::OnBuildingComplete() {
    BaseHUDController::OnBuildingComplete();
    RootComponent()->GetNode().SetSiblingIndex(0);  // under every other screen
}

void HUDController::PrepareModel() {
    BaseHUDController::PrepareModel();
    _model = GetModel<HUDModel>();
    // Filled here so that the model is ready when InitObjects hands it to the new HUDTaskList.
    HUDTaskList::LoadExtension(*_model);
}

void HUDController::InitObjects() {
    BaseHUDController::InitObjects();
    Find(Layout::PATH_EXTENDED_ICONS_MENU)->Hide();
    // The mark lets touches through to what lies beneath it.
    Find(Layout::PATH_NOTIFICATION_P_M)->SetRaycastTarget(false);
    PlaceTemplate(WARNING_FRAME_ANIMATION_PATH, Find(Layout::PATH_WARNING_FRAME));
    InitTopBar();
    InitQuestBar();
    // Both parts have to exist before the subscriptions: SubscribeShortcuts adds to an event of
    // _tasks, and RefreshContext uses _shortcuts without a check.
    _shortcuts = base::Make<HUDShortcuts>(*this);
    _tasks = base::Make<HUDTaskList>(*this, _model);
    _notifRow = Find<ListComponent>(Layout::PATH_NOTIFICATION_LIST)->AddRow<NotificationBarComponent>();
    _notifRow->Hide();

    Subscribe();
    SubscribeShortcuts();
    // The events report later changes only, so the present state is applied once by hand.
    OnBottomBarVisibilityChanged();
    OnQuestsChanged();
    RefreshQuestBarAndTasks();
}

void HUDController::Destroy() {
    // Both parts were given a reference to this controller, so they are ended before its own
    // teardown. One that was never made is skipped.
    for (const base::Ref<base::Object>& part : std::initializer_list<base::Ref<base::Object>>{_tasks, _shortcuts}) {
        if (part) {
            part->MarkDestroyed();
        }
    }
    _model->OnBottomBarVisibilityChanged.RemoveAll(this);  // the bar sets the flag as it is cleared
    // Otherwise RefreshContext could still run at a layout event after the HUD has been cleared.
    engine::Loop::Events().OnLayout.RemoveAll(this);
    BaseHUDController::Destroy();
}

void HUDController::InitTopBar() {
    _gold = PlaceTemplate(HARD_CURRENCY_ANIMATION_PATH, Find(Layout::PATH_TOP_BAR_ELEMENT))->Get<HardCurrencyVisual>();
    Find(Layout::PATH_LEVEL_PROGRESS_BAR)->Hide();
    Find(Layout::PATH_LEVEL_NUMBER)->Hide();
    Find(Layout::PATH_POWER_ICON)->SubscribeToClick(this, OnShowPlayerProfile);
}

void HUDController::InitQuestBar() {
    Find<ButtonComponent>(Layout::PATH_PAX_QUEST_ICON)->SubscribeOnPressEvent(this, ShowQuestPanel);
    Find<ButtonComponent>(Layout::PATH_QUEST_BUTTON)->SubscribeOnPressEvent(this, OnGoToQuestPositionTap);
    Find(Layout::PATH_QUEST_BAR)->SubscribeToEvent<PaxEventPointerDownHandler>(this, ShowQuestPanel);
    // SubscribeToClick returns the component, which then serves as the parent for the template.
    PlaceTemplate(QUEST_CHEST_ANIMATION_PATH, Find(Layout::PATH_CHEST_ICON)->SubscribeToClick(this, ShowQuestPanel));
    Find(Layout::PATH_STATUS_ICON)->Hide();
}

void HUDController::Subscribe() {
    GameManager& game = Game();
    game.gameLoader->onInitEvent.Add(this, &HUDController::OnInitGame);
    game.statistics->SubscribeToPowerChange(this, &HUDController::OnPowerChange);
    game.heroes->SubscribeToActivePresetChanged(this, &HUDController::OnActivePresetChanged);
    game.questsManager->OnQuestsChanged.Add(this, &HUDController::OnQuestsChanged);
    game.tutorial->OnDisableFTUE.Add(this, &HUDController::OnFTUEDisabled);
    Flow().OnStateChangeEvent.Add(this, &HUDController::OnGameStateChanged);
    NotificationManager::SubscribeToNotifShow(this, &HUDController::OnNotifShow);
    NotificationManager::SubscribeToNotifComplete(this, &HUDController::OnNotifComplete);
    _model->OnBottomBarVisibilityChanged.Add(this, &HUDController::OnBottomBarVisibilityChanged);
    engine::Loop::Events().OnLayout.Add(this, &HUDController::RefreshContext);
}

/// Whatever can make a shortcut come or go.
void HUDController::SubscribeShortcuts() {
    GameManager& game = Game();
    // Adds UpdateContext to each event passed in, so refreshOn(a, b) does a.Add and then b.Add.
    // The handler only sets a flag, so several of these events before one layout event cost a
    // single refresh.
    const auto refreshOn = [this](auto&... events) { (events.Add(this, &HUDController::UpdateContext), ...); };
    refreshOn(game.shortcuts->onShortcutsEvent, game.giftManager->OnGiftItemListChanged,
              game.timedRewards->eternalFlame->flameStateChange,
              game.timedRewards->timedGift->timedGiftStateChangeEvent, game.cargo->OnOffloadTimerEnded,
              game.kingdom->RallyController->OnRallyStatusUpdate,
              game.kingdom->ReinforceController->onReinforcementAdded, _tasks->OnGatheringStarted);

    KingdomMarchesController& marches = *game.kingdom->MarchController;
    refreshOn(marches.marchCreatedEvent, marches.marchCompletedEvent, marches.marchCanceledEvent);
    // The player's data is reached only once the game has been initialised, so its events are
    // subscribed to at that point. The lambda holds refreshOn by value, because the local is gone
    // by the time it runs.
    game.gameLoader->onInitEvent.Add(this, [refreshOn] {
        UserData& player = *Game().user->userData;
        refreshOn(player.onIncomingMarchAdded, player.onIncomingMarchRemoved, player.onGatheringUpdate,
                  player.onEncampmentUpdate, player.onMarchUpdate);
    });
}

void HUDController::OnInitGame() {
    Find<ButtonComponent>(Layout::PATH_PLAYER_IMAGE)->SubscribeOnPressEvent(this, OnAvatarPress);
    // Hero and power are written once here, from the data present after initialisation; later
    // changes come through their own events.
    OnActivePresetChanged();
    OnPowerChange();
}

void HUDController::OnActivePresetChanged() {
    // With no active preset the picture stays as it was.
    if (const base::Ref<HeroPreset> preset = Game().heroes->activePreset) {
        Find(Layout::PATH_PLAYER_IMAGE)->SetImage(preset->hero->heroData->GetIcon());
    }
}

void HUDController::OnPowerChange() {
    // Without statistics data the number is left alone, but the shortcuts are refreshed all the
    // same.
    if (const auto& statistics = Game().statistics->statisticsData) {
        Find(Layout::PATH_QUEUED_TEXT)->SetText(std::to_string(statistics->power.global_power));
    }
    UpdateContext();
}

void HUDController::SetHUDVisible(bool visible) {
    // The flag is stored because the quest bar, the map hint and the shortcuts are updated later,
    // in RefreshContext, which reads it then.
    _isHUDVisible = visible;
    Find(Layout::PATH_TOP_BAR)->SetVisible(visible);
    Find(Layout::PATH_TOP_BAR_BG)->SetVisible(visible && IsIn(VILLAGE));
    _tasks->SetVisible(visible);
    UpdateContext();
}

void HUDController::SetBottomBarVisibility(bool visible) {
    _model->SetBottomBarIsVisible(visible);
    // Applied directly as well, so that the bar follows the model again even if
    // ButtomBarVisibility has switched it and the model's flag keeps its value.
    OnBottomBarVisibilityChanged();
}

// Switches the bar alone and leaves the model and the chat bar as they are, so the next
// OnBottomBarVisibilityChanged overrides it.
void HUDController::ButtomBarVisibility(bool visible) {
    Find(Layout::PATH_BOTTOM_BAR)->SetVisible(visible);
}

float HUDController::BottomBarHeight() const {
    return Find<BottomBarComponent>(Layout::PATH_BOTTOM_BAR)->BottomBarHeight();
}

void HUDController::OnBottomBarVisibilityChanged() {
    const bool visible = _model->BottomBarIsVisible();
    for (const char* path : {Layout::PATH_BOTTOM_BAR, Layout::PATH_CHAT_BAR, Layout::PATH_CHAT_BAR_BG}) {
        Find(path)->SetVisible(visible);
    }
    // The mark needs both a visible bar and a count above 0.
    Find(Layout::PATH_NOTIFICATION_P_M)->SetVisible(visible && Game().chat->UndreaMessages() > 0);
}

void HUDController::RefreshQuestBarAndTasks() {
    const bool shown = ShowsGuidance();
    Find(Layout::PATH_QUEST_BAR)->SetVisible(shown);
    if (shown && IsIn(KINGDOM)) {
        // On the sea map the quest bar stands where the map's hint is written, which then has had its time.
        _mapHintGone = true;
        Find(Layout::PATH_INFO_TEXT)->Hide();
    }
    _tasks->SetAllIdleTaskState(true);
}

// Cheap enough to call from any handler and any number of times, as it touches neither managers
// nor components.
void HUDController::UpdateContext() {
    _contextIsStale = true;
}

void HUDController::RefreshContext() {
    // Outside the play states the managers may be gone, and the HUD is covered.
    const IGameFlow& flow = Flow();
    // When the state forbids a refresh the flag stays set, so the refresh is put off until play
    // goes on and is not lost.
    if (!_contextIsStale || !flow.IsInPlayingState() || flow.IsRestarting()) {
        return;
    }
    // Cleared before the work, so that a change reported during the update marks the context again
    // and gets a refresh of its own.
    _contextIsStale = false;
    _shortcuts->UpdateTopButtons(_isHUDVisible);
    ChangeBottomHud();
    _shortcuts->UpdateRightButtons(_isHUDVisible);
}

// The quest bar belongs to the village and the hint to the kingdom map, so at most one of them is
// shown; in any other state both are hidden.
void HUDController::ChangeBottomHud() {
    Find(Layout::PATH_QUEST_BAR)->SetVisible(_isHUDVisible && IsIn(VILLAGE) && ShowsGuidance());
    Find(Layout::PATH_INFO_TEXT)->SetVisible(_isHUDVisible && IsIn(KINGDOM) && !_mapHintGone);
}

// The hint goes at the first map gesture or after 8 seconds, whichever comes first. After a
// gesture at second 3, the call at second 8 finds the flag set and returns at once. Without a
// camera only the time ends it.
base::Task HUDController::ShowMapHint() {
    constexpr double MAP_HINT_SECONDS = 8;

    if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
        camera->onGestureStarted.Add(this, &HUDController::HideMapHint);
    }
    co_await base::Seconds(MAP_HINT_SECONDS);
    HideMapHint();
}

void HUDController::HideMapHint() {
    // The exchange returns the former value, so only the first call goes on to remove the gesture
    // handler. The text itself is hidden by ChangeBottomHud at the refresh requested below.
    if (std::exchange(_mapHintGone, true)) {
        return;
    }
    if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
        camera->onGestureStarted.Remove(this, &HUDController::HideMapHint);
    }
    UpdateContext();
}

void HUDController::OnGameStateChanged(GameFlowState newState) {
    if (!Flow().IsInPlayingState()) {
        return;  // a restart or the exit, after which the managers are gone
    }
    const bool inCity = newState == VILLAGE;
    // The right side is evaluated only for KINGDOM, so entering the village does not use up the
    // hint. The first entry to the map finds false and starts it; later entries find true.
    if (newState == KINGDOM && !std::exchange(_mapHintShown, true)) {
        CoroutineManager::Instance().StartCoroutine(ShowMapHint());
    }
    _tasks->RefreshTimerVisibility(newState);
    Find(Layout::PATH_POWER_ICON)->SetVisible(inCity);
    Find(Layout::PATH_RESOURCES)->SetVisible(inCity);
    _gold->SetActive(inCity);
    // While the tutorial holds this lock, a change of state leaves the background as it is.
    if (!Game().tutorial->IsLocked("Hud_Visibility")) {
        Find(Layout::PATH_TOP_BAR_BG)->SetVisible(inCity);
    }
    UpdateContext();
}

void HUDController::OnFTUEDisabled() {
    RefreshQuestBarAndTasks();
    // With a panel open, the visibility of the HUD and its bottom bar is left alone.
    if (!UI().IsPanelOpen()) {
        SetHUDVisible(true);
        SetBottomBarVisibility(true);
    }
}

void HUDController::OnQuestsChanged() {
    const base::Ref<QuestInstanceData> quest = Game().questsManager->GetRecommendedQuest();
    const bool recommended = static_cast<bool>(quest);
    const bool unclaimed = Game().questsManager->HasUnclaimedRewards();
    const SpriteConfig* icon = recommended ? quest->QuestData->GetIconConfig() : nullptr;

    // Only the bar's own image is switched here; whether the bar as a whole is shown is decided
    // elsewhere, mainly in ChangeBottomHud.
    Find(Layout::PATH_QUEST_BAR)->FindComponent<engine::Image>()->SetEnabled(recommended);
    // The icon gives way to the chest only when there is both a quest and an unclaimed reward.
    // With a reward but no quest, icon and chest are both visible; with a quest but no reward,
    // only the icon is.
    Find(Layout::PATH_PAX_QUEST_ICON)
        ->SetImage(icon ? icon : Sprites::PaxQuestIcon)
        ->SetVisible(!(recommended && unclaimed));
    Find(Layout::PATH_QUEST_TEXT)
        ->SetText(recommended ? QuestsHelper::GetPreviewDescription(*quest) : "")
        ->SetVisible(recommended);
    Find(Layout::PATH_QUEST_BUTTON)->SetVisible(recommended);
    Find(Layout::PATH_CHEST_ICON)->SetVisible(unclaimed);
    // The exchange is reached only with a recommended quest, so calls without one do not use up
    // the first refresh.
    if (recommended && std::exchange(_isFirstRefresh, false)) {
        _tasks->SetAllIdleTaskState(true);
    }
}

void HUDController::OnNotifShow(const base::Ref<NotificationData>& notification) {
    // There is a single row, so a notification that arrives while another is shown takes its
    // place.
    if (_notifRow) {
        _notifRow->InitItem(*notification)->Show();
    }
}

void HUDController::OnNotifComplete() {
    if (_notifRow) {
        _notifRow->Hide();
    }
}

}  // namespace tidecrown
