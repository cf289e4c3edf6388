#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "view/ui/components/base_component.h"

namespace tidecrown {

/// The template and the widget class of each element type.
class WidgetTable {
public:
    struct ComponentInfo {
        std::string PrefabPath;
        ComponentRef (*addWidget)(engine::Node& node);
    };
    /// Every element of every screen is looked up here, rows of lists a thousand at a time.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    /// This run's table, which starts with every widget of the game.
    static WidgetTable& Current();
    WidgetTable();

    /// The default template has the picture and the text that the layer asks for, and nothing else.
    template <class Widget>
    void Add(std::string elementType, std::string templateName = "SimplePlaceholder") {
        _rows[std::move(elementType)] = {std::move(templateName),
                                         [](engine::Node& node) -> ComponentRef { return node.Add<Widget>(); }};
    }
    /// Null for an unknown type.
    [[nodiscard]] const ComponentInfo* Find(std::string_view elementType) const;

private:
    /// In screens/game_widgets.cpp.
    void AddGameWidgets();

    std::unordered_map<std::string, ComponentInfo, Hash, std::equal_to<>> _rows;
};

}  // namespace tidecrown
