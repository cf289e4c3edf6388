#pragma once

#include "base/event.h"

namespace tidecrown {

/// One of the player's stocks.
struct Resource {
    double currentStorage = 0;
    double maxStorage = 0;
    /// Production per hour.
    double generator = 0;
    /// What local production and upkeep have changed the stock by, in all.
    double generatedResources = 0;
    bool reachedMaxCapacity = false;

    /// Raised only when the whole number of units changes.
    base::Event<double> amountChangedEvent;
    /// True when the stock reaches the capacity, false when it falls below it again.
    base::Event<bool> maxCapacityReachedEvent;

    /// True when the whole number of units changed.
    bool SetStorage(double amount);
    /// Adds to the stock without taking it past the capacity or below zero. False when it cannot move.
    bool Produce(double net);
    void CheckCapacity();
};

}  // namespace tidecrown
