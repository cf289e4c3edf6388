#pragma once

#include "model/social/notifications/notifications.h"

namespace tidecrown {

class MarchData;
class RallyData;
class TimerCalv;

enum class AllianceRallyRole { NONE, attacker, defender };

/// A job or a voyage has ended, or a rally that concerns the player's alliance has begun.
class TimerNotification final : public JobNotification {
public:
    static constexpr std::string_view PLAYER_NAME_KEY = "{PlayerName}";
    static constexpr std::string_view TAG_PLAYER_NAME = "{TagAndPlayerName}";
    static constexpr std::string_view TAG_ENEMY_NAME = "{TagAndEnemyName}";

    /// The march and the rally are those of the timer, and may be null.
    TimerNotification(base::Ref<TimerCalv> source, base::Ref<MarchData> march, base::Ref<RallyData> rally);

    /// The timer's end is worth a banner.
    [[nodiscard]] bool CanNotifyUser() const;
    /// Its start is.
    [[nodiscard]] bool CanNotifyUserOnCreate() const;
    /// The player's own, and not one that ends with a report.
    [[nodiscard]] bool IsNotificationRelevant() const;
    [[nodiscard]] bool IsAllianceInvolved() const;
    [[nodiscard]] AllianceRallyRole GetAllianceRallyRole() const;

private:
    void ReadJob();
    BannerContent Compose() const override;
    [[nodiscard]] BannerContent FleetRow() const;
    [[nodiscard]] BannerContent RallyRow() const;
    [[nodiscard]] BannerContent TaskRow() const;

    base::Ref<TimerCalv> timer;
    base::Ref<MarchData> marchData;
    base::Ref<RallyData> rallyData;
    std::string ownerName;   // of the rally
    std::string targetName;  // of the rally
    AllianceRallyRole allianceRallyRole = AllianceRallyRole::NONE;
};

}  // namespace tidecrown
