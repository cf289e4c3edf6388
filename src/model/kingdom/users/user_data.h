#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "base/listeners.h"
#include "base/ordered_map.h"
#include "model/designdata/design_data_client.h"
#include "model/game/player_record.h"
#include "model/kingdom/users/user_listeners.h"
#include "model/network/messages/march_types.h"

namespace tidecrown {

class EncampData;
class GatherData;
class MarchData;
class TileData;
class VillageData;
struct UserInfoResponse;

/// One user as the map knows them: name, relation to the player, city and fleets.
class UserData final : public base::Object, public PlayerRecord, public IDesignDataClient<UnitData, std::string> {
public:
    explicit UserData(std::string userId = {}, UserStatus status = UserStatus::Enemy);

    void UpdateUserInfo(const UserInfoResponse& info, UserStatus status);
    void UpdateUserInfo(std::string userId, std::string name, std::string allianceTag, UserStatus status,
                        std::int64_t helpsOffered);

    [[nodiscard]] UserStatus Status() const { return _status; }
    void SetStatus(UserStatus status);

    [[nodiscard]] const std::string& Id() const override { return UserId; }
    [[nodiscard]] const std::string& Name() const override { return UserName; }
    [[nodiscard]] const std::string& Tag() const override { return AllianceTag; }
    [[nodiscard]] std::string FullName() const override;
    [[nodiscard]] int TileIndex() const override;
    [[nodiscard]] base::Ref<UserData> MapRecord() override { return base::Ref<UserData>(this); }
    void TakeLogin(const PlayerLogin& login) override;
    /// "[TAG] Name", as leaderboards write it. Empty without a name.
    [[nodiscard]] static std::string GetFullName(const std::string& userName, const std::string& allianceTag);
    /// Copies them from the element's owner, and tells nobody.
    void UpdateNameAndTag(const TileData& element);
    /// An empty name is ignored.
    void ChangeVillageName(const std::string& name);
    void ChangeAllianceTag(const std::string& tag);

    void AddMarch(const std::string& timerId, const base::Ref<MarchData>& march);
    void RemoveMarch(const std::string& timerId);
    void AddIncomingMarch(const std::string& timerId, const base::Ref<MarchData>& march);
    void RemoveIncomingMarch(const std::string& timerId, const base::Ref<MarchData>& march);
    void AddGathering(int tileId, const base::Ref<GatherData>& gathering);
    void RemoveGathering(int tileId);
    void AddEncampment(int tileId, const base::Ref<EncampData>& encampment);
    void RemoveEncampment(int tileId);

    auto SubscribeToMarchUpdates(auto... listener) { return onMarchUpdate.Add(listener...); }
    void UnsubscribeFromMarchUpdates(auto... listener) { onMarchUpdate.Remove(listener...); }
    auto SubscribeToEncampmentUpdates(auto... listener) { return onEncampmentUpdate.Add(listener...); }
    void UnsubscribeFromEncampmentUpdates(auto... listener) { onEncampmentUpdate.Remove(listener...); }
    auto SubscribeToGatheringUpdates(auto... listener) { return onGatheringUpdate.Add(listener...); }
    void UnsubscribeFromGatheringUpdates(auto... listener) { onGatheringUpdate.Remove(listener...); }

    [[nodiscard]] static bool IsIncomingMarchOffensive(MarchType type);
    [[nodiscard]] bool HasOffensiveMarches() const;
    [[nodiscard]] bool HasAnyMarches() const { return !marches.empty(); }
    [[nodiscard]] bool HasEncampments() const { return !encampments.empty(); }
    [[nodiscard]] bool HasGatheringMarches() const { return !gatherings.empty(); }
    /// Whether the player, whoever this record is, has an army in a running rally of somebody else.
    [[nodiscard]] bool HasAnyRally() const;
    /// The most threatening one; null when there is none, or only rallies that are still gathering.
    [[nodiscard]] base::Ref<MarchData> GetFirstIncomingMarch() const;
    [[nodiscard]] base::Ref<GatherData> GetGatherDataByTimerId(const std::string& timerId) const;
    /// No kingdom has such waters.
    [[nodiscard]] bool IsInDangerousWaters() const { return false; }
    std::vector<std::string> GetUsedDesignDatIds(std::type_identity<UnitData>) const override;

    std::string UserId;
    std::int64_t HelpsOffered = 0;
    std::string UserName;
    std::string AllianceTag;
    base::Ref<VillageData> village;
    base::OrderedMap<int, base::Ref<EncampData>> encampments;             // by tile
    base::OrderedMap<int, base::Ref<GatherData>> gatherings;              // by tile
    base::OrderedMap<std::string, base::Ref<MarchData>> marches;          // by timer id
    base::OrderedMap<std::string, base::Ref<MarchData>> incomingMarches;  // by timer id

    base::ListenerList<IUserNameChangeListener> nameListeners;
    base::ListenerList<IUserStatusChangeListener> userStatusListener;
    /// Timer id and march; the march is null when it was removed.
    base::Event<const std::string&, const base::Ref<MarchData>&> onMarchUpdate;
    base::Event<const std::string&, const base::Ref<MarchData>&> onIncomingMarchAdded;
    base::Event<const std::string&, const base::Ref<MarchData>&> onIncomingMarchRemoved;
    /// Tile and element; the element is null when it was removed.
    base::Event<int, const base::Ref<GatherData>&> onGatheringUpdate;
    base::Event<int, const base::Ref<EncampData>&> onEncampmentUpdate;

private:
    /// Lower is more urgent. A type that is missing is never reported.
    static const base::OrderedMap<MarchType, int> _sortPriorityIncomingMarches;
    UserStatus _status;
};

}  // namespace tidecrown
