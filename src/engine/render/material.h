#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>

#include "base/enum_names.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_changes.h"

namespace engine {

class TimeChanges;

/// GLSL ES 3 that defines `vec4 Shade()`, giving a colour with its alpha multiplied in. It can use
/// `Sample()` or `Sample(uv)` (the texture times the vertex colour), `Picture()` or `Picture(uv)` (the texture alone,
/// read as `Sample` reads it), `v_uv`, `v_uv2`, `v_color`, `v_world`,
/// `_MainTex` (which costs a draw call for each texture),
/// `_Time` and uniforms of its own; a material's keywords are defined as macros. After a line
/// "#vertex" may follow `void Place(inout vec3 world, inout vec2 uv)`, which can read `a_uv2`,
/// `_Time`, `_CameraRight` and `_CameraUp`. A line "#pragma time_step 0.1" makes its `_Time` move in steps of so
/// many seconds: slow motion over a large area then redraws that area only at each step. A line
/// "#pragma without_levels" says that it reads its pictures at their own size alone (`textureLod` at level 0), so
/// that they are held without smaller levels, which the software rasteriser reads more slowly. A line
/// "#pragma plain_without_keywords" says that with none of its material's keywords on it draws what the plain shader
/// draws (`Sample()`), whose program it then shares: a program and the driver's code for it take about a megabyte.
/// A line "#pragma opaque" says that every pixel that it shades comes out opaque and that its `Place` leaves the
/// corners where they are, so that a quad of it hides what lies under it, the camera's clearing included.
class Shader final : public Asset {
public:
    /// A ".glsl".
    static base::Ref<Shader> Read(AssetSource& source, const std::string& path);
    /// "Shaders/<name>" among the resources; null when absent.
    static base::Ref<Shader> Find(std::string_view name);

    Shader(std::string file, std::string_view source);

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] const std::string& FragmentCode() const { return _fragment; }
    /// Empty when vertices stay where they are.
    [[nodiscard]] const std::string& VertexCode() const { return _vertex; }
    /// Equal for equal code.
    [[nodiscard]] size_t Hash() const { return _hash; }
    /// Seconds; 0 for every frame.
    [[nodiscard]] double TimeStep() const { return _timeStep; }
    /// Whether its pictures need no smaller levels.
    [[nodiscard]] bool WithoutLevels() const { return _withoutLevels; }
    /// Whether it draws as the plain shader does while no keyword is on.
    [[nodiscard]] bool PlainWithoutKeywords() const { return _plainWithoutKeywords; }
    /// Whether it paints every pixel of its triangles opaque, where their corners are given.
    [[nodiscard]] bool Opaque() const { return _opaque; }
    /// Whether it reads its pictures only through `Sample()` and `Picture()`, half a level sharper than a pixel's span
    /// asks, at its drawings' own texture coordinates: a drawing's size on the screen then tells which levels it reads.
    [[nodiscard]] bool ReadsAtItsCoordinates() const { return _readsAtItsCoordinates; }

private:
    std::string _file;
    std::string _fragment;
    std::string _vertex;
    size_t _hash;
    double _timeStep = 0;
    bool _withoutLevels = false;
    bool _plainWithoutKeywords = false;
    bool _opaque = false;
    bool _readsAtItsCoordinates = false;
};

/// Named values for shaders. What was never set reads as zero.
class ShaderValues {
public:
    /// Seen by every shader, unless its material has a value of that name.
    static ShaderValues& Global();

    void SetFloat(std::string_view name, float value) { SetFloats(name, {&value, 1}); }
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    void SetFloats(std::string_view name, std::span<const float> values);
    /// Any but "_MainTex" repeats beyond 0..1.
    void SetTexture(std::string_view name, base::Ref<Texture> texture);

    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const { return GetVector(name).x; }
    [[nodiscard]] Vec4 GetVector(std::string_view name) const;
    [[nodiscard]] Color GetColor(std::string_view name) const;
    [[nodiscard]] std::span<const float> GetFloats(std::string_view name) const;
    [[nodiscard]] base::Ref<Texture> GetTexture(std::string_view name) const;

    /// Another number after each change of a number among them, never the same for two that may differ: a caller
    /// that kept what it read of them can tell that it still holds.
    [[nodiscard]] std::uint64_t NumbersVersion() const { return _numbersVersion; }
    /// Changes with any value, and with the pixels of any texture.
    [[nodiscard]] size_t ContentHash() const;
    /// Changes with the pixels of any texture.
    [[nodiscard]] size_t TexturesHash() const;

protected:
    std::map<std::string, std::vector<float>, std::less<>> _numbers;
    std::map<std::string, base::Ref<Texture>, std::less<>> _textures;
    mutable bool _changed = true;

private:
    static std::uint64_t NextNumbersVersion();

    std::uint64_t _numbersVersion = NextNumbersVersion();  // a copy shares it while it holds the same numbers
};

NAMED_ENUM(Blend, Alpha, Additive, Multiply);

/// A shader with its values. "_Color" tints the vertices and "_MainTex" replaces the drawn texture,
/// whatever the shader; materials that differ in nothing else are drawn together.
class Material final : public Asset, public ShaderValues {
public:
    /// What drawing needs, worked out once after each change.
    struct Summary {
        size_t stateKey = 0;  // equal for materials that can share a draw call; 0 for plain drawing
        Color tint;
        Texture* mainTexture = nullptr;
        bool movesVertices = false;    // its shader places the corners elsewhere than they are given
        bool needsOneTexture = false;  // its shader reads `_MainTex` itself
    };

    /// A ".material.json".
    static base::Ref<Material> Read(AssetSource& source, const std::string& path);

    /// Without a shader it draws the tinted texture.
    explicit Material(base::Ref<Shader> shader = nullptr) : _shader(std::move(shader)) {}

    [[nodiscard]] base::Ref<Material> Copy() const { return base::Make<Material>(*this); }

    [[nodiscard]] const base::Ref<Shader>& GetShader() const { return _shader; }
    void SetShader(base::Ref<Shader> shader);
    [[nodiscard]] Blend GetBlend() const { return _blend; }
    void SetBlend(Blend blend);

    void SetKeyword(std::string_view keyword, bool enabled);
    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
    [[nodiscard]] bool HasKeyword(std::string_view keyword) const { return _keywords.contains(keyword); }
    [[nodiscard]] const std::set<std::string, std::less<>>& Keywords() const { return _keywords; }

    [[nodiscard]] const Summary& GetSummary() const;

    /// Where a step of its shader's `_Time` changes what it draws, for motion that reaches only part of it: null
    /// when a step may change all of it.
    [[nodiscard]] const std::shared_ptr<const TimeChanges>& GetTimeChanges() const { return _timeChanges; }
    void SetTimeChanges(std::shared_ptr<const TimeChanges> changes) {
        _timeChanges = std::move(changes);
        SceneChanges::Mark();
    }

private:
    [[nodiscard]] size_t StateKey() const;

    base::Ref<Shader> _shader;
    std::set<std::string, std::less<>> _keywords;
    Blend _blend = Blend::Alpha;
    std::shared_ptr<const TimeChanges> _timeChanges;
    mutable Summary _summary;
};

}  // namespace engine
