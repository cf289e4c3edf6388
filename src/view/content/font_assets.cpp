/*
 * Turns a font configuration into the engine font and style it stands for, and can apply these to
 * a text together with the configured colour, size and title.
 */
#include "view/content/font_assets.h"

#include "engine/canvas/text.h"
#include "engine/resources/resources.h"
#include "engine/text/font.h"

namespace tidecrown {

// Style casts one enum to the other by number, so the build stops if their values for
// BoldAndItalic drift apart.
static_assert(static_cast<int>(FontStyle::BoldAndItalic) == static_cast<int>(engine::FontStyle::BoldAndItalic));

base::Ref<engine::Font> FontAssets::Font(const FontConfiguration& config) {
    return config.IsBuiltIn() ? engine::Font::Default() : engine::Resources::Load<engine::Font>(config.FontPath());
}

engine::FontStyle FontAssets::Style(const FontConfiguration& config) {
    return static_cast<engine::FontStyle>(config.FontStyle());
}

void FontAssets::Set(const FontConfiguration& config, engine::Text& text) {
    text.SetFont(Font(config));
    text.SetColor(config.ColorConfiguration()->Color());
    text.SetFontSize(config.FontSize());
    text.SetStyle(Style(config));
    text.SetText(config.Title());
}

}  // namespace tidecrown
