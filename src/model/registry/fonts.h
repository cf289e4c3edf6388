#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "model/registry/colors.h"

namespace tidecrown {

/// A text style's weight and slant, in the engine's order.
NAMED_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);

/// A text style that layouts and code name. They go around as plain pointers, and null is none.
class FontConfiguration {
public:
    /// With `builtIn` the font is the engine's own, whatever the path.
    FontConfiguration(const char* title, const char* fontPath, int fontSize, const tidecrown::ColorConfiguration* color,
                      tidecrown::FontStyle style, bool builtIn);

    [[nodiscard]] const std::string& Title() const { return _title; }
    [[nodiscard]] const char* FontPath() const { return _fontPath; }
    [[nodiscard]] bool IsBuiltIn() const { return _builtIn; }
    [[nodiscard]] int FontSize() const { return _fontSize; }
    [[nodiscard]] const tidecrown::ColorConfiguration* ColorConfiguration() const { return _colorConfiguration; }
    [[nodiscard]] tidecrown::FontStyle FontStyle() const { return _fontStyle; }

private:
    std::string _title;
    const char* _fontPath;
    int _fontSize;
    const tidecrown::ColorConfiguration* _colorConfiguration;
    tidecrown::FontStyle _fontStyle;
    bool _builtIn;
};

/// Every named text style.
class Fonts {
public:
    /// Null, with a warning, when there is none.
    [[nodiscard]] static const FontConfiguration* GetFontConfigByTitle(std::string_view title);
    [[nodiscard]] static const std::vector<const FontConfiguration*>& FontConfigList();

#define FONT(constant, ...) static const FontConfiguration* const constant;
#include "model/registry/font_table.inc"
#undef FONT
};

}  // namespace tidecrown
