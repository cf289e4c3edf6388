/*
 * Turns a march timer's extra data into a `MarchData`, taking the march type from the timer's
 * name.
 */
#include "model/network/messages/timer_extra_data.h"

#include "base/log.h"
#include "base/text.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/troops/march_data.h"

namespace tidecrown {

base::Ref<MarchData> MarchBaseData::Build(const TimerCalv& timer) const {
    const std::vector<std::string> parts = base::Split(timer.Data().name, ":");
    // "march:attack" is looked up as "ATTACK"; a name without a colon has no second part and ends
    // in the null return, which callers must expect.
    const auto marchType = parts.size() > 1 ? base::ParseEnum<MarchType>(base::ToUpper(parts[1])) : std::nullopt;
    if (!marchType) {
        base::Log::Warning("[MarchBaseData] The timer {} is no known march: {}", timer.TimerId(), timer.Data().name);
        return nullptr;
    }
    return base::Make<MarchData>(*this, timer.TimerId(), timer.timerSubType() == TimerSubType::return_march,
                                 *marchType);
}

}  // namespace tidecrown
