#pragma once

#include <array>
#include <string>

#include "model/network/messages/march_types.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace engine {
class Node;
}

namespace tidecrown {

class MarchData;
class TileData;

/// A fleet under way, which the camera follows while the popup is open.
class MarchPopupController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_MARCH_DATA = "marchData";
    static constexpr const char* PARAM_TRANSFORM = "transform";
    static constexpr const char* PARAM_TILE_DATA = "tileData";
    /// The task bars: without a button, with the speed-up, with the cancel and the speed-up.
    static constexpr std::array<const char*, 3> TASK_VARIANTS = {"Task", "Task_F", "Task_CF"};

    /// Nothing when one is open already; the popup opens once the destination's data is known.
    static void Show(const base::Ref<MarchData>& march, const base::Ref<engine::Node>& ship);
    /// Accepts only a bag whose march still has its timer.
    static void RegisterValidation();
    /// The key of the line that says what the fleet does.
    [[nodiscard]] static std::string GetActionText(const MarchData& march, const base::Ref<TileData>& destination);

    void InitObjects() override;
    [[nodiscard]] bool IsFullScreen() const override { return false; }
    void Destroy() override;

private:
    void OnHudInteraction(const base::Ref<ButtonComponent>& button);
    void CloseMarchPopup();
    void OnTaskState();

    base::Ref<BaseComponent> vg;
    base::Ref<TileData> tileData;
    std::string timerId;
    base::Ref<BaseComponent> task;
};

}  // namespace tidecrown
