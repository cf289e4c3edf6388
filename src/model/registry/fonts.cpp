/*
 * Expands one table into font objects, a list of their addresses and the public constants, all in
 * table order. Each object takes its path and built-in flag from one of the faces below and its
 * colour from the colour constants. Lookups by title go through an index built at first use, when
 * the objects must already exist.
 */
#include "model/registry/fonts.h"

#include "model/registry/title_index.h"

namespace tidecrown {
namespace {

struct Face {
    const char* path;
    bool builtIn = false;
};

constexpr Face NARROW{"Fonts/ARIALN"};
constexpr Face NARROW_BOLD{"Fonts/ARIALNB"};
constexpr Face CONDENSED{"Fonts/NotoSans-SemiCondensedBold"};
constexpr Face BUILT_IN{"Arial.ttf", true};

namespace entries {
// The colour pointer is constant-initialised, so it is set here whichever file is initialised
// first; only the address is stored.
#define FONT(constant, title, face, size, color, style) \
    const FontConfiguration constant(title, (face).path, size, Colors::color, FontStyle::style, (face).builtIn);
#include "model/registry/font_table.inc"
#undef FONT
}  // namespace entries

constexpr const FontConfiguration* ALL[] = {
#define FONT(constant, ...) &entries::constant,
#include "model/registry/font_table.inc"
#undef FONT
};

const TitleIndex<FontConfiguration>& Index() {
    static const TitleIndex<FontConfiguration> index("No font configuration found for: ", {ALL, std::end(ALL)});
    return index;
}

}  // namespace

#define FONT(constant, ...) constinit const FontConfiguration* const Fonts::constant = &entries::constant;
#include "model/registry/font_table.inc"
#undef FONT

// The types are qualified because the class has methods of the same names, which would hide them
// here. The title is copied, but the path stays a pointer and must outlive the object.
FontConfiguration::FontConfiguration(const char* title, const char* fontPath, int fontSize,
                                     const tidecrown::ColorConfiguration* color, tidecrown::FontStyle style,
                                     bool builtIn)
    : _title(title),
      _fontPath(fontPath),
      _fontSize(fontSize),
      _colorConfiguration(color),
      _fontStyle(style),
      _builtIn(builtIn) {}

const FontConfiguration* Fonts::GetFontConfigByTitle(std::string_view title) {
    return Index().Find(title);
}

const std::vector<const FontConfiguration*>& Fonts::FontConfigList() {
    return Index().Entries();
}

}  // namespace tidecrown
