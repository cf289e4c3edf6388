#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class AllianceData;
struct DeleteAllianceResponseData;
struct JoinAllianceNotificationData;
struct KickOutPlayerData;
struct OfferAllianceHelpResponseData;
struct RequestAllianceHelpResponseData;

class AllianceManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("AllianceManager::Init"); }
    void Update() { NotBuiltYet("AllianceManager::Update"); }
    base::Ref<AllianceData> UserAlliance() const {
        NotBuiltYet("AllianceManager::UserAlliance");
        return {};
    }
    bool IsInAlliance() const {
        NotBuiltYet("AllianceManager::IsInAlliance");
        return {};
    }
    void OnUserJoinedAlliance(const JoinAllianceNotificationData& /*data*/) {
        NotBuiltYet("AllianceManager::OnUserJoinedAlliance");
    }
    void OnAllianceJoin(const std::string& /*allianceId*/, const base::Action<>& /*onSuccess*/,
                        const base::Action<int>& /*onFail*/) {
        NotBuiltYet("AllianceManager::OnAllianceJoin");
    }
    void OnUserLeavesAlliance(const KickOutPlayerData& /*data*/) {
        NotBuiltYet("AllianceManager::OnUserLeavesAlliance");
    }
    void OnAllianceDeleted(const DeleteAllianceResponseData& /*data*/) {
        NotBuiltYet("AllianceManager::OnAllianceDeleted");
    }
    void OnAllianceHelpRequested(const RequestAllianceHelpResponseData& /*data*/) {
        NotBuiltYet("AllianceManager::OnAllianceHelpRequested");
    }
    void OnAllianceHelpOffered(const OfferAllianceHelpResponseData& /*data*/) {
        NotBuiltYet("AllianceManager::OnAllianceHelpOffered");
    }
    void OnAllianceHelpRemoved(const std::vector<std::string>& /*taskIds*/) {
        NotBuiltYet("AllianceManager::OnAllianceHelpRemoved");
    }
    void GetAllianceHelp() { NotBuiltYet("AllianceManager::GetAllianceHelp"); }
    void MaxHelpChanged(const std::string& /*userId*/, int /*townHallLevel*/) {
        NotBuiltYet("AllianceManager::MaxHelpChanged");
    }
    void ChangeRole(const std::string& /*userId*/, const std::string& /*role*/) {
        NotBuiltYet("AllianceManager::ChangeRole");
    }
};

}  // namespace tidecrown
