/*
 * Lists shop items by two choices: the upper tabs pick the source (store, alliance or owned
 * items), and the bookmarks pick the kind. Both handlers store their choice in a member and call
 * BuildList, which empties the list and fills it again from the two members. Store and owned items
 * are listed at once, while alliance items wait for an answer that may arrive after the screen has
 * gone. Those callbacks therefore hold the screen weakly and check it before each use.
 */
#include "view/screens/shop/shop_panel_controller.h"

#include "layouts/ShopPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/localization_manager.h"
#include "view/city/camera/village_camera.h"
#include "view/screens/heroes/items/resource_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ShopPanel;

// The order matters: a label belongs to the button at the same place, and OnTab casts that place
// to a ShopTab. The group may have no more buttons than there are labels here.
constexpr const char* TAB_LABELS[] = {"ItemsMain_TabStore", "BUTTON_ALLIANCE", "ItemsMain_TabMyItems"};
// Follows the buttons' places in the same way, which OnBookmark casts to an ItemTab.
constexpr const char* BOOKMARK_LABELS[] = {"ItemsMain_TabSpecial", "Resource", "ItemsMain_TabSpeedUp",
                                           "AllianceMainMenu_ButtonWar", "ItemsMain_TabTreasure"};

std::string Text(std::string_view key) {
    return LocalizationManager::GetValue(key);
}

}  // namespace

void ShopPanelController::InitObjects() {
    // Decided before BindTabs, which marks the button of the chosen tab.
    if (Parameters()->HasBool(BACKPACK)) {
        _shopTabSelection = ShopTab::MyItemsTab;
    }
    Find<ButtonComponent>(Layout::PATH_BUTTON_BACK)->SubscribeOnPressEvent(this, &ShopPanelController::PreviousPanel);
    BreadcrumbsController::InitObjects();

    // Must be set before the tabs are bound, because BindTabs compares its group with this one to
    // choose the labels.
    topBarContainer = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    BindTabs(Layout::PATH_TABS_3_ELEMENTS, static_cast<int>(_shopTabSelection), &ShopPanelController::OnTab);
    BindTabs(Layout::PATH_BOOKMARK_5_ELEMENTS, static_cast<int>(_itemTabSelection), &ShopPanelController::OnBookmark);

    _currency = Find<ResourceComponent>(Layout::PATH_HARD_CURRENCY);
    Find(Layout::PATH_TITLE_TEXT)->SetText(Text("ButtonShop"));
    _listComponent = Find<ListComponent>(Layout::PATH_CELL_LIST);
    // Binding the tabs does not call their handlers, so the first list is built here, once the
    // list and the currency display have been found.
    BuildList(nullptr);
}

void ShopPanelController::OnClose() {
    BreadcrumbsController::OnClose();
    // The camera may be missing, and closing then leaves the zoom alone.
    if (const base::Ref<VillageCamera> camera = VillageCamera::Instance()) {
        camera->SetDefaultZoom();
    }
}

/// Each button carries its place; selecting the first one raises nothing.
void ShopPanelController::BindTabs(const char* path, int selected,
                                   void (ShopPanelController::*onSelected)(const ButtonRef&)) {
    const auto tabs = Find<TabGroupComponent>(path);
    const bool isShopTabs = tabs == topBarContainer;
    const std::vector<ButtonRef>& buttons = tabs->ButtonList();
    for (size_t index = 0; index < buttons.size(); ++index) {
        buttons[index]->SetCustomParameter(PARAMETER_NAME_INT_1, static_cast<int>(index));
        buttons[index]->SetText(Text(isShopTabs ? TAB_LABELS[index] : BOOKMARK_LABELS[index]));
    }
    // Selected before subscribing. The other way round, the handler could run BuildList while
    // InitObjects has not yet found the list. A selection beyond the buttons throws.
    tabs->SetSelected(buttons.at(static_cast<size_t>(selected)));
    tabs->SubscribeOnSelectionChangedEvent(this, onSelected);
}

