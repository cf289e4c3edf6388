#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/devtools/abstract_debug_menu.h"
#include "app/devtools/debugging_widgets.h"
#include "base/ref.h"
#include "model/game/game_flow_state.h"

namespace tidecrown {

class GameEventRunningInstanceData;

/// The root page of the developer panel: plays as another user or against another server, and once in play grants
/// currencies, energy, buildings, hero shards and event speed-ups through the server's developer endpoints.
class DebugMenu final : public AbstractDebugMenuGuiShortcuts {
public:
    enum class State { Shown = 0, Button = 1, Hidden = 2 };

    static constexpr const char* USER_NAME_FIELD = "UserName";

    /// The last one made.
    [[nodiscard]] static base::Ref<DebugMenu> Instance();

    /// Opens the full page and takes the game's input away.
    void Show();
    void Hide();
    void LoadUser();
    /// Restarts into the city when the id changes.
    void SetUserId(const std::string& id);

    [[nodiscard]] State CurrentState() const { return _state; }
    [[nodiscard]] const std::string& Message() const { return _message; }

protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return false; }
    void DrawGUI() override;
    void WhenWoken() override;
    void WhenStarted() override;

private:
    void EachFrame() override;

    [[nodiscard]] State GetCloseState() const;
    void OnGameStateChanged(GameFlowState state);
    void RefreshOptions();
    int NewUserUI(int y);
    int ServerSelectUI(int y);

    int HardCurrencyUI(int y);
    int AllianceCurrencyUI(int y);
    int EnergyUI(int y);
    int BuildingUI(int y);
    int ShardsUI(int y);
    int EventsUI(int y);
    void ClampEnergy();
    void RequestHardCurrency();
    void RequestAllianceCurrency();
    using CurrencySender = std::function<void(int amount, const base::Action<const std::string&>& onDone,
                                              const base::Action<int>& onFail)>;
    void RequestCurrency(const DebuggingInputItem& input, const char* prompt, const CurrencySender& send);
    void RequestEnergy();
    void RequestBuilding();
    void RequestShards();
    void RequestEventsSpeedup();
    void OnRequestFailed(int code);

    // Columns of a section row.
    [[nodiscard]] int InputX() const;
    [[nodiscard]] int InputWidth() const;
    [[nodiscard]] int ButtonX() const;
    [[nodiscard]] int ButtonWidth() const;

    std::string _username;
    std::string _currentUser;
    bool _skinInitialized = false;
    std::vector<std::string> _buildingCodes;
    std::vector<base::Ref<GameEventRunningInstanceData>> _globalEventIDS;
    std::string _eventETA = "1";
    bool _isRequesting = false;
    std::string _message;
    State _state = State::Button;
    State _closeState = State::Button;
    bool _eventSystemWasOn = false;
    bool _eventSystemTaken = false;
    engine::Color _bgrTexture{0.5F, 0.5F, 0.5F, 0.95F};  // the plain grey behind the page
    int _elementHeight = 0;
    int _horizontalSpacing = 0;
    int _verticalSpacing = 10;
    int _dropdownWidth = 0;
    int _footerY = 0;
    DebuggingInputItem _buildingInput{"lvl"};
    DebuggingInputItem _shardsInput{"0"};
    DebuggingInputItem _hcInput{"0"};
    DebuggingInputItem _acInput{"0"};
    DebuggingInputItem _energyInput{"0"};
    DebuggingDropdownItem _eventsDropdown{"All events"};
    DebuggingDropdownItem _shardsHeroDropdown{"Add shards (select hero)"};
    DebuggingDropdownItem _buildingsDropdown{"Choose Building"};
    DebuggingDropdownItem _serverDropdown{""};
    bool _inGame = false;
};

}  // namespace tidecrown
