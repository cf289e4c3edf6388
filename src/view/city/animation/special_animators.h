#pragma once

#include "view/city/animation/building_animators.h"

namespace tidecrown {

/// The hospital shows whether it is empty, holds injured troops, or heals them.
class HospitalAnimation final : public TimerWatchingAnimator {
public:
    HospitalAnimation() : TimerWatchingAnimator(TimerType::troops_heal) {}
    void Init() override;

private:
    void OnBuildingAdded(BuildingVisual& visual) override;
    void OnFirstTimerStarted() override;
    void OnLastTimerEnded() override;
    void onTroopsModified();

    bool troopsInsideHospital = false;
};

/// A building that is lit for as long as something holds.
class SwitchedAnimator : public BaseBuildingAnimator {
protected:
    SwitchedAnimator(const char* onTrigger, const char* offTrigger) : _onTrigger(onTrigger), _offTrigger(offTrigger) {}

    [[nodiscard]] virtual bool IsOn() const = 0;
    /// Plays nothing unless the answer has changed.
    void Refresh();

private:
    void OnBuildingAdded(BuildingVisual& visual) override;
    void Show(bool on);

    const char* _onTrigger;
    const char* _offTrigger;
    bool _shownOn = false;
};

/// The vault glows while it protects anything.
class VaultAnimation final : public SwitchedAnimator {
public:
    VaultAnimation() : SwitchedAnimator("vault_activeON", "vault_activeOFF") {}
    void Init() override;

private:
    [[nodiscard]] bool IsOn() const override;
};

/// The embassy flies its flags while the player is in an alliance.
class EmbassyAnimation final : public SwitchedAnimator {
public:
    EmbassyAnimation() : SwitchedAnimator("Embassy_activeON", "Embassy_activeOFF") {}
    void Init() override;

private:
    [[nodiscard]] bool IsOn() const override;
};

/// The cargo ship shows a chest and a crane for the player's own cargo, and another pair for the alliance's.
class CargoAnimation final : public BaseBuildingAnimator {
public:
    /// What one of the two holds has to show.
    struct Hold {
        bool hasChest = false;  // it has arrived, or is being unloaded
        bool offloading = false;
        bool readyToCollect = false;
        bool justReceived = false;
    };

    void Init() override;

private:
    void OnBuildingAdded(BuildingVisual&) override { UpdateAnimations(); }
    void UpdateAnimations();

    Hold _regular;
    Hold _alliance;
};

/// Puts up the sign of the events building.
class GameEventAnimation final : public BaseBuildingAnimator {
private:
    void OnBuildingAdded(BuildingVisual& visual) override;
};

}  // namespace tidecrown
