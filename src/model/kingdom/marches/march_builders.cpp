/*
 * Builds a `MarchData` from a march timer. `BuildMarch` picks a builder by the timer's sub type,
 * the timer's extra data is read as that builder, and the builder starts from `BuildBase` before
 * correcting the direction, cargo or type. The result is not yet tied to users or map cells; that
 * is left to the caller.
 */
#include "model/kingdom/marches/march_builders.h"

#include "base/log.h"
#include "base/text.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/march_data.h"

namespace tidecrown {
namespace {

/// The march of the timer that owns `route`. Null, with a warning, when the timer's name names no kind of march.
base::Ref<MarchData> BuildBase(const MarchBaseData& route, const TimerCalv& timer) {
    // "march:attack" splits into two parts, and the second is upper-cased to match the enumerator
    // `ATTACK`. A name without a colon has no second part and gives null.
    const std::vector<std::string> parts = base::Split(timer.Data().name, ":");
    const auto marchType = parts.size() > 1 ? base::ParseEnum<MarchType>(base::ToUpper(parts[1])) : std::nullopt;
    if (!marchType) {
        base::Log::Warning("[MarchBaseData] The timer {} is no known march: {}", timer.TimerId(), timer.Data().name);
        return nullptr;
    }
    // The direction is only a first value, true for `return_march` alone; the normal and resource
    // builders set it again.
    return base::Make<MarchData>(route, timer.TimerId(), timer.timerSubType() == TimerSubType::return_march,
                                 *marchType);
}

template <class Builder>
base::Ref<MarchData> BuildWith(const TimerCalv& timer) {
    const std::optional<Builder> builder = timer.Data().GetExtraData<Builder>();
    if (!builder) {
        base::Log::Warning("[Kingdom] The march timer {} has no route", timer.TimerId());
        return nullptr;
    }
    return builder->Build(timer);
}

// Reads the name of the timer that ended: "march:attack" gives `ATTACK`, an `encamp` timer
// `ENCAMP_RETURN`, a `reinforce_static` one `REINFORCE_RETURN`, and any other first part plain
// `RETURN_MARCH`. Empty only when a march timer's second part is missing or unknown.
std::optional<MarchType> TypeOfReturnFrom(const std::string& timerName) {
    const std::vector<std::string> parts = base::Split(timerName, ":");
    constexpr size_t TIMER_TYPE = ReturningMarchBuilder::TIMER_TYPE;
    constexpr size_t MARCH_TYPE = ReturningMarchBuilder::MARCH_TYPE;
    // Parsed without upper-casing, since the enumerators of `TimerType` are lower-case, unlike
    // those of `MarchType`.
    const std::optional<TimerType> type =
        parts.size() > TIMER_TYPE ? base::ParseEnum<TimerType>(parts[TIMER_TYPE]) : std::nullopt;
    if (type == TimerType::march) {
        return parts.size() > MARCH_TYPE ? base::ParseEnum<MarchType>(base::ToUpper(parts[MARCH_TYPE])) : std::nullopt;
    }
    if (type == TimerType::encamp) {
        return MarchType::ENCAMP_RETURN;
    }
    return type == TimerType::reinforce_static ? MarchType::REINFORCE_RETURN : MarchType::RETURN_MARCH;
}

}  // namespace

base::Ref<MarchData> NormalMarchBuilder::Build(const TimerCalv& timer) const {
    base::Ref<MarchData> march = BuildBase(*this, timer);
    if (march) {
        march->Returning = false;
    }
    return march;
}

base::Ref<MarchData> ResourceMarchBuilder::Build(const TimerCalv& timer) const {
    base::Ref<MarchData> march = BuildBase(*this, timer);
    if (march) {
        // Both directions share the sub type `resource`, for which `BuildBase` gives false, so the
        // direction is worked out from the tiles.
        march->Returning = IsReturning(timer);
        march->Resources = resources;
    }
    return march;
}

// The occupant of the source tile decides first. If A at tile 10 ships to B at tile 20, the source
// is A's own and the answer is false; on the way back the source is B's and it is true. If B has
// left tile 20, the destination decides: tile 10 is A's, so the fleet is still returning.
bool ResourceMarchBuilder::IsReturning(const TimerCalv& timer) const {
    const KingdomManager& kingdom = *Game().kingdom;
    if (kingdom.MapController->IsTileOcupied(source_tile_id)) {
        return kingdom.GetUserIdByTile(source_tile_id) != timer.UserId();
    }
    return kingdom.GetUserIdByTile(dest_tile_id) == timer.UserId();
}

base::Ref<MarchData> ReturningMarchBuilder::Build(const TimerCalv& timer) const {
    base::Ref<MarchData> march = BuildBase(*this, timer);
    // Only the general `RETURN_MARCH` is refined. A more exact type in the timer's own name is
    // kept.
    if (!march || march->marchType != MarchType::RETURN_MARCH) {
        return march;
    }
    const std::optional<MarchType> type = TypeOfReturnFrom(source_march_type);
    if (!type) {
        base::Log::Warning("[Kingdom] The timer {} returns from no known march: {}", timer.TimerId(),
                           source_march_type);
        return nullptr;
    }
    // A fleet home from an attack thus has the type `ATTACK` with `Returning` set, so code that
    // tests the type may have to test the direction too.
    march->marchType = *type;
    return march;
}

base::Ref<MarchData> BuildMarch(const TimerCalv& timer) {
    switch (timer.timerSubType()) {
        case TimerSubType::resource:
            return BuildWith<ResourceMarchBuilder>(timer);
        case TimerSubType::return_march:
            return BuildWith<ReturningMarchBuilder>(timer);
        // Every other sub type lands here and is built as not returning.
        default:
            return BuildWith<NormalMarchBuilder>(timer);
    }
}

}  // namespace tidecrown
