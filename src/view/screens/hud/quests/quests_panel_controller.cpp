/*
 * Builds the quests panel: a list row per heading, a nested list of quest rows in it, and tabs
 * that show or hide the whole list. The model holds the selected tab; a press writes to it, and
 * its event runs ApplySelectedTab, which fills or empties the list. PopulateQuests builds the list
 * from nothing, OnQuestsChanged updates the rows already there, and both go through FillQuestRow.
 * _questRows and _questCategories tie ids to widgets and have to stay in step with the list.
 * PrepareModel must run before InitObjects, which already uses the model.
 */
#include "view/screens/hud/quests/quests_panel_controller.h"

#include <set>

#include "base/clock.h"
#include "layouts/QuestsPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_QuestsPanel;
using QuestTab = QuestsModel::QuestTab;

// ExpandRow pairs these paths with the resource amounts by index, so the order here must stay that
// of its `values` array.
constexpr const char* RESOURCE_AMOUNTS[] = {"Resource1/Amount", "Resource2/Amount", "Resource3/Amount",
                                            "Resource4/Amount"};

void AddRewardRow(ListComponent& rewards, const SpriteConfig* icon, const std::string& name, std::int64_t amount) {
    const ComponentRef row = rewards.AddRow();
    row->Find("Icon")->SetImage(icon);
    row->Find("Name")->SetText(name);
    row->Find("Value")->SetText(LM::_("x{Value}", {{"{Value}", Formatter::FormatNumber(amount)}}));
}

}  // namespace

// A tab passed in the parameters overrides the remembered one. InitObjects has not subscribed to
// the model yet, so the change shows through its closing call of ApplySelectedTab.
void QuestsPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<QuestsModel>();
    if (Parameters()->HasInteger(QuestsModel::SELECTED_TAB)) {
        _model->SetSelectedTab(static_cast<QuestTab>(Parameters()->GetInteger(QuestsModel::SELECTED_TAB)));
    }
}

void QuestsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    SetTitle(LM::_("QUESTS_PANEL_TITLE"));
    _tabs = Find<TabGroupComponent>(Layout::PATH_TABS_2_ELEMENTS);
    _tabs->Hide();
    const std::pair<const char*, const char*> tabTexts[] = {{"Quests", "QUESTS_TAB_QUESTS"},
                                                            {"HowToPlay", "ButtonHowToPlay"}};
    // The button's ID must equal a name in `tabTexts`, which is also looked up in QuestTab. The
    // number stored on the button is what OnTabSelected casts back to a tab.
    for (const ButtonRef& tab : _tabs->ButtonList()) {
        for (const auto& [name, text] : tabTexts) {
            if (tab->ID() == name) {
                const auto value = base::EnumTableOf<QuestTab>().ValueOf(name);
                tab->SetText(LM::_(text))->SetCustomParameter(PARAMETER_NAME_INT_1, value.value_or(0));
            }
        }
    }
    Find(Layout::PATH_WORK_IN_PROGRESS_TEXT)->Hide();
    _questsList = Find<ListComponent>(Layout::PATH_QUESTS_LIST);

    _model->OnSelectedTabChanged.Add(this, &QuestsPanelController::ApplySelectedTab);
    Game().questsManager->OnQuestsChanged.Add(this, &QuestsPanelController::OnQuestsChanged);
    ApplySelectedTab();
}

void QuestsPanelController::Destroy() {
    _model->OnSelectedTabChanged.Remove(this, &QuestsPanelController::ApplySelectedTab);
    Game().questsManager->OnQuestsChanged.Remove(this, &QuestsPanelController::OnQuestsChanged);
    BreadcrumbsController::Destroy();
}

void QuestsPanelController::ApplySelectedTab() {
    const QuestTab tab = _model->SelectedTab();
    // Selecting by code must not write back into the model.
    _tabs->UnsubscribeOnSelectionChangedEvent(this, &QuestsPanelController::OnTabSelected);
    for (const ButtonRef& button : _tabs->ButtonList()) {
        if (button->ID() == base::EnumName(tab)) {
            _tabs->SetSelected(button);
        }
    }
    _tabs->SubscribeOnSelectionChangedEvent(this, &QuestsPanelController::OnTabSelected);

    if (tab == QuestTab::Quests) {
        _questsList->Show();
        PopulateQuests();
    } else {
        // The rows go, but _questRows and _questCategories keep their entries. OnQuestsChanged
        // therefore must do nothing on this tab, and a return to Quests populates anew.
        _questsList->ClearRows();
        _questsList->Hide();
    }
}

// Leaves the list to the model's event, which runs ApplySelectedTab; pressing the tab already
// selected changes nothing.
void QuestsPanelController::OnTabSelected(const ButtonRef& tab) {
    _model->SetSelectedTab(static_cast<QuestTab>(tab->GetCustomParameter<int>(PARAMETER_NAME_INT_1)));
}

