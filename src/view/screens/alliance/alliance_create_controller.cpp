/*
 * Validates and edits the fields of one alliance, then sends them either to found it or to save
 * changes. Each input handler writes the text to the model, the model raises OnStateUpdate with
 * the field's validity, and the controller answers by switching the check and cross icons and the
 * create button. The tag also depends on a server search, whose result the model keeps in
 * _isTagUsed. PrepareModel has to run before InitObjects, which uses the fields, the button and
 * the model bound there. InitObjects then picks the create or the edit set-up once, by whether the
 * player is in an alliance.
 */
#include "view/screens/alliance/alliance_create_controller.h"

#include "base/clock.h"
#include "base/random.h"
#include "base/text.h"
#include "layouts/AllianceCreate.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/tracking/tracking_manager.h"
#include "view/ui/components/controls/input_text_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AllianceCreate;
using Setting = BaseAllianceModel::Setting;

constexpr int NAME_OR_TAG_IN_USE = 4051;
constexpr int OFFENSIVE_WORDS = 8506;

bool HasSpace(std::string_view text) {
    // The unsigned char parameter matters: std::isspace has undefined behaviour for negative
    // values, which bytes of non-ASCII UTF-8 text can be where char is signed.
    return std::ranges::any_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// Lengths are counted in UTF-16 units, not bytes, so "é" counts as 1 although it takes two bytes
// in UTF-8. The limits and the on-screen counters both use this function and so agree.
int LengthOf(std::string_view text) {
    return base::Utf16Length(text);
}

std::string Limit(int maximum) {
    return "/" + std::to_string(maximum);
}

// Maps the field codes of an offensive-words error to localized field names. An unknown code gives
// an empty string, which would leave a gap in the message built by OffensiveWordsText.
std::string FieldName(int code) {
    switch (code) {
        case 8502:
            return LM::_("JoinAlliance_AllianceName");
        case 8503:
            return LM::_("JoinAlliance_AllianceDescription");
        case 8504:
            return LM::_("JoinAlliance_AllianceMotto");
        case 8505:
            return LM::_("JoinAlliance_AllianceTag");
        default:
            return {};
    }
}

}  // namespace

// The model

bool AllianceCreateModel::StatusName() const {
    const std::string name = AllianceName();
    const int length = LengthOf(name);
    // The pattern's * also matches empty text, so the minimum length is what refuses an empty
    // name. "Tide7" passes, while "ab" is too short and "my clan" fails on its space.
    return length >= NAME_MIN_LENGTH && length <= NAME_MAX_LENGTH && !HasSpace(name) && std::regex_match(name, _regex);
}

bool AllianceCreateModel::StatusTag() const {
    const std::string tag = AllianceTag();
    // The tag must have exactly TAG_MAX_LENGTH characters, since the maximum serves as the minimum
    // too: "AB" fails and "AB1" passes, provided it is not marked as used.
    return LengthOf(tag) == TAG_MAX_LENGTH && !HasSpace(tag) && std::regex_match(tag, _regex) && !_isTagUsed;
}

bool AllianceCreateModel::StatusMotto() const {
    const std::string motto = AllianceMotto();
    const int length = LengthOf(motto);
    // Spaces are allowed inside a motto, but one made only of whitespace is refused even when its
    // length fits: " " has length 1 and still fails.
    return length >= DETAILS_MIN_LENGTH && length <= DETAILS_MAX_LENGTH && !Formatter::HasWhitespaceOnly(motto);
}

bool AllianceCreateModel::StatusDescription() const {
    // There is no lower bound, so an empty description is valid and does not hold back the button.
    return LengthOf(AllianceDescription()) <= DESCRIPTION_MAX_LENGTH;
}

bool AllianceCreateModel::IsCreatePossible() const {
    return StatusName() && StatusTag() && StatusMotto() && StatusDescription();
}

void AllianceCreateModel::SetIsTagUsed(bool used) {
    _isTagUsed = used;
    // The used flag is not part of the alliance data, yet StatusTag depends on it. The update is
    // therefore raised by hand, so that the icons and the button follow the new flag.
    UpdateAllianceData(Setting::Tag);
}

