#pragma once

#include "base/ref.h"

namespace tidecrown {

class BaseController;

/// The way to finish a job for gold. A player who is short of it is offered the shop; any other is asked
/// to confirm, unless that has been turned off. `onDeclined` runs when the confirmation is cancelled.
void OfferInstantPurchase(BaseController& screen, int price, base::Action<> proceed, base::Action<> onDeclined);

}  // namespace tidecrown
