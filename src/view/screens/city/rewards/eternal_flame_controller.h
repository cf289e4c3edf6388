#pragma once

#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;
class FlameStreakRewards;

/// The flame on the lighthouse: the time until the strong flame weakens, and the rewards of the refuelling streak
/// with those claimed, the next and those to come. The rows show the streak as it was when the panel opened.
class EternalFlameController final : public BreadcrumbsController {
public:
    enum class RowState { Claimed, Next, Upcoming };

    void PrepareModel() override;
    void InitObjects() override;
    [[nodiscard]] bool IsFullScreen() const override { return false; }
    void Destroy() override;

    /// Of the streak level `level`, with the player at `streak` of `count` levels.
    [[nodiscard]] static RowState StateOf(int level, int streak, int count);
    /// One unit, chosen by size, written out in full.
    [[nodiscard]] static std::string GetEternalFlameFormatedTime(double seconds);

private:
    void UpdateFlameTimer();
    void PopulateRewards();
    void AddRow(int level, const FlameStreakRewards& rewards, RowState state, bool isLast);
    void OnInfoButtonPressed();

    ComponentRef _flameDescription;
    base::Ref<ButtonComponent> _infoButton;
};

}  // namespace tidecrown