void AllianceCreateModel::TriggerAlliancesListUpdate(const std::vector<ListAlliancesResponseData>& found,
                                                     const std::string& ownTag) {
    // With no tag of their own, the player is blocked when the single result carries the typed
    // tag: typing "ABC" and finding "ABC" marks it used. A player whose alliance is "ABC" is not
    // blocked by finding "ABC", as that is their own alliance, but is blocked by a single result
    // "XYZ".
    _isTagUsed = found.size() == 1 && (ownTag.empty() ? found[0].tag == AllianceTag() : found[0].tag != ownTag);
    UpdateAllianceData(Setting::Tag);
}

void AllianceCreateModel::SetAllianceSymbolNumber(int index) {
    _allianceSymbolNumber = index;
    SetAllianceIcon(Sprites::ALLIANCE_ICONS.at(static_cast<size_t>(index)));
}

void AllianceCreateModel::ResetValues() {
    // The new data goes in before the symbol is set, because SetAllianceSymbolNumber also sets the
    // icon; in the other order the icon would go to the data being replaced.
    SetData(tidecrown::AllianceData::DefaultData());
    SetAllianceSymbolNumber(1);
    _isTagUsed = false;  // a refused or abandoned tag must not keep the next screen from saving
}

CreateAllianceRequestData AllianceCreateModel::CreateRequestData() const {
    return CreateAllianceRequestData(*AllianceData());
}

EditAllianceRequestData AllianceCreateModel::EditRequestData() const {
    return EditAllianceRequestData(*AllianceData());
}

void AllianceCreateModel::UpdateAllianceData(Setting setting) {
    // The base handling runs first, then the field is checked again and its validity raised
    // through OnStateUpdate. Every validity change the screen shows passes through here, so a new
    // setting needs its own case.
    BaseAllianceModel::UpdateAllianceData(setting);
    switch (setting) {
        case Setting::Name:
            return UpdateState(setting, StatusName());
        case Setting::Tag:
            return UpdateState(setting, StatusTag());
        case Setting::Motto:
            return UpdateState(setting, StatusMotto());
        case Setting::Description:
            return UpdateState(setting, StatusDescription());
        case Setting::Symbol:
            // A symbol is picked from a fixed set, not typed, so there is nothing to validate.
            return UpdateState(setting, true);
    }
}

// The screen

base::Ref<AllianceData> AllianceCreateController::InitialAllianceData() const {
    // A member starts from their own alliance and edits it; anyone else starts from the base
    // class's initial data.
    return Game().alliance->IsInAlliance() ? Game().alliance->UserAlliance()
                                           : BaseAllianceController::InitialAllianceData();
}

AllianceCreateController::Field AllianceCreateController::BindField(std::string_view block, std::string_view input) {
    const ComponentRef container = Find("Root/Scrollview/" + std::string(block));
    // The holder is the input's parent path: "AllianceBarChecked/AllianceName" is cut at its last
    // slash to "AllianceBarChecked", where the two icons are looked up. The counter and limit sit
    // one level higher, directly in the block. An input path therefore needs a slash in it.
    const ComponentRef holder = container->Find(input.substr(0, input.rfind('/')));
    return {.input = container->Find<InputTextComponent>(input),
            .check = holder->GetChild("CheckIcon"),
            .cross = holder->GetChild("CrossIcon"),
            .counter = container->GetChild("CurrentNumber"),
            .limit = container->GetChild("TotalNumber")};
}

void AllianceCreateController::PrepareModel() {
    BaseAllianceController::PrepareModel();
    _model = GetAllianceModel<AllianceCreateModel>();
    _name = BindField("AllianceNameBlock", "AllianceBarChecked/AllianceName");
    _tag = BindField("AllianceTagBlock", "AllianceBarChecked/AllianceTag");
    _motto = BindField("AllianceMottoBlock", "AllianceBarChecked/AllianceMotto");
    _description = BindField("AllianceDescriptionBlock", "InputField/Field");
    Find<ButtonComponent>(Layout::PATH_RANDOM_BUTTON)
        ->SubscribeOnPressEvent(this, &AllianceCreateController::OnRandomSymbol);
    Find<ButtonComponent>(Layout::PATH_CUSTOMIZE_BUTTON)->SubscribeOnPressEvent(this, [] {
        UI().ShowMessage("CUSTOMIZE SYMBOL - not implemented");
    });
    _createButton = Find<ButtonComponent>(Layout::PATH_CREATE_BUTTON);
    _createButton->SetText(LM::_("Create"));
    Find("Root/Scrollview/AllianceNameBlock/InputNoticeText")
        ->SetText(LM::_("3 characters minimum. Regular characters only, no space allowed"));
    Find("Root/Scrollview/AllianceTagBlock/InputNoticeText")
        ->SetText(LM::_("exactly 3 characters. Regular characters only, no space allowed"));
    Find("Root/Scrollview/AllianceMottoBlock/InputNoticeText")->SetText(LM::_(""));
    FillSymbols();
    // The listeners are added after the symbols are filled, so nothing raised while the strip is
    // being built reaches the handlers.
    _model->OnStateUpdate.Add(this, &AllianceCreateController::OnStateUpdate);
    _model->OnAllianceDataReset.Add(this, &AllianceCreateController::OnEdited);
}

