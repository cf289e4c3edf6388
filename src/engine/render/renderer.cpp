/*
 * Puts sprites and meshes into a `DrawList`: each `Draw` hands over triangles, a placement, a
 * material and a tint. The base class keeps what is common to both, and its setters mark a change
 * of the scene. Setters that alter the shape go through `InvalidateBounds`, which resets the
 * version that `WorldBounds` compares with the node's, so bounds are worked out again only when
 * next asked for. Enabling enters the renderer in the live list and stores its node, and disabling
 * takes both back. Meshes are checked once, when they are made, and drawn without further checks.
 */
#include "engine/render/renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/scene/live_list.h"

namespace engine {
namespace {

// The content of a ".mesh.json". `positions` decides how many vertices there are; the other lists
// run parallel to it and may be shorter or absent.
struct MeshFile {
    std::vector<Vec3> positions;
    std::vector<Vec2> uv;
    std::vector<Vec2> uv2;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
};
JSON_FIELDS(MeshFile, positions, uv, uv2, colors, triangles);

template <class T>
T AtOr(const std::vector<T>& values, size_t index, T fallback) {
    return index < values.size() ? values[index] : fallback;
}

// A square of side 1 centred on the origin, spanned by RIGHT and `up`. The texture's v runs
// against `up`: the corner (0, 0) gets the coordinates (0, 1).
base::Ref<Mesh> UnitSquare(Vec3 up) {
    std::vector<Vertex> corners;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        corners.push_back({RIGHT * (corner.x - 0.5F) + up * (corner.y - 0.5F), {corner.x, 1 - corner.y}});
    }
    return base::Make<Mesh>(std::move(corners), std::vector(QUAD_TRIANGLES.begin(), QUAD_TRIANGLES.end()));
}

/// The same place and size, with the axes of the view.
Mat4 TurnedToView(const Mat4& placement, const Mat4& toClip) {
    // Row 0 of the matrix says how clip x grows with a world position, so its first three numbers
    // point along the view's right, and those of row 1 along its up. Transposing makes the rows
    // readable as columns.
    const Mat4 rows = glm::transpose(toClip);
    Mat4 turned = placement;
    for (int axis = 0; axis < 2; ++axis) {
        // Only the length of the node's own axis is kept, which is its scale. The third axis and
        // the position stay as they were.
        turned[axis] = Vec4(glm::normalize(Vec3(rows[axis])) * glm::length(placement[axis]), 0);
    }
    return turned;
}

/// Screen pixels to a unit of `transform`'s plane, the least of any direction across it (the smaller singular value
/// of the two), or 0 where the camera's projection makes it vary.
float LeastScaleOnScreen(const Mat4& transform, const DrawList& list) {
    const Mat4 toScreen = list.ToClip() * transform;
    const float w = toScreen[3][3];
    // Where w changes along the plane's x or y, as on a plane tilted in perspective, no single
    // scale holds. A w of 0 or less lies at or behind the camera.
    if (toScreen[0][3] != 0 || toScreen[1][3] != 0 || w <= 0) {
        return 0;
    }
    // Clip space is 2 wide after the division by w, so one unit of it covers half the target's
    // pixels.
    const Vec2 half = Vec2(list.TargetSize()) / (2.0F * w);
    const Vec2 across = Vec2(toScreen[0]) * half;
    const Vec2 up = Vec2(toScreen[1]) * half;
    const float sum = glm::dot(across, across) + glm::dot(up, up);
    const float determinant = across.x * up.y - across.y * up.x;
    // `sum` is the sum of the squares of both singular values and `determinant` is their product,
    // up to its sign, so the smaller square is a root of a quadratic. With across (3, 0) and up
    // (0, 2): sum 13, determinant 6, the inner root 5, and the square root of (13 - 5) / 2 is 2.
    // The calls of max keep rounding from putting a negative number under a root.
    return std::sqrt(std::max(0.0F, sum - std::sqrt(std::max(0.0F, sum * sum - 4 * determinant * determinant))) / 2);
}

}  // namespace

Renderer::Renderer(bool marksItsChanges) : _marksItsChanges(marksItsChanges) {}
Renderer::~Renderer() = default;

std::span<Renderer* const> Renderer::All() {
    return LiveList<Renderer>::Members();
}

void Renderer::SetMaterial(base::Ref<Material> material) {
    if (material == _material) {
        return;
    }
    // The new material may be shared, so the next `OwnMaterial` has to copy it again. Setting the
    // one already held returns above and keeps the ownership.
    _ownsMaterial = false;
    _material = std::move(material);
    SceneChanges::Mark();
}

