#pragma once

#include <string>

#include "base/ref.h"

namespace tidecrown {

class TimerCalv;

/// Asks the server to cancel a timer, by the request of its kind.
namespace TaskCancel {

[[nodiscard]] std::string Question(const TimerCalv& timer);
/// A cancel or a recall of this timer awaits its answer.
[[nodiscard]] bool IsPending(const TimerCalv& timer);
/// False, and nothing is sent, for a timer that cannot be cancelled.
bool Send(const TimerCalv& timer, const base::Action<>& onGranted, const base::Action<>& onRefused);

}  // namespace TaskCancel
}  // namespace tidecrown
