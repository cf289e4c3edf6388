#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/text/text_style.h"
#include "model/registry/colors.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace tidecrown {

/// A text style that layouts and code name. They go around as plain pointers, and null is none.
class FontConfiguration {
public:
    /// With `builtIn` the font is the engine's own, whatever the path.
    FontConfiguration(const char* title, const char* fontPath, int fontSize, const tidecrown::ColorConfiguration* color,
                      engine::FontStyle style, bool builtIn);

    [[nodiscard]] const std::string& Title() const { return _title; }
    /// Null when the resources lack it.
    [[nodiscard]] base::Ref<engine::Font> Font() const;
    [[nodiscard]] int FontSize() const { return _fontSize; }
    [[nodiscard]] const tidecrown::ColorConfiguration* ColorConfiguration() const { return _colorConfiguration; }
    [[nodiscard]] engine::FontStyle FontStyle() const { return _fontStyle; }

    /// Makes a text a sample of this style: it shows the title.
    void Set(engine::Text& text) const;

private:
    std::string _title;
    const char* _fontPath;
    int _fontSize;
    const tidecrown::ColorConfiguration* _colorConfiguration;
    engine::FontStyle _fontStyle;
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
