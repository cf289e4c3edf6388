#pragma once

#include <string>
#include <vector>

#include "base/ref.h"

namespace tidecrown {

/// Registers the device for push notifications, and hands the game server its token once.
class PushNotificationManager final : public base::Object {
public:
    void Init();
    void Update();
    void Reset();
    void SendDeviceToken(const std::string& token);
    static void ClearNotifications();

    [[nodiscard]] static std::vector<std::string> SENDER_IDS();
    bool tokenSent = false;

private:
    void OnApplicationFocusChange(bool hasFocus);
};

/// The keys of a notification's payload.
struct PushNotificationiOS {
    static constexpr const char* KEY_ID = "id";
    static constexpr const char* KEY_TITLE = "title";
    static constexpr const char* KEY_BODY = "body";
    static constexpr const char* KEY_SOUND = "sound";
    static constexpr const char* KEY_BADGE = "badge";
};

}  // namespace tidecrown
