/*
 * Hands the first fault that matches a path and still has uses left, in order of adding, to the
 * request that meets it, and makes that request wait on a condition variable until its time is up
 * or the list is cleared.
 */
#include "server/faults.h"

namespace sandbox {

void Faults::Add(Fault fault) {
    const std::scoped_lock lock(_mutex);
    _faults.push_back(std::move(fault));
}

void Faults::Clear() {
    const std::scoped_lock lock(_mutex);
    _faults.clear();
    ++_clearings;
    _cleared.notify_all();
}

Fault Faults::Meet(const std::string& path) {
    constexpr double LONGEST_HOLD = 600;

    std::unique_lock lock(_mutex);
    const auto found = std::ranges::find_if(
        _faults, [&](const Fault& fault) { return fault.times != 0 && path.ends_with(fault.path); });
    if (found == _faults.end()) {
        return {};
    }
    found->times -= found->times > 0 ? 1 : 0;
    // Copied before the wait, which releases the mutex: Clear can empty the list meanwhile.
    Fault fault = *found;

    ++_waiting;
    _cleared.wait_for(lock, std::chrono::duration<double>(fault.hold ? LONGEST_HOLD : fault.delay),
                      [this, before = _clearings] { return _clearings != before; });
    --_waiting;
    return fault;
}

int Faults::Waiting() {
    const std::scoped_lock lock(_mutex);
    return _waiting;
}

}  // namespace sandbox
