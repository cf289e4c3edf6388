#pragma once

#include "base/event.h"
#include "base/ref.h"

namespace tidecrown {

class KingdomManager;
class KingdomMapController;
class KingdomUsersData;
class MarchData;
class TimerCalv;
class UserData;

/// The base of the controllers that each keep one kind of thing on the map.
class KingdomItemController : public base::Object {
protected:
    static KingdomManager& Kingdom();
    static KingdomUsersData& UsersData();
    /// Throws until the map is built.
    static KingdomMapController& MapController();
};

}  // namespace tidecrown