void ShopPanelController::BuildList(const ButtonRef& asking) {
    // The old rows go at once for every tab, so the alliance tab stays empty until its answer
    // comes.
    _listComponent->ClearRows();
    const ConsumableItemsData& items = *Design().consumableItemData;
    switch (_shopTabSelection) {
        case ShopTab::MyItemsTab: {
            ConsumableItemsData::List owned;
            for (const std::string& code : Game().consumables->GetConsumableByTab(_itemTabSelection)) {
                const base::Ref<ItemData> item = items.GetItemDataByID(code);
                // An owned code is listed only when the design data knows it and at least one is
                // in stock.
                if (item && Game().consumables->GetConsumableAmount(code) >= 1) {
                    owned.push_back(item);
                }
            }
            _currency->ChangeResourceType(RSS::HARD_CURRENCY);
            Fill(owned);
            break;
        }
        case ShopTab::StoreTab:
            _currency->ChangeResourceType(RSS::HARD_CURRENCY);
            Fill(items.GetItemList(_itemTabSelection, RSS::HARD_CURRENCY, true));
            break;
        case ShopTab::AllianceTab:
            ListAllianceItems(asking);
            break;
    }
}

/// The alliance's answer may come after the screen has gone.
void ShopPanelController::ListAllianceItems(const ButtonRef& asking) {
    // Only a bookmark passes itself here. A change of the upper tab passes null, and no button
    // shows loading.
    if (asking) {
        asking->StartLoading();
    }
    // Copied now, so the answer lists the bookmark that was asked for and need not read it from a
    // screen that may be gone.
    const ItemTab tab = _itemTabSelection;
    const base::Weak<ShopPanelController> screen(this);
    Game().alliance->GetAllianceData(
        [screen, tab, asking](const base::Ref<AllianceData>& alliance) {
            // Stays empty for a player without an alliance: the offer to join appears, and Fill
            // then adds no rows.
            ConsumableItemsData::List offered;
            if (alliance && alliance->IsInAlliance()) {
                offered = Design().consumableItemData->GetItemList(tab, RSS::ALLIANCE_CURRENCY, true);
                if (screen) {
                    screen->_currency->ChangeResourceType(RSS::ALLIANCE_CURRENCY);
                }
            } else {
                OfferToJoin(screen);
            }
            if (screen) {
                ButtonComponent::TryStopLoading(asking);
                screen->Fill(offered);
            }
        },
        [screen, asking](int error) {
            // On an error the list stays empty. The message is shown only while the screen still
            // exists.
            if (screen) {
                ButtonComponent::TryStopLoading(asking);
                AllianceManager::AllianceFailCallback(error);
            }
        });
}

void ShopPanelController::Fill(const ConsumableItemsData::List& items) {
    const auto scroll = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    const bool isUse = _shopTabSelection == ShopTab::MyItemsTab;
    for (const base::Ref<ItemData>& item : items) {
        // Read before the row is added, so the first row gets 0 and each one its own place.
        const int index = _listComponent->Count();
        _listComponent->AddRow<ConsumableComponent>()->InitItem(_listComponent, item, isUse, scroll, index,
                                                                _shopTabSelection);
    }
}

/// Cancelling goes back to the gold items.
void ShopPanelController::OfferToJoin(const base::Weak<ShopPanelController>& screen) {
    // Both answers check the screen again, because the question may still be open after it has
    // gone.
    PaxUIManager::ShowChoice(
        Text("UIButtonJoinAlliance"), Text("POP_UP_ALLIANCE_REQUIRED"), Text("UIButtonJoinAlliance"),
        [screen] {
            if (screen) {
                screen->CallNextPanel(PaxUINames::ALLIANCE_JOIN, ControllerParameters::Empty());
            }
        },
        Text("CANCEL"),
        [screen] {
            if (screen) {
                screen->topBarContainer->SetSelected(screen->topBarContainer->ButtonList().front());
                screen->BuildList(nullptr);
            }
        });
}

void ShopPanelController::OnTab(const ButtonRef& button) {
    // Stored before BuildList, which reads the member. The number is the button's place, set by
    // BindTabs.
    _shopTabSelection = static_cast<ShopTab>(button->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
    BuildList(nullptr);
    const bool showsCurrency = _shopTabSelection != ShopTab::MyItemsTab;
    _currency->SetVisible(showsCurrency);
    // Owned items have no price to pay, so the currency and its background are hidden together on
    // that tab.
    Find(Layout::PATH_BG5)->SetVisible(showsCurrency);
}

void ShopPanelController::OnBookmark(const ButtonRef& button) {
    _itemTabSelection = static_cast<ItemTab>(button->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
    // The button is passed on so that it can show loading while the alliance's answer is awaited;
    // the other two tabs make no use of it.
    BuildList(button);
}

}  // namespace tidecrown
