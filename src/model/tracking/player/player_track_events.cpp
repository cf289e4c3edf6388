/*
 * Sends records about the player: the advertising id, finished play and the legal documents
 * opened. The first and last are sent from OnInit itself, gated by saved data, while the play mode
 * family stays subscribed to buildings, mail and the tutorial. Its three handlers reduce their
 * signal to a mode and a success flag, and TrackPlayerModeEvent picks the rank that suits the
 * mode.
 */
#include "model/tracking/player/player_track_events.h"

#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/game/game_manager.h"
#include "model/game/screen_journal.h"
#include "model/game/terms_and_conditions_model.h"
#include "model/game/tutorial_state.h"
#include "model/network/messages/report_messages.h"
#include "model/social/mail/mailing_manager.h"
#include "model/tracking/tracking_manager.h"
#include "platform/services/analytics.h"

namespace tidecrown {

void PlayerInfoTrackEvent::OnInit() {
    _data = std::make_unique<PlayerInfoTrackEventData>();
    // Later sessions stop here, with _data created but no id in it and nothing sent.
    if (saved().sessionId != 1) {
        return;
    }
    const auto advertising = platform::AdvertisingIdClient::getAdvertisingIdInfo();
    _data->acq_marketing_id = advertising ? advertising->getId() : ERROR_MESSAGE;
    // SendEvent takes ownership of what it gets, so a copy goes out and _data stays with the
    // family.
    SendEvent(std::make_unique<PlayerInfoTrackEventData>(*_data));
}

void PlayerModeTrackEvent::OnInit() {
    Game().buildings->SubscribeToBuildingUpdates(this, &PlayerModeTrackEvent::OnBuildingsUpdates);
    Game().mail->onReportAdded.Add(this, &PlayerModeTrackEvent::OnReportAdded);
    Game().tutorial->OnStepSucceeded.Add(this, &PlayerModeTrackEvent::OnTutorial);
}

void PlayerModeTrackEvent::OnUninit() {
    // Each manager is checked by itself, since any of them may already be gone at shutdown; OnInit
    // needs all three.
    if (Game().buildings) {
        Game().buildings->UnsubscribeFromBuildingUpdates(this, &PlayerModeTrackEvent::OnBuildingsUpdates);
    }
    if (Game().mail) {
        Game().mail->onReportAdded.Remove(this, &PlayerModeTrackEvent::OnReportAdded);
    }
    if (Game().tutorial) {
        Game().tutorial->OnStepSucceeded.Remove(this, &PlayerModeTrackEvent::OnTutorial);
    }
}

// The rank means something different for each mode: the saved tutorial step, the player's global
// power, or the saved build id, each turned into text. The handlers here all pass a duration of 1,
// so no time is measured.
void PlayerModeTrackEvent::TrackPlayerModeEvent(PlayingMode mode, int duration, int success) {
    auto payload = std::make_unique<PlayerModeTrackEventData>();
    payload->duration = duration;
    payload->playingMode = std::string(base::EnumName(mode));
    payload->isSuccess = success;
    switch (mode) {
        case PlayingMode::Tutorial:
            payload->rank = std::to_string(saved().tutorialStepId);
            break;
        case PlayingMode::PvP:
        case PlayingMode::PvE: {
            const StatisticsManager* statistics = Game().statistics.Get();
            // Either the manager or its data may be absent; the rank is then "0".
            const std::int64_t power =
                statistics && statistics->statisticsData ? statistics->statisticsData->power.global_power : 0;
            payload->rank = std::to_string(power);
            break;
        }
        case PlayingMode::Building:
            payload->rank = std::to_string(saved().buildId);
            break;
    }
    SendEvent(std::move(payload));
}

void PlayerModeTrackEvent::OnBuildingsUpdates(const base::Ref<BuildingInfo>& /*building*/, BuildAction /*action*/,
                                              BuildEvent event) {
    // An instant build counts like one that ran to its end; other build events are ignored.
    if (event == BuildEvent::End || event == BuildEvent::Instant) {
        TrackPlayerModeEvent(PlayingMode::Building, 1, 1);
    }
}

void PlayerModeTrackEvent::OnReportAdded(const base::Ref<ReportResponseData>& report) {
    // Stays empty for reports that are no finished fight of the player's, and then nothing is
    // sent. A won MARCH attack with wio_type 2 gives PvE with success 1; the same with wio_type 3
    // gives no record.
    std::optional<PlayingMode> mode;
    if (report->ReportType() == ReportType::VILLAGE) {
        mode = PlayingMode::PvE;
    } else if (report->ReportType() == ReportType::MARCH && report->IsAttackReport()) {
        const int worldItem = report->data.target.wio_type;
        if (worldItem == 1) {
            mode = PlayingMode::PvP;
        } else if (worldItem == 2) {
            mode = PlayingMode::PvE;
        }
    }
    if (mode) {
        TrackPlayerModeEvent(*mode, 1, report->IsBattleWinner() ? 1 : 0);
    }
}

void PlayerModeTrackEvent::OnTutorial() {
    TrackPlayerModeEvent(PlayingMode::Tutorial, 1, 1);
}

void LegalPopupTrackEvent::OnInit() {
    if (!saved().TermsAndConditionsAccepted) {
        // Set before the record is built, so a later OnInit on the same saved data sends nothing.
        // Calling OnLegalPopup directly passes this gate by.
        saved().TermsAndConditionsAccepted = true;
        OnLegalPopup();
    }
}

void LegalPopupTrackEvent::OnLegalPopup() {
    // The model's flags are read at once, so it must exist when this runs.
    const base::Ref<TermsAndConditionsModel> model = Screens().GetModel<TermsAndConditionsModel>();
    _data = std::make_unique<LegalPopupTrackEventData>();
    _data->User_id = tracking().UserId();
    _data->Privacy_policy_clicked = model->PrivacyPolicyRead ? 1 : 0;
    _data->Term_of_use_clicked = model->TOURead ? 1 : 0;
    _data->Eula_clicked = model->EULARead ? 1 : 0;
    SendEvent(std::make_unique<LegalPopupTrackEventData>(*_data));
}

}  // namespace tidecrown
