/*
 * Keeps the last server time beside the game time of its write, in one shared reading that is
 * always replaced whole.
 */
#include "model/network/server_clock.h"

#include "base/clock.h"
#include "base/globals.h"

namespace tidecrown {
namespace {

struct Reading {
    double serverTime = 0;
    double updateTime = 0;  // game time of the last write
};

}  // namespace

double ServerClock::Time() {
    return base::Global<Reading>().serverTime;
}

void ServerClock::Set(double time) {
    base::Global<Reading>() = {time, base::Clock::Time()};
}

// A time of 1000 set at game time 50 gives 1007.5 at game time 57.5.
double ServerClock::Approximate() {
    const Reading& reading = base::Global<Reading>();
    return reading.serverTime + (base::Clock::Time() - reading.updateTime);
}

}  // namespace tidecrown
