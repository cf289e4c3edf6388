#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace engine {
class Node;
}

namespace tidecrown {

class ListComponent;
class ScrollListComponent;

/// The credits as the game carries them: sections of sub-sections of teams, each with its members, in the
/// file's order, and the closing notice.
struct CreditsData {
    using Teams = base::OrderedMap<std::string, std::vector<std::string>>;
    using SubSections = base::OrderedMap<std::string, Teams>;

    base::OrderedMap<std::string, SubSections> credits;
    std::string copyrights;
};
JSON_FIELDS(CreditsData, credits, copyrights);

/// Rolls the credits up from below the screen, or shows the licences of what the game is built with. Two
/// quick taps on the banner send a flight of pigeons across.
class CredentialsPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* FILE_NAME = "import_credits";
    static constexpr const char* ADDITIONAL_LICENSE = "additional_license";
    /// A sub-section of that title has none of its own.
    static constexpr const char* NOT_EXISTING_KEY = "NONE";
    static constexpr float SPEED = 60;  // layout units a second
    static constexpr const char* PIGEONS_TEMPLATE = "UI/Sprites/FTUE/pigeons";

    void InitObjects() override;
    void Destroy() override;

private:
    void InitAdditionalLicence(const std::string& name);
    void InitCredentialPanel();
    void BindLists();
    ComponentRef AddRow(ListComponent& list, std::string_view text);
    base::Task StartScrolling();
    void OnCreditsScrollEnd();
    void OnBackgroundClick();
    static void ShowBottomBar(bool visible);

    base::Ref<ListComponent> _creditsList;
    base::Ref<ScrollListComponent> _creditsScroll;
    base::Ref<ListComponent> _lastMemberList;
    base::Ref<BaseComponent> _emptyRow;
    float _spacerHeight = 0;
    double _lastClickTime = -1;  // real seconds
    float _clicksCount = 0;
    base::Ref<engine::Node> _pigeons;
};

}  // namespace tidecrown
