/*
 * Fills a screen from one battle report, turning attackers and defenders into an own side and an
 * enemy side according to model->isAttacker. PrepareModel has to run before InitObjects, because
 * the sections read the model that it stores. InitObjects fills the status bar, header and leader
 * cells for every outcome, then splits three ways: a march that failed, an attacker who lost every
 * troop, and the full report. The leaders come from the model as raw pointers into the report's
 * own army lists, so they may be null and hold only while those lists stay unchanged.
 */
#include "view/screens/mail/reports/battle_report_controller.h"

#include "base/text.h"
#include "layouts/BattleReport.h"
#include "model/economy/resources/rss.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/registry/colors.h"
#include "view/screens/heroes/items/item_component.h"
#include "view/screens/mail/mail_texts.h"
#include "view/screens/mail/reports/battle_report_model.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_BattleReport;
using Army = PlayerInfoBattleReport;

// The target type of an NPC as GetTargetTileType gives it. GetMainDefeder tests wio_type against
// the same 2, so the two must change together.
constexpr int NPC_TARGET = 2;

std::string Count(std::int64_t value) {
    return std::to_string(value);
}

std::string GetHeroPresentText(bool present) {
    return LM::_(present ? "YES_BUTTON" : "NO_BUTTON");
}

// A unit missing from the table counts as 0, so a troop type without losses needs no entry in the
// lost or injured tables.
std::int64_t CountOf(const TroopTable& troops, const std::string& unit) {
    return troops.ValueOr(unit, 0);
}

// The viewer's figure goes in the first column and the enemy's in the third, whichever of them
// attacked. Callers swap the sides before they call.
void FillRow(const ComponentRef& row, const std::string& own, const std::string& label, const std::string& enemy) {
    row->Find("Column1")->SetText(own);
    row->Find("Column2")->SetText(label);
    row->Find("Column3")->SetText(enemy);
}

}  // namespace

// The report is a private field of the base class, so the base step comes first and Report() is
// read only after it. SetBattleReport then settles isAttacker and marchType, on which the sections
// below depend.
void BattleReportController::PrepareModel() {
    BaseReportController::PrepareModel();
    model = GetModel<BattleReportModel>();
    model->SetBattleReport(Report());
}

// The base step comes first because vgroup, screenName and the status bar fields belong to the
// base class and are used here without being set here.
void BattleReportController::InitObjects() {
    BaseReportController::InitObjects();
    ShowStatusBar();
    ShowHeader();
    ShowPlayerCells();
    // A failed march has no fight to show, so this is tested before any troop figures are filled
    // in.
    if (model->GetResult() == BattleResult::FAILED) {
        ShowFailure();
    } else {
        screenName->SetText(LM::_("NOTIFICATION_BATTLE_REPORT_TITLE"));
        ShowTroops();
        ShowMoreStats();
        // The troop tables stay on screen in this case, with the enemy's figures masked by
        // EnemyValue. HideDetails takes away the rest, including the row of two buttons, so the
        // delete handler goes to the single button and sharing gets none.
        if (model->AllTroopsLost()) {
            HideDetails();
            Find<ButtonComponent>(Layout::PATH_ROOT_SCROLLVIEW_VGGROUP_ONEBUTTON_BUTTONDELETE)
                ->SubscribeOnPressEvent(this, &BattleReportController::OnButtonDelete);
        } else {
            ShowLoot();
            ShowSides();
            ShowBoosts();
            Find<ButtonComponent>(Layout::PATH_BUTTON_DELETE)
                ->SubscribeOnPressEvent(this, &BattleReportController::OnButtonDelete);
            Find<ButtonComponent>(Layout::PATH_BUTTON_SHARE)
                ->SubscribeOnPressEvent(this, &BattleReportController::OnButtonShare);
            // The full report has its own delete and share buttons, so the message container that
            // ShowFailure writes to and the single button are both hidden.
            Find(Layout::PATH_ALL_TROOPS_LOST_CONTAINER)->Hide();
            Find(Layout::PATH_ONE_BUTTON)->Hide();
        }
    }
    // Done after the branches, so that the rebuild sees which sections ended up hidden and which
    // rows were added.
    vgroup->MarkForRebuild();
    Game().mail->ReadReportData(Report()->_id);
}

