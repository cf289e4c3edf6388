/*
 * Fills a player's profile panel and the popup for contacting another player. InitObjects decides
 * once whether the profile is the user's own, and that choice sets where the figures come from and
 * which buttons and lists appear. The figures come from the statistics manager, the panel's
 * parameters or a server request, and all three paths end in PopulateListContent, which redraws
 * the panel from _statisticData and may run many times. The contact button passes a name, an id
 * and a hero id to the popup as parameters, and the popup opens a chat or a mail with them.
 */
#include "view/screens/alliance/profile_screens.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "layouts/ContactOptionsPopup.h"
#include "layouts/PublicProfilePanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/requests_manager.h"
#include "model/network/server_response_constants.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/alliance/alliance_mail.h"
#include "view/screens/alliance/base_alliance_controller.h"
#include "view/screens/alliance/portraits.h"
#include "view/screens/hud/account/change_username_popup_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_PublicProfilePanel;
using Contact = CNST_ContactOptionsPopup;

// These prefixes end in a slash because At joins the two parts without adding a separator.
constexpr const char* D =
    "Root/HeaderContainer/PlayerDetails/PlayerDetailsContainer/PlayersDetailsCell/PlayerDetailsCellContainer/";
constexpr const char* E = "Root/HeaderContainer/PlayerDetails/PlayerDetailsContainer/PlayersHero/PlayerHeroContainer/";
constexpr const char* V = "Root/ScrollviewContainer/Scrollview/VGroup/";

std::string At(const char* prefix, std::string_view path) {
    return std::string(prefix) + std::string(path);
}

// Encoding and decoding again turns a typed group into a generic JSON object, so PopulateList can
// walk the fields of unrelated structs with one loop. A field added to a group's encoding then
// gets its row without a change here.
base::json::Value AsJson(const auto& group) {
    return base::json::Decode<base::json::Value>(base::json::Encode(group));
}

}  // namespace

// Cuts the prefix only when the name starts with exactly this tag and its closing bracket. With an
// empty tag, or a name carrying another tag, the full name comes back unchanged.
std::string PublicProfilePanelController::BareName(const std::string& fullName, const std::string& tag) {
    const std::string prefix = ALLIANCE_TAG_DELIM + tag + "]";
    return !tag.empty() && fullName.starts_with(prefix) ? fullName.substr(prefix.size()) : fullName;
}

// Text that parses as a number is rounded to a whole one and given separators; other text is
// returned as it came. nearbyint follows the current rounding mode, by default ties to even, so
// 2.5 gives 2 and 3.5 gives 4.
std::string PublicProfilePanelController::FigureText(const std::string& value) {
    if (const std::optional<double> number = base::ParseDouble(value)) {
        return Formatter::FormatNumberWithSeparators(std::nearbyint(*number));
    }
    return value;
}

void PublicProfilePanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    // Hidden before the figures are looked for, since a server answer may come later;
    // PopulateListContent shows the content again.
    SetLoadingState(true);
    Find<ButtonComponent>(Layout::PATH_BUTTON_BACK)->SubscribeOnPressEvent(this, [this] { PreviousPanel(); });
    Find(At(V, "CombatStatsSpoiler/SpoilerText"))->SetText(LM::_("PROFILE_COMBAT_STATS"));
    Find(At(V, "HeroStatsSpoiler"))->SetText(LM::_("PROFILE_HERO_STATS"));
    Find(At(V, "ResourceHelpSpoiler"))->SetText(LM::_("NOTIFICATION_RESOURCE_HELP_TITLE"));
    Find(At(V, "MiscSpoiler"))->SetText(LM::_("PROFILE_MISC"));
    _userId = Parameters()->GetString(PARAM_PLAYER_ID);
    // The rest of the class branches on this flag, so it has to be set before the first
    // PopulateListContent.
    _isPrivateProfile = _userId == Game().user->serverUserId();
    if (_isPrivateProfile) {
        _statisticData = Game().statistics->statisticsData;
        PopulateListContent();
        Find<ButtonComponent>(At(D, "EditPlayerNameButton"))
            ->SubscribeOnPressEvent(this, &PublicProfilePanelController::OnEditName);
        Find<ButtonComponent>(At(D, "EditPlayerMottoButton"))
            ->SubscribeOnPressEvent(this, &PublicProfilePanelController::OnEditMoto);
    } else {
        // Figures handed over by the opening screen save a request. Without them the panel stays
        // in its loading state until the server answers, and a failed request returns to the
        // previous panel whatever the code.
        if (const auto given = Parameters()->GetObject<StatisticsData>(PARAM_STATISTICS_DATA)) {
            _statisticData = *given;
            PopulateListContent();
        } else {
            Requests().GetStatistics({.user_id = _userId}, Guarded([this](const StatisticsData& statistics) {
                                         _statisticData = statistics;
                                         PopulateListContent();
                                     }),
                                     Guarded([this](int) { PreviousPanel(); }));
        }
        for (const char* button : {"EditPlayerNameButton", "EditPlayerMottoButton"}) {
            Find(At(D, button))->Hide();
        }
        Find(At(E, "HeroButton"))->Hide();
    }
    // Registered for other players' profiles as well; OnNameChange filters those out.
    if (const base::Ref<UserData> own = Game().user->userData) {
        own->nameListeners.Add(this);
    }
    _statisticsListener = Game().statistics->SubscribeToStatisticsChange(this, [this] {
        // Another player's figures may still be on their way.
        if (_statisticData) {
            // The user's own figures are read from the manager again before the redraw. Another
            // player's profile is redrawn from the figures it already holds, as the manager's are
            // not theirs.
            if (_isPrivateProfile) {
                _statisticData = Game().statistics->statisticsData;
            }
            PopulateListContent();
        }
    });
}

// Undoes the two registrations made in InitObjects. The managers are checked for null first, so a
// teardown after they are gone passes quietly.
void PublicProfilePanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (const base::Ref<UserManager> user = Game().user; user && user->userData) {
        user->userData->nameListeners.Remove(this);
    }
    if (const base::Ref<StatisticsManager> statistics = Game().statistics) {
        statistics->UnsubscribeFromStatisticsUpdate(_statisticsListener);
    }
}

void PublicProfilePanelController::SetLoadingState(bool loading) {
    const auto& children = RootComponent()->Children();
    // Starts at 1, so the root's first child keeps its visibility in both states: with four
    // children, those at 1, 2 and 3 are switched.
    for (size_t index = 1; index < children.size(); ++index) {
        children[index]->SetVisible(!loading);
    }
}

// Needs _statisticData to be filled. Tag ABC and name Bob give "[ABC] Bob"; without a tag the name
// stands alone.
std::string PublicProfilePanelController::HeaderName() const {
    const UserPropertiesData& user = _statisticData->user_properties;
    return user.alliance_tag.empty() ? user.user_name : fmt::format("[{}] {}", user.alliance_tag, user.user_name);
}

