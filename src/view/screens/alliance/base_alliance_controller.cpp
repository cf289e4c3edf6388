/*
 * Tags and selects the alliance tab buttons, and keeps the alliance copy that the screens edit. A
 * controller passes its starting alliance to `SetData`, which copies it and raises
 * `OnAllianceDataReset`. After that a setter writes one field and raises `OnAllianceDataUpdated`
 * with the matching `Setting`. Getters and setters dereference the copy unchecked, so a non-null
 * alliance must have been set first.
 */
#include "view/screens/alliance/base_alliance_controller.h"

#include "model/game/controller_parameters.h"
#include "view/ui/widgets.h"

namespace tidecrown {

void BindAllianceTabs(TabGroupComponent& tabs, AllianceTab selected) {
    // Buttons are found by enumerator name, so renaming an enumerator here means renaming its
    // button in the layout too.
    for (const AllianceTab tab : {AllianceTab::CreateTab, AllianceTab::JoinTab, AllianceTab::InvitesTab}) {
        tabs.GetChild(std::string(base::EnumName(tab)))
            ->SetCustomParameter(BaseController::PARAMETER_NAME_INT_1, static_cast<int>(tab));
    }
    tabs.SetSelected(tabs.GetChild<ButtonComponent>(std::string(base::EnumName(selected))));
}

BaseAllianceModel::BaseAllianceModel() {
    // First in line, so that a derived model has checked a field before any screen hears of it.
    OnAllianceDataUpdated.Add(this, [this](Setting setting) { UpdateAllianceData(setting); });
}

void BaseAllianceModel::SetData(const base::Ref<tidecrown::AllianceData>& alliance) {
    if (!alliance) {
        return;
    }
    // Later edits go to this copy and leave the caller's object as it was, so abandoned changes
    // need no undo.
    _allianceData = base::Make<tidecrown::AllianceData>(*alliance);
    OnAllianceDataReset.Raise(_allianceData);
}

void BaseAllianceModel::SetAllianceName(std::string name) {
    _allianceData->name = std::move(name);
    Updated(Setting::Name);
}

// An alliance without tags gives an empty string instead of an index past the end.
std::string BaseAllianceModel::AllianceTag() const {
    return _allianceData->tags.empty() ? std::string() : _allianceData->tags[tidecrown::AllianceData::TAG_POSITION];
}

void BaseAllianceModel::SetAllianceTag(std::string tag) {
    _allianceData->SetTag(std::move(tag));
    Updated(Setting::Tag);
}

void BaseAllianceModel::SetAllianceMotto(std::string motto) {
    _allianceData->SetMotto(std::move(motto));
    Updated(Setting::Motto);
}

void BaseAllianceModel::SetAllianceDescription(std::string description) {
    _allianceData->description = std::move(description);
    Updated(Setting::Description);
}

void BaseAllianceModel::SetAllianceIcon(const SpriteConfig* icon) {
    _allianceData->SetIcon(icon);
    Updated(Setting::Symbol);
}

base::Ref<AllianceData> BaseAllianceController::InitialAllianceData() const {
    const base::Ref<AllianceData> given = Parameters()->GetObject<AllianceData>(PARAM_ALLIANCE_DATA);
    return given ? given : AllianceData::DefaultData();
}

}  // namespace tidecrown