// Picks a text key by target type from one of three tables. An attacker on type 2 gets
// REPORT_ATTACKED_MYTHICAL_BEING, or REPORT_ATTACK_ATTEMPT_NPC when the march failed. A defender
// is given the DEFENDED table whatever the result.
void BattleReportController::ShowStatusBar() {
    ShowDate();
    // Slot 0 is padding, so that a target type from 1 to 4 is its own index. The three tables must
    // keep the same order.
    static constexpr std::array<const char*, 5> ATTACKED = {"", "REPORT_ATTACKED_ENEMY_CITY",
                                                            "REPORT_ATTACKED_MYTHICAL_BEING",
                                                            "REPORT_ATTACKED_OPEN_SEA", "REPORT_ATTACKED_RSS"};
    static constexpr std::array<const char*, 5> ATTEMPTED = {
        "", "REPORT_ATTACK_ATTEMPT_ENEMY_CITY", "REPORT_ATTACK_ATTEMPT_NPC", "REPORT_ATTACK_ATTEMPT_ENEMY_CITY",
        "REPORT_ATTACK_ATTEMPT_ENEMY_CITY"};
    static constexpr std::array<const char*, 5> DEFENDED = {"", "REPORT_DEFENDED_HOME_PORT", "",
                                                            "REPORT_DEFENDED_OPEN_SEA", "REPORT_DEFENDED_RSS"};
    const int wio = model->GetTargetTileType();
    std::string key;
    // Keeps the index inside the tables, since at() throws beyond them. For any other type the key
    // stays empty.
    if (wio >= 1 && wio <= 4) {
        const auto& table =
            !model->isAttacker ? DEFENDED : (model->GetResult() == BattleResult::FAILED ? ATTEMPTED : ATTACKED);
        key = table.at(static_cast<size_t>(wio));
    }
    statusBarText->SetText(LM::_(key));
}

