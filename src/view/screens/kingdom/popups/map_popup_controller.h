#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/math.h"
#include "model/network/messages/map_types.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ButtonComponent;
class SpriteConfig;

/// What the map popups share from one popup to the next.
class MapPopupModel final : public base::Object {
public:
    /// None for a kind of tile that needs no explanation.
    [[nodiscard]] static std::optional<std::string> GetInfoDescription(TileType tileType);

    int TileIndex = -1;
    /// Set while an action's checks may send the player to another screen, and back here.
    bool FocusOnPlayer = false;
};

/// The frame of the popups of the sea map's tiles: a title with the share button, the parts of the body that each
/// popup claims, one or two buttons, and sections that open over the bottom bar. A popup closes only itself.
class MapPopupController : public BasePopUpController {
public:
    static constexpr const char* PARAM_TILE_INDEX = "tileIndex";
    static constexpr const char* PARAM_DATA = "data";
    static constexpr const char* PARAM_MAP_ELEMENT = "map_element";
    /// The way back to a popup from a screen that its checks opened.
    static constexpr const char* PREVIOUS_PARAMETERS = "PreviousParameters";
    static constexpr const char* PREVIOUS_POPUP = "PreviousPopup";
    static constexpr const char* PREVIOUS_CONTROLLER_TYPE = "PreviousControllerType";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    void OnButtonClose() override;
    virtual void OnShowInfo();

    /// Takes this popup away, and no other. Nothing happens once it is gone.
    void Close();
    [[nodiscard]] bool IsOpen() const;

protected:
    using Press = base::Action<>;
    using PressWithButton = base::Action<const base::Ref<ButtonComponent>&>;

    ComponentRef GetCustomContent(std::string_view name);
    void AddOneButton(std::string_view textKey, Press action);
    void AddOneButton(std::string_view textKey, PressWithButton action);
    void AddTwoButtons(std::string_view leftKey, Press leftAction, std::string_view rightKey, Press rightAction);
    void AddTwoButtons(std::string_view leftKey, PressWithButton leftAction, std::string_view rightKey,
                       PressWithButton rightAction);
    void RemoveOneButton();
    void SetEnableStateForFirstButton(bool enabled);
    void SetEnableStateForSecondButton(bool enabled);
    void ToggleButtonText(std::string_view buttonName, std::string_view textKey);
    void InitializeInfo(const base::Ref<ButtonComponent>& infoButton, const std::optional<std::string>& description);
    void AddToExpandables(const std::vector<ComponentRef>& elements);
    void ShowExpandables(const std::vector<ComponentRef>& elements);
    void AdjustPosition(float extraSize, bool visible);
    void SetTitle(std::string_view text);
    void FinishInit();
    void Share();

    /// The bag with which a screen opened from here leads back to this popup.
    [[nodiscard]] ParametersRef ReturnBag() const;
    /// Switches to the sea map when the popup opens in the city; while `FocusOnPlayer` is set, looks at the tile.
    void FocusOnTile(int tileIndex);
    /// True while the tutorial keeps the player from commands.
    [[nodiscard]] static bool TutorialLocked();
    /// The portrait of a hero, or the stock avatar for an id that names none.
    [[nodiscard]] static const SpriteConfig* HeroIcon(std::string_view heroId);
    static void ShowProfile(const std::string& userId);
    /// The tile has changed under the popup: it says so and goes.
    void DestinationGone();

    /// The troop details section, for the army of the tile.
    void SeeTroops(const std::string& armyId);
    /// The information section took the place of the troops; the first button is relabelled.
    void RestoreTroopsButton(std::string_view label);

    base::Ref<MapPopupModel> model;
    bool showsTroops = false;
    std::string TASK = "Task";

private:
    void SetButton(const ComponentRef& button, std::string_view textKey, const Press& action);
    void SetButton(const ComponentRef& button, std::string_view textKey, const PressWithButton& action);
    void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
    void OnDoNothingTap() {}

    ComponentRef _popupContent;
    base::OrderedMap<std::string, ComponentRef> _toHide;
    ComponentRef _titleBar;
    ComponentRef _bottomBg;
    ComponentRef _infoTitle;
    ComponentRef _infoDescription;
    base::Ref<ButtonComponent> _infoButton;
    std::vector<ComponentRef> _expandables;
    engine::Vec2 _initialPos{};
    ComponentRef _tableTitle;
    ComponentRef _table;
    std::string _troopsButtonLabel;
};

}  // namespace tidecrown
