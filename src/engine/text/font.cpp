#include "engine/text/font.h"

#include <algorithm>

#include "base/json.h"
#include "engine/resources/resources.h"
#include "engine/text/typeface.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> STYLE_KEYS = {"regular", "bold", "italic", "boldItalic"};

template <class T>
base::Ref<T> LoadNamed(AssetSource& source, base::json::Node path) {
    base::Ref<T> asset = source.Load<T>(path.AsString());
    if (!asset) {
        throw base::json::Error("there is no \"" + std::string(path.AsString()) + "\"");
    }
    return asset;
}

}  // namespace

base::Ref<Font> Font::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".font.json"});
    if (!file) {
        return nullptr;
    }
    auto font = base::Make<Font>();
    AssetSource::ReadJson(*file, [&](base::json::Node root) {
        root.ForEachMember([&](std::string_view key, base::json::Node value) {
            if (const auto* style = std::ranges::find(STYLE_KEYS, key); style != STYLE_KEYS.end()) {
                font->_styles.at(style - STYLE_KEYS.begin()) = LoadNamed<Typeface>(source, value);
            } else if (key == "fallback") {
                font->_fallback = LoadNamed<Font>(source, value);
            } else {
                throw base::json::Error("a font has no such field");
            }
        });
    });
    if (!font->_styles.front()) {
        throw AssetError(file->name, "regular: is missing");
    }
    return font;
}

base::Ref<Font> Font::Default() {
    return Resources::Require<Font>("Fonts/Default");
}

Font::Font() = default;

Font::~Font() = default;

std::vector<base::Ref<Typeface>> Font::Typefaces(FontStyle style) const {
    const base::Ref<Typeface>& nearest = style == FontStyle::BoldAndItalic && _styles[1] ? _styles[1] : _styles[0];
    const base::Ref<Typeface>& exact = _styles.at(static_cast<size_t>(style));
    std::vector<base::Ref<Typeface>> typefaces{exact ? exact : nearest};
    if (_fallback) {
        const FontStyle alike = typefaces.front()->IsBold() && style == FontStyle::Normal ? FontStyle::Bold : style;
        std::ranges::move(_fallback->Typefaces(alike), std::back_inserter(typefaces));
    }
    return typefaces;
}

}  // namespace engine
