/*
 * Tracks a stored amount against its capacity and raises events only on visible changes: a new
 * whole number of units, or a switch between full and not full.
 */
#include "model/economy/resources/resource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tidecrown {

bool Resource::SetStorage(double amount) {
    // Going from 9.4 to 9.8 raises no event; going from 9.8 to 10.1 does.
    const bool wholeUnitsChanged = std::trunc(std::exchange(currentStorage, amount)) != std::trunc(amount);
    if (wholeUnitsChanged) {
        amountChangedEvent.Raise(amount);
    }
    CheckCapacity();
    return wholeUnitsChanged;
}

bool Resource::Produce(double net) {
    const double old = currentStorage;
    const bool shrinks = net < 0 && old > 0;
    // An amount already above the maximum does not grow, but is not cut back either.
    const bool grows = net > 0 && old < maxStorage;
    if (!shrinks && !grows) {
        return false;
    }
    const double amount = shrinks ? std::max(old + net, 0.0) : std::min(old + net, maxStorage);
    SetStorage(amount);
    // Counts the change after clamping: a net of -5 with 3 in store adds -3.
    generatedResources += amount - old;
    return true;
}

void Resource::CheckCapacity() {
    const bool full = currentStorage >= maxStorage;
    if (std::exchange(reachedMaxCapacity, full) != full) {
        maxCapacityReachedEvent.Raise(full);
    }
}

}  // namespace tidecrown
