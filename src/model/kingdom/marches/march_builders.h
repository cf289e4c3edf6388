#pragma once

#include <optional>
#include <string>

#include "model/network/messages/timer_extra_data.h"
#include "model/network/messages/user_resources_data.h"

namespace tidecrown {

class MarchData;
class TimerCalv;

/// The extra data of a fleet on its way out, or lying at a tile.
struct NormalMarchBuilder : MarchBaseData {
    [[nodiscard]] base::Ref<MarchData> Build(const TimerCalv& timer) const;
};
JSON_DERIVED_FIELDS(NormalMarchBuilder, MarchBaseData);

/// The extra data of a shipment, which sails out and back under one name.
struct ResourceMarchBuilder : MarchBaseData {
    [[nodiscard]] base::Ref<MarchData> Build(const TimerCalv& timer) const;
    [[nodiscard]] bool IsReturning(const TimerCalv& timer) const;

    std::optional<UserResourcesData> resources;
    std::string dst_user_id;
};
JSON_DERIVED_FIELDS(ResourceMarchBuilder, MarchBaseData, resources, dst_user_id);

/// The extra data of a fleet on its way home.
struct ReturningMarchBuilder : MarchBaseData {
    [[nodiscard]] base::Ref<MarchData> Build(const TimerCalv& timer) const;

    /// Where the two parts of a timer's name stand: "march:attack".
    static constexpr size_t TIMER_TYPE = 0;
    static constexpr size_t MARCH_TYPE = 1;

    std::string source_march_type;  // the name of the timer that it ends
};
JSON_DERIVED_FIELDS(ReturningMarchBuilder, MarchBaseData, source_march_type);

/// The march of a march timer. Null, with a warning, when the timer does not describe one.
[[nodiscard]] base::Ref<MarchData> BuildMarch(const TimerCalv& timer);

}  // namespace tidecrown
