/*
 * Declares the help screen, its small model and its info popup. The model only passes news on: the
 * controller tells it which tasks were helped and hears of it again through the event, as another
 * listener could. The controller's handlers share the list, the header's widgets and the flag that
 * says which of its two texts the header shows.
 */
#pragma once

#include <string>
#include <vector>

#include "view/screens/alliance/alliance_overview_controller.h"

namespace tidecrown {

class ListComponent;
class ProgressComponent;
class TimerCalv;
struct AllianceHelpData;

/// What the help screen did, for whoever shows it.
class AllianceHelpModel final : public base::Object {
public:
    void AllianceHelpOffered(const std::vector<std::string>& taskIds) { OnAllainceHelpOffered.Raise(taskIds); }

    // Passes the ids by reference, so a listener that needs them later has to copy them.
    base::Event<const std::vector<std::string>&> OnAllainceHelpOffered;
};

/// The open requests for help of the alliance's members, and the loyalty that helping earns today.
class AllianceHelpController final : public BaseRalliesController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void SetAllianceCurrencyBar();
    void StartCountdown();
    void StopCountdown();
    void UpdateHelpProgressText();
    void PopulateHelpList();
    void PopulateHelpRequestsRow(const AllianceHelpData& request);
    void SayIfEmpty();
    // Null if no row carries the task; callers have to check.
    [[nodiscard]] ComponentRef RowOf(const std::string& taskId) const;
    [[nodiscard]] static bool IsOwn(const AllianceHelpData& request);
    void RemoveRows(const std::vector<std::string>& taskIds);

    void OnHelpPressed(const ButtonRef& button);
    void OnHelpAllPressed(const ButtonRef& button);
    void Offer(const std::vector<std::string>& taskIds, const ButtonRef& from);
    void OnAllianceHelpOffered(const std::vector<std::string>& taskIds);
    void OnHelpGiven(const AllianceHelpData& request, const std::string& helperId);
    void OnHelpRemoved(const std::vector<std::string>& taskIds);
    void OnHelpRequested(const AllianceHelpData& request);
    void OnMaxHelpChanged(const AllianceHelpData& request);
    void OnTimerCompleted(const base::Ref<TimerCalv>& timer);
    void OnNewDay();
    void OnLeave(AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance);

    base::Ref<ListComponent> list;
    base::Ref<ProgressComponent> helpsOfferedProgress;
    ComponentRef progressBarText;
    // True while the countdown holds the header's text. Set and cleared together with the update
    // subscription, so it also guards against subscribing twice.
    bool isTextUpdated = false;
    // Stays 0 if the design data names no alliance currency for a help.
    double coinsPerHelp = 0;
    base::Ref<AllianceHelpModel> model;
};

/// Says what helping does.
class AllianceHelpInfoPopupController final : public BasePopUpController {
public:
    void InitObjects() override;
};

}  // namespace tidecrown
