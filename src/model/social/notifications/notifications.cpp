/*
 * Words the banners for reports, shop items, hero levels, crafting and mail. Each Compose works
 * from what its constructor stored, chooses text ids by outcome or action, and resolves them to an
 * icon, a title and a text. Reports and items choose their ids in helper functions, so a new
 * report subtype or item action has to be given its wording there. A report without ids and an
 * item with an unknown code give blank content.
 */
#include "model/social/notifications/notifications.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero.h"
#include "model/network/messages/report_messages.h"
#include "model/social/notifications/notification_const.h"
#include "model/text/lm.h"

namespace tidecrown {

using namespace NotificationConst;

namespace {

// An entry that names only a title keeps the general mail text: ReportIds{RSSTILEFAILURE} takes
// its title from that id and its text from MAILRECEIVED.
struct ReportIds {
    std::string_view title;
    std::string_view text = MAILRECEIVED;
};

// For the player's own scouting the outcome changes only the title. For the scouted side a single
// id supplies both title and text.
ReportIds ScoutIds(const ReportResponseData& report) {
    const bool won = report.data.result == ReportNotification::REPORT_SUCCESS;
    if (report.IsReportOwner()) {
        return {won ? SCOUTREPORT : SCOUTREPORTFAILURE};
    }
    const std::string_view id = won ? ENEMYSCOUTSUCCESSFUL : ENEMYFAILSCOUT;
    return {id, id};
}

// Subtypes not listed, REINFORCE among them, answer nullopt, which Compose turns into blank
// content. NONE is worded like a plain attack.
std::optional<ReportIds> IdsOf(const ReportResponseData& report) {
    switch (report.ReportSubtype()) {
        case MarchType::ATTACK:
        case MarchType::NONE:
            return ReportIds{report.IsAttackOnNPC() ? BATTLEREPORTHEROIC : BATTLEREPORTCHECKBOX};
        case MarchType::SCOUT:
            return ScoutIds(report);
        case MarchType::RALLY_ATTACK:
            return ReportIds{report.IsAttackOnNPC() ? BATTLEREPORTHEROICRALLYENDED : BATTLEREPORTRALLYTENDED,
                             BATTLEREPORTRALLYTENDED};
        case MarchType::GATHER_OUTWARD:
            return ReportIds{RSSTILEFAILURE};
        case MarchType::GATHER_STATIC:
            return ReportIds{SUCCESSFULGATHERING};
        case MarchType::ENCAMP_OUTWARD:
            return ReportIds{ANCHORAGEREPORT};
        default:
            return std::nullopt;
    }
}

/// Empty when the action has no text.
std::string_view ItemTextId(ShopItemAction action, const ItemData& item) {
    // Buying is settled before the item's type is looked at, so even an item of type Count gets a
    // text when bought.
    if (action == ShopItemAction::BUY) {
        return PURCHASEDWITHHC;
    }
    if ((action != ShopItemAction::USE && action != ShopItemAction::BUYANDUSE) || item.type == ItemType::Count) {
        return {};
    }
    const bool bought = action == ShopItemAction::BUYANDUSE;
    if (item.IsOfType({ItemType::Boost, ItemType::Shield, ItemType::AntiScout})) {
        return bought ? PURCHASEDANDACTIVATEDITEM : ITEMACTIVATED;
    }
    // A chest that is bought and used in one step is worded as merely used: BUYANDUSE gives
    // NONTIMEDITEMACTIVATED for a chest, but PURCHASEDANDACTIVATEDNONTIMEDITEM for other types
    // that reach this line.
    return bought && item.type != ItemType::Chest ? PURCHASEDANDACTIVATEDNONTIMEDITEM : NONTIMEDITEMACTIVATED;
}

}  // namespace

BannerContent ReportNotification::Compose() const {
    const std::optional<ReportIds> ids = IdsOf(*repRespData);
    if (!ids) {
        return {};
    }
    return {NotifIcon(MAILRECEIVED), LM::_(NotifTitle(ids->title)), LM::_(NotifContent(ids->text))};
}

ItemNotification::ItemNotification(const std::string& code, int count, ShopItemAction action)
    : itemData(Design().consumableItemData->GetItemDataByID(code)), itemCount(count), shopAction(action) {}

BannerContent ItemNotification::Compose() const {
    if (!itemData) {
        return {};
    }
    const std::string name = ConsumableItemsData::GetFormatedText(*itemData, itemData->name);
    const std::string_view id = ItemTextId(shopAction, *itemData);
    // An item whose action has no text still keeps its icon and its name as the title; only the
    // body stays empty.
    return {itemData->GetIcon(), name,
            id.empty() ? "" : LM::_(NotifContent(id), {{ITEM_NAME, name}, {ITEMS_AMOUNT_USED, itemCount}})};
}

// The hero and its design data must not be null. The hero's id is copied here, so Compose does not
// need the hero again.
ActionNotification::ActionNotification(const base::Ref<Hero>& hero)
    : actionType(ActionType::hero_lvlUp), heroName(hero->heroData->hero_id) {}

// The name goes into the title parameters, the third argument of Row, since the level-up text
// takes none. Every action type other than hero_lvlUp gets the crafting row.
BannerContent ActionNotification::Compose() const {
    return actionType == ActionType::hero_lvlUp ? Row(HEROLEVELUP, {}, {{"{Hero_name}", heroName}})
                                                : Row(CRAFTINGCOMPLETED);
}

BannerContent MailNotification::Compose() const {
    BannerContent content =
        type == NotificationType::MAILSENT ? Row(MAILSENT, {{RECIPIENT, destinationUserName}}) : Row(MAILRECEIVED);
    // Sent mail has its own title and text but shares the icon of received mail, so the icon from
    // its row is replaced.
    content.icon = NotifIcon(MAILRECEIVED);
    return content;
}

}  // namespace tidecrown
