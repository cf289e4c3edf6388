#pragma once

#include <regex>
#include <string>
#include <vector>

#include "model/network/messages/alliance_messages.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/alliance/base_alliance_controller.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

class HScrollSnapComponent;
class InputTextComponent;
class TabGroupComponent;
class ToggleComponent;

/// The rules of an alliance's fields, over the copy being edited.
class AllianceCreateModel final : public BaseAllianceModel {
public:
    static constexpr int NAME_MIN_LENGTH = 3;
    static constexpr int NAME_MAX_LENGTH = 15;
    static constexpr int TAG_MAX_LENGTH = 3;
    static constexpr int DETAILS_MIN_LENGTH = 1;
    static constexpr int DETAILS_MAX_LENGTH = 40;
    static constexpr int DESCRIPTION_MAX_LENGTH = 200;
    static constexpr int SYMBOLS_COUNT = 8;

    [[nodiscard]] bool StatusName() const;
    /// Only once a search has found the tag free.
    [[nodiscard]] bool StatusTag() const;
    [[nodiscard]] bool StatusMotto() const;
    [[nodiscard]] bool StatusDescription() const;
    [[nodiscard]] bool IsCreatePossible() const;

    [[nodiscard]] bool IsTagUsed() const { return _isTagUsed; }
    void SetIsTagUsed(bool used);
    /// Takes the answer of a search for the tag. `ownTag` is the tag of the player's alliance, if any.
    void TriggerAlliancesListUpdate(const std::vector<ListAlliancesResponseData>& found, const std::string& ownTag);

    [[nodiscard]] int AllianceSymbolNumber() const { return _allianceSymbolNumber; }
    void SetAllianceSymbolNumber(int index);
    [[nodiscard]] ClanType Privacy() const { return AllianceData()->ClanType(); }
    void SetPrivacy(ClanType type) { AllianceData()->SetClanType(type); }

    /// A new empty alliance, the first symbol, and no tag counted as taken.
    void ResetValues();
    [[nodiscard]] CreateAllianceRequestData CreateRequestData() const;
    [[nodiscard]] EditAllianceRequestData EditRequestData() const;

    void UpdateAllianceData(Setting setting) override;

    /// The field, and whether it is valid now.
    base::Event<Setting, bool> OnStateUpdate;

private:
    void UpdateState(Setting setting, bool status) { OnStateUpdate.Raise(setting, status); }

    const std::regex _regex{"^[a-zA-Z0-9]*$"};
    int _allianceSymbolNumber = 1;
    bool _isTagUsed = false;
};

/// Founds an alliance, or edits the player's: a co-leader may change only the description and the
/// admission.
class AllianceCreateController final : public BaseAllianceController {
public:
    static constexpr const char* TYPE_PARAMETER = "TYPE_PARAMETER";
    static constexpr const char* PARAM_INDEX = "Index";

    NAMED_MEMBER_ENUM(AllianceSettingsType, DEFAULT, MOTTO, DESCRIPTION);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    [[nodiscard]] base::Ref<tidecrown::AllianceData> InitialAllianceData() const override;

    /// The text of the offensive-words message, empty for none; field codes in the server's order.
    [[nodiscard]] static std::string OffensiveWordsText(const std::vector<int>& fieldCodes);

private:
    struct Field {
        base::Ref<InputTextComponent> input;
        ComponentRef check;
        ComponentRef cross;
        ComponentRef counter;
        ComponentRef limit;
    };

    [[nodiscard]] Field BindField(std::string_view block, std::string_view input);
    void FillSymbols();
    void CreateSetUp();
    void EditSetUp();
    void ShowField(const Field& field, const std::string& text, int maximum);
    void UpdateButton();
    [[nodiscard]] Field& FieldOf(BaseAllianceModel::Setting setting);

    void OnNameChanged();
    void OnTagChanged();
    void OnMottoChanged();
    void OnDescriptionChanged();
    void OnTagEditEnded();
    void OnStateUpdate(BaseAllianceModel::Setting setting, bool valid);
    void OnPrivacySelected(const base::Ref<ToggleComponent>& box);
    void OnSymbolSelected(const ComponentRef& item);
    void OnRandomSymbol();
    void OnCreate();
    void OnSave();
    void OnEdited(const base::Ref<tidecrown::AllianceData>& alliance);
    void OnTabSelected(const ButtonRef& tab);
    void OnLeaveAlliance(AllianceManager::AllianceAction action, const base::Ref<tidecrown::AllianceData>& alliance);

    base::Ref<AllianceCreateModel> _model;
    Field _name;
    Field _tag;
    Field _motto;
    Field _description;
    base::Ref<HScrollSnapComponent> _symbols;
    base::Ref<TabGroupComponent> _tabs;
    base::Ref<ToggleComponent> _privacy;
    ButtonRef _createButton;
    AllianceSettingsType _settingsType = AllianceSettingsType::DEFAULT;
    bool _isListingAlliances = false;
    bool _isEditing = false;
    bool _awaitingEdit = false;
};

}  // namespace tidecrown
