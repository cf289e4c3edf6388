#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tidecrown {

/// The entries of the design data's table of icons that code asks for by id.
class RegisteredIcons {
public:
    /// Only the registry can make one, so that its list is complete.
    class IconConfig {
    public:
        [[nodiscard]] std::string Id() const { return std::string(_id); }

    private:
        friend class RegisteredIcons;
        constexpr explicit IconConfig(std::string_view id) : _id(id) {}

        std::string_view _id;
    };

    static const IconConfig BUILDING_LIGHTHOUSE;
    static const IconConfig CHEST;
    static const IconConfig REINFORCE_BANNER;
    static const IconConfig REWARD_SHIP_PANEL_BANNER;
    static const IconConfig CRAFTED_EQUIPMENTS;
    static const IconConfig CRAFTING;
    static const IconConfig CRAFTING_INCREDIENTS;

    [[nodiscard]] static std::vector<std::string> GetAllRegisteredIcons();
};

}  // namespace tidecrown