void AllianceCreateController::FillSymbols() {
    _symbols = Find<HScrollSnapComponent>("Root/Scrollview/AllianceSymbolBlock/Scrollview");
    _symbols->SetSelectedEnlargeCoef({1.1F, 1.3F});
    // The loop reads one icon per slot with at(), so ALLIANCE_ICONS needs at least SYMBOLS_COUNT
    // entries.
    for (int index = 0; index < AllianceCreateModel::SYMBOLS_COUNT; ++index) {
        const ComponentRef item = _symbols->AddElement();
        // The index travels with the item as a parameter, and both the click handler and
        // OnSymbolSelected read it back to learn which symbol was meant.
        item->SetImage(Sprites::ALLIANCE_ICONS.at(static_cast<size_t>(index)))->SetCustomParameter(PARAM_INDEX, index);
        item->SubscribeToClick(this, [this](const ComponentRef& clicked) {
            const int chosen = clicked->GetCustomParameter<int>(PARAM_INDEX);
            _model->SetAllianceSymbolNumber(chosen);
            _symbols->SetCurrentSelectedIndex(chosen);
        });
    }
    _symbols->MarkForRebuild();
    const auto& icons = Sprites::ALLIANCE_ICONS;
    // The strip's position is recovered from the icon in the alliance data. An icon that is not in
    // the table shows slot 0, without changing the icon in the model.
    const auto found = std::ranges::find(icons, _model->AllianceIcon());
    _symbols->SetCurrentSelectedIndex(found == icons.end() ? 0 : static_cast<int>(found - icons.begin()));
    // Subscribed after the initial selection, so that placing the strip does not count as a choice
    // by the player and write back to the model.
    _symbols->onSelectionChanged.Add(this, &AllianceCreateController::OnSymbolSelected);
}

void AllianceCreateController::InitObjects() {
    BaseAllianceController::InitObjects();
    SetTitle("Alliances");
    _tabs = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    _privacy = Find<ToggleComponent>(Layout::PATH_ALLIANCE_PRIVACY_BLOCK);
    _privacy->SubscribeOnButtonSelected(this, &AllianceCreateController::OnPrivacySelected);
    // Without this parameter the type is DEFAULT, for which EditSetUp leaves every section open.
    _settingsType =
        Parameters()->GetObject<AllianceSettingsType>(TYPE_PARAMETER).value_or(AllianceSettingsType::DEFAULT);
    Game().alliance->onLeaveAlliance.Add(this, &AllianceCreateController::OnLeaveAlliance);
    _description.input->SetLineType(engine::LineType::MultiLineNewline);
    _isEditing = Game().alliance->IsInAlliance();
    if (_isEditing) {
        EditSetUp();
    } else {
        CreateSetUp();
    }
}

// Fills the input, its counter and its limit together. A name "Tide" with maximum 15 shows "4" and
// "/15".
void AllianceCreateController::ShowField(const Field& field, const std::string& text, int maximum) {
    field.input->SetText(text);
    field.counter->SetText(std::to_string(LengthOf(text)));
    field.limit->SetText(Limit(maximum));
}

