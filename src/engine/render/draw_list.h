#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/ref.h"
#include "engine/render/batch_cells.h"
#include "engine/render/vertex.h"

namespace engine {

class Material;
class Texture;

/// Triangles to draw. The spans need only last for the call that takes them.
struct Drawing {
    std::span<const Vertex> vertices{};
    /// Empty when the vertices are quads, four by four, as for `QUAD_TRIANGLES`.
    std::span<const std::uint32_t> indices{};
    Mat4 transform{1};             // into the world, or into screen pixels for the overlay
    Texture* texture = nullptr;    // null is white
    Material* material = nullptr;  // null draws the tinted texture
    Color tint{};
    /// What holds the vertices and indices, when they never change while it lives (a mesh): drawn with the same
    /// transform and tint as in the frame before, they are then taken as that frame placed them.
    const base::Object* unchanging = nullptr;
    /// For a material whose shader places the corners: pixels of the target that hold all that they may reach, where
    /// the caller knows them, so that redrawing a rectangle elsewhere leaves the drawing out. All of the clip without.
    std::optional<Rect> placedWithin{};
    /// Whether every pixel of it reads the first level of its picture alone, as a sprite does that is shown large
    /// enough: such drawings are drawn in calls of their own, which the device then tells to read no other level.
    bool firstLevelAlone = false;
};

/// What one camera, or the overlay, draws in a frame. Later drawings cover earlier ones; there is no
/// depth buffer. A draw call takes several textures, and a drawing joins an earlier call of the same
/// material and clip whenever nothing drawn since lies under it, so callers need not sort.
class DrawList {
public:
    static constexpr size_t TEXTURES_IN_A_BATCH = 8;

    enum class Stencil : std::uint8_t { Test, Raise, Lower };

    struct State {
        /// The call holds `onlyTexture` alone: for a shader that cannot take several, and for a large drawing, since
        /// the rasteriser reads every texture of a call at each pixel that it draws.
        bool alone = false;
        Texture* onlyTexture = nullptr;  // null is white
        size_t materialKey = 0;
        Rect clip;  // pixels
        int maskDepth = 0;
        Stencil stencil = Stencil::Test;
        bool firstLevelAlone = false;  // of its drawings, all of them

        bool operator==(const State&) const = default;
    };

    /// One draw call.
    struct Batch {
        State state;
        std::vector<base::Ref<Texture>> textures;
        base::Ref<Material> material;
        std::vector<std::uint32_t> indices;
    };

    /// An upright rectangle of a texture, drawn opaque wherever the texture is: what it covers no longer
    /// shows what was drawn before.
    struct Cover {
        Rect pixels;   // within which it is drawn whole
        Rect corners;  // the rectangle drawn, in pixels
        Vec2 uvAtMin;  // at the corners' bottom left
        Vec2 uvAtMax;
        const Texture* texture = nullptr;  // null is white
        // Opaque by what its shader works out, which may change at every frame: never kept as a picture.
        bool shaded = false;

        /// Whether it is opaque over all of `area`, which lies within `pixels`.
        [[nodiscard]] bool Hides(Rect area) const;
    };

    /// One drawing, or one mask's shape, as the redrawing of what changed sees it.
    struct Record {
        Rect area;  // whole pixels that it may touch, within its clip
        std::uint32_t batch = 0;
        std::uint32_t firstIndex = 0;  // among its batch's
        std::uint32_t indexCount = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        bool quads = false;  // its indices are those of `QUAD_TRIANGLES`
        const Material* material = nullptr;
        std::optional<Cover> cover{};
        std::uint32_t kept = NOT_KEPT;  // among the frame's kept drawings
    };
    static constexpr std::uint32_t NOT_KEPT = ~std::uint32_t(0);

    DrawList();
    ~DrawList();

    /// Empties the list. `toClip` takes transformed vertices to -1..1 across a target of `pixels`.
    void Begin(const Mat4& toClip, IVec2 pixels);
    /// What lies wholly outside the target or the clip is dropped.
    void Add(const Drawing& drawing);

    /// Cuts what follows to a rectangle of the target's pixels, within the clip so far.
    void PushClip(Rect pixels);
    void PopClip();
    [[nodiscard]] Rect Clip() const { return _clips.back(); }
    /// Cuts what follows to where `shape` is not transparent. The shape itself is not shown.
    void PushMask(const Drawing& shape);
    void PopMask();

