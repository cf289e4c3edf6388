/*
 * Builds single list rows by looking up the children "Icon", "Name" and "Value" or "Action" by
 * name, so a row's layout has to keep those names. AddStat and AddModifier only resolve an id to
 * its icon and name and leave the row itself to Add.
 */
#include "view/screens/city/stat_rows.h"

#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/registry/fonts.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/components/lists/list_component.h"

namespace tidecrown::StatRows {

void Add(ListComponent& list, const SpriteConfig* icon, std::string_view name, std::string_view value) {
    const ComponentRef row = list.AddRow();
    row->GetChild("Icon")->SetImage(icon);
    row->GetChild("Name")->SetText(name);
    row->GetChild("Value")->SetText(value);
}

void AddStat(ListComponent& list, const std::string& statId, std::string_view value) {
    Add(list, IconOfStat(statId), StatsData::NameOf(statId), value);
}

void AddModifier(ListComponent& list, const std::string& modifierId, std::string_view value) {
    Add(list, ModifiersData::IconOf(modifierId), ModifiersData::NameOf(modifierId), value);
}

const SpriteConfig* IconOfStat(std::string_view statId) {
    const base::Ref<StatData> stat = StatsData::GetStat(statId);
    // An id without a stat gives null, which Add takes as a row with no icon.
    return stat ? stat->GetIcon() : nullptr;
}

base::Ref<ButtonComponent> AddRequirement(ListComponent& list, const SpriteConfig* icon, std::string_view name,
                                          bool isMet, const SpriteConfig* remedy) {
    const ComponentRef row = list.AddRow();
    row->GetChild("Icon")->SetImage(icon);
    row->GetChild("Name")->SetText(name)->SetFont(isMet ? Fonts::PaxDesc : Fonts::PaxDesc_Disabled);
    const base::Ref<ButtonComponent> action = row->GetChild<ButtonComponent>("Action");
    // A met requirement shows the check sprite and lets taps through, and `remedy` is then unused.
    // The button is returned in both cases, so a caller can attach its handler without asking
    // which one it is.
    action->SetImage(isMet ? Sprites::PaxReqOK : remedy)->SetRaycastTarget(!isMet);
    return action;
}

}  // namespace tidecrown::StatRows
