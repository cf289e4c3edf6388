/*
 * Counts what waits for the player and hands each number to the shared display behind `Badges()`,
 * which draws it at a path in the HUD or in the active screen. Two scopes own the listeners: one
 * lives from `Init` to `Reset`, the other is made anew for each panel that opens. The update
 * methods keep no totals; they ask the managers again on each call, so a repeated call costs time
 * but cannot make a number drift. Timer changes for the HUD are gathered first and counted once
 * before drawing.
 */
#include "model/events/bubble_notification_manager.h"

#include <map>

#include <fmt/format.h>

#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/game/screen_journal.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/badge_display.h"

namespace tidecrown {
namespace {

using Self = BubbleNotificationManager;

// The four bottom bar paths leave out their root, which `ShowOnBottomBars` puts in front. The
// hero, quest and slot paths are complete, because those badges are shown in the HUD only.
constexpr std::string_view MAIL_BADGE = "BottomBar/MenuBar/Buttons/MenuIcon2/NotificationIcon";
constexpr std::string_view ALLIANCE_BADGE = "BottomBar/MenuBar/Buttons/MenuIcon3/NotificationIcon";
constexpr std::string_view BOOSTS_BADGE = "BottomBar/MenuBar/Buttons/MenuIcon4/NotificationIcon";
constexpr std::string_view CHAT_BADGE = "BottomBar/ChatBar/NotificationPM";
constexpr std::string_view HERO_BADGE = "HUDRoot/TopBarContainer/TopBar/TopBarElement/PlayerAvatar/HeroBubble";
constexpr std::string_view QUESTS_BADGE = "HUDRoot/QuestBarContainer/QuestBar/Bubble";
// The braces take the slot number, counted from 1: slot 2 gives "CustomIcon2".
constexpr const char* RIGHT_SLOT_BADGE = "HUDRoot/CustomIconsLeftContainer/CustomIcons_left/CustomIcon{}/Bubble";
constexpr const char* TOP_SLOT_BADGE = "HUDRoot/CustomIconsTopContainer/CustomIcons_top/CustomIcon{}/Bubble";

void ShowCount(BadgeDisplay::Screen screen, std::string_view path, int count) {
    Badges().Show(screen, path, count, BadgeDisplay::Number::Capped);
}

// Counts the timers of the player that have one of the given types; timers under another owner are
// left out.
int CountOwnTimers(const std::vector<TimerType>& types) {
    return static_cast<int>(Game().timers->GetTimersByType(TimerOwner::my_user, types).size());
}

int CountBoosts() {
    return CountOwnTimers({TimerType::boost_timer, TimerType::shield});
}

// Encampments come from the user's data and are added to the timers: two marches, one scout and
// one encampment give 4.
int CountFleets() {
    using enum TimerType;
    return CountOwnTimers({attack, encamp, gather, join_rally, march, rally, reinforce_static, return_march, scout}) +
           static_cast<int>(Game().user->userData->encampments.size());
}

// Only cargo in the `COLLECT` state counts, of both types together: 2 from the alliance and 1
// normal give 3.
int CountCargo() {
    return Game().cargo->GetCargoQuestsNumber(CargoType::ALLIANCE, CargoState::COLLECT) +
           Game().cargo->GetCargoQuestsNumber(CargoType::NORMAL, CargoState::COLLECT);
}

int CountChests() {
    const TimedGiftState state = Game().timedRewards->timedGift->state;
    return state == TimedGiftState::TwoChests ? 2 : state == TimedGiftState::OneChest ? 1 : 0;
}

// Finds the counter by the `dataId` of the shortcut that now stands in the slot, so a badge
// follows its shortcut wherever it is placed. An empty slot, or a shortcut without a counter,
// gives 0. A new shortcut gets a number by adding a pair to this table; its id must match exactly.
int CountOf(const base::Ref<ShortcutInfo>& slot) {
    static constexpr std::pair<std::string_view, int (*)()> COUNTERS[] = {
        {"BOOST_MENU", CountBoosts},
        {"FLEET", CountFleets},
        {"GIFTSHIP", [] { return static_cast<int>(Game().giftManager->GiftItemList().size()); }},
        {"RALLY", [] { return Game().alliance->GetUnseenRalliesCount(); }},
        {"HEAL", [] { return CountOwnTimers({TimerType::troops_heal}); }},
        {"CARGO", CountCargo},
        {"VORTEX", CountChests},
    };
    for (const auto& [shortcutId, count] : COUNTERS) {
        // The slot can be null, so it is tested before its id is read.
        if (slot && slot->dataId == shortcutId) {
            return count();
        }
    }
    return 0;
}

// These three panels share the same tab badges, so they get the same listeners in
// `SubscribeToPanel`.
bool IsAllianceTab(std::string_view panel) {
    return panel == "Rallies" || panel == "AllianceHelp" || panel == "AllianceOverview";
}

}  // namespace

void BubbleNotificationManager::Init() {
    Badges().FollowHUD();
    // Must exist before the lines below, for every listener added here and in the two subscribe
    // methods is tied to it. A second `Init` replaces the scope, which ends the earlier
    // subscriptions instead of doubling them.
    _hudScope = base::Make<base::Object>();
    Screens().OnPanelOpened.Add(_hudScope.Get(), [this](const ControllerType&, const std::string& name,
                                                        const ParametersRef&) { SubscribeToPanel(name); });
    Screens().OnPanelClosed.Add(_hudScope.Get(), [this](const ControllerType&, const std::string& name,
                                                        const ParametersRef&) { UnsubscribeFromPanel(name); });
    // Without this listener the updates queued by `RunningOncePerFrame` would never run.
    Badges().OnBeforeDrawing.Add(_hudScope.Get(), [this] { RunStale(); });
    SubscribeToBottomBarBubbles();
    SubscribeToHUDBubbles();
}

void BubbleNotificationManager::Reset() {
    _hudScope = nullptr;
    _panelScope = nullptr;
    // Updates still waiting are dropped as well; otherwise they would stay queued and run before
    // the first drawing after the next `Init`.
    _stale.clear();
}

void BubbleNotificationManager::RunStale() {
    // The list is emptied before the first update runs. An update that is queued meanwhile lands
    // in the fresh list and waits for the next drawing, and the loop never walks a vector that is
    // growing.
    for (const Update update : std::exchange(_stale, {})) {
        (this->*update)();
    }
}

// New mail, a finished download and a deletion can each change the unread count, so all three run
// the same update. The scope decides how long that lasts: the HUD's for the bottom bar, the
// panel's for the mail list.
void BubbleNotificationManager::SubscribeToMail(base::Object* scope, Update update) {
    MailingManager& mail = *Game().mail;
    mail.SubscribeToMailUpdate(scope, Running(update));
    mail.onUnreadMailsDownloaded.Add(scope, Running(update));
    mail.SubscribeToMessageDeleted(scope, Running(update));
}

void BubbleNotificationManager::SubscribeToBottomBarBubbles() {
    base::Object* scope = _hudScope.Get();
    SubscribeToMail(scope, &Self::UpdateMailBubble);
    Game().alliance->OnHelpNotification.Add(scope, Running(&Self::UpdateAllianceBubble));
    // A burst of ten timer changes in a frame queues this update once, so the timers are counted
    // once and not ten times.
    Game().timers->SubscribeToTimerListUpdate(scope, RunningOncePerFrame(&Self::UpdateBoostsBubble));
    Game().chat->OnPrivateMessageEvent.Add(scope, Running(&Self::UpdateChatBubble));
    // The listeners only hear of later changes, so the present counts are shown at once.
    UpdateBottomBarBubbles();
}

void BubbleNotificationManager::SubscribeToHUDBubbles() {
    GameManager& game = Game();
    base::Object* scope = _hudScope.Get();
    // Hero points are counted again both when a skill point is assigned and when any shard amount
    // changes.
    game.heroes->SubscribeToSkillPointAssigned(scope, Running(&Self::UpdateHeroBubble));
    game.resources->SubscribeToAnyShardUpdates(scope, Running(&Self::UpdateHeroBubble));
    game.questsManager->OnQuestsChanged.Add(scope, Running(&Self::UpdateQuestsBubble));

    // One listener serves six sources. It does not matter which of them fired: the player chooses
    // what stands in the slots, so all slots are counted again.
    const auto updateShortcuts = Running(&Self::UpdateShortcutBubbles);
    game.timers->SubscribeToTimerListUpdate(scope, RunningOncePerFrame(&Self::UpdateShortcutBubbles));
    game.giftManager->OnGiftItemListChanged.Add(scope, updateShortcuts);
    game.user->userData->onEncampmentUpdate.Add(scope, updateShortcuts);
    game.timedRewards->eternalFlame->flameStateChange.Add(scope, updateShortcuts);
    game.timedRewards->timedGift->timedGiftStateChangeEvent.Add(scope, updateShortcuts);
    game.cargo->OnOffloadTimerEnded.Add(scope, updateShortcuts);
    game.cargo->OnCargoCollected.Add(scope, updateShortcuts);

    UpdateShortcutBubbles();
    UpdateHeroBubble();
    UpdateQuestsBubble();
}

void BubbleNotificationManager::SubscribeToPanel(const std::string& name) {
    Badges().FollowActiveScreen(true);
    _currentPanelName = name;
    // Replacing the scope ends the listeners of the panel before it, so at most one panel's
    // listeners are alive.
    _panelScope = base::Make<base::Object>();
    base::Object* scope = _panelScope.Get();
    if (name == "HallOfHeroes") {
        Game().resources->SubscribeToAnyShardUpdates(scope, Running(&Self::UpdateHeroListBubble));
        Game().heroes->SubscribeToSkillPointAssigned(scope, Running(&Self::UpdateHeroListBubble));
        UpdateHeroListBubble();
    } else if (name == "RoomManagementPanel") {
        Game().chat->OnPrivateMessageEvent.Add(scope, Running(&Self::UpdateChatListBubble));
        UpdateChatListBubble();
    } else if (name == "MailPanel") {
        SubscribeToMail(scope, &Self::UpdateMailListBubble);
    } else if (IsAllianceTab(name)) {
        // Runs at once and not through the queue of stale updates, which belongs to the HUD's
        // scope: a queued update could still run after this panel has closed.
        Game().timers->SubscribeToTimerListUpdate(scope, Running(&Self::UpdateRalliesBubble));
        Game().alliance->SubscribeToAllianceHelpUpdate(scope, Running(&Self::UpdateAllianceHelpBubble));
        UpdateRalliesBubble();
        UpdateAllianceHelpBubble();
    }
    // The panel may carry a bottom bar of its own, whose badges need their numbers now. This has
    // to come after `_currentPanelName` is set, because `UpdateChatBubble` reads it.
    UpdateBottomBarBubbles();
}

void BubbleNotificationManager::UnsubscribeFromPanel(const std::string& name) {
    Badges().FollowActiveScreen(false);
    // With the name cleared, later chat updates no longer take a chat panel to be open.
    _currentPanelName.clear();
    _panelScope = nullptr;
    if (name == "HUDCustomization") {
        // Slot badges go by position and not by shortcut, so they are counted again once the panel
        // that arranges the HUD closes.
        UpdateShortcutBubbles();
    } else if (name == "LoginPanel") {
        Reset();
    }
}

// The same badge has two addresses: "BottomBar/X" becomes "HUDRoot/BottomBar/X" in the HUD and
// "Root/BottomBar/X" in the active screen.
void BubbleNotificationManager::ShowOnBottomBars(std::string_view path, int count, bool inPanelToo) {
    ShowCount(BadgeDisplay::Screen::HUD, fmt::format("HUDRoot/{}", path), count);
    if (inPanelToo) {
        ShowCount(BadgeDisplay::Screen::Active, fmt::format("Root/{}", path), count);
    }
}

void BubbleNotificationManager::UpdateBottomBarBubbles() {
    UpdateMailBubble();
    UpdateAllianceBubble();
    UpdateBoostsBubble();
    UpdateChatBubble();
}

void BubbleNotificationManager::UpdateMailBubble() {
    ShowOnBottomBars(MAIL_BADGE, Game().mail->GetTotalUnreadMailCount());
}

void BubbleNotificationManager::UpdateAllianceBubble() {
    const AllianceManager& alliance = *Game().alliance;
    // One badge stands for both: 2 unseen helps and 1 unseen rally show 3.
    ShowOnBottomBars(ALLIANCE_BADGE, alliance.GetUnseenHelpsOffered() + alliance.GetUnseenRalliesCount());
}

void BubbleNotificationManager::UpdateBoostsBubble() {
    ShowOnBottomBars(BOOSTS_BADGE, CountBoosts());
}

// While one of the two chat panels is open only the HUD's badge is set; the bar inside the panel
// is left alone.
void BubbleNotificationManager::UpdateChatBubble() {
    const bool chatting = _currentPanelName == "PrivateChatPanel" || _currentPanelName == "ChatPanel";
    ShowOnBottomBars(CHAT_BADGE, Game().chat->UndreaMessages(), !chatting);
}

// Counts the presets that have points to spend, not the points: presets with 3, 0 and 1 points
// give 2.
void BubbleNotificationManager::UpdateHeroBubble() {
    const auto hasPoints = [](const auto& entry) { return entry.second->GetAvailablePoints() > 0; };
    ShowCount(BadgeDisplay::Screen::HUD, HERO_BADGE,
              static_cast<int>(std::ranges::count_if(Game().heroes->presets, hasPoints)));
}

void BubbleNotificationManager::UpdateQuestsBubble() {
    ShowCount(BadgeDisplay::Screen::HUD, QUESTS_BADGE, Game().questsManager->GetNumberOfUnclaimedQuests());
}

void BubbleNotificationManager::UpdateShortcutBubbles() {
    const ShortcutsManager& shortcuts = *Game().shortcuts;
    // Goes through every slot, the empty ones too, so that a slot whose shortcut was taken away is
    // set to 0 and does not keep its old count.
    for (int slot = 1; slot <= ShortcutsManager::RIGHT_COUNT; ++slot) {
        ShowCount(BadgeDisplay::Screen::HUD, fmt::format(RIGHT_SLOT_BADGE, slot),
                  CountOf(shortcuts.GetRightShortcut(slot)));
    }
    for (int slot = 1; slot <= ShortcutsManager::TOP_COUNT; ++slot) {
        ShowCount(BadgeDisplay::Screen::HUD, fmt::format(TOP_SLOT_BADGE, slot),
                  CountOf(shortcuts.GetTopShortcut(slot)));
    }
}

void BubbleNotificationManager::UpdateHeroListBubble() {
    std::vector<base::Ref<HeroPreset>> presets = Game().heroes->presets.Values();
    // The numbers are matched to the rows by position, so they must be in the order of the list:
    // the active preset first, the others in their usual order. With points 0, 2 and 1 and the
    // second preset active, the rows get 2, 0 and 1. Only this local vector is reordered.
    std::ranges::stable_partition(presets, [](const base::Ref<HeroPreset>& preset) { return preset->activePreset(); });
    std::vector<int> points;
    for (const base::Ref<HeroPreset>& preset : presets) {
        points.push_back(preset->GetAvailablePoints());
    }
    Badges().ShowInRows("Root/ScrollviewContainer/Scrollview/CellList", "SpoilerHero/ItemTop/Bubble", points);
}

// Here the rows are found by name, the user's id, so their order in the list does not matter. A
// null conversation is skipped and gives no entry for its user.
void BubbleNotificationManager::UpdateChatListBubble() {
    std::map<std::string, int> unread;
    for (const auto& [userId, conversation] : Game().chat->PrivateChatMessages) {
        if (conversation) {
            unread.emplace(userId, conversation->UnreadMessages);
        }
    }
    Badges().ShowInNamedRows("Root/Scrollview/RoomsList", "NotificationIcon", unread);
}

void BubbleNotificationManager::UpdateMailListBubble() {
    const MailingManager& mail = *Game().mail;
    // These two show the whole number, unlike the badges that go through `ShowCount`, which are
    // capped.
    Badges().Show(BadgeDisplay::Screen::Active, "Root/TabContainer/Tabs_3_elements/InboxBubble",
                  mail.GetUnreadInboxCount(), BadgeDisplay::Number::Full);
    Badges().Show(BadgeDisplay::Screen::Active, "Root/TabContainer/Tabs_3_elements/ReportsBubble",
                  mail.GetUnreadReportsCount(), BadgeDisplay::Number::Full);
}

void BubbleNotificationManager::UpdateRalliesBubble() {
    const AllianceManager& alliance = *Game().alliance;
    // The tab counts all unseen rallies; the two badges below split them into attack and defence.
    ShowCount(BadgeDisplay::Screen::Active, "Root/Tabs_3_elements/WarBubble", alliance.GetUnseenRalliesCount());
    // Only the rallies screen has these two.
    ShowCount(BadgeDisplay::Screen::Active, "Root/Tabs_2_elements/AttackBubble",
              alliance.GetUnseenOffensiveRalliesCount());
    ShowCount(BadgeDisplay::Screen::Active, "Root/Tabs_2_elements/DefenseBubble",
              alliance.GetUnseenDefensiveRalliesCount());
}

// The same number is one part of the sum in `UpdateAllianceBubble`, so a change to how helps are
// counted should keep both in step.
void BubbleNotificationManager::UpdateAllianceHelpBubble() {
    ShowCount(BadgeDisplay::Screen::Active, "Root/Tabs_3_elements/HelpBubble",
              Game().alliance->GetUnseenHelpsOffered());
}

}  // namespace tidecrown