void AllianceCreateController::CreateSetUp() {
    BindAllianceTabs(*_tabs, AllianceTab::CreateTab);
    _tabs->SubscribeOnSelectionChangedEvent(this, &AllianceCreateController::OnTabSelected);
    // The fields are filled before the change handlers are attached. Otherwise setting the text
    // could run OnTagChanged, which marks the tag as used before the player has typed anything.
    ShowField(_name, _model->AllianceName(), AllianceCreateModel::NAME_MAX_LENGTH);
    ShowField(_tag, _model->AllianceTag(), AllianceCreateModel::TAG_MAX_LENGTH);
    ShowField(_motto, _model->AllianceMotto(), AllianceCreateModel::DETAILS_MAX_LENGTH);
    ShowField(_description, _model->AllianceDescription(), AllianceCreateModel::DESCRIPTION_MAX_LENGTH);
    _name.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnNameChanged);
    _tag.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnTagChanged);
    _motto.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnMottoChanged);
    _description.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnDescriptionChanged);
    _tag.input->SubscribeOnEndEdit(this, &AllianceCreateController::OnTagEditEnded);
    _createButton->SubscribeOnPressEvent(this, &AllianceCreateController::OnCreate);
    _createButton->SetEnabled(false);
    // Both icons stay hidden until a field first reports its state, so an untouched form is not
    // covered in crosses.
    for (const Field* field : {&_name, &_tag, &_motto, &_description}) {
        field->check->Hide();
        field->cross->Hide();
    }
    _privacy->SetSelectedToggle(Find<ToggleComponent>(Layout::PATH_PUBLIC_CHECK_BOX));
}

// Prepares the screen for an existing alliance. The tag starts as not used, so an unchanged tag
// needs no search before saving; only typing in it makes a new search necessary.
void AllianceCreateController::EditSetUp() {
    Find(Layout::PATH_TOP_BAR_MIDDLE)->Hide();
    _tag.input->SubscribeOnEndEdit(this, &AllianceCreateController::OnTagEditEnded);
    _privacy->SetSelectedToggle(Find<ToggleComponent>(
        _model->Privacy() != ClanType::OPEN ? Layout::PATH_PRIVATE_CHECK_BOX : Layout::PATH_PUBLIC_CHECK_BOX));
    ShowField(_description, _model->AllianceDescription(), AllianceCreateModel::DESCRIPTION_MAX_LENGTH);
    _description.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnDescriptionChanged);
    _createButton->SubscribeOnPressEvent(this, &AllianceCreateController::OnSave);
    _createButton->SetText(LM::_("REPORT_SAVE_BUTTON"));
    // The button is disabled after the privacy toggle is set, since that selection can reach
    // OnPrivacySelected and through UpdateButton enable saving before anything has changed.
    _createButton->SetEnabled(false);

    const std::string& self = Game().user->serverUserId();
    const base::Ref<AllianceData>& alliance = _model->AllianceData();
    // A co-leader gets neither the blocks nor the section headers of name, motto, symbol and tag,
    // and no change handlers are attached for them. IsCreatePossible still checks the hidden
    // values, so they must be valid in the loaded data for saving to be enabled.
    if (alliance->UserIsInAlliance(self) && alliance->GetMemberRole(self) == MemberType::CO_LEADER) {
        for (const char* block : {Layout::PATH_ALLIANCE_NAME_BLOCK, Layout::PATH_ALLIANCE_MOTTO_BLOCK,
                                  Layout::PATH_ALLIANCE_SYMBOL_BLOCK, Layout::PATH_ALLIANCE_TAG_BLOCK}) {
            Find(block)->Hide();
        }
        for (const char* section : {Layout::PATH_ALLIANCE_NAME_SECTION, Layout::PATH_ALLIANCE_MOTTO_SECTION,
                                    Layout::PATH_ALLIANCE_SYMBOL_SECTION, Layout::PATH_ALLIANCE_TAG_SECTION}) {
            Find(section)->Hide();
        }
    } else {
        ShowField(_name, _model->AllianceName(), AllianceCreateModel::NAME_MAX_LENGTH);
        ShowField(_tag, _model->AllianceTag(), AllianceCreateModel::TAG_MAX_LENGTH);
        ShowField(_motto, _model->AllianceMotto(), AllianceCreateModel::DETAILS_MAX_LENGTH);
        const auto collapse = [this](std::initializer_list<const char*> sections) {
            for (const char* section : sections) {
                Find<SpoilerComponent>(section)->SetShown(false);
            }
        };
        // When the screen is opened to change one text, the other sections are folded so that this
        // one stands out. They are collapsed, not hidden, and can still be edited.
        if (_settingsType == AllianceSettingsType::MOTTO) {
            collapse({Layout::PATH_ALLIANCE_NAME_SECTION, Layout::PATH_ALLIANCE_TAG_SECTION,
                      Layout::PATH_ALLIANCE_DESCRIPTION_SECTION, Layout::PATH_ALLIANCE_SYMBOL_SECTION,
                      Layout::PATH_ALLIANCE_PRIVACY_SECTION});
        } else if (_settingsType == AllianceSettingsType::DESCRIPTION) {
            collapse({Layout::PATH_ALLIANCE_NAME_SECTION, Layout::PATH_ALLIANCE_TAG_SECTION,
                      Layout::PATH_ALLIANCE_MOTTO_SECTION, Layout::PATH_ALLIANCE_SYMBOL_SECTION,
                      Layout::PATH_ALLIANCE_PRIVACY_SECTION});
        }
        _name.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnNameChanged);
        _tag.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnTagChanged);
        _motto.input->SubscribeOnChangeValue(this, &AllianceCreateController::OnMottoChanged);
    }
    // Existing values are shown as accepted without being checked here; a cross appears only after
    // an update reports a field as invalid.
    for (const Field* field : {&_name, &_tag, &_motto, &_description}) {
        field->check->Show();
        field->cross->Hide();
    }
}

