/*
 * Fills the report screen of one gathering trip from its response record. PrepareModel has to run
 * before InitObjects, because it fills the model that supplies the failure reason and the spot's
 * name. InitObjects picks the status, header and body texts from that reason and sets up the two
 * player cells. ShowLoot then sorts the loot into a resource list and a material list and hides
 * whichever stays empty.
 */
#include "view/screens/mail/reports/gathering_report_controller.h"

#include "base/text.h"
#include "layouts/GatheringReport.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/utils.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/registry/colors.h"
#include "view/screens/heroes/items/item_component.h"
#include "view/screens/mail/mail_texts.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_GatheringReport;

/// Only the exact name counts; any other text is some other reason.
FailureReason ExactReason(const std::string& reason) {
    // The empty reason is the success case, so it is tested before parsing. Text that matches no
    // enumerator becomes OtherReason, which IsSuccessful() counts as a failure.
    return reason.empty() ? FailureReason::None
                          : base::ParseEnum<FailureReason>(reason).value_or(FailureReason::OtherReason);
}

}  // namespace

// The report is stored first because GetResourceName() reads it. The data must not be null. All
// four fields are overwritten, so nothing stays from a report shown earlier with the same model.
void GatheringReportModel::SetData(const base::Ref<ReportResponseData>& data) {
    report = data;
    typeGather = MailTexts::MarchKind(*data);
    failReason = ExactReason(data->data.info.reason);
    rssName = GetResourceName();
}

std::string GatheringReportModel::GetResourceName() const {
    const TargetDetails& details = report->data.target.details;
    return MailTexts::ResourceTileName(details.code, details.level);
}

void GatheringReportController::PrepareModel() {
    BaseReportController::PrepareModel();
    model = GetModel<GatheringReportModel>();
    model->SetData(Report());
}

// Values for the {Level} and {ResourceName} placeholders. The name comes from the model's stored
// copy, so SetData() must have run.
TextParameters GatheringReportController::SpotParameters() const {
    return {{RESOURCE_LEVEL, Report()->data.target.details.level}, {RESOURCE_NAME, model->rssName}};
}

void GatheringReportController::InitObjects() {
    BaseReportController::InitObjects();
    const FailureReason reason = model->failReason;
    // Both reasons mean there was nothing left to gather, and the body text below joins the same
    // two under one key.
    const bool depleted =
        reason == FailureReason::resources_depleted || reason == FailureReason::invalid_destination_tile;
    statusBarText->SetText(depleted ? LM::_("REPORT_FAILURE_TILE_DEPLETED")
                                    : LM::_("REPORT_YOUSENT_FLEET_RSS", SpotParameters()));
    ShowDate();

    // Success depends on the reason alone. A trip with an empty reason and no loot still counts as
    // successful.
    const bool successful = model->IsSuccessful();
    Find(Layout::PATH_STATUS)->SetText(LM::_(successful ? "REPORT_GOODS_COLLECTED" : "MAIL_LIST_FAILURE"));
    BindHiddenSave(Layout::PATH_ICON);
    Find<ButtonComponent>(Layout::PATH_BUTTON_DELETE)
        ->SubscribeOnPressEvent(this, &GatheringReportController::OnButtonDelete);
    Find(Layout::PATH_HEADER)->SetImage(successful ? Sprites::ReturnAfterGathering : Sprites::Gathering_Returning);

    // A report without loot gets an empty set, so the Contains() calls below need no further test.
    const Loots loot = Report()->data.info.loots.value_or(Loots{});
    std::string key;
    switch (reason) {
        case FailureReason::occupied_by_ally:
            key = "REPORT_ALLIED_RSS";
            break;
        case FailureReason::resources_depleted:
        case FailureReason::invalid_destination_tile:
            key = "REPORT_EMPTY_RSS";
            break;
        case FailureReason::pvp_when_shielded:
            key = "REPORT_ENEMY_OCCUPIED_LOCATION";
            break;
        case FailureReason::None:
            // Resources without materials select the first key. Both kinds together, materials
            // alone, or no loot at all select the second.
            key = loot.Contains(ItemCategory::Resource) && !loot.Contains(ItemCategory::Material)
                      ? "REPORT_RSSRETURN_NO_VALUABLES"
                      : "REPORT_RSSRETURN_MATERIALS";
            break;
        default:
            break;
    }
    Find(Layout::PATH_ALL_TROOPS_LOST)->SetText(LM::_(key, SpotParameters()));

    const ComponentRef own = Find(Layout::PATH_PLAYER1);
    own->Find("PlayerContainer")->SetColor(Colors::GREEN3);
    // On failure the name is read from the current user's data, which must be loaded by then.
    own->Find("PlayerContainer/PlayerName")
        ->SetText(successful ? Report()->data.info.report_owner_username : Game().user->userData->FullName());
    BindPin(Layout::PATH_SMALL_PIN_ICON, Game().user->tileIndex());
    const ComponentRef spot = Find(Layout::PATH_PLAYER2);
    spot->Find("PlayerContainer")->SetColor(Colors::PaxDARKBGR);
    spot->Find("PlayerContainer/PlayerName")
        ->SetText(fmt::format("{} {} {}", LM::_("LevelShort"), Report()->data.target.details.level, model->rssName));
    BindPin(Layout::PATH_ROOT_SCROLLVIEW_VGGROUP_HEADER_PLAYERCELL_PLAYER2_SMALLPINICON,
            Report()->data.target.maptile_id);

    ShowLoot();
    Game().mail->ReadReportData(Report()->_id);
}