void BattleReportController::ShowHeader() {
    struct Look {
        const SpriteConfig* bar;
        const char* status;
        const SpriteConfig* header;
    };
    const BattleResult outcome = model->GetResult();
    // The starting look is the one for a failed march, which shares its header image with a defeat
    // but has a neutral bar and its own status text. The branches below replace it for the other
    // three outcomes.
    Look look{Sprites::NeutralFlagBg, "MAIL_LIST_FAILURE", Sprites::MAIL_DEFEAT};
    if (outcome == BattleResult::VICTORY) {
        // Someone who joined a rally gets a blue bar, the same split between blue and green that
        // UserColour makes for the viewer's border and cell.
        look = {model->marchType == MarchType::RALLY_JOIN ? Sprites::BlueFlagBg : Sprites::GreenFlagBg,
                "MAIL_LIST_VICTORY", Sprites::MAIL_VICTORY};
    } else if (outcome == BattleResult::DEFEAT) {
        look = {Sprites::RedFlagBg, "MAIL_LIST_DEFEAT", Sprites::MAIL_DEFEAT};
    } else if (outcome == BattleResult::DRAW) {
        look = {Sprites::DarkBlueFlagBg, "MAIL_LIST_DRAW", Sprites::MAIL_DRAW};
    }
    Find(Layout::PATH_VICTORY_BAR)->SetImage(look.bar);
    Find(Layout::PATH_STATUS)->SetText(LM::_(look.status));
    Find(Layout::PATH_HEADER)->SetImage(look.header);
    Find(Layout::PATH_ALLIANCE_BATTLE)->SetText(model->isAllianceBattle() ? LM::_("REPORT_ALLIANCE_BATTLE") : "");
    BindHiddenSave(Layout::PATH_ICON);

    // Either leader may be null, when the model finds no matching army. The portrait is then asked
    // for with an empty hero id instead of reading through the pointer.
    const Army* own = model->isAttacker ? model->GetMainAttacker() : model->GetMainDefeder();
    const Army* enemy = model->isAttacker ? model->GetMainDefeder() : model->GetMainAttacker();
    Find(Layout::PATH_PLAYER_ICON1)->SetImage(MailTexts::HeroPortrait(own ? own->hero_id : ""));
    const ReportResponseData& report = *Report();
    // An NPC's portrait is looked up by the target's code, not by the hero id of the defending
    // army.
    Find(Layout::PATH_PLAYER_ICON2)
        ->SetImage(report.IsAttackOnNPC() ? MailTexts::HeroPortrait(report.data.target.details.code)
                                          : MailTexts::HeroPortrait(enemy ? enemy->hero_id : ""));
    Find(Layout::PATH_BORDER_PLAYER1)->SetColor(model->UserColour());
    Find(Layout::PATH_BORDER_PLAYER2)->SetColor(Colors::RED3);
    // Only attackers rally, so at most one flag shows: beside the viewer who attacked, or beside
    // the enemy when the viewer defended. That is why both images are set to the attackers' flag.
    Find(Layout::PATH_FLAG_ICON1)->SetVisible(model->isAttacker && model->isRally());
    Find(Layout::PATH_FLAG_ICON2)->SetVisible(!model->isAttacker && model->isRally());
    Find(Layout::PATH_FLAG_ICON1)->SetImage(model->AttackerAllianceFlag());
    Find(Layout::PATH_FLAG_ICON2)->SetImage(model->AttackerAllianceFlag());
}

// Fills the two leader cells. The roles swap with the viewer: an attacker sees the defender's
// title, name and tile in the second cell, and a defender sees the attacker's.
void BattleReportController::ShowPlayerCells() {
    const ReportResponseData& report = *Report();
    const auto attackerType = [&] { return LM::_(model->isRally() ? "REPORT_ATTACK_RALLY_LEAD" : "REPORT_ATTACKER"); };
    const auto defenderType = [&] {
        return LM::_(model->countDefenders() > 1 ? "REPORT_DEFENSE_LEADER" : "REPORT_DEFENDER");
    };
    // A missing defender is named as open sea, since a march can meet nobody there, while a
    // missing attacker leaves the name empty. The flag says which of the two is being asked for.
    const auto nameOf = [](const Army* army, bool orOpenSea) {
        return army ? army->user_name : (orOpenSea ? LM::_("OPEN_SEA") : std::string());
    };
    const Army* attacker = model->GetMainAttacker();
    const Army* defender = model->GetMainDefeder();
    int enemyTile = report.data.target.maptile_id;
    // The report's target tile is where the battle took place, which is the enemy's place only for
    // an attacker. A defender's pin needs the attacker's village, looked up by report.user_id, the
    // same id by which GetMainAttacker finds its army. With no known user or village the tile is
    // -1, which BindPin takes as no location.
    if (!model->isAttacker) {
        const base::Ref<UserData> user = Game().kingdom->GetUserData(report.user_id);
        enemyTile = user && user->village ? user->village->TileIndex() : -1;
    }

    const ComponentRef own = Find(Layout::PATH_PLAYER1);
    own->Find("TypePlayer")->SetText(model->isAttacker ? attackerType() : defenderType());
    own->Find("PlayerContainer")->SetColor(model->UserColour());
    own->Find("PlayerContainer/PlayerName")
        ->SetText(model->isAttacker ? nameOf(attacker, false) : nameOf(defender, true));
    BindPin(Layout::PATH_SMALL_PIN_ICON, Game().user->tileIndex());

    const ComponentRef enemy = Find(Layout::PATH_PLAYER2);
    enemy->Find("TypePlayer")->SetText(model->isAttacker ? defenderType() : attackerType());
    enemy->Find("PlayerContainer")->SetColor(Colors::RED3);
    enemy->Find("PlayerContainer/PlayerName")
        ->SetText(model->isAttacker ? nameOf(defender, true) : nameOf(attacker, false));
    BindPin(Layout::PATH_ROOT_SCROLLVIEW_VGGROUP_HEADER_PLAYERCELL_PLAYER2_SMALLPINICON, enemyTile);
}

