#include "engine/render/material.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cstring>

#include "base/globals.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_changes.h"

namespace engine {
namespace {

constexpr std::string_view TINT = "_Color";
constexpr std::string_view MAIN_TEXTURE = "_MainTex";

// The multiplication comes before the xor, so the same pieces mixed in another order give another
// hash.
size_t Mix(size_t hash, std::string_view bytes) {
    return (hash * 1'099'511'628'211ULL) ^ std::hash<std::string_view>()(bytes);
}

/// Whether `code` reads its pictures only as `Sample()` and `Picture()`, at the drawing's own texture coordinates.
bool ReadsOnlyThroughSample(std::string_view code) {
    // This also catches longer words such as "textureLod" and mentions in comments; a false alarm
    // only makes the answer the cautious one.
    if (code.find("texture") != std::string_view::npos) {
        return false;
    }
    for (const std::string_view read : {"Sample(", "Picture("}) {
        for (size_t at = code.find(read); at != std::string_view::npos; at = code.find(read, at + 1)) {
            // "Sample()" passes, while "Sample(uv)" and even "Sample( )" do not. At the very end
            // of the code the piece is empty, which also counts as a failure.
            if (code.substr(at + read.size(), 1) != ")") {
                return false;
            }
        }
    }
    return true;
}

template <class T>
size_t MixValues(size_t hash, std::span<const T> values) {
    return Mix(hash, {reinterpret_cast<const char*>(values.data()), values.size_bytes()});
}

/// A number, an array of numbers, a colour or the path of a texture.
void ReadValue(Material& material, std::string_view name, base::json::Node value, const FieldContext& context) {
    if (value.GetKind() == base::json::Kind::Array) {
        std::vector<float> numbers;
        base::json::Read(value, numbers);
        material.SetFloats(name, numbers);
    } else if (value.GetKind() != base::json::Kind::String) {
        material.SetFloat(name, static_cast<float>(value.AsDouble()));
    } else if (value.AsString().starts_with('#')) {
        Color color;
        color.ReadJson(value);
        material.SetColor(name, color);
    } else {
        material.SetTexture(name, detail::Resolve<Texture>(value.AsString(), context));
    }
}

void ReadMember(Material& material, std::string_view key, base::json::Node value, const FieldContext& context) {
    if (key == "shader") {
        material.SetShader(detail::Resolve<Shader>("Shaders/" + std::string(value.AsString()), context));
    } else if (key == "blend") {
        Blend blend{};
        base::json::Read(value, blend);
        material.SetBlend(blend);
    } else if (key == "keywords") {
        value.ForEachElement([&](base::json::Node keyword) { material.EnableKeyword(keyword.AsString()); });
    } else if (key == "values") {
        value.ForEachMember(
            [&](std::string_view name, base::json::Node one) { ReadValue(material, name, one, context); });
    } else {
        // A misspelt key is thus reported instead of being passed over in silence.
        throw base::json::Error("a material has no such field");
    }
}

}  // namespace

base::Ref<Shader> Shader::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".glsl"});
    return file ? base::Make<Shader>(file->name, file->content) : nullptr;
}

base::Ref<Shader> Shader::Find(std::string_view name) {
    return Resources::Load<Shader>("Shaders/" + std::string(name));
}

