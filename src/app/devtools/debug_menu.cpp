/*
 * Draws the first developer page, through which a tester switches user or server and asks the
 * server for currency, energy, buildings, shards or shorter events. DrawGUI stacks the sections
 * from top to bottom, and each one returns the y at which it ends. Buttons lead to the Request
 * methods, which check the input, send, and update the local managers from the answer; most of
 * them share _isRequesting, so one grant runs at a time, and report through _message. Show and
 * Hide also take input away from the game and hand it back.
 */
#include "app/devtools/debug_menu.h"

#include "app/devtools/caching_debugging.h"
#include "app/devtools/debug_menu_page2.h"
#include "app/flow/game_flow.h"
#include "base/encoding.h"
#include "base/numbers.h"
#include "engine/gui/immediate_gui.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/loop/screen.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/settings_data.h"
#include "model/economy/energy_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/local_config.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/developer_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/text/localization_manager.h"
#include "platform/preferences.h"
#include "view/input/input_controller.h"

namespace tidecrown {
namespace {

using engine::ImmediateGui;

// The reference is weak, so Instance gives null once the page has gone and doesn't prolong its
// life.
base::Weak<DebugMenu>& Last() {
    static base::Weak<DebugMenu> last;
    return last;
}

int W() {
    return engine::Screen::Width();
}

int H() {
    return engine::Screen::Height();
}

// Empty until there is a user with data, so a request built early carries an empty user id.
std::string UserId() {
    return Game().user && Game().user->userData ? Game().user->userData->UserId : std::string();
}

}  // namespace

base::Ref<DebugMenu> DebugMenu::Instance() {
    return Last().Lock();
}

void DebugMenu::WhenWoken() {
    // The base class subscribes the page to the GUI pass here; without this call it would never be
    // drawn.
    AbstractDebugMenuGuiShortcuts::WhenWoken();
    _elementHeight = H() / 20;
    _horizontalSpacing = W() / 100;
    Last() = this;
    _closeState = State::Button;
    LoadUser();
}

void DebugMenu::LoadUser() {
    if (platform::Preferences::HasKey(USER_NAME_FIELD)) {
        // The saved id becomes the login identifier, the current user and the text in the field at
        // once. As the field then equals the current user, NewUserUI offers no "Create user"
        // button at first.
        _username = _currentUser = LocalConfig::USER_IDENTIFIER() = platform::Preferences::GetString(USER_NAME_FIELD);
    } else {
        // "id" is a placeholder, which NewUserUI treats as no name typed.
        _username = _currentUser = "id";
    }
}

void DebugMenu::WhenStarted() {
    GameFlow::Instance().OnStateChangeEvent.Add(this, &DebugMenu::OnGameStateChanged);
    CachingDebugging::TryClearCacheOnLaunch();
    // Sets the left column for the sections, and InputX, InputWidth, ButtonX and ButtonWidth
    // derive the other two from it. A screen 1000 wide has a spacing of 10, so this gives 666 - 20
    // = 646.
    _dropdownWidth = (2 * W()) / 3 - 2 * _horizontalSpacing;
    _footerY = H() - _elementHeight - _verticalSpacing;
    const ServerConfiguration* current = LocalConfig::GetCurrentServerConfiguration();
    _serverDropdown = DebuggingDropdownItem(current ? current->Name : std::string());
    std::vector<std::string> names;
    for (const ServerConfiguration& configuration : LocalConfig::serverConfigurationList()) {
        names.push_back(configuration.Name);
    }
    _serverDropdown.SetOptions(std::move(names));
}

void DebugMenu::EachFrame() {
    if (engine::Input::BackPressed()) {
        Hide();
    }
    // The options are refreshed each frame because design data and events can arrive, or change,
    // after the page has started.
    RefreshOptions();
}

// In the city and the kingdom a closed panel leaves nothing on the screen, and Show is needed to
// open it again. Elsewhere it shrinks to the "DBG" button.
DebugMenu::State DebugMenu::GetCloseState() const {
    const GameFlowState state = GameFlow::Instance().CurrentState();
    return state == GameFlowState::VILLAGE || state == GameFlowState::KINGDOM ? State::Hidden : _closeState;
}

void DebugMenu::OnGameStateChanged(GameFlowState state) {
    if (state == GameFlowState::KINGDOM || state == GameFlowState::VILLAGE) {
        Hide();
        // From the first arrival in the city or kingdom on, DrawGUI adds the grant sections, which
        // need a loaded game.
        _inGame = true;
    }
}

void DebugMenu::Show() {
    _state = State::Shown;
    // The earlier state is recorded once per opening. A second Show without a Hide would otherwise
    // record the event system as off, and Hide would then leave the game without input.
    if (!_eventSystemTaken) {
        _eventSystemWasOn = engine::EventSystem::IsEnabled();
        _eventSystemTaken = true;
        engine::EventSystem::SetEnabled(false);
    }
    EnableCamera(false);
    if (Game().inputController) {
        Game().inputController->SetEnabled(false);
    }
}

void DebugMenu::Hide() {
    _state = GetCloseState();
    // The "DBG" button opens the panel without going through Show, so there may be nothing to give
    // back; the event system is then left as it is.
    if (std::exchange(_eventSystemTaken, false)) {
        engine::EventSystem::SetEnabled(_eventSystemWasOn);
    }
    EnableCamera(true);
    if (Game().inputController) {
        Game().inputController->SetEnabled(true);
    }
    // Open lists are folded and the message is dropped, so the next opening starts fresh. A
    // message set just before Hide is therefore never seen.
    _serverDropdown.Hide();
    _buildingsDropdown.Hide();
    _eventsDropdown.Hide();
    _shardsHeroDropdown.Hide();
    _message.clear();
}

void DebugMenu::SetUserId(const std::string& id) {
    LocalConfig::USER_IDENTIFIER() = id;
    // The id is saved before the restart, so that LoadUser finds it when the page wakes again.
    platform::Preferences::SetString(USER_NAME_FIELD, id);
    platform::Preferences::Save();
    // Choosing the user who is already playing saves the id but doesn't restart the game.
    if (id != _currentUser) {
        _currentUser = id;
        GameFlow::Instance().RestartGame(false);
        GameFlow::Instance().GameStateToLoad = GameFlowState::VILLAGE;
    }
}

void DebugMenu::RefreshOptions() {
    const BuildingsData& buildings = *Design().buildingData;
    // Filled once, when the design data is there. Codes and names are added in step, so the
    // dropdown's index is also the index into _buildingCodes, on which RequestBuilding relies.
    if (_buildingCodes.empty() && !buildings.buildings.empty()) {
        std::vector<std::string> names;
        for (const auto& [code, building] : buildings.buildings) {
            _buildingCodes.push_back(code);
            names.push_back(LocalizationManager::GetValue(building->name));
        }
        _buildingsDropdown.SetOptions(std::move(names));
    }
    // Index 0 is a null entry that pairs with the title "All events", which keeps both lists in
    // step: the second running event has index 2 in each. The list is rebuilt at each refresh, so
    // events that have ended drop out.
    _globalEventIDS = {nullptr};
    if (Game().gameEventManager) {
        std::vector<std::string> titles = {"All events"};
        for (const base::Ref<GameEventRunningInstanceData>& event :
             Game().gameEventManager->GameEventRunningInstanceDataList()) {
            _globalEventIDS.push_back(event);
            titles.push_back(LocalizationManager::GetValue(event->Name));
        }
        _eventsDropdown.SetOptions(std::move(titles));
    }
    if (!Design().heroesData->heroes.empty()) {
        std::vector<std::string> codes;
        for (const auto& [code, hero] : Design().heroesData->heroes) {
            codes.push_back(code);
        }
        // The options are the hero codes themselves, so RequestShards can use the chosen text as a
        // key without a second list.
        _shardsHeroDropdown.SetOptions(std::move(codes));
    }
}

void DebugMenu::DrawGUI() {
    engine::GuiSkin& skin = ImmediateGui::Skin();
    // The skin is shared, so the font and scrollbar set here once also serve the other pages;
    // AddMaterialsDebugMenu, for one, works out its columns from this scrollbar width.
    if (!std::exchange(_skinInitialized, true)) {
        constexpr float SCROLLBAR_SHARE = 0.07F;
        skin.fontSize = _elementHeight / 2;
        skin.verticalScrollbarWidth = static_cast<float>(W()) * SCROLLBAR_SHARE;
        skin.boxBackground = _bgrTexture;
    }
    if (_state == State::Button) {
        DrawButton(W() - 2 * _elementHeight, 2 * _elementHeight, 2 * _elementHeight, _elementHeight, "DBG",
                   [this] { _state = State::Shown; });
        return;
    }
    if (_state == State::Hidden) {
        return;
    }
    ImmediateGui::Box({0, 0, static_cast<float>(W()), static_cast<float>(H())});
    int y = _verticalSpacing;
    // Each section draws from y and returns its lower edge; half a row is added as a gap. A
    // section of 50 pixels that starts at 100, with rows of 50, puts the next at 100 + 50 + 25 =
    // 175.
    const auto section = [&](int (DebugMenu::*draw)(int)) { y = (this->*draw)(y) + _elementHeight / 2; };
    section(&DebugMenu::NewUserUI);
    section(&DebugMenu::ServerSelectUI);
    if (_inGame) {
        section(&DebugMenu::HardCurrencyUI);
        section(&DebugMenu::AllianceCurrencyUI);
        section(&DebugMenu::EnergyUI);
        section(&DebugMenu::BuildingUI);
        section(&DebugMenu::ShardsUI);
        section(&DebugMenu::EventsUI);
    }
    DrawLabel(_horizontalSpacing, y, W(), 2 * _elementHeight, _message);
    DrawButton(_horizontalSpacing, _footerY, W() / 2 - 2 * _horizontalSpacing, _elementHeight, "Close",
               [this] { Hide(); });
    // Pushing the second page disables this one, and "Back" there enables it again.
    DrawButton(_horizontalSpacing + W() / 2, _footerY, W() / 2 - 2 * _horizontalSpacing, _elementHeight, "Next >>",
               [this] { AbstractDebugMenu::Show<DebugMenuPage2>(this); });
}

int DebugMenu::NewUserUI(int y) {
    const int eh = _elementHeight;
    const int hs = _horizontalSpacing;
    DrawButton(hs, y, W() - 2 * hs, eh, "Generate new user", [this] {
        _username = base::NewGuid();
        // Hide comes first because SetUserId restarts the game for the new id; input and camera
        // are handed back before that.
        Hide();
        SetUserId(_username);
    });
    y += eh + _verticalSpacing;
    DrawLabel(hs, y, 2 * eh, eh, "User");
    _username = ImmediateGui::TextField({static_cast<float>(2 * (eh + hs)), static_cast<float>(y),
                                         static_cast<float>(W() - 2 * eh - 3 * hs), static_cast<float>(eh)},
                                        _username);
    y += eh + _verticalSpacing;
    // With the placeholder or the current user in the field there is nobody to switch to, so the
    // button and its row are left out.
    if (_username == "id" || _username == _currentUser) {
        return y;
    }
    DrawButton(hs, y, W(), eh, "Create user", [this] {
        SetUserId(_username);
        Hide();
    });
    return y + eh;
}

int DebugMenu::ServerSelectUI(int y) {
    // The click is only noted in the callback and handled after it, since the return below has to
    // leave this method and not just the callback.
    bool go = false;
    DrawButton(ButtonX(), y, ButtonWidth(), _elementHeight, "GO!", [&] { go = true; });
    // With nothing chosen there is no configuration to switch to.
    if (go && _serverDropdown.Value()) {
        LocalConfig::SetCurrentServerConfiguration(*_serverDropdown.Value());
        // The choice must be in the saved preferences before the restart.
        platform::Preferences::Save();
        Hide();
        GameFlow::Instance().RestartGame(false);
        return y;
    }
    _serverDropdown.Draw(_horizontalSpacing, y, _dropdownWidth, _elementHeight);
    // The dropdown's current height is added, not one row, so the sections below make room for it.
    return y + _serverDropdown.CurrentHeight();
}

// The three columns fit the width exactly. On a screen 1000 wide, with a spacing of 10 and a left
// column of 646, the input starts at 656 and is 177 - 10 = 167 wide, so it ends at 823; the button
// starts at 833, is 177 - 20 = 157 wide and ends at 990, one spacing from the edge.
int DebugMenu::InputX() const {
    return _horizontalSpacing + _dropdownWidth;
}

int DebugMenu::InputWidth() const {
    return (W() - _dropdownWidth) / 2 - _horizontalSpacing;
}

int DebugMenu::ButtonX() const {
    return _horizontalSpacing + _dropdownWidth + (W() - _dropdownWidth) / 2;
}

int DebugMenu::ButtonWidth() const {
    return (W() - _dropdownWidth) / 2 - 2 * _horizontalSpacing;
}

int DebugMenu::HardCurrencyUI(int y) {
    DrawLabel(_horizontalSpacing, y, _dropdownWidth - _horizontalSpacing, _elementHeight, "Get some free money (HC): ");
    _hcInput.Draw(InputX(), y, InputWidth(), _elementHeight);
    DrawButton(ButtonX(), y, ButtonWidth(), _elementHeight, "GO!", [this] { RequestHardCurrency(); });
    return y + _elementHeight;
}

int DebugMenu::AllianceCurrencyUI(int y) {
    DrawLabel(_horizontalSpacing, y, _dropdownWidth - _horizontalSpacing, _elementHeight,
              "Get some alliance currency: ");
    _acInput.Draw(InputX(), y, InputWidth(), _elementHeight);
    DrawButton(ButtonX(), y, ButtonWidth(), _elementHeight, "GO!", [this] { RequestAllianceCurrency(); });
    return y + _elementHeight;
}

int DebugMenu::EnergyUI(int y) {
    DrawLabel(_horizontalSpacing, y, _dropdownWidth - _horizontalSpacing, _elementHeight, "Boost your energy: ");
    // Clamped before the field is drawn, so that this frame already shows the reduced number.
    ClampEnergy();
    _energyInput.Draw(InputX(), y, InputWidth(), _elementHeight);
    DrawButton(ButtonX(), y, ButtonWidth(), _elementHeight, "GO!", [this] { RequestEnergy(); });
    return y + _elementHeight;
}

int DebugMenu::BuildingUI(int y) {
    _buildingInput.Draw(InputX(), y, InputWidth(), _elementHeight);
    DrawButton(ButtonX(), y, ButtonWidth(), _elementHeight, "GO!", [this] { RequestBuilding(); });
    _buildingsDropdown.Draw(_horizontalSpacing, y, _dropdownWidth, _elementHeight);
    return y + _buildingsDropdown.CurrentHeight();
}

int DebugMenu::ShardsUI(int y) {
    _shardsInput.Draw(InputX(), y, InputWidth(), _elementHeight);
    DrawButton(ButtonX(), y, ButtonWidth(), _elementHeight, "GO!", [this] { RequestShards(); });
    _shardsHeroDropdown.Draw(_horizontalSpacing, y, _dropdownWidth, _elementHeight);
    return y + _shardsHeroDropdown.CurrentHeight();
}

int DebugMenu::EventsUI(int y) {
    _eventETA = ImmediateGui::TextField({static_cast<float>(InputX()), static_cast<float>(y),
                                         static_cast<float>(InputWidth()), static_cast<float>(_elementHeight)},
                                        _eventETA);
    DrawButton(ButtonX(), y, ButtonWidth(), _elementHeight, "GO!", [this] { RequestEventsSpeedup(); });
    _eventsDropdown.Draw(_horizontalSpacing, y, _dropdownWidth, _elementHeight);
    return y + _eventsDropdown.CurrentHeight();
}

// Cuts the typed amount to what still fits. With 30 missing, 50 becomes "30" and the message tells
// why, while 20 stays as typed. Text that isn't a number is left for RequestEnergy to reject, and
// there is no limit before the energy manager exists.
void DebugMenu::ClampEnergy() {
    const std::optional<int> typed = base::ParseInt(_energyInput.Text);
    if (!typed || !Game().energy) {
        return;
    }
    const int missing = base::RoundToInt(Game().energy->MissingEnergy());
    if (*typed > missing) {
        _energyInput.Text = std::to_string(missing);
        _message = "Maximum energy amount is " +
                   base::ToText(Design().settingsData->CityVariables().energy_maxcapacity) + " and you already have " +
                   std::to_string(Game().energy->EnergyCurrentValue());
    }
}

void DebugMenu::OnRequestFailed(int code) {
    base::Log::Warning("[DebugMenu] The server refused the grant: {}", code);
    _message = "Error: " + std::to_string(code);
    // Without this a refused grant would lock all the requests that check the flag.
    _isRequesting = false;
}

void DebugMenu::RequestHardCurrency() {
    RequestCurrency(_hcInput, "Insert the hard currency amount that you want to get!",
                    [](int amount, const auto& onDone, const auto& onFail) {
                        Requests().RequestDebugGiveHC({.user_id = UserId(), .hc_amount = amount}, onDone, onFail);
                    });
}

void DebugMenu::RequestAllianceCurrency() {
    RequestCurrency(_acInput, "Insert the alliance currency amount that you want to get!",
                    [](int amount, const auto& onDone, const auto& onFail) {
                        Requests().RequestDebugGiveAC({.user_id = UserId(), .ac_amount = amount}, onDone, onFail);
                    });
}

// The course shared by both currencies: parse, lock, send through the given function, then
// refresh. Only the prompt and the request differ, and those come from the caller.
void DebugMenu::RequestCurrency(const DebuggingInputItem& input, const char* prompt, const CurrencySender& send) {
    if (_isRequesting) {
        return;
    }
    const std::optional<int> amount = base::ParseInt(input.Text);
    if (!amount) {
        _message = prompt;
        return;
    }
    _isRequesting = true;
    _message = "Waiting for the server...";
    send(*amount, Guarded([this](const std::string&) {
        // The answer to the grant isn't used for the new balance, so the resources are fetched in
        // a second request. "Done" appears when that one has been answered.
        Requests().GetResources(Guarded([this](const GetResourcesResponseData& response) {
            if (response.resources && Game().resources) {
                Game().resources->SetResources(*response.resources);
            }
            _message = "Done";
        }));
        // The lock opens once the grant is confirmed, without waiting for the refresh, so a
        // refresh that fails doesn't block the next grant.
        _isRequesting = false;
    }),
         Guarded([this](int code) { OnRequestFailed(code); }));
}

void DebugMenu::RequestEnergy() {
    if (_isRequesting) {
        return;
    }
    const std::optional<int> amount = base::ParseInt(_energyInput.Text);
    if (!amount) {
        _message = "Insert the energy amount that you want to get!";
        return;
    }
    // The amount has already been read, so the field can be cleared; a second press then asks for
    // 0 and not for the same amount again.
    _energyInput.Text = "0";
    _isRequesting = true;
    _message = "Waiting for the server...";
    Requests().RequestDebugAddEnergy({.amount = *amount}, Guarded([this](const DebugAddEnergyResponseData& response) {
                                         _message = "Done!";
                                         if (Game().energy) {
                                             // The energy manager is set up anew from the server's
                                             // figures. ClampEnergy then measures the missing
                                             // energy against the new level.
                                             Game().energy->Init(response.energy);
                                         }
                                         _isRequesting = false;
                                     }),
                                     Guarded([this](int code) { OnRequestFailed(code); }));
}

void DebugMenu::RequestBuilding() {
    if (_isRequesting) {
        return;
    }
    // The selection is used as an index into _buildingCodes below. A negative one means nothing is
    // chosen, and the upper bound also covers a list that is still empty.
    if (_buildingsDropdown.Selected() < 0 || _buildingsDropdown.Selected() >= std::ssize(_buildingCodes)) {
        _message = "Please select a building to build!";
        return;
    }
    const std::optional<int> level = base::ParseInt(_buildingInput.Text);
    if (!level) {
        _message = "Please insert a valid level for the building!";
        return;
    }
    _isRequesting = true;
    _message = "Waiting for the server...";
    Requests().RequestDebugBuild(
        {.user_id = UserId(), .building_code = _buildingCodes[_buildingsDropdown.Selected()], .building_level = *level},
        Guarded([this](const std::string&) {
            // The answer holds only text, so the building part of the login data is loaded again
            // and the local buildings are rebuilt from it.
            Game().online->LoginManager().UpdateLoginData(
                OnlineConstants::BUILDING_DATA(), Guarded([this] {
                    if (Game().buildings) {
                        Game().buildings->Init(LoginManager::LoginData().buildings);
                    }
                    if (Game().statistics) {
                        // The statistics are told after the buildings have been replaced, so that
                        // they find the new ones.
                        Game().statistics->OnBuildingsReloaded();
                    }
                    _message = "Done!";
                    // Unlike with the currencies, the lock is held until the reload is done, so
                    // two reloads of the buildings don't overlap.
                    _isRequesting = false;
                }));
        }),
        Guarded([this](int code) { OnRequestFailed(code); }));
}

void DebugMenu::RequestShards() {
    if (_isRequesting) {
        return;
    }
    const std::optional<std::string> hero = _shardsHeroDropdown.Value();
    if (!hero) {
        _message = "Please select a hero to add shards to!";
        return;
    }
    const std::optional<int> amount = base::ParseInt(_shardsInput.Text);
    if (!amount) {
        _message = "Please insert a valid shards amount!";
        return;
    }
    const base::Ref<HeroData> data = Design().heroesData->GetHeroData(*hero);
    // The user is named by serverUserId here, whereas the currency and building requests use
    // UserId().
    DebugAddShardsRequestData request{.user_id = Game().user ? Game().user->serverUserId() : std::string()};
    // Shards are counted under the id of the hero's shard. A hero with no data or no shard entry
    // falls back to the hero code.
    request.shards[data && data->shard ? data->shard->shard_id : *hero] = *amount;
    _isRequesting = true;
    _message = "Waiting for the server...";
    // The request is captured by copy, as the local is gone when the answer comes. Its shards are
    // added to the local resources once the heroes have been reloaded, so the screen shows the
    // amount asked for.
    Requests().RequestDebugAddShards(request, Guarded([this, request](const DebugAddShardsResponseData&) {
                                         Game().online->LoginManager().UpdateLoginData(
                                             OnlineConstants::GET_HEROES(), Guarded([this, request] {
                                                 if (Game().resources) {
                                                     Game().resources->AddShards(request.shards);
                                                 }
                                                 _message = "Done!";
                                                 _isRequesting = false;
                                             }));
                                     }),
                                     Guarded([this](int code) { OnRequestFailed(code); }));
}

void DebugMenu::RequestEventsSpeedup() {
    const std::optional<int> eta = base::ParseInt(_eventETA);
    if (!eta) {
        _message = "Insert the number of seconds until the events end!";
        return;
    }
    GlobalEventsSpeedupRequestData request{.eta = *eta};
    // With no entry chosen the caption "All events" stands for all of them.
    const int chosen = _eventsDropdown.Selected();
    // Index 0 and no selection leave events unset, which asks for all of them; index 2 sends the
    // Id of the second running event alone. The bound is checked because the list is rebuilt each
    // frame and may have become shorter than the selection.
    if (chosen > 0 && chosen < std::ssize(_globalEventIDS) && _globalEventIDS[chosen]) {
        request.events = std::vector<std::string>{_globalEventIDS[chosen]->Id};
    }
    // Neither callback touches the page, so they need no guard and _isRequesting isn't involved. A
    // refusal goes to the log, because Hide closes the panel and clears the message right after
    // sending.
    Requests().RequestGlobalEventsSpeedup(
        request,
        [](const GlobalEventsSpeedupResponseData& response) {
            if (Game().gameEventManager) {
                Game().gameEventManager->UpdateRunningEventsFinishTime(&response.modified_events);
            }
        },
        [](int code) { base::Log::Warning("[DebugMenu] The server refused the speed-up: {}", code); });
    Hide();
}

}  // namespace tidecrown
