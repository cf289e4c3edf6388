/*
 * Gathers a frame's drawings into as few draw calls as their order allows, with a record of each
 * one kept for deciding what to redraw. After `Begin`, drawings and mask shapes pass through
 * `AddWith`, which places the vertices, drops what falls outside the clip, picks a batch through
 * `BatchFor` and then appends slots, indices and a record. `_vertices` and `_textureSlots` run in
 * step, and records hold offsets into them and into their batch. The tops of the clip and mask
 * stacks enter the state that a batch must match. Vertices of unchanging drawings are copied from
 * the frame before where possible.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// Pixels beyond which a drawing is not worth the reading of other textures at each of them.
constexpr float LARGE_DRAWING = 128 * 128;
/// Vertices from which a drawing of unchanging ones is kept for the next frame: fewer cost less to place again than
/// to find.
constexpr size_t FEWEST_KEPT = 16;

// The shift of the earlier hash makes the order of the parts count: the xor and the product alone
// would give the same for two that are swapped.
size_t Mix(size_t hash, size_t part) {
    return (hash ^ part) * 0x9E37'79B9'7F4A'7C15ULL + (hash >> 29);
}

// Compares by bytes, so 0.0 and -0.0 count as different although `==` holds them equal. Such a
// miss only costs placing or drawing something again.
template <class T>
size_t HashOfBytes(std::span<const T> items) {
    const std::span<const std::byte> raw = std::as_bytes(items);
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(raw.data()), raw.size()});
}

Color32 Tinted(Color32 color, Color32 tint) {
    // Adding 127 rounds to the nearest: 255 times 255 gives 65152 / 255 = 255, so white leaves a
    // colour as it is. The product is worked out as an int and does not overflow a byte.
    const auto times = [](std::uint8_t a, std::uint8_t b) { return std::uint8_t((a * b + 127) / 255); };
    return {times(color.r, tint.r), times(color.g, tint.g), times(color.b, tint.b), times(color.a, tint.a)};
}

/// The next free slot for a texture that the batch does not have.
size_t SlotOf(const DrawList::Batch& batch, const Texture* texture) {
    return std::ranges::find(batch.textures, texture, &base::Ref<Texture>::Get) - batch.textures.begin();
}

// Indices come in counted from the drawing's own first vertex and go out counted from the frame's.
// Given indices are copied shifted; without any, each whole group of four vertices becomes two
// triangles. Leftovers draw nothing: ten vertices make two quads.
void AppendIndices(const Drawing& drawing, std::uint32_t firstVertex, std::vector<std::uint32_t>& indices) {
    const size_t start = indices.size();
    indices.resize(start + drawing.indices.size());
    std::uint32_t* to = indices.data() + start;
    for (const std::uint32_t index : drawing.indices) {
        *to++ = firstVertex + index;
    }
    for (std::uint32_t quad = 0; drawing.indices.empty() && quad + 4 <= drawing.vertices.size(); quad += 4) {
        for (const std::uint32_t corner : QUAD_TRIANGLES) {
            indices.push_back(firstVertex + quad + corner);
        }
    }
}

}  // namespace

/// A copy of a mask's shape, which is drawn once more to take the mask off.
struct DrawList::Mask {
    // Copies, since the caller's spans need not outlive `PushMask`, while `PopMask` draws the
    // shape again much later.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Mat4 transform;
    base::Ref<Texture> texture;
    Rect clip;

    // Leaves out material and tint, so that the shape is drawn the same way when it is raised and
    // when it is lowered. The spans point into this mask, which must stay in place while they are
    // used.
    [[nodiscard]] Drawing Shape() const { return {vertices, indices, transform, texture.Get()}; }
};

DrawList::DrawList() {
    // Puts the first clip on the stack, without which `Clip` would read the back of an empty
    // vector.
    Begin(Mat4(1), IVec2(1));
}

// Defined here because `Mask` is incomplete in the header, and destroying the vector of masks
// needs the whole type.
DrawList::~DrawList() = default;

void DrawList::Begin(const Mat4& toClip, IVec2 pixels) {
    static std::uint64_t fillings = 0;
    _filling = ++fillings;
    _toClip = toClip;
    // At least one pixel each way, as `BatchFor` divides by the size.
    _pixels = glm::max(pixels, 1);
    // The drawings that this frame kept are read in the next one from its vertices.
    if (_kept.empty()) {
        // Swapping with a temporary gives the memory back, which `clear` would not do. With
        // nothing kept, no entry will point into these vertices.
        std::vector<Vertex>().swap(_verticesBefore);
    } else {
        std::swap(_vertices, _verticesBefore);
    }
    _vertices.clear();
    // Has to follow the test of `_kept` above. The entries of the finished frame keep a reference
    // to their owners, so an address that matches in the next frame still means the same object
    // and not a new one in its place.
    std::swap(_kept, _keptBefore);
    _kept.clear();
    std::swap(_keptByHash, _keptBeforeByHash);
    _keptByHash.clear();
    _textureSlots.clear();
    _records.clear();
    _fixedLooks.clear();
    // Only the batches in use are emptied, and their index and texture vectors keep their
    // capacity. The old state stays until `BatchFor` hands the batch out again and overwrites it.
    for (Batch& batch : std::span(_batches.data(), std::exchange(_batchCount, 0))) {
        batch.textures.clear();
        batch.material = nullptr;
        batch.indices.clear();
    }
    _topBatchOfCell.Clear();
    _clips = {Rect::FromCorners(Vec2(0), _pixels)};
    _masks.clear();
}

void DrawList::Add(const Drawing& drawing) {
    if (drawing.tint.a > 0) {
        AddWith(drawing, Stencil::Test);
    }
}

// Vertices are appended before it is known whether anything shows, because their bounds come out
// of placing them. Everything after the early return relies on the order here: the slots and
// indices must be in before `Remember` reads them.
void DrawList::AddWith(const Drawing& drawing, Stencil stencil) {
    static constexpr Material::Summary PLAIN;
    const Material::Summary& look = drawing.material ? drawing.material->GetSummary() : PLAIN;
    const size_t firstVertex = _vertices.size();
    // The material's tint is multiplied in here, so a kept drawing is compared by the product and
    // is placed anew when either tint changes.
    const Color tint = drawing.tint * look.tint;
    std::optional<Kept> kept;
    if (drawing.unchanging && drawing.vertices.size() >= FEWEST_KEPT) {
        kept = Kept{.owner = drawing.unchanging,
                    .vertices = drawing.vertices,
                    .indices = drawing.indices,
                    .transform = drawing.transform,
                    .tint = tint.ToBytes(),
                    .toClip = _toClip,
                    .pixels = _pixels,
                    .firstVertex = static_cast<std::uint32_t>(firstVertex)};
    }
    const Rect covered = kept ? AppendKept(drawing, tint, *kept) : AppendVertices(drawing, tint);
    // Where a shader moves the vertices, the places worked out here say nothing of what it will
    // cover, so the caller's bounds stand in, or else the whole clip.
    const Rect area =
        look.movesVertices ? drawing.placedWithin.value_or(Clip()).Intersection(Clip()) : covered.Intersection(Clip());
    if (area.IsEmpty() || drawing.vertices.empty()) {
        // Takes the vertices off again, which keeps `_textureSlots` as long as `_vertices`. The
        // drawing is not kept either, so it is placed anew in the next frame.
        _vertices.resize(firstVertex);
        return;
    }
    Texture* texture = look.mainTexture ? look.mainTexture : drawing.texture;
    // Strictly more than 16384 pixels: 200 by 100 is large, 128 by 128 is not.
    const bool alone = look.needsOneTexture || area.width * area.height > LARGE_DRAWING;
    const State state{.alone = alone,
                      .onlyTexture = alone ? texture : nullptr,
                      .materialKey = look.stateKey,
                      .clip = Clip(),
                      .maskDepth = static_cast<int>(_masks.size()),
                      .stencil = stencil,
                      .firstLevelAlone = drawing.firstLevelAlone && texture};
    Batch& batch = BatchFor(state, texture, area);
    // The first drawing of a batch gives its material. Later ones may have another material with
    // an equal state key; their records hold their own.
    if (batch.indices.empty()) {
        batch.material = drawing.material;
    }
    const size_t slot = SlotOf(batch, texture);
    if (slot == batch.textures.size()) {
        batch.textures.emplace_back(texture);
    }
    // Fills in only the new vertices: with 12 before and a quad added, the vector grows from 12 to
    // 16 and the last four get this slot.
    _textureSlots.resize(_vertices.size(), static_cast<std::uint8_t>(slot));
    const size_t firstIndex = batch.indices.size();
    AppendIndices(drawing, static_cast<std::uint32_t>(firstVertex), batch.indices);
    Remember(drawing, firstVertex, batch, firstIndex, area);
    if (kept) {
        // Both vectors grow together here: the record takes the index that the entry is about to
        // have in `_kept`.
        _records.back().kept = static_cast<std::uint32_t>(_kept.size());
        // Of two drawings alike in one frame, the next frame finds the first.
        _keptByHash.try_emplace(kept->hash, _records.back().kept);
        _kept.push_back(*std::move(kept));
    }
}

// Looks the drawing up among the last frame's by hash, then compares in full, since different
// drawings may share a hash. A match copies the vertices already placed; otherwise they are placed
// as usual. `toClip` and `pixels` are neither hashed nor compared: positions are stored before
// `toClip` is applied, so a moved camera changes only what they cover.
Rect DrawList::AppendKept(const Drawing& drawing, Color tint, Kept& kept) {
    kept.hash = Mix(Mix(Mix(std::hash<const void*>()(kept.owner.Get()), std::hash<const void*>()(kept.vertices.data())),
                        Mix(kept.vertices.size(), std::hash<const void*>()(kept.indices.data()))),
                    Mix(Mix(kept.indices.size(), HashOfBytes(std::span<const Mat4>(&kept.transform, 1))),
                        std::bit_cast<std::uint32_t>(kept.tint)));
    const auto found = _keptBeforeByHash.find(kept.hash);
    if (found == _keptBeforeByHash.end() || !_keptBefore[found->second].SameDrawing(kept)) {
        kept.covered = AppendVertices(drawing, tint);
        return kept.covered;
    }
    const Kept& before = _keptBefore[found->second];
    const auto from = _verticesBefore.begin() + before.firstVertex;
    _vertices.insert(_vertices.end(), from, from + static_cast<std::ptrdiff_t>(before.vertices.size()));
    // The same vertices give the same hash wherever they start in the frame, so one worked out
    // earlier stays good.
    kept.vertexLook = before.vertexLook;
    kept.covered = before.toClip == _toClip && before.pixels == _pixels ? before.covered : Covered(kept.firstVertex);
    return kept.covered;
}

bool DrawList::Kept::SameDrawing(const Kept& other) const {
    return owner == other.owner && vertices.data() == other.vertices.data() &&
           vertices.size() == other.vertices.size() && indices.data() == other.indices.data() &&
           indices.size() == other.indices.size() && transform == other.transform && tint == other.tint;
}

// Reads to the end of `_vertices`, so it is right only while the drawing is the last one appended.
Rect DrawList::Covered(size_t firstVertex) const {
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    for (const Vertex& vertex : std::span(_vertices).subspan(firstVertex)) {
        const Vec2 clip = TransformPoint(_toClip, vertex.position);
        min = glm::min(min, clip);
        max = glm::max(max, clip);
    }
    return PixelsBetween(min, max);
}

Rect DrawList::PixelsBetween(Vec2 min, Vec2 max) const {
    const Vec2 half = Vec2(_pixels) / 2.0F;
    // Each corner is clamped on one side only. On a target 200 wide, -0.5 to 3 gives 50 to 200,
    // while a drawing wholly to the right, from 1.5 to 2, gives 250 to 200: the corners come out
    // crossed, leaving no area.
    return Rect::FromCorners((glm::max(min, -1.0F) + 1.0F) * half, (glm::min(max, 1.0F) + 1.0F) * half);
}

// `batch` must be an element of `_batches`, since its number is worked out from its address.
void DrawList::Remember(const Drawing& drawing, size_t firstVertex, const Batch& batch, size_t firstIndex, Rect area) {
    const State& state = batch.state;
    const Texture* texture = batch.textures[_textureSlots[firstVertex]].Get();
    // Pixels are touched where their centres fall, within a pixel of the corners' bounds.
    const Rect target = Rect::FromCorners(Vec2(0), _pixels);
    // For example, 10.4 to 19.2 becomes 9 to 21.
    area = Rect::FromCorners(glm::floor(area.Min()) - 1.0F, glm::ceil(area.Max()) + 1.0F).Intersection(target);
    _records.push_back({.area = area,
                        .batch = static_cast<std::uint32_t>(&batch - _batches.data()),
                        .firstIndex = static_cast<std::uint32_t>(firstIndex),
                        .indexCount = static_cast<std::uint32_t>(batch.indices.size() - firstIndex),
                        .firstVertex = static_cast<std::uint32_t>(firstVertex),
                        .vertexCount = static_cast<std::uint32_t>(_vertices.size() - firstVertex),
                        .quads = drawing.indices.empty(),
                        .material = drawing.material,
                        .cover = CoverOf(drawing, firstVertex, state, texture)});
}

size_t DrawList::VertexLookOf(const Record& record) const {
    const Batch& batch = _batches[record.batch];
    size_t look = HashOfBytes(std::span(_vertices).subspan(record.firstVertex, record.vertexCount));
    // Indices of quads follow from the number of vertices, which the hash of their bytes already
    // covers.
    if (!record.quads) {
        for (const std::uint32_t index : std::span(batch.indices).subspan(record.firstIndex, record.indexCount)) {
            // Counted from the drawing's own first vertex, so that drawings added or removed
            // before it do not change its look: index 130 with first vertex 128 counts as 2.
            look = Mix(look, index - record.firstVertex);
        }
    }
    return look;
}

size_t DrawList::LookOf(const Record& record) const {
    const Batch& batch = _batches[record.batch];
    // A list that a camera keeps from frame to frame is asked again in each of them, while only its textures' pixels
    // may have changed.
    if (_fixedLooks.size() != _records.size()) {
        _fixedLooks.assign(_records.size(), std::nullopt);
    }
    // `record` must be one of this list's own, not a copy, as its address gives its place.
    std::optional<size_t>& fixed = _fixedLooks[&record - _records.data()];
    if (!fixed) {
        fixed = FixedLookOf(record);
    }
    const Texture* texture = batch.textures[_textureSlots[record.firstVertex]].Get();
    return Mix(Mix(*fixed, texture ? texture->Version() : 0), record.material ? record.material->TexturesHash() : 0);
}

size_t DrawList::FixedLookOf(const Record& record) const {
    const State& state = _batches[record.batch].state;
    // The vertices of a kept drawing are as they were, and so is their share.
    std::optional<size_t> vertexLook;
    // A reference, so that for a kept drawing the result is stored in its entry, from where
    // `AppendKept` hands it on to the next frame.
    std::optional<size_t>& known = record.kept == NOT_KEPT ? vertexLook : _kept[record.kept].vertexLook;
    if (!known) {
        known = VertexLookOf(record);
    }
    size_t look = *known;
    // Which drawings share a call is left out, as it does not belong to a drawing's look; the
    // texture is added by `LookOf`.
    for (const size_t part : {state.materialKey, std::hash<float>()(state.clip.x), std::hash<float>()(state.clip.y),
                              std::hash<float>()(state.clip.width), std::hash<float>()(state.clip.height),
                              size_t(state.maskDepth), size_t(state.stencil)}) {
        look = Mix(look, part);
    }
    return look;
}

// Gives a cover only where opacity can be told from the shader's own word or from the texture, and
// nothing in every doubtful case. A missing cover costs only drawing what lies beneath; a wrong
// one would leave stale pixels showing.
std::optional<DrawList::Cover> DrawList::CoverOf(const Drawing& drawing, size_t firstVertex, const State& state,
                                                 const Texture* texture) const {
    const Material* material = drawing.material;
    if (material && material->GetShader() && material->GetShader()->Opaque()) {
        return OpaqueQuad(drawing, std::span(_vertices).subspan(firstVertex), state);
    }
    const bool plain = !material || (!material->GetShader() && material->GetBlend() == Blend::Alpha);
    const bool knowable =
        !texture || texture->GetKind() == Texture::Kind::File || texture->GetKind() == Texture::Kind::Pixels;
    const std::span<const Vertex> corners = std::span(_vertices).subspan(firstVertex);
    if (!plain || !knowable || !drawing.indices.empty() || corners.size() % 4 != 0 || state.maskDepth != 0 ||
        state.stencil != Stencil::Test ||
        std::ranges::any_of(corners, [](const Vertex& corner) { return corner.color.a != 255; })) {
        return std::nullopt;
    }
    // Of several quads, as a sliced frame has, the largest: the middle of a frame.
    std::optional<Cover> largest;
    for (size_t quad = 0; quad < corners.size(); quad += 4) {
        const std::optional<Cover> cover = UprightQuad(corners.subspan(quad, 4), texture);
        if (cover && (!largest || cover->corners.width * cover->corners.height >
                                      largest->corners.width * largest->corners.height)) {
            largest = cover;
        }
    }
    if (largest) {
        // Pixels on its edges may be left to what is under them, but for an edge at or beyond the target's.
        const Vec2 corner = largest->corners.Min();
        const Vec2 far = largest->corners.Max();
        // On a target 200 wide, a quad from 0 to 150 is whole from 0 to 149: the left edge lies on
        // the target's and stays, the right one moves in by a pixel.
        const Vec2 min = glm::mix(corner + 1.0F, corner, Vec2(glm::lessThanEqual(corner, Vec2(0))));
        const Vec2 max = glm::mix(far - 1.0F, far, Vec2(glm::greaterThanEqual(far, Vec2(_pixels))));
        // The inner `max` keeps thin quads from turning inside out: 10 to 11 shrinks to nothing at
        // 11.
        largest->pixels = Rect::FromCorners(min, glm::max(min, max))
                              .Intersection(state.clip)
                              .Intersection(Rect::FromCorners(Vec2(0), _pixels));
    }
    return largest;
}

std::optional<DrawList::Cover> DrawList::UprightQuad(std::span<const Vertex> corners, const Texture* texture) const {
    // An upright rectangle, with one texture coordinate along each of its sides.
    constexpr float NEAR = 0.01F;
    const Vec2 half = Vec2(_pixels) / 2.0F;
    std::array<Vec2, 4> places{};
    std::ranges::transform(corners, places.begin(), [&](const Vertex& corner) {
        return (Vec2(TransformPoint(_toClip, corner.position)) + 1.0F) * half;
    });
    const auto sum = [](Vec2 place) { return place.x + place.y; };
    // In an upright rectangle the corners with the least and greatest x + y are opposite ones,
    // whatever order the vertices come in. For other shapes the guess fails the test below.
    const Vec2 min = std::ranges::min(places, {}, sum);
    const Vec2 max = std::ranges::max(places, {}, sum);
    Cover cover{.corners = Rect::FromCorners(min, max), .texture = texture};
    int seen = 0;
    std::array<bool, 4> given{};  // for the two sides of each axis
    for (size_t index = 0; index < 4; ++index) {
        const glm::bvec2 atMax = glm::greaterThan(places[index], (min + max) / 2.0F);
        if (glm::any(glm::greaterThan(glm::abs(places[index] - glm::mix(min, max, Vec2(atMax))), Vec2(NEAR)))) {
            return std::nullopt;
        }
        // One bit for each corner of the rectangle. All four must be met: a quad with no width
        // reaches only bits 0 and 2, which makes 0b0101, and is turned down.
        seen |= 1 << (int(atMax.x) + 2 * int(atMax.y));
        for (int axis = 0; axis < 2; ++axis) {
            float& side = atMax[axis] ? cover.uvAtMax[axis] : cover.uvAtMin[axis];
            const float uv = corners[index].uv[axis];
            // The first vertex on a side sets its coordinate and the second must agree, which
            // turns down pictures laid on rotated or skewed. Mirrored ones pass, with `uvAtMin`
            // above `uvAtMax`.
            if (std::exchange(given[axis * 2 + int(atMax[axis])], true) && std::abs(side - uv) > 1e-6F) {
                return std::nullopt;
            }
            side = uv;
        }
    }
    return seen == 0b1111 ? std::optional(cover) : std::nullopt;
}

// Needs a material, which `CoverOf` has checked. The quad may be turned or in perspective-free
// skew, as long as it holds the whole visible rectangle; one covering just a part gives nothing.
std::optional<DrawList::Cover> DrawList::OpaqueQuad(const Drawing& drawing, std::span<const Vertex> corners,
                                                    const State& state) const {
    const bool quad = drawing.indices.empty() || std::ranges::equal(drawing.indices, QUAD_TRIANGLES);
    if (!quad || corners.size() != 4 || drawing.material->GetBlend() != Blend::Alpha || state.maskDepth != 0 ||
        state.stencil != Stencil::Test) {
        return std::nullopt;
    }
    // All of the target within the clip, where the quad holds it: a pixel beyond it, so that no pixel on the
    // rectangle's edge is left to a rule of which triangle draws it.
    const Rect pixels = state.clip.Intersection(Rect::FromCorners(Vec2(0), _pixels));
    if (pixels.IsEmpty()) {
        return std::nullopt;
    }
    const Vec2 half = Vec2(_pixels) / 2.0F;
    std::array<Vec2, 4> places{};
    std::ranges::transform(corners, places.begin(), [&](const Vertex& corner) {
        return (Vec2(TransformPoint(_toClip, corner.position)) + 1.0F) * half;
    });
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    // For a target of 200 by 100 without a narrower clip this tests -1 to 201 by -1 to 101, so a
    // quad ending exactly on the target's edges does not count.
    const Vec2 min = pixels.Min() - 1.0F;
    const Vec2 max = pixels.Max() + 1.0F;
    // Convex, and every corner of the rectangle on the inner side of each of its edges, whichever way it turns.
    for (const float turn : {1.0F, -1.0F}) {
        bool holds = true;
        for (size_t corner = 0; corner < places.size() && holds; ++corner) {
            const Vec2 from = places[corner];
            const Vec2 edge = places[(corner + 1) % places.size()] - from;
            // The cross product's sign tells the side of an edge on which a point lies. The quad's
            // other two corners must lie strictly inside, which rules out bent, crossed and flat
            // quads.
            holds = turn * cross(edge, places[(corner + 2) % places.size()] - from) > 0 &&
                    turn * cross(edge, places[(corner + 3) % places.size()] - from) > 0;
            for (const Vec2 at : {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}) {
                holds = holds && turn * cross(edge, at - from) > 0;
            }
        }
        if (holds) {
            return Cover{.pixels = pixels, .corners = pixels, .shaded = true};
        }
    }
    return std::nullopt;
}

// Turns `area` from pixels into the texture's own pixels and asks whether all that may be read
// there is opaque. With 100 of them shown across 0 to 200, an area from 40 to 80 reads 20 to 40,
// widened by one to 19 to 41.
bool DrawList::Cover::Hides(Rect area) const {
    if (!texture) {
        return true;
    }
    // Beyond the pixels that it samples, the filtering of its smallest copy reads half as far as this; drawn at its
    // size or larger, only its largest is read, a pixel at most beyond.
    constexpr float REACH = 4 << Texture::MIPMAP_LEVELS;
    const Vec2 size = texture->Size();
    const Vec2 readPerPixel = glm::abs(uvAtMax - uvAtMin) * size / corners.Size();
    const float reach = glm::all(glm::lessThanEqual(readPerPixel, Vec2(1))) ? 1.0F : REACH;
    const auto uvAt = [&](Vec2 place) {
        return glm::mix(uvAtMin, uvAtMax, (place - corners.Min()) / corners.Size()) * size;
    };
    const Vec2 one = uvAt(area.Min());
    const Vec2 other = uvAt(area.Max());
    // Sorted again because a mirrored picture swaps the two ends.
    return texture->IsOpaque(Rect::FromCorners(glm::min(one, other) - reach, glm::max(one, other) + reach));
}

Rect DrawList::AppendVertices(const Drawing& drawing, Color tint) {
    const Color32 tintBytes = tint.ToBytes();
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    for (Vertex vertex : drawing.vertices) {
        vertex.position = TransformPoint(drawing.transform, vertex.position);
        // A vertex left at the default colour takes the tint unchanged.
        vertex.color = vertex.color == Color32{} ? tintBytes : Tinted(vertex.color, tintBytes);
        const Vec2 clip = TransformPoint(_toClip, vertex.position);
        min = glm::min(min, clip);
        max = glm::max(max, clip);
        _vertices.push_back(vertex);
    }
    return PixelsBetween(min, max);
}

// Starts at the latest batch that touches the area's cells, because joining an earlier one would
// put the drawing beneath what already lies there. If cells hold batch 2 of five, it tries 2, 3
// and 4, then opens number 5. The reference lasts only until the next call, which may move the
// batches.
DrawList::Batch& DrawList::BatchFor(const State& state, const Texture* texture, Rect area) {
    const IVec2 cells = _topBatchOfCell.Size();
    const Vec2 toCells = Vec2(cells) / Vec2(_pixels);
    // An area reaching the target's far edge maps to the number of cells, one past the last, and
    // is held back to it.
    const IVec2 first = glm::min(IVec2(area.Min() * toCells), cells - 1);
    const IVec2 last = glm::min(IVec2(area.Max() * toCells), cells - 1);
    std::uint32_t index = _topBatchOfCell.Highest(first, last);
    // A call that holds one texture alone takes any drawing of it; a large drawing takes a call that holds no other
    // texture yet, and keeps it so.
    const auto fits = [&](const Batch& batch) {
        State alike = batch.state;
        // Sharing is judged separately below, so these two fields are made equal and the
        // comparison covers the rest of the state.
        alike.alone = state.alone;
        alike.onlyTexture = state.onlyTexture;
        if (alike != state) {
            return false;
        }
        if (batch.state.alone) {
            return batch.state.onlyTexture == texture;
        }
        // A texture already in the batch gives its own slot and always fits; a new one gives the
        // count so far, which is too high once eight are held.
        return state.alone ? std::ranges::all_of(batch.textures, [&](const auto& own) { return own.Get() == texture; })
                           : SlotOf(batch, texture) < TEXTURES_IN_A_BATCH;
    };
    while (index < _batchCount && !fits(_batches[index])) {
        ++index;
    }
    _topBatchOfCell.Raise(first, last, index);

    if (index == _batchCount) {
        _batches.resize(std::max(_batches.size(), ++_batchCount));
        _batches[index].state = state;
    } else if (state.alone) {
        // Closes a shared batch to other textures from now on. Those already in it are all this
        // one, as `fits` made sure.
        _batches[index].state.alone = true;
        _batches[index].state.onlyTexture = state.onlyTexture;
    }
    return _batches[index];
}

void DrawList::PushClip(Rect pixels) {
    // Intersected with the clip so far, so an inner clip can only narrow it.
    _clips.push_back(Clip().Intersection(pixels));
}

void DrawList::PopClip() {
    // The clip of the whole target stays at the bottom however often this is called.
    if (_clips.size() > 1) {
        _clips.pop_back();
    }
}

void DrawList::PushMask(const Drawing& shape) {
    Mask mask{{shape.vertices.begin(), shape.vertices.end()},
              {shape.indices.begin(), shape.indices.end()},
              shape.transform,
              shape.texture,
              Clip()};
    for (Vertex& vertex : mask.vertices) {
        // Clears the vertices' own colours, so they have no say in where the mask applies.
        vertex.color = {};
    }
    // Drawn before the mask is pushed, so the shape carries the depth outside it: 0 for a first
    // mask, while what follows carries 1.
    AddWith(mask.Shape(), Stencil::Raise);
    _masks.push_back(std::move(mask));
}

void DrawList::PopMask() {
    if (_masks.empty()) {
        return;
    }
    // The clip may have changed since `PushMask`. Lowering under the clip of that time touches the
    // same pixels that were raised.
    _clips.push_back(_masks.back().clip);
    // Drawn while the mask is still on the stack, as its depth counts this mask and its spans
    // point into it.
    AddWith(_masks.back().Shape(), Stencil::Lower);
    _clips.pop_back();
    _masks.pop_back();
}

}  // namespace engine
