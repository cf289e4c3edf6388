#include "view/content/bundles/factory.h"

#include "view/content/bundles/coroutiner.h"
#include "view/content/bundles/settings.h"

namespace tidecrown::AssetBundles {

const SettingsItem* SelectorOfDefaultSettings::Select() const {
    for (const SettingsItem& item : Settings::Instance().Data()) {
        if (item.Platform() == RunningPlatform() && SettingsItem::IsDefaultName(item)) {
            return &item;
        }
    }
    return nullptr;
}

const DefaultJsonConverter& DefaultJsonConverter::Instance() {
    static const DefaultJsonConverter instance;
    return instance;
}

const JsonConverter& JsonConverter::Instance() {
    static const JsonConverter instance;
    return instance;
}

const AbstractFactory& AbstractFactory::Instance() {
    static const Factory instance;
    return instance;
}

ICoroutiner& DefaultFactory::GetCoroutiner() const {
    return DefaultCoroutiner::Instance();
}

std::unique_ptr<ISettingsItemSelector> DefaultFactory::GetSettingsSelector() const {
    return std::make_unique<SelectorOfDefaultSettings>();
}

}  // namespace tidecrown::AssetBundles
