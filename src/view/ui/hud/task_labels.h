#pragma once

#include <string>
#include <utility>

#include "model/events/quests/idle_task_helper.h"

namespace tidecrown {

class SpriteConfig;
class TimerCalv;

/// What a task row says and shows. A timer that lacks the record of its kind gets an empty second row.
namespace TaskLabels {

/// The two rows that the title switches between.
[[nodiscard]] std::pair<std::string, std::string> Title(const TimerCalv& timer, bool singleLine, bool inRallyPanel);
[[nodiscard]] const SpriteConfig* GetHudIconTask(const TimerCalv& timer);

[[nodiscard]] std::string IdleTitle(IdleTask task);
[[nodiscard]] const SpriteConfig* IdleIcon(IdleTask task);

}  // namespace TaskLabels
}  // namespace tidecrown
