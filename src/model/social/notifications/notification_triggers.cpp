/*
 * Tells the player about resource shipments that they send or receive. Init subscribes to the
 * march controller's created and completed events; both handlers apply the same shipment test, ask
 * whether the player is the sender and only then whether they are the receiver, and pass the
 * wording to Show, which queues the banner. Shipments between other users produce nothing. Destroy
 * removes both subscriptions by the same object pointer that Init registered.
 */
#include "model/social/notifications/notification_triggers.h"

#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/social/notifications/base_notification.h"
#include "model/social/notifications/notification_const.h"
#include "model/social/notifications/notification_manager.h"
#include "model/text/formatter.h"

namespace tidecrown {

using namespace NotificationConst;

namespace {

/// The way home carries nothing.
bool IsShipment(const base::Ref<MarchData>& march) {
    return march && march->marchType == MarchType::RESOURCE && !march->Returning;
}

// A null user counts as not being the player, so a march that lacks an owner or a target user
// simply matches neither side.
bool IsPlayer(const base::Ref<UserData>& user) {
    return user && Game().user->IsPlayer(user->UserId);
}

TextParameter NameOf(const base::Ref<UserData>& user) {
    return {"{Player_Name}", user ? user->FullName() : ""};
}

// Queues the finished icon, title and text directly through AddNotification, without an
// INotification object or a pass through CreateNotification.
void Show(std::string_view id, const TextParameters& parameters = {}) {
    const BannerContent content = BaseNotification::Row(id, parameters);
    Game().notifications->AddNotification(base::Make<NotificationData>(content.icon, content.title, content.text));
}

}  // namespace

// The march controller must already exist here, because it is dereferenced at once; Destroy, by
// contrast, copes with its absence.
void EconimicMarchesNotificationsTrigger::Init() {
    KingdomMarchesController& marches = *Game().kingdom->MarchController;
    marches.marchCreatedEvent.Add(this, &EconimicMarchesNotificationsTrigger::OnMarchCreated);
    marches.marchCompletedEvent.Add(this, &EconimicMarchesNotificationsTrigger::OnMarchCompleted);
}

void EconimicMarchesNotificationsTrigger::Destroy() {
    if (const base::Ref<KingdomMarchesController> marches = Game().kingdom->MarchController) {
        marches->marchCreatedEvent.RemoveAll(this);
        marches->marchCompletedEvent.RemoveAll(this);
    }
}

void EconimicMarchesNotificationsTrigger::OnMarchCreated(const base::Ref<MarchData>& march) {
    if (!IsShipment(march)) {
        return;
    }
    const base::Ref<UserData> sender = march->OwnerUser;
    if (IsPlayer(sender)) {
        // The timer may no longer be found by its id; the banner then shows a time span of 0
        // instead of being dropped.
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(march->timerId);
        const std::string timeLeft = Formatter::FormatTimeSpan(timer ? timer->TimeLeft() : 0);
        Show(TRADEFLEETLEAVESSENDER, {{"{time_amount}", timeLeft}, NameOf(march->targetUser())});
    } else if (IsPlayer(march->targetUser())) {
        Show(TRADEFLEETLEAVESRECEIVER, {NameOf(sender)});
    }
}

void EconimicMarchesNotificationsTrigger::OnMarchCompleted(const base::Ref<MarchData>& march) {
    if (!IsShipment(march)) {
        return;
    }
    const base::Ref<UserData> sender = march->OwnerUser;
    if (IsPlayer(sender)) {
        Show(TRADEFLEETARRIVESSENDER);
    } else if (IsPlayer(march->targetUser())) {
        Show(TRADEFLEETARRIVESRECEIVER, {NameOf(sender)});
    }
}

}  // namespace tidecrown
