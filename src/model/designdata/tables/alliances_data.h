/*
 * Keeps the alliance settings as one parsed struct, which a load replaces whole and readers see by
 * const reference.
 */
#pragma once

#include <cstdint>

#include "model/designdata/design_data.h"

namespace tidecrown {

struct GeneralAlliancesData {
    std::int64_t help_give_day_cap = 0;  // rewarded helps per day
    base::OrderedMap<std::string, double> help_give_reward;
};
JSON_FIELDS(GeneralAlliancesData, help_give_day_cap, help_give_reward);

struct MembersPermissionData {
    std::string lirra_key;
    base::OrderedMap<std::string, bool> ranks;  // "R1", "R2", ...
};
JSON_FIELDS(MembersPermissionData, lirra_key, ranks);

struct AlliancesData {
    GeneralAlliancesData general_settings;
    base::OrderedMap<std::string, MembersPermissionData> members_permissions;
};
JSON_FIELDS(AlliancesData, general_settings, members_permissions);

/// The rules of alliance help and the privileges of each rank.
class AlliancesDesignData final : public DesignData<AlliancesData> {
public:
    static constexpr const char* SERVER_PATH = "import_alliances.json";

    // `Init` calls this before each load, while `DesignDataManager::Reset` passes this table over.
    // Once emptied, it has a help cap of 0 and no permissions.
    void Reset() override { _alliancesData = {}; }

    // The return type is qualified because inside this class the plain name `AlliancesData` means
    // this method, not the struct.
    [[nodiscard]] const tidecrown::AlliancesData& AlliancesData() const { return _alliancesData; }

private:
    void ParseData(Source source) override { _alliancesData = std::move(source); }

    tidecrown::AlliancesData _alliancesData;
};

}  // namespace tidecrown