Shader::Shader(std::string file, std::string_view source) : _file(std::move(file)), _hash(Mix(1, source)) {
    constexpr std::string_view DIVIDER = "\n#vertex";
    const size_t divider = source.find(DIVIDER);
    _fragment = source.substr(0, divider);
    if (divider != std::string_view::npos) {
        // The blank lines keep the compiler's line numbers those of the file.
        _vertex.assign(std::ranges::count(_fragment, '\n') + 1, '\n').append(source.substr(divider + DIVIDER.size()));
    }
    constexpr std::string_view TIME_STEP = "#pragma time_step ";
    if (const size_t step = source.find(TIME_STEP); step != std::string_view::npos) {
        const std::string_view number = source.substr(step + TIME_STEP.size());
        // Without a readable number directly after the single space, the step stays at 0, which
        // means every frame; a negative one becomes 0 below.
        std::from_chars(number.data(), number.data() + number.size(), _timeStep);
        _timeStep = std::max(0.0, _timeStep);
    }
    _withoutLevels = source.find("#pragma without_levels") != std::string_view::npos;
    _plainWithoutKeywords = source.find("#pragma plain_without_keywords") != std::string_view::npos;
    constexpr std::string_view OPAQUE = "#pragma opaque";
    // The word has to end here, by white space or the end of the source, so that a longer word
    // beginning with "opaque" doesn't count.
    const size_t opaque = source.find(OPAQUE);
    _opaque = opaque != std::string_view::npos &&
              (opaque + OPAQUE.size() == source.size() ||
               std::isspace(static_cast<unsigned char>(source[opaque + OPAQUE.size()])) != 0);
    // A vertex part may alter the texture coordinates, so its mere presence rules this out.
    _readsAtItsCoordinates = _vertex.empty() && ReadsOnlyThroughSample(_fragment);
}

std::uint64_t ShaderValues::NextNumbersVersion() {
    static std::atomic<std::uint64_t> versions = 0;  // materials may be read off the main thread
    // Relaxed order is enough, since only the uniqueness of the number matters and no other data
    // is published through it. The first number is 1, so 0 never names a version.
    return versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

ShaderValues& ShaderValues::Global() {
    return base::Global<ShaderValues>();
}

void ShaderValues::SetVector(std::string_view name, Vec4 value) {
    SetFloats(name, std::array{value.x, value.y, value.z, value.w});
}

void ShaderValues::SetFloats(std::string_view name, std::span<const float> values) {
    // Values set again in every frame, as the sea's are, change nothing; compared bit for bit, as they are hashed.
    const auto found = _numbers.find(name);
    // The sizes are compared first, so `memcmp` stays within both arrays. Bit for bit, a NaN set
    // again is no change, while -0 in place of 0 is one.
    if (found != _numbers.end() && found->second.size() == values.size() &&
        (values.empty() || std::memcmp(found->second.data(), values.data(), values.size_bytes()) == 0)) {
        return;
    }
    // The new vector is complete before the old one goes, so `values` may be a view that
    // `GetFloats` returned for this very name.
    _numbers[std::string(name)] = std::vector(values.begin(), values.end());
    _numbersVersion = NextNumbersVersion();
    _changed = true;
    SceneChanges::Mark();
}

void ShaderValues::SetTexture(std::string_view name, base::Ref<Texture> texture) {
    const auto found = _textures.find(name);
    if (found != _textures.end() && found->second == texture) {
        return;
    }
    // The numbers' version stays as it is, because it speaks for the numbers alone.
    _textures[std::string(name)] = std::move(texture);
    _changed = true;
    SceneChanges::Mark();
}

bool ShaderValues::Has(std::string_view name) const {
    // A name set to a null texture or to an empty list counts as present.
    return _numbers.contains(name) || _textures.contains(name);
}

Vec4 ShaderValues::GetVector(std::string_view name) const {
    const std::span<const float> numbers = GetFloats(name);
    Vec4 vector(0);
    // Three numbers 0.2, 0.4, 0.6 give (0.2, 0.4, 0.6, 0); those after the fourth are ignored.
    for (int index = 0; index < std::min<int>(4, static_cast<int>(numbers.size())); ++index) {
        vector[index] = numbers[index];
    }
    return vector;
}

Color ShaderValues::GetColor(std::string_view name) const {
    const Vec4 channels = GetVector(name);
    // A colour written as three numbers is opaque, where `GetVector` would have left its alpha at
    // 0.
    return {channels.r, channels.g, channels.b, GetFloats(name).size() == 3 ? 1 : channels.a};
}

std::span<const float> ShaderValues::GetFloats(std::string_view name) const {
    const auto found = _numbers.find(name);
    // The view points into the map's own vector, so it lasts only until other numbers are set
    // under that name.
    return found == _numbers.end() ? std::span<const float>() : found->second;
}

base::Ref<Texture> ShaderValues::GetTexture(std::string_view name) const {
    const auto found = _textures.find(name);
    return found == _textures.end() ? nullptr : found->second;
}

size_t ShaderValues::ContentHash() const {
    size_t hash = TexturesHash();
    for (const auto& [name, numbers] : _numbers) {
        hash = MixValues<float>(Mix(hash, name), numbers);
    }
    return hash;
}

size_t ShaderValues::TexturesHash() const {
    size_t hash = _textures.size();
    for (const auto& [name, texture] : _textures) {
        // The texture's version goes in, so new pixels change the hash even while the map holds
        // the same texture; null counts as 0.
        hash = hash * 1'099'511'628'211ULL ^ (texture ? texture->Version() : 0);
    }
    return hash;
}

base::Ref<Material> Material::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".material.json"});
    if (!file) {
        return nullptr;
    }
    base::Ref<Material> material = base::Make<Material>();
    AssetSource::ReadJson(*file, [&](base::json::Node json) {
        json.ForEachMember(
            [&](std::string_view key, base::json::Node value) { ReadMember(*material, key, value, {source}); });
    });
    return material;
}

