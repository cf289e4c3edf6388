/*
 * Fills the screen of one hero preset and leads from it to the screens for gear, support heroes,
 * skills and boosts. PrepareModel keeps two ids from the parameters, and the preset is looked up
 * by id whenever a method needs it. InitObjects fills the texts, support cells, gear cells, shard
 * bar and figure in turn, then shard updates keep the bar and the level text current until Destroy
 * unsubscribes. The gear and support cells name their slot in their layout ids, so renaming a cell
 * in the layout changes which slot it stands for.
 */
#include "view/screens/heroes/hero_panel_controller.h"

#include "base/text.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/HeroPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/ui/components/display/figure.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_HeroPanel;

// Splits a cell's id at underscores: "A_1" gives "A" and "1". For a gear cell the first part is
// the item type and the second the slot index; a support cell uses only the second part.
std::vector<std::string> NameParts(const BaseComponent& cell) {
    return base::Split(cell.ID(), "_");
}

}  // namespace

void HeroPanelController::PrepareModel() {
    _presetId = Parameters()->GetString(PARAM_PRESET_ID);
    _heroId = Parameters()->GetString(PARAM_HERO_ID);
}

// Looks the preset up afresh on each call, so a caller works with what the manager holds at that
// moment.
base::Ref<HeroPreset> HeroPanelController::Preset() const {
    return Game().heroes->GetPreset(_presetId);
}

void HeroPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _equipment = Find(Layout::PATH_EQUIPMENT);
    SetTitle(LM::_(HERO_MANAGE_LOCALIZATION_KEY));
    const base::Ref<HeroPreset> preset = Preset();
    const Hero& hero = *preset->hero;
    SetHeroText(hero.level);
    const base::Ref<HeroKin> kin = Design().heroesKinData->GetKin(hero.heroData->kin);
    // A kin that the table lacks leaves the text blank.
    Find(Layout::PATH_KIN_TEXT)->SetText(kin ? kin->GetName() : std::string());
    EquipSupportHeroes();

    const auto bind = [this](const char* path, void (HeroPanelController::*handler)(), std::string_view label) {
        const auto button = Find<ButtonComponent>(path);
        button->SubscribeOnPressEvent(this, handler);
        button->SetText(LM::_(label));
    };
    bind(Layout::PATH_SKILLS_BUTTON, &HeroPanelController::OnSkillTreeButton, "HERO_SKILLS");
    bind(Layout::PATH_HERO_BOOSTS_BUTTON, &HeroPanelController::OnHeroBoostsButton, "HERO_STATS");
    bind(Layout::PATH_SAVE_BUTTON, &HeroPanelController::OnSaveButton, "REPORT_SAVE_BUTTON");

    Find(Layout::PATH_HERO)->Hide();
    EquipItem();
    UpdateProgressBar(*hero.heroData, hero.level, Game().resources->GetShards(hero.heroData->shard->shard_id));
    // Destroy must pass the same object and method pair to undo this.
    Game().resources->SubscribeToAnyShardUpdates(this, &HeroPanelController::OnShardUpdate);
    SetupHero();
}

void HeroPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().resources) {  // a restart drops the managers first
        Game().resources->UnSubscribeToAnyShardUpdates(this, &HeroPanelController::OnShardUpdate);
    }
}

void HeroPanelController::SetHeroText(int level) {
    Find(Layout::PATH_HERO_TEXT)
        ->SetText(fmt::format("{0} {1} {2}", LM::_("LevelShort"), level, Preset()->hero->heroData->GetName()));
}

void HeroPanelController::EquipSupportHeroes() {
    const base::Ref<HeroPreset> preset = Preset();
    for (const ComponentRef& cell : Find(Layout::PATH_SUPPORT)->GetChildren()) {
        const std::vector<std::string> parts = NameParts(*cell);
        // A cell whose id has no second part gets an empty slot name instead of an out-of-range
        // read.
        const std::string slot = parts.size() > 1 ? parts[1] : std::string();
        const base::Ref<Hero> supporter = preset->GetSupportHero(slot);
        cell->GetChild("AddItem")->SetVisible(!supporter);
        // The picture ends up visible either way: an empty slot shows the image it already has, a
        // filled one the supporter's icon set below.
        cell->GetChild("SupportItem")->SetVisible(!supporter);
        cell->GetChild("DisableLockGroup")->Hide();
        // OnEquipSupportHero reads the slot back from here, so it need not split the id again.
        cell->SetCustomParameter(PARAMETER_NAME_STRING_1, slot);
        cell->SubscribeToClick(this, &HeroPanelController::OnEquipSupportHero);
        if (supporter) {
            cell->GetChild("SupportItem")->SetImage(supporter->heroData->GetIcon())->Show();
        }
    }
}