// Both lists are emptied before filling, so the row counts read further down belong to this report
// alone.
void GatheringReportController::ShowLoot() {
    const auto resources = Find<ListComponent>(Layout::PATH_RESOURCES_CONTENT);
    const auto materials = Find<ListComponent>(Layout::PATH_MATERIALS_CONTENT);
    resources->ClearRows();
    materials->ClearRows();
    if (model->IsSuccessful() && Report()->data.info.loots) {
        Game().rewards->ParseLoots(*Report()->data.info.loots, [&](const base::Ref<BaseItem>& item, double amount) {
            // Zero amounts get no row. If the only resource has amount 0, the resource list stays
            // empty and its whole section is hidden.
            if (amount == 0) {
                return;
            }
            ComponentRef row;
            // Every category other than Resource lands in the material list, not just Material.
            if (item->Category() == ItemCategory::Resource) {
                row = resources->AddRow();
                row->Find("Icon")->SetImage(item->SpriteIcon());
            } else {
                row = materials->AddRow();
                row->Find<ItemComponent>("Icon")->InitItem(item);
            }
            row->Find("Name")->SetText(LM::_(item->LocalizationKey()));
            row->Find("Value")->SetText(Formatter::FormatResourceAmount(amount, 999));
        });
    }
    // The counts are valid only because ParseLoots() has run the callback for the items by now.
    // The callback also holds references to the local lists, so it must not be kept for later.
    const bool hasMaterials = materials->Count() > 0;
    const bool hasResources = resources->Count() > 0;
    Find(Layout::PATH_MATERIALS_SPOILER)->SetVisible(hasMaterials);
    materials->SetVisible(hasMaterials);
    Find(Layout::PATH_MATERIALS_BOTTOM_SPOILER)->SetVisible(hasMaterials);
    Find(Layout::PATH_RESOURCES_SPOILER)->SetVisible(hasResources);
    resources->SetVisible(hasResources);
    Find(Layout::PATH_RESOURCES_BOTTOM_SPOILER)->SetVisible(hasResources);
    if (hasMaterials) {
        Find<SpoilerComponent>(Layout::PATH_MATERIALS_SPOILER)->SetShown(true);
        Find(Layout::PATH_MATERIALS_SPOILER)->Find("SpoilerText")->SetText(LM::_("REPORT_MATERIALS_FOUND"));
    }
    if (hasResources) {
        Find<SpoilerComponent>(Layout::PATH_RESOURCES_SPOILER)->SetShown(true);
        Find(Layout::PATH_RESOURCES_SPOILER)->Find("SpoilerText")->SetText(LM::_("REPORT_RSS"));
    }
    // Sections have been shown or hidden and rows added, so the surrounding group has to be laid
    // out again, and only after the last change.
    vgroup->MarkForRebuild();
}

}  // namespace tidecrown