void AllianceCreateController::Destroy() {
    BaseAllianceController::Destroy();
    // The manager can already be gone when the screen is destroyed, hence the test before
    // unsubscribing.
    if (const base::Ref<AllianceManager> alliance = Game().alliance) {
        alliance->onLeaveAlliance.RemoveAll(this);
    }
    // The listeners go before the reset, because ResetValues replaces the data and sets the
    // symbol; the handlers would otherwise run on a screen that is being torn down.
    _model->OnStateUpdate.RemoveAll(this);
    _model->OnAllianceDataReset.RemoveAll(this);
    _model->ResetValues();
}

void AllianceCreateController::UpdateButton() {
    _createButton->SetEnabled(_model->IsCreatePossible());
}

AllianceCreateController::Field& AllianceCreateController::FieldOf(Setting setting) {
    switch (setting) {
        case Setting::Name:
            return _name;
        case Setting::Tag:
            return _tag;
        case Setting::Motto:
            return _motto;
        // The symbol has no text field and would end up with the description here, which is why
        // OnStateUpdate filters it out before calling.
        default:
            return _description;
    }
}

void AllianceCreateController::OnNameChanged() {
    _model->SetAllianceName(_name.input->GetText());
    _name.counter->SetText(std::to_string(LengthOf(_name.input->GetText())));
    UpdateButton();
}

void AllianceCreateController::OnTagChanged() {
    // The tag is stored first, then marked as used, so the last state raised is invalid and the
    // button stays disabled until OnTagEditEnded gets an answer.
    _model->SetAllianceTag(_tag.input->GetText());
    _model->SetIsTagUsed(true);  // until a search says otherwise
    _tag.counter->SetText(std::to_string(LengthOf(_tag.input->GetText())));
    UpdateButton();
}

void AllianceCreateController::OnMottoChanged() {
    _model->SetAllianceMotto(_motto.input->GetText());
    _motto.counter->SetText(std::to_string(LengthOf(_motto.input->GetText())));
    UpdateButton();
}

void AllianceCreateController::OnDescriptionChanged() {
    _model->SetAllianceDescription(_description.input->GetText());
    _description.counter->SetText(std::to_string(LengthOf(_description.input->GetText())));
    UpdateButton();
}

void AllianceCreateController::OnStateUpdate(Setting setting, bool valid) {
    if (setting != Setting::Symbol) {
        const Field& field = FieldOf(setting);
        field.check->SetVisible(valid);
        field.cross->SetVisible(!valid);
    }
    UpdateButton();
}