// Replaces the battle sections with one sentence that gives the reason. HideDetails covers the
// loot, sides and boosts, but the troop table and the extra stats have to be hidden here, because
// an attacker who lost everything still sees those.
void BattleReportController::ShowFailure() {
    Find(Layout::PATH_TROOPS)->Hide();
    Find(Layout::PATH_MORE_STATS_LIST)->Hide();
    Find(Layout::PATH_MORE_STATS_SPOILER)->Hide();
    HideDetails();
    screenName->SetText(LM::_("REPORT_TROOPS"));
    const ReportResponseData& report = *Report();
    std::string sentence;
    switch (model->GetFailureReason()) {
        case FailureReason::target_shielded:
            sentence = fmt::format("{} {}", report.data.target.details.user_name,
                                   LM::_("REPORT_NPC_ACTIVATE_SHIELD_BEFORE_ATTACK"));
            break;
        // Reads as attacker, text, defender. A leader who isn't found becomes an empty string, so
        // the sentence is still built. For an NPC target the defender's name is the one that
        // GetMainDefeder has just written into the army.
        case FailureReason::cancel_rally: {
            const Army* attacker = model->GetMainAttacker();
            const Army* defender = model->GetMainDefeder();
            sentence = fmt::format("{} {} {}", attacker ? attacker->user_name : "",
                                   LM::_("REPORT_NPC_CANCEL_RALLY_AGAINST"), defender ? defender->user_name : "");
            break;
        }
        case FailureReason::pvp_when_shielded:
            sentence = LM::_("REPORT_ENEMY_OCCUPIED_LOCATION");
            break;
        // Any reason without a case of its own gets the general sentence, so a new FailureReason
        // shows this text until it is given one.
        default:
            sentence = LM::_("REPORT_YOUR_TROOPS_FAILED_ATTACK");
            break;
    }
    Find(Layout::PATH_ALL_TROOPS_LOST_CONTAINER)->SetText(sentence);
    // HideDetails has hidden the row of two buttons, so the single button is the one that deletes.
    Find<ButtonComponent>(Layout::PATH_ROOT_SCROLLVIEW_VGGROUP_ONEBUTTON_BUTTONDELETE)
        ->SubscribeOnPressEvent(this, &BattleReportController::OnButtonDelete);
}

// Used both for a failed march and for an attacker who lost every troop. Besides the sections it
// adjusts the spacers between them, which would otherwise leave gaps where the hidden sections
// stood.
void BattleReportController::HideDetails() {
    for (const char* path :
         {Layout::PATH_LOOTS_REWARDS_SPOILER, Layout::PATH_LOOTS_REWARDS_V_GROUP, Layout::PATH_MY_SIDE_V_GROUP,
          Layout::PATH_MY_SIDE_SPOILER, Layout::PATH_ENEMY_SIDE_V_GROUP, Layout::PATH_ENEMY_SIDE_SPOILER,
          Layout::PATH_BOOSTS_V_GROUP, Layout::PATH_BOOSTS_SPOILER, Layout::PATH_TWO_BUTTONS}) {
        Find(path)->Hide();
    }
    for (const ComponentRef& child : vgroup->GetChildren()) {
        const std::string& id = child->ID();
        // The longer prefix must be tested first, because these ids also start with SPACE_BLOCK.
        // In the other order SpaceBlock_2 would leave "_2", fail the one-character test and stay
        // visible.
        if (id.starts_with(SPACE_BLOCK_)) {
            const std::string number = id.substr(std::string_view(SPACE_BLOCK_).size());
            if (number >= "1" && number <= "4" && number.size() == 1) {
                child->Hide();
            }
        } else if (id.starts_with(SPACE_BLOCK)) {
            const std::string number = id.substr(std::string_view(SPACE_BLOCK).size());
            // The comparison is by text, where "12" also lies between "1" and "4", so the length
            // test is what limits the match to a single digit. SpaceBlock1 is shown, SpaceBlock3
            // is hidden and SpaceBlock12 is left alone.
            if (number.size() == 1 && number >= "1" && number <= "4") {
                child->SetVisible(number == "1");
            }
        }
    }
}

