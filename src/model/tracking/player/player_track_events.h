/*
 * Declares the payloads and families for the advertising id, the finished play and the legal
 * popup. Two families keep their last payload in a member and send copies of it; the play mode
 * family builds a new one each time and keeps no state of its own.
 */
#pragma once

#include <memory>

#include "base/enum_names.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

struct BuildingInfo;
class ReportResponseData;
// Opaque declarations fix int as the underlying type, which lets the handlers below take both
// enums by value.
enum class BuildAction;
enum class BuildEvent;

struct PlayerInfoTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(PlayerInfoTrackEventData);

    // Holds ERROR_MESSAGE in place of an id when the device gives none.
    TrackText acq_marketing_id;
};
JSON_FIELDS(PlayerInfoTrackEventData, acq_marketing_id);

/// No family sends it.
struct ConsentPopupDisplayEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(ConsentPopupDisplayEventData);

    TrackText source;
};
JSON_FIELDS(ConsentPopupDisplayEventData, source);

struct PlayerModeTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(PlayerModeTrackEventData);

    TrackText playingMode;
    // Text, because its source depends on playingMode: a step, a power or a build id.
    TrackText rank;
    // 1 or 0; building and tutorial records carry 1, and only battle reports can give 0.
    int isSuccess = 0;
    int duration = 0;
};
JSON_FIELDS(PlayerModeTrackEventData, playingMode, rank, isSuccess, duration);

struct LegalPopupTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(LegalPopupTrackEventData);

    TrackText User_id;
    int Privacy_policy_clicked = 0;
    int Term_of_use_clicked = 0;
    int Eula_clicked = 0;
};
JSON_FIELDS(LegalPopupTrackEventData, User_id, Privacy_policy_clicked, Term_of_use_clicked, Eula_clicked);

/// The device's advertising id, in the first session of a player.
class PlayerInfoTrackEvent final : public BaseTrackEvent {
public:
    static constexpr const char* ERROR_MESSAGE = "No advertising ID found)";

protected:
    void OnInit() override;

private:
    // Created at each OnInit, even in sessions that send nothing.
    std::unique_ptr<PlayerInfoTrackEventData> _data;
};

// EnumName writes these spellings into the record, so renaming one changes the data. A new mode
// needs its own case in TrackPlayerModeEvent, or its rank stays unset.
NAMED_ENUM(PlayingMode, Tutorial, PvP, PvE, Building);

/// Which kind of play the player has just finished.
class PlayerModeTrackEvent final : public BaseTrackEvent {
public:
    void TrackPlayerModeEvent(PlayingMode mode, int duration, int success);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnBuildingsUpdates(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnReportAdded(const base::Ref<ReportResponseData>& report);
    void OnTutorial();
};

/// Which legal documents the player opened, once for each player.
class LegalPopupTrackEvent final : public BaseTrackEvent {
public:
    void OnLegalPopup();

protected:
    void OnInit() override;

private:
    std::unique_ptr<LegalPopupTrackEventData> _data;
};

}  // namespace tidecrown
