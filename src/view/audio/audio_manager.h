#pragma once

#include "base/enum_names.h"
#include "model/game/base_manager.h"
#include "model/game/game_flow_state.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace tidecrown {

class NotificationData;
class SoundConfig;

/// Animation clips name an effect by its number.
NAMED_ENUM(SfxType, NONE, click_generic, click_building, click_send_mail, click_send_march, click_send_scout,
           click_toggle_toMap, click_toggle_toCity, click_disabled_button, notif_generic, notif_reward,
           notif_chatMsg_received, notif_mail_received, notif_player_attacked, notif_player_scouted, notif_task_done,
           notif_failure, watchtower_notif_attacked, watchtower_notif_scouted, eternalflameThunder, spawnEffect);
NAMED_ENUM(MusicType, NONE, music_combat, music_mision);
NAMED_ENUM(AudioType, NONE, sfx, music, voice);

/// Plays a click for every press, a sound for every banner, effects by name, and the music while
/// the player is in the city or on the map. A new effect cuts the one before it. Without an
/// `AudioAccess` in the scene it is silent.
class AudioManager final : public BaseManager {
public:
    AudioManager();
    void Reset() override;

    // The player's two switches, on until set.
    [[nodiscard]] bool SfxStatus() const;
    void SetSfxStatus(bool on);
    [[nodiscard]] bool MusicStatus() const;
    void SetMusicStatus(bool on);
    /// Call after `SetMusicStatus`: fades the music that is playing, or starts it.
    void SetMusicState(bool muted);

    void PlaySfx(SfxType type);
    void PlaySfx(const base::Ref<engine::AudioClip>& clip);
    /// Leaves a source without a mixer playing.
    void StopAudio(const base::Ref<engine::AudioSource>& source) const;

    // For the city's events.
    void PlayOnSlotClick() { PlaySfx(SfxType::click_generic); }
    void PlayOnBuildingClick() { PlaySfx(SfxType::click_building); }

    // Null for a type without a clip, or while the clip is not loaded.
    [[nodiscard]] static base::Ref<engine::AudioClip> GetSound(SfxType type);
    [[nodiscard]] static base::Ref<engine::AudioClip> GetMusic(MusicType type);
    [[nodiscard]] static const SoundConfig* GetConfig(MusicType type);

private:
    void PlayOnButtonPressed() { PlaySfx(SfxType::click_generic); }
    void PlayOnTogglePressed() { PlaySfx(SfxType::click_generic); }
    void PlayOnNotification(const base::Ref<NotificationData>& banner);
    void OnStateChanged(GameFlowState state);
    void PlayMusicAsSoonAsPossible(MusicType type);
    void PlayMusic(const base::Ref<engine::AudioClip>& clip);

    base::Weak<engine::AudioSource> _sfxASource;
    base::Weak<engine::AudioSource> _musicASource;
    float _sfxVolume = 0.7F;
    float _musicVolume = 0.5F;
    float _fadeTime = 0.5F;  // seconds
};

}  // namespace tidecrown