void HeroPanelController::EquipItem() {
    const base::Ref<HeroPreset> preset = Preset();
    for (const ComponentRef& container : _equipment->GetChildren()) {
        for (const ComponentRef& cell : container->GetChildren()) {
            const std::vector<std::string> parts = NameParts(*cell);
            cell->SubscribeToClick(this, &HeroPanelController::OnEquipItem);
            // Both parts are required here, since at() throws when the id has no underscore.
            const std::optional<ItemInstance> item = preset->GetHeroItemBySlot(parts.at(0), parts.at(1));
            cell->GetChild("AddItem")->SetVisible(!item);
            cell->GetChild("ItemIcon")->SetVisible(!item);
            cell->GetChild("DisableLockGroup")->Hide();
            if (item) {
                cell->SetImage(Sprites::GetBackgroundForRarity(item->rarity));
                const base::Ref<HeroItem> design = item->HeroItem();
                // An item without design data still counts as worn: the cell keeps its rarity
                // background and gets a null icon.
                cell->GetChild("ItemIcon")->SetImage(design ? design->SpriteIcon() : nullptr)->Show();
            }
        }
    }
}

void HeroPanelController::UpdateProgressBar(const HeroData& heroData, int level, int shards) {
    // A layout without the task group has no progress to show, and the level text is then left
    // alone too.
    const ComponentRef task = GetDescendant(Layout::PATH_TASK);
    if (!task) {
        return;
    }
    // The level can change with the shards, the top one included.
    SetHeroText(level);
    const auto bar = Find<ProgressComponent>(Layout::PATH_PROGRESS_BAR);
    // The top level has no next one to ask requirements for, so the bar is filled and the shard
    // text stays as it was.
    if (heroData.IsMaxLevel(level)) {
        bar->SetValue(1);
        return;
    }
    const int required = heroData.GetRequirements(level + 1);
    const int shown = ShardsShown(shards, required);
    // With 30 shards of 50 the text reads 30 / 50 and the bar stands at 0.6. The casts matter, as
    // an integer division would give 0. A requirement of zero fills the bar instead of dividing by
    // it.
    bar->SetValue(required > 0 ? static_cast<float>(shown) / static_cast<float>(required) : 1);
    Find(Layout::PATH_TASK_TEXT)->SetText(fmt::format("{0} {1} / {2}", LM::_("GYMNOS_SHARDS"), shown, required));
}

void HeroPanelController::OnShardUpdate(const std::string& shardId, int /*total*/) {
    const base::Ref<HeroPreset> preset = Preset();
    const HeroData& heroData = *preset->hero->heroData;
    // The subscription covers any shard, so updates for other heroes' shards are dropped here.
    if (!heroData.shard || heroData.shard->shard_id != shardId) {
        return;
    }
    // The event tells the total before the hero manager has paid for any new level; the stock tells what is left.
    const base::Ref<Hero> hero = Game().heroes->GetHero(heroData.hero_id);
    // The level comes from the manager's hero, and is 0 when the manager has none under that id.
    UpdateProgressBar(heroData, hero ? hero->level : 0, Game().resources->GetShards(shardId));
}

void HeroPanelController::SetupHero() {
    const ComponentRef holder = Find(Layout::PATH_HERO);
    holder->Show();
    // The holder is already shown at this point, so a hero without a figure leaves it visible but
    // empty.
    const base::Ref<engine::Node> figure = NPCVisualData::GetHeroUIVisualObject(_heroId);
    if (!figure) {
        return;
    }
    _character = PlaceFigure(figure, holder->GetNode(), {CHARACTER_SCALE.x, CHARACTER_SCALE.y, 1});
}

void HeroPanelController::OnEquipItem(const base::Ref<BaseComponent>& cell) {
    const std::vector<std::string> parts = NameParts(*cell);
    // These keys must match the PARAM_ constants of HeroEquipmentController, which reads its slot,
    // hero and preset from them.
    CallNextPanel(PaxUINames::HERO_EQUIPMENT, ControllerParameters::Empty()
                                                  ->AddParameter("HeroId", _heroId)
                                                  ->AddParameter("PresetId", _presetId)
                                                  ->AddParameter("Type", parts.at(0))
                                                  ->AddParameter("SlotIndex", parts.at(1)));
}

void HeroPanelController::OnEquipSupportHero(const base::Ref<BaseComponent>& cell) {
    // HeroSupportListController reads the same two keys through its PARAM_SLOT_ID and
    // PARAM_PRESET_ID.
    CallNextPanel(PaxUINames::HERO_SUPPORT_LIST,
                  ControllerParameters::Empty()
                      ->AddParameter("SlotId", cell->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1))
                      ->AddParameter("PresetId", _presetId));
}

void HeroPanelController::OnSkillTreeButton() {
    if (Preset()) {
        // The key here is upper case, unlike the "PresetId" that the gear and support screens
        // take.
        CallNextPanel(PaxUINames::SKILL_TREE_PANEL,
                      ControllerParameters::Empty()->AddParameter("PRESET_ID", _presetId));
    }
}

void HeroPanelController::OnHeroBoostsButton() {
    if (const base::Ref<HeroPreset> preset = Preset()) {
        // Passes the preset object itself rather than its id, hence the null test before the call.
        CallNextPanel(PaxUINames::BOOST_STATS_PANEL,
                      ControllerParameters::Empty()->AddParameter("preset", preset)->AddParameter("tabSelected", 1));
    }
}

void HeroPanelController::OnSaveButton() {
    PaxUIManager::ShowMessage("", "Save not implemented yet!");
}

}  // namespace tidecrown
