#pragma once

#include <string>

#include "base/json.h"
#include "base/ref.h"

namespace tidecrown {

class ItemData;

/// What an item does. Each item type has its own class; durations are seconds.
class ItemParameters : public base::Object {
public:
    /// Reads the item's `parameters` text into the class of its type, or throws.
    [[nodiscard]] static base::Ref<ItemParameters> CreateParameters(const ItemData& item);

    /// Null when these are parameters of another class.
    template <class T>
    [[nodiscard]] const T* As() const {
        return dynamic_cast<const T*>(this);
    }
};

/// Of an item whose effect lasts for a while.
class TimedEffectParameters : public ItemParameters {
public:
    int duration = 0;
    std::string boostuicategory;
};
JSON_FIELDS(TimedEffectParameters, duration, boostuicategory);

class BoostParameters final : public TimedEffectParameters {
public:
    std::string modifier;
    float mod_value = 0;
};
JSON_DERIVED_FIELDS(BoostParameters, TimedEffectParameters, modifier, mod_value);

class ShieldParameters final : public TimedEffectParameters {};
JSON_FIELDS(ShieldParameters, duration, boostuicategory);

class AntiScoutParameters final : public TimedEffectParameters {};
JSON_FIELDS(AntiScoutParameters, duration, boostuicategory);

class RssPackParameters final : public ItemParameters {
public:
    std::string resource;
    int amount = 0;
};
JSON_FIELDS(RssPackParameters, resource, amount);

class SpeedUpParameters final : public ItemParameters {
public:
    int seconds = 0;
};
JSON_FIELDS(SpeedUpParameters, seconds);

class SailSpeedUpParameters final : public ItemParameters {
public:
    float percentage = 0;  // a fraction of the remaining time
};
JSON_FIELDS(SailSpeedUpParameters, percentage);

class ChestParameters final : public ItemParameters {
public:
    std::string chest_name;
};
JSON_FIELDS(ChestParameters, chest_name);

}  // namespace tidecrown
