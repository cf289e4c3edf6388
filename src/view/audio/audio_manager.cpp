/*
 * Turns banners, button presses and changes of game state into sound on two sources taken from the
 * scene, one for effects and one for looping music. An effect goes from its type through a table
 * to a clip and is played on the spot, while music for a new game state is requested
 * asynchronously and started when its clip arrives. Both paths end in PlayAudio, which gets the
 * player's stored switch as it stands at that moment. The constructor subscribes to the events and
 * Reset takes the subscriptions back before it stops the music.
 */
#include "view/audio/audio_manager.h"

#include "model/game/game_flow.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/registry/sounds.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"
#include "view/content/audio_access.h"
#include "view/content/sound_assets.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

constexpr const char* SFX_KEY = "SoundFx";
constexpr const char* MUSIC_KEY = "Music";

// A type without a row here, such as click_disabled_button, gets a null clip from GetSound and so
// stays silent.
const std::pair<SfxType, const SoundConfig*> EFFECTS[] = {
    {SfxType::click_generic, Sounds::SOUND_001},
    {SfxType::click_building, Sounds::SOUND_002},
    {SfxType::click_send_mail, Sounds::SOUND_010},
    {SfxType::click_send_march, Sounds::SOUND_014},
    {SfxType::click_send_scout, Sounds::SOUND_023},
    {SfxType::click_toggle_toMap, Sounds::SOUND_016},
    {SfxType::click_toggle_toCity, Sounds::SOUND_017},
    {SfxType::notif_generic, Sounds::SOUND_005},
    {SfxType::notif_reward, Sounds::SOUND_006},
    {SfxType::notif_chatMsg_received, Sounds::SOUND_011},
    {SfxType::notif_mail_received, Sounds::SOUND_012},
    {SfxType::notif_player_attacked, Sounds::SOUND_018},
    {SfxType::notif_player_scouted, Sounds::SOUND_019},
    {SfxType::notif_task_done, Sounds::SOUND_021},
    {SfxType::notif_failure, Sounds::SOUND_026},
    {SfxType::watchtower_notif_attacked, Sounds::SOUND_027},
    {SfxType::watchtower_notif_scouted, Sounds::SOUND_028},
    {SfxType::eternalflameThunder, Sounds::SOUND_thunder},
    {SfxType::spawnEffect, Sounds::SOUND_spawnEffect},
};

void AudioSetup(engine::AudioSource& source, float volume, bool loop) {
    source.volume = volume;
    source.loop = loop;
    source.playWhenEnabled = false;
}

// Does nothing if the clip, the source or the switch is missing or off, so callers may hand over a
// clip that is not loaded.
void PlayAudio(const base::Ref<engine::AudioClip>& clip, const base::Ref<engine::AudioSource>& source, bool on) {
    if (clip && source && on) {
        source->clip = clip;
        source->Play();
    }
}

// Answers for the moment it is asked, not for the moment the music was requested: the player may
// have left the city or map in between.
bool DoesMusicStillShouldBePlayed(const AudioRequest& /*request*/) {
    return Flow().IsInPlayingState();
}

}  // namespace

AudioManager::AudioManager() {
    // Returning here leaves both sources empty and nothing subscribed, and the other methods test
    // the sources before they use them.
    if (!AudioAccess::HasInstance()) {
        return;
    }
    NotificationManager::SubscribeToNotifShow(this, &AudioManager::PlayOnNotification);
    UI().OnButtonPressed.Add(this, &AudioManager::PlayOnButtonPressed);
    UI().OnSpoilerPressed.Add(this, &AudioManager::PlayOnTogglePressed);
    Flow().OnStateChangeEvent.Add(this, &AudioManager::OnStateChanged);

    _sfxASource = AudioAccess::Instance().sfxASource;
    _musicASource = AudioAccess::Instance().musicASource;
    AudioSetup(*_sfxASource, _sfxVolume, false);
    AudioSetup(*_musicASource, _musicVolume, true);
}

void AudioManager::Reset() {
    // Empty after a constructor that found no AudioAccess, when there is no subscription to take
    // back.
    if (!_musicASource) {
        return;
    }
    NotificationManager::UnsubscribeFromNotifShow(this, &AudioManager::PlayOnNotification);
    UI().OnButtonPressed.RemoveAll(this);
    UI().OnSpoilerPressed.RemoveAll(this);
    Flow().OnStateChangeEvent.RemoveAll(this);
    // The restart may reach the managers before its change of state is announced.
    StopAudio(_musicASource);
}

bool AudioManager::SfxStatus() const {
    return PlayerPrefsManager::GetBool(SFX_KEY, true);
}