base::Ref<Material> Renderer::OwnMaterial() {
    // The flag is set and tested in one step, so later calls return the same copy. Without a
    // material the renderer gets a fresh one.
    if (!std::exchange(_ownsMaterial, true)) {
        _material = _material ? _material->Copy() : base::Make<Material>();
        SceneChanges::Mark();
    }
    return _material;
}

// Each marks a change only when there is one, as some are set again in every frame.

void Renderer::SetColor(Color color) {
    if (std::exchange(_color, color) != color) {
        SceneChanges::Mark();
    }
}

void Renderer::SetOrder(int order) {
    if (std::exchange(_order, order) != order) {
        SceneChanges::Mark();
    }
}

void Renderer::SetDepthBias(float bias) {
    if (std::exchange(_depthBias, bias) != bias) {
        SceneChanges::Mark();
    }
}

const Bounds& Renderer::WorldBounds() const {
    const Node& node = _liveNode ? *_liveNode : GetNode();
    // Recomputes when the node has moved since the last call or when `InvalidateBounds` has set
    // the version to 0. The result refers to the cached member, so a later call can change what it
    // shows.
    if (std::exchange(_boundsVersion, node.PlacementVersion()) != node.PlacementVersion()) {
        _worldBounds = LocalBounds().Transformed(node.LocalToWorld());
    }
    return _worldBounds;
}

void Renderer::DescribeFields(Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("material", _material);
    fields.Add("order", _order);
    fields.Add("depthBias", _depthBias);
    fields.Add("color", _color);
}

void Renderer::WhenEnabled() {
    // Counts over all renderers and starts at 1. Enabling one again gives it a new, higher number,
    // which moves it behind its equals in depth.
    static std::uint64_t enabledSoFar = 0;
    _sequence = ++enabledSoFar;
    // Asked only here, so a node moved below or out of a canvas keeps the old answer until it is
    // enabled again. Without the hook it counts as not on a canvas.
    _onScreenCanvas = isOnScreenCanvas && isOnScreenCanvas(GetNode());
    _liveNode = &GetNode();
    LiveList<Renderer>::Add(this, _slot);
}

void Renderer::WhenDisabled() {
    LiveList<Renderer>::Remove(_slot);
    // From here on `LiveNode` must not be called; `WorldBounds` falls back to `GetNode`.
    _liveNode = nullptr;
}

SpriteRenderer::SpriteRenderer() : Renderer(true) {}
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(base::Ref<Sprite> sprite) {
    _sprite = std::move(sprite);
    // Otherwise the next `WhenFieldsChanged` would put one of the old frames in place of this
    // sprite.
    _frames.clear();
    InvalidateBounds();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
    _flipX = x;
    _flipY = y;
    InvalidateBounds();
}

void SpriteRenderer::SetSize(Vec2 size) {
    _size = size;
    InvalidateBounds();
}

void SpriteRenderer::SetFaceCamera(bool face) {
    _faceCamera = face;
    InvalidateBounds();
}

// Factors on the sprite's own size, negative where it is flipped. For a sprite of 2 by 1 units, a
// size of (4, 0) asks for (2, 0) and gives 2 on both axes; (0, 0) gives 1 on both. It reads
// `_sprite`, so callers check for null first.
Vec3 SpriteRenderer::Stretch() const {
    const Vec2 asked = _size / Vec2(_sprite->LocalBounds().size);
    const float x = asked.x != 0 ? asked.x : (asked.y != 0 ? asked.y : 1);
    const float y = asked.y != 0 ? asked.y : x;
    return {_flipX ? -x : x, _flipY ? -y : y, 1};
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!_sprite) {
        return {};
    }
    const Bounds natural = _sprite->LocalBounds();
    // A flip mirrors the centre about the pivot, but a size must stay positive, hence the abs.
    const Bounds flat{natural.center * Stretch(), glm::abs(natural.size * Stretch())};
    // Facing the camera may turn the sprite any way, so the bounds become a cube around the pivot
    // that reaches its farthest corner. A centre of (1, 0) with extents of (2, 4) gives a distance
    // of 5 and a side of 10.
    return _faceCamera ? Bounds{Vec3(0), Vec3(2 * glm::length(glm::abs(flat.center) + flat.Extents()))} : flat;
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!_sprite) {
        return;
    }
    Mat4 transform = _faceCamera ? TurnedToView(GetNode().LocalToWorld(), list.ToClip()) : GetNode().LocalToWorld();
    const Vec3 stretch = Stretch();
    transform[0] *= stretch.x;
    transform[1] *= stretch.y;
    const Sprite::Shape& shape = _sprite->GetShape();
    // Only the near and first-level outlines depend on the scale, so it is not worked out for a
    // sprite that has neither.
    const float scale = shape.nearOutline.empty() && shape.firstLevelOutline.empty()
                            ? 0
                            : LeastScaleOnScreen(transform, list) / (shape.scale * shape.pixelsPerUnit);
    const Shader* shader = GetMaterial() ? GetMaterial()->GetShader().Get() : nullptr;
    const bool sharper = !shader || shader->ReadsAtItsCoordinates();
    const Sprite::Pieces pieces = _sprite->PiecesAt(scale, sharper);
    // `firstLevelAlone` repeats the test by which `PiecesAt` takes the first-level outline, so the
    // two must change together.
    list.Add({.vertices = pieces.corners,
              .indices = pieces.triangles,
              .transform = transform,
              .texture = _sprite->GetTexture().Get(),
              .material = GetMaterial().Get(),
              .tint = GetColor(),
              .firstLevelAlone = sharper && scale >= Sprite::FIRST_LEVEL_SCALE});
}

