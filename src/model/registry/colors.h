#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"

namespace tidecrown {

/// A colour that layouts and code name. They go around as plain pointers, and null is none.
class ColorConfiguration {
public:
    /// `text` is hexadecimal RGB or RGBA, one or two digits to a channel, with or without "#".
    ColorConfiguration(std::string_view title, std::string_view text);

    [[nodiscard]] const std::string& Title() const { return _title; }
    [[nodiscard]] base::Color Color() const { return _color; }

private:
    std::string _title;
    base::Color _color;
};

/// Every named colour.
class Colors {
public:
    /// Null, with a warning, when there is none.
    [[nodiscard]] static const ColorConfiguration* GetColorConfigurationByTitle(std::string_view title);
    [[nodiscard]] static const std::vector<const ColorConfiguration*>& ColorConfigList();

#define COLOR(constant, title, text) static const ColorConfiguration* const constant;
#include "model/registry/color_table.inc"
#undef COLOR
};

}  // namespace tidecrown