void AllianceCreateController::OnTagEditEnded() {
    // Only one search runs at a time. An edit that ends during a search is not lost: the reply
    // compares the tag it asked for with the current one and searches again if they differ.
    if (std::exchange(_isListingAlliances, true)) {
        return;
    }
    const std::string asked = _model->AllianceTag();
    ListAlliancesRequestData request;
    request.tag = asked;
    Requests().RequestListAllianceAction(
        request, Guarded([this, asked](const std::vector<ListAlliancesResponseData>& found) {
            // The flag must be cleared before the repeated call below, which would otherwise
            // return at once and leave the new tag unchecked.
            _isListingAlliances = false;
            if (asked != _model->AllianceTag()) {
                OnTagEditEnded();  // the answer is about a tag that is no longer typed
                return;
            }
            const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
            const bool inAlliance = own && own->IsInAlliance();
            // An empty own tag tells the model that the player has no alliance, which selects the
            // other comparison there.
            _model->TriggerAlliancesListUpdate(found, inAlliance ? own->Tag() : "");
        }),
        Guarded([this](int code) {
            // A failed search releases the flag so that the next finished edit can ask again. The
            // tag keeps the state it had, so a freshly typed one still counts as used.
            _isListingAlliances = false;
            if (code == NAME_OR_TAG_IN_USE) {
                UI().ShowMessage(LM::_("POP_UP_UNABLE_PERFORM_TITLE"), LM::_("ALLIANCE_CHANGE_NAME_TAG"));
            }
        }));
}

void AllianceCreateController::OnPrivacySelected(const base::Ref<ToggleComponent>& box) {
    _model->SetPrivacy(box->ID() == "PublicCheckBox" ? ClanType::OPEN : ClanType::PRIVATE);
    UpdateButton();
}

void AllianceCreateController::OnSymbolSelected(const ComponentRef& item) {
    _model->SetAllianceSymbolNumber(item->GetCustomParameter<int>(PARAM_INDEX));
}

void AllianceCreateController::OnRandomSymbol() {
    const int before = _model->AllianceSymbolNumber();
    int chosen = before;
    // Draws again until the symbol differs from the current one, so a press always changes
    // something. If 3 is current and 3 is drawn, the loop goes round once more.
    while (chosen == before) {
        chosen = base::Random::Range(0, static_cast<int>(Sprites::ALLIANCE_ICONS.size()));
    }
    _model->SetAllianceSymbolNumber(chosen);
    _symbols->SetCurrentSelectedIndex(chosen);
}

std::string AllianceCreateController::OffensiveWordsText(const std::vector<int>& fieldCodes) {
    static constexpr std::array KEYS = {
        "POP_UP_OFFENDING_WORDING_ONE_VARIABLE", "POP_UP_OFFENDING_WORDING_TWO_VARIABLE",
        "POP_UP_OFFENDING_WORDING_THREE_VARIABLE", "POP_UP_OFFENDING_WORDING_FOUR_VARIABLE"};
    // There is one text per number of fields, from one to four. An empty list or a longer one has
    // no matching text and gives an empty string, which the caller takes as nothing to show.
    if (fieldCodes.empty() || fieldCodes.size() > KEYS.size()) {
        return {};
    }
    TextParameters sections;
    for (size_t index = 0; index < fieldCodes.size(); ++index) {
        // The doubled braces print literal ones, so index 0 gives the placeholder "{Section_1}".
        // For the codes 8502 and 8505 the two-variable text is used, with the alliance name as
        // section 1 and the tag as section 2.
        sections.push_back({fmt::format("{{Section_{}}}", index + 1), FieldName(fieldCodes[index])});
    }
    return LM::_(KEYS.at(fieldCodes.size() - 1), sections);
}