// Runs on the first fill and again on each statistics change, so the steps below replace what an
// earlier run left: rows are cleared before they are added and button events before they are
// subscribed.
void PublicProfilePanelController::PopulateListContent() {
    if (!_statisticData) {
        return;
    }
    SetLoadingState(false);
    const StatisticsData& data = *_statisticData;
    const std::string& heroId = data.non_displayable.hero_id;
    // Three cases: a known hero shows its portrait, an id that names none shows the chat avatar,
    // and an empty id leaves both images as they are.
    if (const SpriteConfig* portrait = HeroPortraitOrNull(heroId)) {
        Find(At(D, "PlayerIcon"))->SetImage(portrait);
        Find(At(E, "HeroIcon"))->SetImage(portrait);
    } else if (!heroId.empty()) {
        Find(At(D, "PlayerIcon"))->SetImage(Sprites::CHAT_AVATAR);
        Find(At(E, "HeroIcon"))->SetImage(Sprites::CHAT_AVATAR);
    }
    Find(At(D, "PlayerName"))->SetText(HeaderName());
    Find(At(D, "Power"))
        ->SetText(fmt::format("{}: {}", LM::_("TroopStatPower"),
                              Formatter::FormatNumberWithSeparators(static_cast<double>(data.power.global_power))));
    Find(At(D, "KillNumber"))
        ->SetText(fmt::format("{}: {}", LM::_("PROFILE_KILL_NUMBER"),
                              Formatter::FormatNumberWithSeparators(data.combat.enemy_troops_killed)));
    Find(At(D, "PlayerMotto"))->SetText(data.user_properties.motto.value_or(""));
    const ButtonRef heroButton = Find<ButtonComponent>(At(E, "HeroButton"));
    heroButton->SetText(LM::_("CAPTAIN"));
    // Without this, each redraw would add one more subscription to the same button.
    heroButton->ClearButtonEvents();
    heroButton->SubscribeOnPressEvent(this, &PublicProfilePanelController::OnHeroButton);
    // An empty id skips the lookup; it and an unknown id both end in the "no hero" text.
    const base::Ref<HeroData> hero = heroId.empty() ? nullptr : Design().heroesData->GetHeroData(heroId);
    Find(At(E, "HeroName"))->SetText(hero ? hero->GetName() : LM::_("PROFILE_NO_HERO"));

    std::vector<base::Ref<SpoilerComponent>> spoilers;
    // Folds every spoiler and collects them in child order. Other children are skipped, so the
    // index below counts spoilers only. A redraw therefore also resets what the player had
    // unfolded.
    for (const ComponentRef& child : Find("Root/ScrollviewContainer/Scrollview/VGroup")->Children()) {
        if (const auto spoiler = child.As<SpoilerComponent>()) {
            spoiler->SetShown(false);
            spoilers.push_back(spoiler);
        }
    }
    // The own profile opens the first spoiler, another player's the second. The size check covers
    // a layout with fewer spoilers.
    const size_t opened = _isPrivateProfile ? 0 : 1;
    if (opened < spoilers.size()) {
        spoilers[opened]->SetShown(true);
    }
    // The power breakdown is shown only to its owner; others see just the total set in the header
    // above.
    if (_isPrivateProfile) {
        Find(At(V, "PowerSpoiler"))->SetText(LM::_("TroopStatPower"));
        PopulateList("PowerRankList", AsJson(data.power));
    } else {
        Find(At(V, "PowerRankList"))->Hide();
        Find(At(V, "PowerSpoiler"))->Hide();
    }
    PopulateList("CombatStatsList", AsJson(data.combat));
    PopulateList("HeroStatsList", AsJson(data.hero));
    PopulateList("ResourceHelpList", AsJson(data.resource));
    PopulateList("MiscList", AsJson(data.miscellaneous));
    SetBottomButtons();
    Find("Root/ScrollviewContainer/Scrollview")->MarkForRebuild();
}

void PublicProfilePanelController::PopulateList(const std::string& listPath, const base::json::Value& group) {
    const base::Ref<ListComponent> list = Find<ListComponent>(At(V, listPath));
    list->ClearRows();
    // The rows are already cleared here, so a group that is not an object leaves an empty list.
    if (!group.IsObject()) {
        return;
    }
    for (const auto& [field, value] : group.AsObject()) {
        const ComponentRef row = list->AddRow();
        // The label's key is the STATS prefix plus the field name in capitals, so a field named
        // troops_lost looks up STATS followed by TROOPS_LOST. A new field needs a text under that
        // key.
        row->Find("Column1")->SetText(LM::_(STATS + base::ToUpper(field)));
        // Strings go in without their JSON quotes; other values are encoded to text first. Both
        // then pass through FigureText, so 1234567 gets separators either way.
        row->Find("Column2")->SetText(value.IsString() ? FigureText(value.AsString())
                                                       : FigureText(base::json::Encode(value)));
    }
}

