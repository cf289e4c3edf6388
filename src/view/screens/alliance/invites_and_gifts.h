/*
 * Declares a model that fetches the player's pending invitations, the controller that lists them,
 * and a controller for the gifts screen. The invitations controller holds the model and redraws
 * when its event is raised, while the gifts controller adds no fields of its own. The string
 * constants name layout children and are joined into paths such as "Root/Scrollview/AllianceList",
 * so their spelling must match the layout.
 */
#pragma once

#include <vector>

#include "model/network/messages/alliance_messages.h"
#include "view/screens/alliance/base_alliance_controller.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

class ListComponent;
class TabGroupComponent;

/// The invitations that alliances have sent the player.
class AllianceInvitesModel final : public base::Object {
public:
    void ListPendingInvites();
    void RaiseOnPendingInvitesUpdated() { OnPendingInvitesUpdated.Raise(); }

    // Carries no data: a handler reads pendingInvitesList, which is filled before the event is
    // raised.
    base::Event<> OnPendingInvitesUpdated;
    std::vector<InviteData> pendingInvitesList;
};

/// A first form of the invitations screen: it lists them, and its buttons say that they do nothing yet.
class AllianceInvitesController final : public BreadcrumbsController {
public:
    static constexpr const char* TOPBAR_BLOCK = "top_bar";
    static constexpr const char* TOPBAR_TITLE = "TitleText";
    static constexpr const char* TABS_PARENT = "Tabs_3_elements";
    // Spelled with a small v, while SCROLL_VIEW of the gifts screen has a capital one; the two
    // cannot be swapped in a path.
    static constexpr const char* SCROLLVIEW = "Scrollview";
    static constexpr const char* BLOCK_ALLIANCE_LIST = "AllianceList";
    static constexpr const char* ICON_ALLIANCE = "AllianceIcon";
    static constexpr const char* ICON_INFO = "InfoIcon";
    static constexpr const char* TITLE_ALLIANCE = "Title";
    static constexpr const char* HEADER_ITEM_1 = "HeaderItem1";
    static constexpr const char* HEADER_ITEM_5 = "HeaderItem5";
    // Looked up beneath each of the five header items of a row.
    static constexpr const char* TEXT_ITEM = "TextList1";
    static constexpr const char* BUTTON_JOIN = "JoinButton";
    static constexpr const char* BUTTON_DELETE = "DeleteButton";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void OnInvitesUpdated();
    void OnTabSelected(const ButtonRef& tab);

    base::Ref<TabGroupComponent> _tabs;
    base::Ref<ListComponent> _list;
    // Set in PrepareModel, which must therefore run before InitObjects, OnInvitesUpdated and
    // Destroy use it.
    base::Ref<AllianceInvitesModel> _model;
};

/// A first form of the alliance's gifts, with a sample list.
class AllianceGiftsController final : public BaseAllianceController {
public:
    static constexpr const char* ALLIANCE_GIFTS_HEADER = "AllianceGiftsHeader";
    static constexpr const char* ICON_INFO = "InfoIcon";
    static constexpr const char* ALLIANCE_ICON = "AllianceIcon";
    static constexpr const char* DESCRIPTION = "Description";
    static constexpr const char* SCROLL_VIEW = "ScrollView";
    static constexpr const char* GIFT_LIST = "GiftList";
    static constexpr const char* GIFT_ICON = "GiftIcon";
    // Names the button in both sample rows, including the one labelled "Clear".
    static constexpr const char* COLLECT_BUTTON = "CollectButton";
    static constexpr const char* EXPIRED_TEXT = "ExpiredText";
    static constexpr const char* BOTTOM_BLOCK = "BottomBlock";
    static constexpr const char* CLEAR_ALL_BUTTON = "ClearAllButton";

    void InitObjects() override;
};

}  // namespace tidecrown