    [[nodiscard]] const Mat4& ToClip() const { return _toClip; }
    [[nodiscard]] IVec2 TargetSize() const { return _pixels; }
    /// Another number after each `Begin` of any list, so that whoever filled a list can tell that it still holds
    /// what they put in.
    [[nodiscard]] std::uint64_t Filling() const { return _filling; }
    [[nodiscard]] std::span<const Vertex> Vertices() const { return _vertices; }
    /// For each vertex, which of its batch's textures it shows.
    [[nodiscard]] std::span<const std::uint8_t> TextureSlots() const { return _textureSlots; }
    [[nodiscard]] std::span<const Batch> Batches() const { return {_batches.data(), _batchCount}; }
    /// In the order of drawing.
    [[nodiscard]] std::span<const Record> Records() const { return _records; }
    /// Equal for two drawings that give the same pixels, short of what time does to them. Worked out when asked: a
    /// frame whose camera moves asks for none.
    [[nodiscard]] size_t LookOf(const Record& record) const;

private:
    struct Mask;
    /// A drawing of unchanging vertices as a frame placed them, at `firstVertex` of its vertices.
    struct Kept {
        base::Ref<const base::Object> owner;
        std::span<const Vertex> vertices;
        std::span<const std::uint32_t> indices;
        Mat4 transform{1};
        Color32 tint;
        Mat4 toClip{1};
        IVec2 pixels{0};
        Rect covered;  // by its vertices, within the target, for `toClip` and `pixels`
        std::uint32_t firstVertex = 0;
        size_t hash = 0;                           // of all above but `covered` and `firstVertex`
        mutable std::optional<size_t> vertexLook;  // its share of `LookOf`, once asked for

        [[nodiscard]] bool SameDrawing(const Kept& other) const;
    };

    /// Copies the vertices in, and gives the pixels that they cover.
    Rect AppendVertices(const Drawing& drawing, Color tint);
    /// Likewise for a drawing that may be kept, from the frame before where it drew the same: fills in the rest of
    /// `kept`.
    Rect AppendKept(const Drawing& drawing, Color tint, Kept& kept);
    /// The pixels that the vertices from `firstVertex` on cover.
    [[nodiscard]] Rect Covered(size_t firstVertex) const;
    /// The pixels of the target between two corners in -1..1.
    [[nodiscard]] Rect PixelsBetween(Vec2 min, Vec2 max) const;
    [[nodiscard]] size_t VertexLookOf(const Record& record) const;
    /// All of `LookOf` but the textures, whose pixels change without the list.
    [[nodiscard]] size_t FixedLookOf(const Record& record) const;
    void AddWith(const Drawing& drawing, Stencil stencil);
    Batch& BatchFor(const State& state, const Texture* texture, Rect area);
    void Remember(const Drawing& drawing, size_t firstVertex, const Batch& batch, size_t firstIndex, Rect area);
    [[nodiscard]] std::optional<Cover> CoverOf(const Drawing& drawing, size_t firstVertex, const State& state,
                                               const Texture* texture) const;
    [[nodiscard]] std::optional<Cover> UprightQuad(std::span<const Vertex> corners, const Texture* texture) const;
    [[nodiscard]] std::optional<Cover> OpaqueQuad(const Drawing& drawing, std::span<const Vertex> corners,
                                                  const State& state) const;

    Mat4 _toClip{1};
    IVec2 _pixels{1};
    std::uint64_t _filling = 0;
    std::vector<Vertex> _vertices;
    std::vector<std::uint8_t> _textureSlots;
    std::vector<Batch> _batches;  // kept between frames for their memory
    std::vector<Record> _records;
    mutable std::vector<std::optional<size_t>> _fixedLooks;  // of the records, once asked for
    size_t _batchCount = 0;
    /// The target is divided into cells, each of which knows the last draw call that touches it.
    BatchCells _topBatchOfCell{{48, 80}};
    std::vector<Rect> _clips;
    std::vector<Mask> _masks;
    std::vector<Kept> _kept;  // of this frame, in the order of drawing
    std::vector<Kept> _keptBefore;
    std::unordered_map<size_t, std::uint32_t> _keptByHash;  // in `_kept`, by their hash
    std::unordered_map<size_t, std::uint32_t> _keptBeforeByHash;
    std::vector<Vertex> _verticesBefore;  // of the frame before, while it kept drawings
};

}  // namespace engine
