/*
 * Reads a font description and answers which typefaces draw a text. A font has up to four styles,
 * an optional fallback font and an optional coverage table. Typefaces lists the faces for a style,
 * its own first and then those down the fallback chain, while Covering looks one character up in
 * the tables along the same chain. The table and the typefaces it names are loaded only when a
 * lookup needs them, so the asset source must still exist then.
 */
#include "engine/text/font.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "base/json.h"
#include "engine/resources/resources.h"
#include "engine/text/typeface.h"

namespace engine {
namespace {

// The order matters: a key's place here is its index in _styles, which Typefaces also reaches by
// casting a FontStyle.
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

/// Which font file has which characters, read when a character is first looked up.
class Font::Coverage {
public:
    Coverage(AssetSource& source, std::string index) : _source(&source), _index(std::move(index)) {}

    base::Ref<Typeface> Find(char32_t character) {
        if (!_read) {
            Read();
        }
        // Finds the first span that ends at or after the character. With spans 41-5A and 61-7A, 50
        // lands in the first; 5F lands on the second, which starts after it, so no file has it.
        const auto span = std::ranges::lower_bound(_spans, character, {}, &Span::last);
        if (span == _spans.end() || span->first > character) {
            return nullptr;
        }
        // A reference into the cache, so that the load below fills the slot and later lookups
        // reuse it.
        base::Ref<Typeface>& typeface = _typefaces.at(span->file);
        if (!typeface) {
            typeface = Source().Load<Typeface>(_files.at(span->file));
            if (!typeface) {
                throw AssetError(_index, "there is no \"" + _files.at(span->file) + "\"");
            }
        }
        return typeface;
    }

private:
    struct Span {
        char32_t first = 0;
        char32_t last = 0;
        size_t file = 0;
    };

    /// "first<TAB>last<TAB>file", without the file's number.
    static std::optional<Span> ReadSpan(std::string_view line) {
        std::array<std::uint32_t, 2> ends{};
        const char* at = line.data();
        const char* end = line.data() + line.size();
        for (std::uint32_t& value : ends) {
            const auto [after, error] = std::from_chars(at, end, value, 16);
            // The end is tested before the character is read, as a line may stop right after a
            // number.
            if (error != std::errc() || after == end || *after != '\t') {
                return std::nullopt;
            }
            at = after + 1;
        }
        // Refuses a line without a file name, a span that runs backwards, and values past the last
        // Unicode code point.
        if (at == end || ends[1] < ends[0] || ends[1] > 0x10FFFF) {
            return std::nullopt;
        }
        return Span{static_cast<char32_t>(ends[0]), static_cast<char32_t>(ends[1]), 0};
    }

    AssetSource& Source() const {
        if (!_source) {
            throw AssetError(_index, "its resources are gone");
        }
        return *_source;
    }

    void Read() {
        const std::optional<AssetSource::File> file = Source().Open(_index, {".tsv"});
        if (!file) {
            throw AssetError(_index, "is missing");
        }
        // An earlier attempt that threw may have left spans behind; as _read was still false, the
        // next lookup starts again here.
        _spans.clear();
        std::map<std::string, size_t, std::less<>> files;
        std::string_view rest = file->content;
        for (int line = 1; !rest.empty(); ++line) {
            const std::string_view text = rest.substr(0, rest.find('\n'));
            // The last line may have no newline, and removing one character more than is left
            // would be undefined.
            rest.remove_prefix(std::min(rest.size(), text.size() + 1));
            const std::optional<Span> span = ReadSpan(text);
            // Spans must rise without touching the same character twice, or the binary search in
            // Find would fail: after 41-5A the next may start at 5B but not at 5A.
            if (!span || (!_spans.empty() && span->first <= _spans.back().last)) {
                throw AssetError(file->name, "line " + std::to_string(line) + ": is no span after the last");
            }
            const std::string_view name = text.substr(text.rfind('\t') + 1);
            _spans.push_back(*span);
            // A new name gets the count of names so far, a known one keeps its number: files A, B,
            // A become 0, 1, 0.
            _spans.back().file = files.try_emplace(std::string(name), files.size()).first->second;
        }
        _files.resize(files.size());
        for (const auto& [name, number] : files) {
            // The map runs in order of name, so each name is put back at the number its spans
            // hold.
            _files[number] = name;
        }
        _typefaces.resize(_files.size());
        // Set last, so that a table which failed to read does not pass for an empty one.
        _read = true;
    }

    base::Weak<AssetSource> _source;
    std::string _index;
    bool _read = false;
    std::vector<Span> _spans;  // in order, none overlapping
    std::vector<std::string> _files;
    std::vector<base::Ref<Typeface>> _typefaces;  // by file, once read
};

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
            } else if (key == "coverage") {
                // Searching from the last slash keeps dots in folder names out of it:
                // "Fonts/Default.font.json" gives "Fonts/Default.coverage". Without a slash, npos
                // + 1 wraps to 0, the start of the name.
                const size_t stem = file->name.rfind('/') + 1;
                const std::string name = file->name.substr(0, file->name.find('.', stem)) + ".coverage";
                font->_coverage = std::make_unique<Coverage>(source, name);
            } else {
                throw base::json::Error("a font has no such field");
            }
        });
    });
    // Required because Typefaces falls back on it when a style has no face of its own.
    if (!font->_styles.front()) {
        throw AssetError(file->name, "regular: is missing");
    }
    return font;
}

base::Ref<Font> Font::Default() {
    return Resources::Require<Font>("Fonts/Default");
}

Font::Font() = default;

// Defined here because destroying the owned Coverage needs its full definition.
Font::~Font() = default;

std::vector<base::Ref<Typeface>> Font::Typefaces(FontStyle style) const {
    // Bold italic prefers the bold face to the regular one when it has none of its own; the other
    // styles go straight to regular.
    const base::Ref<Typeface>& nearest = style == FontStyle::BoldAndItalic && _styles[1] ? _styles[1] : _styles[0];
    const base::Ref<Typeface>& exact = _styles.at(static_cast<size_t>(style));
    std::vector<base::Ref<Typeface>> typefaces{exact ? exact : nearest};
    if (_fallback) {
        // If the regular face is itself bold, the fallback is asked for bold, so that its
        // characters match in weight.
        const FontStyle alike = typefaces.front()->IsBold() && style == FontStyle::Normal ? FontStyle::Bold : style;
        std::ranges::move(_fallback->Typefaces(alike), std::back_inserter(typefaces));
    }
    return typefaces;
}

base::Ref<Typeface> Font::Covering(char32_t character) const {
    // This font's own table wins; the fallback is asked only when it has no file for the
    // character.
    if (base::Ref<Typeface> typeface = _coverage ? _coverage->Find(character) : nullptr) {
        return typeface;
    }
    return _fallback ? _fallback->Covering(character) : nullptr;
}

}  // namespace engine