void SpriteRenderer::DescribeFields(Fields& fields) {
    Renderer::DescribeFields(fields);
    fields.Add("sprite", _sprite);
    fields.Add("frames", _frames);
    fields.Add("frame", _frame);
    fields.Add("size", _size);
    fields.Add("flipX", _flipX);
    fields.Add("flipY", _flipY);
    fields.Add("faceCamera", _faceCamera);
}

void SpriteRenderer::WhenFieldsChanged() {
    if (!_frames.empty()) {
        // Frames, where there are any, win over the `sprite` field. With three of them, a `_frame`
        // of 5 picks the last and -1 the first.
        _sprite = _frames[std::clamp(_frame, 0, static_cast<int>(_frames.size()) - 1)];
    }
    InvalidateBounds();
}

base::Ref<Mesh> Mesh::Read(AssetSource& source, const std::string& path) {
    // These two names are taken before any file is looked for.
    if (path == "Quad" || path == "Ground") {
        return UnitSquare(path == "Quad" ? UP : FORWARD);
    }
    const std::optional<AssetSource::File> file = source.Open(path, {".mesh.json"});
    if (!file) {
        return nullptr;
    }
    MeshFile content;
    AssetSource::ReadJson(*file, [&](base::json::Node json) { base::json::Read(json, content); });
    std::vector<Vertex> vertices;
    for (size_t index = 0; index < content.positions.size(); ++index) {
        vertices.push_back({content.positions[index], AtOr(content.uv, index, Vec2(0)),
                            AtOr(content.colors, index, Color::WHITE).ToBytes(), AtOr(content.uv2, index, Vec2(0))});
    }
    try {
        return base::Make<Mesh>(std::move(vertices), std::move(content.triangles));
    } catch (const std::invalid_argument& error) {
        // The constructor does not know the file, so its complaint gets the file's name here.
        throw AssetError(file->name, error.what());
    }
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> triangles)
    : _vertices(std::move(vertices)), _triangles(std::move(triangles)) {
    if (_triangles.size() % 3 != 0 ||
        std::ranges::any_of(_triangles, [&](auto index) { return index >= _vertices.size(); })) {
        throw std::invalid_argument("triangles: each needs three of the mesh's vertices");
    }
    // Starting from the first vertex keeps the origin out of the bounds of a mesh that lies away
    // from it. An empty mesh gets a point at the origin.
    Vec3 min = _vertices.empty() ? Vec3(0) : _vertices.front().position;
    Vec3 max = min;
    for (const Vertex& vertex : _vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    _bounds = Bounds::FromCorners(min, max);
}

void MeshRenderer::SetMesh(base::Ref<Mesh> mesh) {
    _mesh = std::move(mesh);
    InvalidateBounds();
}

Bounds MeshRenderer::LocalBounds() const {
    return _mesh ? _mesh->GetBounds() : Bounds();
}

void MeshRenderer::Draw(DrawList& list) {
    if (_mesh && !_mesh->Triangles().empty()) {
        // The null stands where a sprite passes its texture; a mesh leaves that to its material.
        list.Add({_mesh->Vertices(), _mesh->Triangles(), GetNode().LocalToWorld(), nullptr, GetMaterial().Get(),
                  GetColor(), _mesh.Get()});
    }
}

void MeshRenderer::DescribeFields(Fields& fields) {
    Renderer::DescribeFields(fields);
    fields.Add("mesh", _mesh);
}

}  // namespace engine