void AudioManager::SetSfxStatus(bool on) {
    PlayerPrefsManager::SetBoolAndSave(SFX_KEY, on);
}

bool AudioManager::MusicStatus() const {
    return PlayerPrefsManager::GetBool(MUSIC_KEY, true);
}

void AudioManager::SetMusicStatus(bool on) {
    // Only stores the switch. Music that is already running is not touched until SetMusicState is
    // called.
    PlayerPrefsManager::SetBoolAndSave(MUSIC_KEY, on);
}

void AudioManager::SetMusicState(bool muted) {
    if (!_musicASource || !_musicASource->mixer) {
        return;
    }
    // Muting fades the mixer and leaves the source running, so unmuting later is just a fade back
    // and the track does not start over. An idle source goes through PlayMusic instead, which
    // reads the stored switch: with the switch off, nothing starts.
    if (_musicASource->IsPlaying()) {
        _musicASource->mixer->FadeTo(muted ? AudioAccess::SNAPSHOT_MUTED : AudioAccess::SNAPSHOT_NORMAL, _fadeTime);
    } else {
        PlayMusic(GetMusic(MusicType::music_mision));
    }
}

void AudioManager::PlaySfx(SfxType type) {
    if (_sfxASource) {
        PlaySfx(GetSound(type));
    }
}

void AudioManager::PlaySfx(const base::Ref<engine::AudioClip>& clip) {
    PlayAudio(clip, _sfxASource, SfxStatus());
}

void AudioManager::StopAudio(const base::Ref<engine::AudioSource>& source) const {
    if (source && source->IsPlaying() && source->clip && source->mixer) {
        // Brings back the normal snapshot, since the music may have been muted by SetMusicState
        // and the next track would otherwise start muted.
        source->mixer->FadeTo(AudioAccess::SNAPSHOT_NORMAL, _fadeTime);
        source->Stop();
    }
}

base::Ref<engine::AudioClip> AudioManager::GetSound(SfxType type) {
    // A linear search through the table, which gives its end for a type that has no row.
    const auto* effect = std::ranges::find(EFFECTS, type, &std::pair<SfxType, const SoundConfig*>::first);
    return effect == std::end(EFFECTS) ? nullptr : SoundAssets::GetAudio(effect->second->Path());
}

base::Ref<engine::AudioClip> AudioManager::GetMusic(MusicType type) {
    const SoundConfig* config = GetConfig(type);
    // NONE has no config, so it yields no clip.
    return config ? SoundAssets::GetAudio(config->Path()) : nullptr;
}

const SoundConfig* AudioManager::GetConfig(MusicType type) {
    switch (type) {
        case MusicType::music_combat:
            return Sounds::MUSIC_COMBAT;
        case MusicType::music_mision:
            return Sounds::MUSIC_MISSION;
        default:
            return nullptr;
    }
}

// The banners' effects are numbered in the order of their sound types.
void AudioManager::PlayOnNotification(const base::Ref<NotificationData>& banner) {
    const NotifSoundType sound = banner->NotifSoudType();
    // Only sounds within this range have a matching effect; others play nothing. A sound numbered
    // 2 becomes notif_generic + 2, which is notif_chatMsg_received, so a change of order in either
    // enum would make banners play the wrong effect.
    if (sound >= NotifSoundType::generic && sound <= NotifSoundType::watchtowerPlScouted) {
        PlaySfx(static_cast<SfxType>(static_cast<int>(SfxType::notif_generic) + static_cast<int>(sound)));
    }
}

void AudioManager::OnStateChanged(GameFlowState state) {
    if (IsPlayState(state)) {
        // Requested on each change to a play state, even with music running; PlayMusic then
        // ignores the clip.
        PlayMusicAsSoonAsPossible(MusicType::music_mision);
    } else {
        StopAudio(_musicASource);
    }
}

void AudioManager::PlayMusicAsSoonAsPossible(MusicType type) {
    const auto playSoundOnLoaded = [this](const AudioRequest&, const AssetResponse<engine::AudioClip>& response) {
        // A failed load leaves the music silent until something asks for it again, such as the
        // next change to a play state.
        if (response.IsSuccess) {
            PlayMusic(response.Data);
        }
    };
    SoundAssets::TryGetAudioAsync(GetConfig(type), Guarded(playSoundOnLoaded), DoesMusicStillShouldBePlayed);
}

// Going between the city and the map leaves the music running.
void AudioManager::PlayMusic(const base::Ref<engine::AudioClip>& clip) {
    if (_musicASource && !_musicASource->IsPlaying()) {
        PlayAudio(clip, _musicASource, MusicStatus());
    }
}

}  // namespace tidecrown
