/*
 * Carries one finished banner through the queue: its icon, its translated strings, its sound and
 * the time it has been shown.
 */
#pragma once

#include <string>

#include "base/enum_names.h"
#include "base/ref.h"

namespace tidecrown {

class SpriteConfig;

NAMED_ENUM(NotifSoundType, generic, reward, chatMsgReceived, mailReceived, playerAttacked, playerScouted, taskDone,
           failure, watchtowerPlAttacked, watchtowerPlScouted);

/// One banner.
class NotificationData : public base::Object {
public:
    NotificationData() = default;
    NotificationData(const SpriteConfig* icon, std::string title, std::string text)
        : notifIcon(icon), notifTitle(std::move(title)), notifText(std::move(text)) {}

    [[nodiscard]] NotifSoundType NotifSoudType() const { return _notifSoundtype; }
    // A banner stays generic unless this is called before it is queued.
    void SetNotifSoudType(NotifSoundType sound) { _notifSoundtype = sound; }

    virtual void UpdateLifeTime(double seconds) { CurrentLifeTime += seconds; }
    /// `queued` counts this banner too: it gives way sooner when others wait.
    [[nodiscard]] bool IsComplete(size_t queued) const {
        // After 1.2 seconds a lone banner (queued is 1) stays until 2, while one with another
        // behind it (queued is 2) is past its minimum of 1 and ends.
        return CurrentLifeTime >= (queued < 2 ? maxDuration : minDuration);
    }

    const SpriteConfig* notifIcon = nullptr;
    std::string notifTitle;
    std::string notifText;

    // Seconds on screen.
    float minDuration = 1;
    float maxDuration = 2;
    double CurrentLifeTime = 0;

private:
    NotifSoundType _notifSoundtype = NotifSoundType::generic;
};

}  // namespace tidecrown