void PublicProfilePanelController::SetBottomButtons() {
    const base::Ref<ListComponent> buttons = Find<ListComponent>(Layout::PATH_MEMBERS_BLOCK);
    buttons->ClearRows();
    // Adds a row with no events left on it and returns it, so the caller attaches exactly one
    // handler.
    const auto add = [&](const char* key) {
        const ButtonRef button = buttons->AddRow<ButtonComponent>();
        button->ClearButtonEvents();
        button->SetText(LM::_(key));
        return button;
    };
    if (_isPrivateProfile) {
        if (Game().user->IsInAlliance()) {
            const ButtonRef alliance = add("BUTTON_ALLIANCE");
            // OnAllianceButton reads the alliance from the button, so it is stored there before a
            // press can happen.
            alliance->SetCustomParameter(PARAMETER_NAME_OBJECT_1, Game().alliance->UserAlliance());
            alliance->SubscribeOnPressEvent(this, &PublicProfilePanelController::OnAllianceButton);
        }
        add("Boost_Title")->SubscribeOnPressEvent(this, &PublicProfilePanelController::OnBoostsButton);
    } else {
        // The tag in the figures tells whether another player has an alliance; the alliance itself
        // is fetched only on a press.
        if (!_statisticData->user_properties.alliance_tag.empty()) {
            add("BUTTON_ALLIANCE")
                ->SubscribeOnPressEvent(this, &PublicProfilePanelController::GetOtherUserAllianceData);
        }
        add("PROFILE_CONTACT")->SubscribeOnPressEvent(this, &PublicProfilePanelController::OnContactButton);
    }
}

void PublicProfilePanelController::OnAllianceButton(const ButtonRef& button) {
    CallNextPanel(PaxUINames::ALLIANCE_PROFILE, ControllerParameters::Empty()->AddParameter(
                                                    BaseAllianceController::PARAM_ALLIANCE_DATA,
                                                    button->GetCustomParameter<AllianceData>(PARAMETER_NAME_OBJECT_1)));
}

void PublicProfilePanelController::GetOtherUserAllianceData(const ButtonRef& button) {
    // Held weakly because SetBottomButtons clears the rows on a redraw, and the button may be gone
    // when the answer arrives. In that case the answer is dropped.
    const base::Weak<ButtonComponent> pressed = button;
    Requests().GetUserAllianceAction({.player_id = _userId},
                                     Guarded([this, pressed](const base::Ref<AllianceData>& alliance) {
                                         if (const ButtonRef shown = pressed.Lock()) {
                                             // Storing the alliance the way the own profile does
                                             // lets OnAllianceButton serve both.
                                             shown->SetCustomParameter(PARAMETER_NAME_OBJECT_1, alliance);
                                             OnAllianceButton(shown);
                                         }
                                     }));
}

void PublicProfilePanelController::OnBoostsButton() {
    CallNextPanel(PaxUINames::BOOST_STATS_PANEL,
                  ControllerParameters::Empty()->AddParameter("preset", Game().heroes->activePreset));
}

void PublicProfilePanelController::OnContactButton() {
    const UserPropertiesData& user = _statisticData->user_properties;
    // No space follows the bracket here, unlike in HeaderName: "[ABC]Bob" against "[ABC] Bob".
    const std::string name =
        user.alliance_tag.empty() ? user.user_name : "[" + user.alliance_tag + "]" + user.user_name;
    UI().ShowPopUp(
        PaxUINames::CONTACT_OPTIONS_POPUP,
        ControllerParameters::Empty()
            ->AddParameter(ContactOptionsPopupController::PARAM_PLAYER_NAME, name)
            ->AddParameter(ContactOptionsPopupController::PARAM_PLAYER_ID, _userId)
            ->AddParameter(ContactOptionsPopupController::PARAM_HERO_ID, _statisticData->non_displayable.hero_id));
}

