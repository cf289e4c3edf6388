#pragma once

// Every family of analytics events.
#include "tracking/battle/battle_track_events.h"
#include "tracking/economy/consumable_track_event.h"
#include "tracking/economy/economy_track_event.h"
#include "tracking/items/item_track_events.h"
#include "tracking/performance/slow_call_track_event.h"
#include "tracking/player/flow_track_events.h"
#include "tracking/player/player_track_events.h"
#include "tracking/player/service_track_events.h"
#include "tracking/running/running_track_events.h"
#include "tracking/session/crash_track_events.h"
#include "tracking/session/session_track_events.h"
#include "tracking/store/shop_track_events.h"
#include "tracking/tracking_events_saver.h"