void QuestsPanelController::PopulateQuests() {
    const double started = base::Clock::RealTime();
    _questsList->ClearRows();
    // These maps still point at rows just removed. Left filled, FillQuestRow would find an old row
    // by quest id and reuse it instead of adding one to the new nested list.
    _questRows.clear();
    _questCategories.clear();

    const QuestCollection collection = QuestsModel::GetCurrentQuests();
    int i = 0;
    for (const QuestCollectionItem& category : collection.QuestCollectionItemList) {
        const ComponentRef row = _questsList->AddRow();
        row->Find<SpoilerComponent>(Layout::PATH_CATEGORY_SPOILER)->SubscribeOnPressEvent([](bool) {});
        row->Find(Layout::PATH_CATEGORY_SPOILER)->SetText(category.Title);
        const auto quests = row->Find<ListComponent>(Layout::PATH_QUEST_LIST);
        quests->ClearRows();
        QuestRows& rows = _questRows[category.ID];
        _questCategories[category.ID] = quests;
        int j = 0;
        for (const base::Ref<QuestInstanceData>& quest : category.QuestList) {
            // The suffix is heading index and quest index: the third quest of the first heading
            // gets 0_2, and its button the name GoButton_0_2.
            FillQuestRow(quests, rows, quest, fmt::format("{}_{}", i, j++));
        }
        ++i;
    }
    base::Log::Info("Populate done in: {}", base::Clock::RealTime() - started);
}

// Fills the row of `quest`, adding one when `rows` has none for its id. As a row may be reused,
// whatever depends on the quest's state must be set again on each call.
void QuestsPanelController::FillQuestRow(const base::Ref<ListComponent>& list, QuestRows& rows,
                                         const base::Ref<QuestInstanceData>& quest, const std::string& suffix) {
    ComponentRef row = rows.ValueOr(quest->Id);
    if (!row) {
        row = list->AddRow();
        rows[quest->Id] = row;
        row->SubscribeToClick(this, &QuestsPanelController::ToggleRow);
    }
    row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, quest);
    // Moving each filled row to the end leaves the rows in the order of the calls. With rows A, B,
    // C and quests C, A, the list stays A, B, C, then becomes B, C, A, and once OnQuestsChanged
    // drops B it reads C, A.
    list->ChangeSiblingIndex(row, list->Count() - 1);

    const SpriteConfig* icon = quest->QuestData->GetIconConfig();
    const ComponentRef itemIcon = row->Find(Layout::PATH_ITEM_ICON);
    itemIcon->SetImage(icon ? icon : Sprites::Icon_x144);
    row->Find("QuestTop/TitleText")->SetText(QuestsHelper::GetName(*quest));
    row->Find(Layout::PATH_DESCRIPTION_TEXT)->SetText(QuestsHelper::GetShortDescriptionText(quest.Get()));

    const auto go = row->Find<ButtonComponent>(Layout::PATH_GO_BUTTON);
    go->GetNode().SetName("GoButton_" + suffix);
    // Both handlers come off first: a quest that was open at the last fill may now wait to be
    // collected, and one press must not do both.
    go->UnSubscribeOnPressEvent(this, &QuestsPanelController::OnGo);
    go->UnSubscribeOnPressEvent(this, &QuestsPanelController::OnCollect);
    go->SetCustomParameter(PARAMETER_NAME_OBJECT_1, quest)->SetCustomParameter(PARAMETER_NAME_OBJECT_2, itemIcon);
    const auto info = row->Find<ButtonComponent>(Layout::PATH_BUTTON_INFO);
    info->UnSubscribeOnPressEvent(this, &QuestsPanelController::OnInfo);
    info->SubscribeOnPressEvent(this, &QuestsPanelController::OnInfo);
    info->SetCustomParameter(PARAMETER_NAME_OBJECT_1, row);

    if (quest->IsUnclaimed) {
        go->SetText(LM::_("Alliance_CollectButton"))->SetImage(Sprites::ButtonGreen_x180);
        go->SubscribeOnPressEvent(this, &QuestsPanelController::OnCollect);
    } else {
        // A reused row may have worn the collect button's colour.
        go->SetText(LM::_("QUESTS_GO_BUTTON"))->SetImage(go->Symbol().image);
        go->SubscribeOnPressEvent(this, &QuestsPanelController::OnGo);
    }
    // A refill closes an open row and clears its old rewards; the next ExpandRow reads them from
    // the quest set above.
    CollapseRow(*row);
}

