#pragma once

#include "model/network/messages/item_instance.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// One piece of equipment that the player owns, with what it gives at its rarity. It can be broken for one of its
/// materials.
class CraftedEquipmentPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* ITEM = "item";
    static constexpr const char* NAME = "{EquipmentName}";
    static constexpr const char* LEVEL = "{Level}";
    static constexpr const char* SET = "{HeroName}";
    static constexpr const char* FORMAT = "{0}: {1}";

    void InitObjects() override;

private:
    void FillStats();
    void OnBreakPressed();
    void Break();

    ItemInstance _item;
};

}  // namespace tidecrown
