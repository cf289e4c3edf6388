/*
 * Turns game events into banners and shows them one at a time. The constructor subscribes to the
 * managers' events; their handlers wrap the event in a notification and pass it to
 * CreateNotification, which finds its sound, checks that it is due, fixes its wording and queues
 * it. Update then ages the banner at the head of the queue, raising one event when it appears and
 * another when it is done. The flag _notifOn tells whether the current head has been announced.
 */
#include "model/social/notifications/notification_manager.h"

#include <typeindex>

#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/network/messages/report_messages.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_triggers.h"
#include "model/social/notifications/notifications.h"
#include "model/social/notifications/reward_notifications.h"
#include "model/social/notifications/timer_notification.h"

namespace tidecrown {
namespace {

// While the tutorial holds this lock, new banners are dropped, not kept for later.
constexpr std::string_view TUTORIAL_LOCK = "Notifications";

/// None for a class that is no kind of banner.
std::optional<NotifSoundType> SoundOf(const INotification& notification) {
    using enum NotifSoundType;
    // Matched by exact dynamic type, so a class derived from a listed one is not found. A new kind
    // of banner needs an entry here, or CreateNotification ignores it.
    static const std::pair<std::type_index, NotifSoundType> KINDS[] = {
        {typeid(ReportNotification), generic}, {typeid(ItemNotification), generic},
        {typeid(TaskNotification), taskDone},  {typeid(AllianceNotification), generic},
        {typeid(TimerNotification), generic},  {typeid(EventNotification), generic},
        {typeid(ActionNotification), generic}, {typeid(MailNotification), mailReceived},
        {typeid(RewardNotification), reward},
    };
    for (const auto& [kind, sound] : KINDS) {
        if (kind == typeid(notification)) {
            return sound;
        }
    }
    return std::nullopt;
}

// Filters reports and timers, the kinds that are also made for events not worth a banner; other
// kinds pass.
bool IsDue(const INotification& notification) {
    if (const auto* report = dynamic_cast<const ReportNotification*>(&notification)) {
        return report->repRespData->IsMarchReport() || report->repRespData->IsCityNPC();
    }
    if (const auto* timer = dynamic_cast<const TimerNotification*>(&notification)) {
        return timer->CanNotifyUser() || timer->CanNotifyUserOnCreate();
    }
    return true;
}

}  // namespace

// Null means not due, and in that case no text is composed.
base::Ref<NotificationData> NotificationBuilder::BuildParticular(const INotification& notification) {
    return IsDue(notification) ? BuildDefault(notification) : nullptr;
}

// The strings are copied out now, so later changes to the game's state do not alter a queued
// banner.
base::Ref<NotificationData> NotificationBuilder::BuildDefault(const INotification& notification) {
    return base::Make<NotificationData>(notification.GetIcon(), notification.GetTitle(), notification.GetText());
}

NotificationManager::NotificationManager() {
    Game().timers->SubscribeToTimerComplete(this, &NotificationManager::OnTimerComplete);
    Game().kingdom->MarchController->marchCreatedEvent.Add(this, &NotificationManager::OnMarchCreated);
    Game().alliance->OnNews.Add(this, &NotificationManager::AnnounceAllianceNews);
    Game().mail->onNewMailsListed.Add(this, &NotificationManager::AnnounceNewMails);
    Game().consumables->onActionToTell.Add(this, &NotificationManager::AnnounceItemAction);
    Game().heroes->onLevelGained.Add(this, &NotificationManager::AnnounceHeroLevel);
    RegisterNotificationTrigger(base::Make<EconimicMarchesNotificationsTrigger>());
}

void NotificationManager::Reset() {
    // The list is emptied before the triggers are destroyed, so the loop runs over its own copy
    // even if a trigger reaches back into the manager. The queue is then cleared without raising
    // OnNotifComplete, unlike in RemoveAll.
    for (const base::Ref<NotificationTrigger>& trigger : std::exchange(_notificationTriggers, {})) {
        trigger->Destroy();
    }
    _notifications.clear();
    _notifOn = false;
}

void NotificationManager::RegisterNotificationTrigger(const base::Ref<NotificationTrigger>& trigger) {
    _notificationTriggers.push_back(trigger);
    trigger->Init();
}

void NotificationManager::CreateNotification(const base::Ref<INotification>& notification) {
    // A null notification and an unlisted kind both end up without a sound and are dropped
    // quietly.
    const std::optional<NotifSoundType> sound = notification ? SoundOf(*notification) : std::nullopt;
    if (const auto banner = sound ? NotificationBuilder::BuildParticular(*notification) : nullptr) {
        banner->SetNotifSoudType(*sound);
        AddNotification(banner);
    }
}

void NotificationManager::AddNotification(const base::Ref<NotificationData>& banner) {
    // A banner with only a title or only a text still counts as something to tell.
    const bool blank = banner->notifTitle.empty() && banner->notifText.empty();
    if (!blank && Game().tutorial->IsNotLocked(TUTORIAL_LOCK)) {
        _notifications.push_back(banner);
    }
}

void NotificationManager::Update(double deltaTime) {
    if (_notifications.empty()) {
        return;
    }
    // Holds its own reference, so the banner survives a listener that removes it from the queue.
    const base::Ref<NotificationData> head = _notifications.front();
    // The exchange yields the old value, so the event is raised once for each head, on its first
    // update, and not on every frame.
    if (!std::exchange(_notifOn, true)) {
        OnNotifShow().Raise(head);
    }
    head->UpdateLifeTime(deltaTime);
    // The size includes the head itself, as IsComplete expects.
    if (head->IsComplete(_notifications.size())) {
        CompleteNotification(head);
    }
}

// Taken by value because RemoveAll passes the queue's own front element, which the removal erases
// before the event is raised with it.
void NotificationManager::CompleteNotification(base::Ref<NotificationData> banner) {
    RemoveNotification(banner);
    OnNotifComplete().Raise(banner);
}

void NotificationManager::RemoveNotification(base::Ref<NotificationData> banner) {
    if (const auto found = std::ranges::find(_notifications, banner); found != _notifications.end()) {
        _notifications.erase(found);
    }
    // Makes the next Update announce the new head.
    _notifOn = false;
}

void NotificationManager::RemoveAll() {
    // Banners still waiting are completed too, so listeners may hear of the end of one that was
    // never shown.
    while (!_notifications.empty()) {
        CompleteNotification(_notifications.front());
    }
}

void NotificationManager::OnMarchCreated(const base::Ref<MarchData>& march) {
    const base::Ref<TimerCalv> timer = march ? Game().timers->GetTimerById(march->timerId) : nullptr;
    // Only rallies are announced when the march sets out; other marches wait for their timer to
    // complete.
    if (timer && timer->IsRallyTimer()) {
        AnnounceTimer(timer, march);
    }
}

void NotificationManager::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    // Other players' timers end all the time, and none of them with a banner.
    if (timer->IsTimerOwner()) {
        // Only a fleet timer has a march to look up; for the rest the notification gets null.
        AnnounceTimer(timer, timer->IsFleetTimer() ? Game().kingdom->MarchOf(*timer) : nullptr);
    }
}

void NotificationManager::AnnounceAllianceNews(const AllianceNews& news) {
    CreateNotification(base::Make<AllianceNotification>(news));
}

void NotificationManager::AnnounceNewMails() {
    CreateNotification(base::Make<MailNotification>());
}

void NotificationManager::AnnounceItemAction(const std::string& code, int count, ShopItemAction action) {
    CreateNotification(base::Make<ItemNotification>(code, count, action));
}

void NotificationManager::AnnounceHeroLevel(const base::Ref<Hero>& hero) {
    CreateNotification(base::Make<ActionNotification>(hero));
}

// Not subscribed in the constructor, so it has to be called directly.
void NotificationManager::AnnounceCraftedAtOnce(const ItemInstance& item) {
    CreateNotification(base::Make<ActionNotification>(item));
}

// March and rally may both be null. Whether the timer deserves a banner is decided later, in
// IsDue.
void NotificationManager::AnnounceTimer(const base::Ref<TimerCalv>& timer, const base::Ref<MarchData>& march) {
    const auto rally = march ? Game().kingdom->RallyController->GetRallyById(march->rallyId) : nullptr;
    CreateNotification(base::Make<TimerNotification>(timer, march, rally));
}

}  // namespace tidecrown