void PublicProfilePanelController::OnHeroButton() {
    // Opens the user's own active preset, not the hero id in the figures; InitObjects hides this
    // button on other players' profiles.
    const base::Ref<HeroPreset>& preset = Game().heroes->activePreset;
    if (!preset) {
        return;
    }
    CallNextPanel(PaxUINames::HERO_PANEL, ControllerParameters::Empty()
                                              ->AddParameter("HeroId", preset->hero->type)
                                              ->AddParameter("PresetId", preset->presetId));
}

void PublicProfilePanelController::OnEditName() {
    ChangeUsernamePopupController::ShowPopup(
        3, 12, Guarded([](const std::string& name) {
            // The success callback is empty; only a failure is reported here. A code without an
            // entry in the message table gets the general "unable to perform" text.
            Requests().SendChangeNameAction({.name = name}, {}, [](int code) {
                const auto& messages = ServerResponseConstants::CodeMessage();
                const auto found = messages.find(code);
                UI().ShowMessage(found == messages.end() ? LM::_("POP_UP_UNABLE_PERFORM_TITLE") : LM::_(found->second));
            });
        }),
        {}, true);
}

void PublicProfilePanelController::OnEditMoto() {
    ChangeUsernamePopupController::ShowPopup(
        0, 50, [](const std::string& motto) { Game().statistics->OnMottoChange(motto); }, "POP_UP_CHANGE_MOTTO");
}

void PublicProfilePanelController::OnNameChange(const std::string& fullName) {
    if (!_isPrivateProfile || !_statisticData) {
        return;  // another player's header stays as it is
    }
    const std::string tag = _statisticData->user_properties.alliance_tag;
    // The tag to strip comes from the user's data, or from the figures when there is none, while
    // the header is rebuilt with the tag from the figures.
    const std::string bare = BareName(fullName, Game().user->userData ? Game().user->userData->AllianceTag : tag);
    Find(At(D, "PlayerName"))->SetText(tag.empty() ? bare : fmt::format("[{}] {}", tag, bare));
    // The statistics take the name without its tag, since HeaderName puts the tag in front itself.
    Game().statistics->OnNameChange(bare);
}

void ContactOptionsPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    Find(Contact::PATH_ROOT)->SubscribeToClick(this, &ContactOptionsPopupController::OnButtonClose);
    Find<ButtonComponent>(Contact::PATH_DISMISS_BUTTON)
        ->SubscribeOnPressEvent(this, &ContactOptionsPopupController::OnButtonClose);
    userName = Parameters()->GetString(PARAM_PLAYER_NAME);
    userId = Parameters()->GetString(PARAM_PLAYER_ID);
    Find(Contact::PATH_POPUP_NAME)->SetText(userName);
    // The cells share one handler, which tells them apart by ID, so renaming a cell in the layout
    // changes what it does.
    for (const ComponentRef& child : Find(Contact::PATH_CELL_LIST)->Children()) {
        if (const ButtonRef button = child.As<ButtonComponent>()) {
            button->SubscribeOnPressEvent(this, &ContactOptionsPopupController::OnButtonPressed);
        }
    }
}

void ContactOptionsPopupController::OnButtonPressed(const ButtonRef& button) {
    const base::Ref<BaseController> panel = UI().CurrentController();
    // The chat opens on top of the current panel, so this branch needs one as well as the ID.
    if (button->ID() == "PrivateChat" && panel) {
        // The hero id is optional for whoever opens the popup; if left out, the chat gets an empty
        // one.
        const std::string heroId = Parameters()->HasString(PARAM_HERO_ID) ? Parameters()->GetString(PARAM_HERO_ID) : "";
        panel->CallNextPanel(PaxUINames::PRIVATE_CHAT_PANEL, ControllerParameters::Empty()
                                                                 ->AddParameter("userName", userName)
                                                                 ->AddParameter("userId", userId)
                                                                 ->AddParameter("heroId", heroId));
    } else if (button->ID() == "SendMail") {
        OpenMailTo(userName, userId);
    } else {
        UI().ShowLocalizedMessage("NO_IMPLEMENTED");
    }
}

}  // namespace tidecrown