// Masks an enemy's figure for an attacker who lost every troop. Callers pass the number with its
// sign already set, and any new enemy figure in the troop or stats tables has to go through here
// to stay hidden.
std::string BattleReportController::EnemyValue(std::int64_t value) const {
    return model->AllTroopsLost() ? UNKNOWN : Count(value);
}

// Losses are shown as negative numbers. With 500 troops of which 120 were lost, the viewer's
// column reads 500 and -120, and a loss of 0 stays 0.
void BattleReportController::ShowTroops() {
    const ReportInfo& info = Report()->data.info;
    const bool attacking = model->isAttacker;
    const std::string ownHero =
        GetHeroPresentText(attacking ? info.main_attacker_has_hero : info.main_defender_has_hero);
    std::string enemyHero = Report()->IsAttackOnNPC() ? LM::_("YES_BUTTON")
                                                      : GetHeroPresentText(attacking ? info.main_defender_has_hero
                                                                                     : info.main_attacker_has_hero);
    // Has to follow the choice above, since an NPC otherwise counts as having a hero and the mask
    // must win over that too.
    if (model->AllTroopsLost()) {
        enemyHero = UNKNOWN;
    }
    const std::int64_t ownInitial = attacking ? info.GetAttackersInitialTroops() : info.GetDeffendersInitialTroops();
    const std::int64_t enemyInitial = attacking ? info.GetDeffendersInitialTroops() : info.GetAttackersInitialTroops();
    const std::int64_t ownLost = attacking ? info.GetAttackersArmyLostCount() : info.GetDeffendersArmyLostCount();
    const std::int64_t enemyLost = attacking ? info.GetDeffendersArmyLostCount() : info.GetAttackersArmyLostCount();
    FillRow(Find(Layout::PATH_HEADER_TABLE), ownHero, LM::_("CAPTAIN"), enemyHero);
    FillRow(Find(Layout::PATH_ROW1), Count(ownInitial), LM::_("REPORT_FIGHTING_TROOPS"), EnemyValue(enemyInitial));
    FillRow(Find(Layout::PATH_ROW2), Count(-ownLost), LM::_("REPORT_TOTAL_LOST"), EnemyValue(-enemyLost));
}

