/*
 * Labels a row with its experience value, whether that value came through Init or through the
 * described fields.
 */
#include "view/screens/hud/xp_consumable_item.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/fields.h"

namespace tidecrown {

void XPConsumableItem::Init(std::string_view, int value, int) {
    xpValue = value;
    ShowName();
}

void XPConsumableItem::ShowName() {
    // A value of 50 reads "50XP Boost". WhenStarted calls this as well, so a row never given to
    // Init shows its field's value.
    uiName->SetText(std::to_string(xpValue) + "XP Boost");
}

void XPConsumableItem::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("uiIcon", uiIcon);
    fields.Add("uiName", uiName);
    fields.Add("uiAmount", uiAmount);
    fields.Add("xpValue", xpValue);
    fields.Operation("OnConsumeButton", this, &XPConsumableItem::OnConsumeButton);
}

}  // namespace tidecrown