void AllianceCreateController::OnCreate() {
    // Checked again at the press, so a request is not sent for invalid fields even if the button
    // was still enabled.
    if (!_model->IsCreatePossible()) {
        return;
    }
    base::Log::Info("Create alliance start at {}", base::Clock::RealTime());
    _createButton->StartLoading();
    Game().tracking->OnCustomFlyer(CustomFlyerEventName::ALLIANCE_JOINED);
    // The callbacks hold the button weakly, so a pending request does not keep it alive; each
    // locks it again when the reply comes.
    const base::Weak<ButtonComponent> button = _createButton;
    Game().alliance->CreateAlliance(
        _model->CreateRequestData(), Guarded([button](const base::Ref<AllianceData>&) {
            ButtonComponent::TryStopLoading(button.Lock());
            base::Log::Info("Create alliance done at {}", base::Clock::RealTime());
            UI().ShowPanel(PaxUINames::ALLIANCE_PROFILE, ControllerParameters::Empty()->AddParameter(
                                                             PARAM_ALLIANCE_DATA, Game().alliance->UserAlliance()));
        }),
        Guarded([button](const RequestError<CreateAllianceErrorResponseData>& error) {
            ButtonComponent::TryStopLoading(button.Lock());
            // Other errors only stop the loading state here and show no message from this handler.
            if (error.code != OFFENSIVE_WORDS) {
                return;
            }
            std::vector<int> codes;
            for (const auto& [code, word] : error.data.offensive_words) {
                codes.push_back(code);
            }
            if (const std::string text = OffensiveWordsText(codes); !text.empty()) {
                UI().ShowMessage(LM::_("POP_UP_OFFENDING_WORDING_TITLE"), text, LM::_("OK"));
            }
        }));
}

void AllianceCreateController::OnSave() {
    _createButton->StartLoading();
    // Set before the request, so that OnEdited can tell the reset caused by this save from any
    // other reset of the alliance data.
    _awaitingEdit = true;
    const base::Weak<ButtonComponent> button = _createButton;
    Game().alliance->EditAlliance(_model->EditRequestData(), Guarded([this](const base::Ref<AllianceData>& alliance) {
                                      // Success only hands the reply to the model. Stopping the
                                      // button and leaving the screen happen in OnEdited, which
                                      // listens to OnAllianceDataReset.
                                      _model->SetData(alliance);
                                  }),
                                  Guarded([this, button](int) {
                                      // Cleared on failure, or a later unrelated reset would be
                                      // taken for a finished save and close the screen.
                                      _awaitingEdit = false;
                                      ButtonComponent::TryStopLoading(button.Lock());
                                  }));
}

void AllianceCreateController::OnEdited(const base::Ref<AllianceData>& /*alliance*/) {
    // Reads and clears the flag in one step, so one save closes the screen at most once.
    if (!std::exchange(_awaitingEdit, false)) {
        return;
    }
    _createButton->StopLoading();
    const ParametersRef& bag = Parameters();
    if (bag->HasString(PARAM_PREVIOUS_UI_OBJECT_TYPE) &&
        bag->GetString(PARAM_PREVIOUS_UI_OBJECT_TYPE) == PaxUINames::ALLIANCE_PROFILE) {
        // The profile panel to return to was opened with the alliance as it was before the edit,
        // so its stored parameter is replaced before going back. This has to precede
        // PreviousPanel.
        if (const auto previous = bag->GetObject<ControllerParameters>(PARAM_PREVIOUS_PARAMETERS)) {
            previous->OverwriteParameter(PARAM_ALLIANCE_DATA, Game().alliance->UserAlliance());
        }
    }
    PreviousPanel();
}

void AllianceCreateController::OnTabSelected(const ButtonRef& tab) {
    switch (static_cast<AllianceTab>(tab->GetCustomParameter<int>(PARAMETER_NAME_INT_1))) {
        case AllianceTab::JoinTab:
            UI().ShowPanel(PaxUINames::ALLIANCE_JOIN, ControllerParameters::Empty());
            break;
        case AllianceTab::InvitesTab:
            // The handler is detached while the selection is put back on the create tab, so this
            // change made by code does not call it again. The tab is found by its enum name, which
            // must match the name of the child.
            _tabs->UnsubscribeOnSelectionChangedEvent(this, &AllianceCreateController::OnTabSelected);
            _tabs->SetSelected(_tabs->GetChild<ButtonComponent>(std::string(base::EnumName(AllianceTab::CreateTab))));
            _tabs->SubscribeOnSelectionChangedEvent(this, &AllianceCreateController::OnTabSelected);
            UI().ShowLocalizedMessage("NO_IMPLEMENTED");
            break;
        default:
            break;
    }
}

void AllianceCreateController::OnLeaveAlliance(AllianceManager::AllianceAction /*action*/,
                                               const base::Ref<AllianceData>& /*alliance*/) {
    // The set-up was chosen when the screen opened, so leaving the alliance opens the panel anew,
    // with empty parameters, rather than switching the current one from editing to creating.
    UI().ShowPanel(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty());
}

}  // namespace tidecrown