// The sums take the lost count to include the injured. With 100 troops, 30 lost and 20 of them
// injured, the rows read -10 killed, -20 hospitalized and 70 unhurt, so killed and hospitalized
// add up to the loss.
void BattleReportController::ShowMoreStats() {
    const ReportInfo& info = Report()->data.info;
    const bool attacking = model->isAttacker;
    // Calls one of two getters on the report through member pointers. The first argument asks
    // whether the wanted side is the attackers, not whether it is the viewer's.
    const auto side = [&](bool attackers, auto attackerFigure, auto defenderFigure) {
        return attackers ? (info.*attackerFigure)() : (info.*defenderFigure)();
    };
    const auto initial = [&](bool attackers) {
        return side(attackers, &ReportInfo::GetAttackersInitialTroops, &ReportInfo::GetDeffendersInitialTroops);
    };
    const auto lost = [&](bool attackers) {
        return side(attackers, &ReportInfo::GetAttackersArmyLostCount, &ReportInfo::GetDeffendersArmyLostCount);
    };
    const auto injured = [&](bool attackers) {
        return side(attackers, &ReportInfo::GetAttackersInjuredTroops, &ReportInfo::GetDeffendersInjuredTroops);
    };
    const auto power = [&](bool attackers) {
        return side(attackers, &ReportInfo::GetAttackersPowerLost, &ReportInfo::GetDeffendersPowerLost);
    };
    // For a defending viewer own is false and enemy is true, so injured(own) reads the defenders
    // and injured(enemy) the attackers.
    const bool own = attacking;
    const bool enemy = !attacking;
    Find(Layout::PATH_MORE_STATS_SPOILER)->Find("SpoilerText")->SetText(LM::_("REPORT_MORE_STATS"));
    const auto list = Find<ListComponent>(Layout::PATH_MORE_STATS_LIST);
    list->ClearRows();
    FillRow(list->AddRow(), Count(injured(own) - lost(own)), LM::_("REPORT_LOST_KILLED"),
            EnemyValue(injured(enemy) - lost(enemy)));
    FillRow(list->AddRow(), Count(-injured(own)), LM::_("REPORT_LOST_HOSPITALIZED"),
            attacking ? EnemyValue(-info.GetDeffendersInjuredTroops()) : EnemyValue(0));
    FillRow(list->AddRow(), Count(initial(own) - lost(own)), LM::_("REPORT_UNHURT"),
            EnemyValue(initial(enemy) - lost(enemy)));
    FillRow(list->AddRow(), Count(-power(own)), LM::_("REPORT_POWER_LOST"), EnemyValue(-power(enemy)));
}

// Returns loot in two cases only: a winning attacker's gain and a beaten defender's loss. A draw,
// a failed march, a lost attack and a successful defence return nothing.
std::optional<Loots> BattleReportController::LootBundle() const {
    const ReportInfo& info = Report()->data.info;
    const BattleResult outcome = model->GetResult();
    if (model->isAttacker && outcome == BattleResult::VICTORY) {
        const std::string& viewer = Game().user->serverUserId();
        // Takes the viewer's own share and not the whole rally's, so two members of one rally can
        // see different loot. The share itself may be absent.
        const auto mine = std::ranges::find(info.attackers, viewer, &Army::user_id);
        return mine != info.attackers.end() ? mine->loots : std::nullopt;
    }
    if (!model->isAttacker && outcome == BattleResult::DEFEAT) {
        // Adds up what all the attackers took. If three of them carried off 100, 50 and 0 of a
        // resource, the defender sees a loss of 150.
        Loots taken;
        for (const Army& attacker : info.attackers) {
            if (attacker.loots) {
                taken.AddLoots(*attacker.loots);
            }
        }
        // Only the resources are copied over, so that other things the attackers earned don't
        // appear as the defender's losses. If no resource is left, the result is nothing instead
        // of an empty bundle.
        Loots resources;
        resources.Resources = taken.Resources;
        return resources.Contains(ItemCategory::Resource) ? std::optional(resources) : std::nullopt;
    }
    return std::nullopt;
}

