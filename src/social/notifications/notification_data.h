/*
 * Carries what one banner shows and which sound goes with it; the sound stays generic until the
 * setter is called.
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
    [[nodiscard]] NotifSoundType NotifSoudType() const { return _notifSoundtype; }
    void SetNotifSoudType(NotifSoundType sound) { _notifSoundtype = sound; }

    // A plain pointer that this class never frees; null means that no icon has been set.
    const SpriteConfig* notifIcon = nullptr;
    std::string notifTitle;
    std::string notifText;

private:
    NotifSoundType _notifSoundtype = NotifSoundType::generic;
};

}  // namespace tidecrown
