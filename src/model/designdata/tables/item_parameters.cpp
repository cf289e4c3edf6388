/*
 * Turns an item's parameter text into an object of the class that fits the item's type. The switch
 * picks the class, and one template creates it, fills it from JSON and returns it as the shared
 * base.
 */
#include "model/designdata/tables/item_parameters.h"

#include "model/designdata/tables/consumable_items_data.h"

namespace tidecrown {

namespace {

template <class T>
base::Ref<ItemParameters> GetInstance(std::string_view parameters) {
    const base::Ref<T> instance = base::Make<T>();
    // A read that throws leaves the caller with no half-filled object, since the instance is still
    // local here.
    base::json::Read(base::json::Document(parameters).Root(), *instance);
    return instance;
}

}  // namespace

base::Ref<ItemParameters> ItemParameters::CreateParameters(const ItemData& item) {
    switch (item.type) {
        case ItemType::Boost:
            return GetInstance<BoostParameters>(item.parameters);
        case ItemType::Shield:
            return GetInstance<ShieldParameters>(item.parameters);
        case ItemType::AntiScout:
            return GetInstance<AntiScoutParameters>(item.parameters);
        case ItemType::RssPack:
            return GetInstance<RssPackParameters>(item.parameters);
        case ItemType::SpeedUp:
            return GetInstance<SpeedUpParameters>(item.parameters);
        case ItemType::SailSpeedUp:
            return GetInstance<SailSpeedUpParameters>(item.parameters);
        case ItemType::Chest:
            return GetInstance<ChestParameters>(item.parameters);
        default:
            // The text is not read for other types; `As` with a derived class then gives null.
            return base::Make<ItemParameters>();
    }
}

}  // namespace tidecrown