void BattleReportController::ShowLoot() {
    const std::optional<Loots> bundle = LootBundle();
    Find(Layout::PATH_LOOTS_REWARDS_SPOILER)
        ->Find("SpoilerText")
        ->SetText(LM::_(bundle && model->isAttacker ? "REPORT_LOOTS_REWARDS" : "REPORT_LOOTS_REWARDS_NONE"));
    const ComponentRef resources = Find(Layout::PATH_RESOURCES);
    // Every resource cell is set to zero first, because the bundle may name only some of them or
    // be absent, and the early return below then leaves the zeros standing. A type for which the
    // layout has no cell is skipped.
    for (const char* type : RSS::RESOURCE_TYPES) {
        if (const ComponentRef cell = resources->TryGetChild(type)) {
            cell->GetChild("Amount")->SetText(Formatter::FormatResourceAmount(0, 999));
        }
    }
    const auto items = Find<ListComponent>(Layout::PATH_ITEM_LIST);
    items->ClearRows();
    if (!bundle) {
        return;
    }
    const std::string sign = model->isAttacker ? "" : "-";
    // An item whose id matches a resource cell overwrites the zero there, and anything else gets a
    // row of its own. The callback holds references to this method's locals, so it may be used
    // only until the method returns.
    Game().rewards->ParseLoots(*bundle, [&](const base::Ref<BaseItem>& item, double amount) {
        if (const ComponentRef cell = resources->TryGetChild(item->Id())) {
            cell->GetChild("Amount")->SetText(fmt::format("{} {}", sign, Formatter::FormatResourceAmount(amount, 999)));
            return;
        }
        const ComponentRef row = items->AddRow();
        row->Find<ItemComponent>("Icon")->InitItem(item);
        row->Find("Name")->SetText(LM::_(item->LocalizationKey()));
        row->Find("Value")->SetText(Formatter::FormatResourceAmount(amount, 999));
    });
}

// Titles the two side lists and fills them. In the viewer's own title the count leaves the viewer
// out, so a rally of four reads as me and 3, while the enemy's title gives the full number.
void BattleReportController::ShowSides() {
    const ReportInfo& info = Report()->data.info;
    const bool attacking = model->isAttacker;
    // Puts a number in the placeholder's place, even where the placeholder's name speaks of names.
    const auto replaced = [](const char* key, const char* placeholder, int count) {
        return base::ReplaceAll(LM::_(key), placeholder, std::to_string(count));
    };
    std::string mine;
    std::string theirs;
    if (attacking) {
        // Several attackers are counted only in a rally, whereas the defenders' titles depend on
        // their number alone.
        mine = model->countAttackers() >= 2 && model->isRally()
                   ? replaced("REPORT_ATTACKER_ME_AND_NPC", PLAYERS_NAMES, model->countAttackers() - 1)
                   : LM::_("REPORT_ATTACKER_ME");
        theirs = model->countDefenders() > 1 ? replaced("REPORT_DEFENDERS", NAMES, model->countDefenders())
                                             : LM::_("REPORT_DEFENDER");
    } else {
        mine = model->countDefenders() > 1
                   ? replaced("REPORT_DEFENDER_ME_AND_NPC", PLAYERS_NAMES, model->countDefenders() - 1)
                   : LM::_("REPORT_DEFENDER_ME");
        theirs = model->countAttackers() >= 2 && model->isRally()
                     ? replaced("REPORT_ATTACKERS", NAMES, model->countAttackers())
                     : LM::_("REPORT_ATTACKER");
    }
    Find(Layout::PATH_MY_SIDE_SPOILER)->Find("SpoilerText")->SetText(mine);
    Find(Layout::PATH_ENEMY_SIDE_SPOILER)->Find("SpoilerText")->SetText(theirs);
    // Fetched before the lists are filled, because GetMainDefeder writes an NPC's name into its
    // army and ShowSide reads user_name from there.
    const Army* attacker = model->GetMainAttacker();
    const Army* defender = model->GetMainDefeder();
    ShowSide(Layout::PATH_MY_SIDE_V_GROUP, attacking ? info.attackers : info.defenders, attacking ? attacker : defender,
             false);
    ShowSide(Layout::PATH_ENEMY_SIDE_V_GROUP, attacking ? info.defenders : info.attackers,
             attacking ? defender : attacker, true);
}