void Material::SetShader(base::Ref<Shader> shader) {
    _shader = std::move(shader);
    _changed = true;
    SceneChanges::Mark();
}

void Material::SetBlend(Blend blend) {
    _blend = blend;
    _changed = true;
    SceneChanges::Mark();
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    if (enabled) {
        _keywords.emplace(keyword);
    } else {
        // `std::set` erases by a string view only from C++23 on, hence the temporary string.
        _keywords.erase(std::string(keyword));
    }
    _changed = true;
    SceneChanges::Mark();
}

const Material::Summary& Material::GetSummary() const {
    // The first call after a change writes to the material although the method is const, so calls
    // on one material must not overlap between threads.
    if (std::exchange(_changed, false)) {
        // Without a tint of its own the material takes white, as `GetColor` would give zeros.
        // `mainTexture` is a bare pointer, kept alive by the entry in `_textures`, so a summary
        // must be fetched again after that texture is replaced. An opaque shader promises to leave
        // the corners in place, so its vertex code doesn't count as moving them.
        _summary = {.stateKey = StateKey(),
                    .tint = Has(TINT) ? GetColor(TINT) : Color::WHITE,
                    .mainTexture = GetTexture(MAIN_TEXTURE).Get(),
                    .movesVertices = _shader && !_shader->VertexCode().empty() && !_shader->Opaque(),
                    .needsOneTexture = _shader && _shader->FragmentCode().find(MAIN_TEXTURE) != std::string::npos};
    }
    return _summary;
}

size_t Material::StateKey() const {
    size_t key = static_cast<size_t>(_blend);
    if (!_shader) {
        // With no shader to read them, keywords and values can't change the picture, so the blend
        // alone decides.
        return key;
    }
    key ^= _shader->Hash();
    for (const std::string& keyword : _keywords) {
        key = Mix(key, keyword);
    }
    // A value that the shader never names must not part two materials.
    const auto isRead = [this](const std::string& name) {
        // This looks for a piece of text: "_Speed" is also found within "_SpeedScale". Such a
        // match can only part materials that might have been drawn together.
        return _shader->FragmentCode().find(name) != std::string::npos ||
               _shader->VertexCode().find(name) != std::string::npos;
    };
    for (const auto& [name, numbers] : _numbers) {
        // The tint is left out because the summary carries it separately: two materials that
        // differ only in "_Color" get the same key.
        key = name == TINT || !isRead(name) ? key : MixValues<float>(Mix(key, name), numbers);
    }
    for (const auto& [name, texture] : _textures) {
        // The main texture is likewise handed on in the summary and must not part materials here.
        key = name == MAIN_TEXTURE ? key : Mix(key, name) ^ std::hash<base::Ref<Texture>>()(texture);
    }
    return key;
}

}  // namespace engine