// Updates rows in place, matching them to quests by id within a heading. A quest that moves to
// another heading loses its row in the old one and gets a new row in the other, if that heading is
// already shown.
void QuestsPanelController::OnQuestsChanged() {
    if (_model->SelectedTab() != QuestTab::Quests) {
        return;
    }
    const QuestCollection collection = QuestsModel::GetCurrentQuests();
    std::set<std::string> categories;
    int i = 0;
    for (const QuestCollectionItem& category : collection.QuestCollectionItemList) {
        categories.insert(category.ID);
        QuestRows* rows = _questRows.Find(category.ID);
        if (!rows) {
            ++i;
            continue;  // new headings wait for the next opening
        }
        const base::Ref<ListComponent>& list = _questCategories.at(category.ID);
        std::set<std::string> kept;
        int j = 0;
        for (const base::Ref<QuestInstanceData>& quest : category.QuestList) {
            FillQuestRow(list, *rows, quest, fmt::format("{}_{}", i, j++));
            kept.insert(quest->Id);
        }
        for (const std::string& questId : rows->Keys()) {
            if (!kept.contains(questId)) {
                list->RemoveRow(rows->at(questId));
                rows->erase(questId);
            }
        }
        ++i;
    }
    // A heading missing from the new collection loses its quest rows but keeps its map entries, so
    // quests that return to it later are added to the same nested list.
    for (auto& [categoryId, rows] : _questRows) {
        if (!categories.contains(categoryId)) {
            rows.clear();
            _questCategories.at(categoryId)->ClearRows();
        }
    }
}

// PARAMETER_NAME_INT_1 on the row is the open flag: above 0 means open, 0 or no value means
// closed.
void QuestsPanelController::ToggleRow(const ComponentRef& row) {
    if (row->HasParameter(PARAMETER_NAME_INT_1) && row->GetCustomParameter<int>(PARAMETER_NAME_INT_1) > 0) {
        CollapseRow(*row);
    } else {
        ExpandRow(*row);
    }
    RootComponent()->RebuildLayout();
}

void QuestsPanelController::OnInfo(const ButtonRef& info) {
    ToggleRow(info->GetCustomParameter<BaseComponent>(PARAMETER_NAME_OBJECT_1));
}

void QuestsPanelController::CollapseRow(BaseComponent& row) {
    row.SetCustomParameter(PARAMETER_NAME_INT_1, 0);
    row.Find<ListComponent>(Layout::PATH_RESOURCES_LIST)->ClearRows();
    row.Find<ListComponent>(Layout::PATH_REWARDS_LIST)->ClearRows();
}

// Rewards are built when the row opens, from the quest FillQuestRow stored on it, so that
// parameter must be set before a row can be toggled.
void QuestsPanelController::ExpandRow(BaseComponent& row) {
    row.SetCustomParameter(PARAMETER_NAME_INT_1, 1);
    const QuestRewardsData& rewards =
        row.GetCustomParameter<QuestInstanceData>(PARAMETER_NAME_OBJECT_1)->QuestData->rewards;

    if (rewards.HasAnyResources()) {
        const auto resourcesList = row.Find<ListComponent>(Layout::PATH_RESOURCES_LIST);
        const ComponentRef resources = resourcesList->Count() > 0 ? resourcesList->GetRow(0) : resourcesList->AddRow();
        resources->SetCustomParameter(PARAMETER_NAME_INT_1, 1);
        const QuestRewardResourceData& amounts = rewards.Resources;
        const int values[] = {amounts.Resource1, amounts.Resource2, amounts.Resource3, amounts.Resource4};
        for (size_t index = 0; index < std::size(values); ++index) {
            resources->Find(RESOURCE_AMOUNTS[index])->SetText(Formatter::FormatResourceAmount(values[index], 999));
        }
    }

    const auto rewardsList = row.Find<ListComponent>(Layout::PATH_REWARDS_LIST);
    rewardsList->ClearRows();
    for (const auto& [code, amount] : rewards.ShopItems) {
        const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(code);
        if (!item) {
            continue;
        }
        AddRewardRow(*rewardsList, item->image_name.empty() ? Sprites::PaxMock : item->GetIcon(),
                     ConsumableItemsData::GetFormatedText(*item, item->name), amount);
    }
    if (rewards.Stats.Power > 0) {
        AddRewardRow(*rewardsList, Sprites::MODIFIER_POWER, LM::_("TroopStatPower"), rewards.Stats.Power);
    }
}

void QuestsPanelController::OnGo(const ButtonRef& go) {
    QuestsHelper::GoToQuestPosition(*go->GetCustomParameter<QuestInstanceData>(PARAMETER_NAME_OBJECT_1));
}

// Changes no row itself; the list follows when the quests manager raises OnQuestsChanged.
void QuestsPanelController::OnCollect(const ButtonRef& collect) {
    const auto quest = collect->GetCustomParameter<QuestInstanceData>(PARAMETER_NAME_OBJECT_1);
    // The reward flies from the row's icon; once the panel is gone it is credited at once.
    const base::Weak<BaseComponent> icon = collect->GetCustomParameter<BaseComponent>(PARAMETER_NAME_OBJECT_2);
    Game().questsManager->ClaimQuest(quest->Id, [icon](const Loots& loots) {
        Game().rewardsAnimations->ShowRewardsRectTransform(loots, icon.Lock());
    });
}

}  // namespace tidecrown