// Lists one side with its leader on top, then the others in the report's order. mainPlayer has to
// point into the same list as side, or be null, in which case the order is simply the report's.
void BattleReportController::ShowSide(std::string_view listPath, const std::vector<Army>& side, const Army* mainPlayer,
                                      bool isEnemy) {
    const auto list = Find<ListComponent>(listPath);
    list->ClearRows();
    std::vector<const Army*> players;
    if (mainPlayer) {
        players.push_back(mainPlayer);
    }
    for (const Army& army : side) {
        // Skips the leader by user id, so that the army already placed first isn't listed twice.
        if (!mainPlayer || army.user_id != mainPlayer->user_id) {
            players.push_back(&army);
        }
    }
    const ReportResponseData& report = *Report();
    for (const Army* army : players) {
        const ComponentRef row = list->AddRow();
        row->Find("Player/PlayerContainer/PlayerName")->SetText(army->user_name);
        row->Find("Player/Troops")->SetText(LM::_("REPORT_TROOPS_NO_DOTS"));
        row->Find("Player/NumberTroops")->SetText(Count(army->getInitialTroopsCount()));
        // Comparing pointers works because the leader was added as mainPlayer itself. Only that
        // row takes the portrait of the NPC's code, and the other armies keep their hero's.
        const bool raider = isEnemy && army == mainPlayer && report.IsAttackOnNPC();
        row->Find("Player/Icon")
            ->SetImage(MailTexts::HeroPortrait(raider ? report.data.target.details.code : army->hero_id));
        row->Find("HeaderTable/Details")->SetText(LM::_("REPORT_CASUALTIES_DETAILS"));
        row->Find("HeaderTable/Unhurts")->SetText(LM::_("REPORT_UNHURT"));
        row->Find("HeaderTable/Killed")->SetText(LM::_("REPORT_KILLED"));
        row->Find("HeaderTable/Hospitalized")->SetText(LM::_("REPORT_HOSPITALIZED"));
        const auto troops = row->Find<ListComponent>("Troops");
        troops->ClearRows();
        for (const auto& [unit, initial] : army->initial_troops) {
            // A unit that brought no troops gets no line, even if the table has an entry for it.
            if (initial < 1) {
                continue;
            }
            const std::int64_t lost = CountOf(army->lost_troops, unit);
            const std::int64_t injured = CountOf(army->injured_troops, unit);
            const ComponentRef line = troops->AddRow();
            line->Find("Details")->SetText(MailTexts::UnitName(unit));
            // The same sums as in ShowMoreStats, for one unit: 50 sent, 20 lost and 15 injured
            // give 30 unhurt, -5 killed and -15 hospitalized.
            line->Find("Unhurts")->SetText(Count(initial - lost));
            line->Find("Killed")->SetText(Count(injured - lost));
            line->Find("Hospitalized")->SetText(Count(-injured));
        }
        row->Find("TroopsKilledByPlayer")->SetText(LM::_("REPORT_TROOPS_KILLED_BY_PLAYER"));
    }
}

void BattleReportController::ShowBoosts() {
    Find(Layout::PATH_BOOSTS_SPOILER)->Find("SpoilerText")->SetText("Boosts : none");
    // Both the heading and the group are hidden against an NPC. The texts and colours below are
    // set either way, which has no visible effect while the group is hidden.
    const bool onRaider = model->GetTargetTileType() == NPC_TARGET;
    Find(Layout::PATH_BOOSTS_SPOILER)->SetVisible(!onRaider);
    Find(Layout::PATH_BOOSTS_V_GROUP)->SetVisible(!onRaider);
    Find(Layout::PATH_BOOSTS_V_GROUP)->Find("PlayerCell/Player1")->SetColor(model->UserColour());
    Find(Layout::PATH_YOUR_SIDE)->SetText(LM::_("REPORT_YOUR_SIDE"));
    Find(Layout::PATH_BOOSTS_V_GROUP)->Find("PlayerCell/Player2")->SetColor(Colors::RED3);
    Find(Layout::PATH_ENEMY_SIDE)->SetText(LM::_("REPORT_ENEMY_SIDE"));
}

}  // namespace tidecrown
