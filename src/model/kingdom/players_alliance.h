#pragma once

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class AllianceData;

/// What the sea map reads of the player's alliance, whose manager stands above it and is one. A plain one knows of no
/// alliance: nobody shows as an ally and no rally starts.
class PlayersAlliance : public BaseManager {
public:
    using OnAlliance = base::Action<const base::Ref<AllianceData>&>;

    /// Null until it is fetched; its id is empty while the player is in no alliance.
    [[nodiscard]] virtual base::Ref<AllianceData> UserAlliance() const { return nullptr; }
    /// Calls back at once for a member, and never otherwise.
    virtual void TryGetAlianceData(const OnAlliance& /*onSucces*/) const {}

    /// The player's alliance has been fetched again.
    base::Event<const base::Ref<AllianceData>&> onAllianceDataUpdated;
};

}  // namespace tidecrown
