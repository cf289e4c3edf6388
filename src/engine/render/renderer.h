#pragma once

#include <span>
#include <vector>

#include "engine/render/vertex.h"
#include "engine/resources/asset_source.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_changes.h"

namespace engine {

class DrawList;
class Material;
class Sprite;

/// Something that cameras draw: by `order`, and within one order from far to near by the node's
/// position. Fields: material, order, depthBias, color. One that is enabled below a screen's canvas (a figure
/// inside a screen) is the canvas's instead: it draws it among its pictures, in the order of the tree.
/// Whatever changes its drawing marks a change of the scene (`SceneChanges`), or the renderer says that it does not.
class Renderer : public Behaviour {
public:
    /// The live ones, in no order.
    static std::span<Renderer* const> All();
    /// Whether a node lies below a screen's canvas; the canvases say so.
    static inline bool (*isOnScreenCanvas)(const Node& node) = nullptr;

    /// With `marksItsChanges`, all that its drawing reads marks a change of the scene when it changes: its fields,
    /// its node's and its material's. Cameras that see one without it collect anew in every frame.
    explicit Renderer(bool marksItsChanges = false);
    ~Renderer() override;

    /// Shared, not a copy; may be null.
    [[nodiscard]] const base::Ref<Material>& GetMaterial() const { return _material; }
    void SetMaterial(base::Ref<Material> material);
    /// A copy that is this renderer's alone, made at the first call.
    base::Ref<Material> OwnMaterial();

    [[nodiscard]] Color GetColor() const { return _color; }
    void SetColor(Color color);
    [[nodiscard]] int Order() const { return _order; }
    void SetOrder(int order);
    /// World units by which it counts as nearer than it is.
    [[nodiscard]] float DepthBias() const { return _depthBias; }
    void SetDepthBias(float bias);
    /// Of two at one depth, the one enabled later is drawn later.
    [[nodiscard]] std::uint64_t Sequence() const { return _sequence; }
    /// Drawn by the screen's canvas that it was enabled below, not by cameras.
    [[nodiscard]] bool OnScreenCanvas() const { return _onScreenCanvas; }
    /// Its node, read without the checks of a handle: a live renderer's node is alive.
    [[nodiscard]] const Node& LiveNode() const { return *_liveNode; }
    [[nodiscard]] bool MarksItsChanges() const { return _marksItsChanges; }

    [[nodiscard]] virtual Bounds LocalBounds() const = 0;
    [[nodiscard]] const Bounds& WorldBounds() const;
    /// Called when its bounds are in view.
    virtual void Draw(DrawList& list) = 0;
    /// Whether it can build ahead what its first drawing would build.
    [[nodiscard]] bool BuildsAhead() const { return _buildsAhead; }
    /// Called when its bounds lie just outside the view, so that what it builds to be drawn (a text's picture) is
    /// built over the frames before it comes into sight rather than all in that frame; true when it built anything.
    virtual bool BuildAhead(const DrawList& /*list*/) { return false; }

    void DescribeFields(Fields& fields) override;

protected:
    /// Call it whenever `LocalBounds` changes, and whenever what it draws does.
    void InvalidateBounds() {
        _boundsVersion = 0;
        SceneChanges::Mark();
    }
    void SetBuildsAhead() { _buildsAhead = true; }

    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenFieldsChanged() override { InvalidateBounds(); }

private:
    base::Ref<Material> _material;
    Color _color;
    int _order = 0;
    float _depthBias = 0;
    bool _ownsMaterial = false;
    bool _onScreenCanvas = false;
    bool _buildsAhead = false;
    bool _marksItsChanges = false;
    const Node* _liveNode = nullptr;  // while enabled
    size_t _slot = 0;
    std::uint64_t _sequence = 0;
    mutable Bounds _worldBounds;
    mutable std::uint32_t _boundsVersion = 0;
};

/// A sprite in its node's x-y plane. Fields: sprite, flipX, flipY, size, frames, frame, faceCamera.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    [[nodiscard]] const base::Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(base::Ref<Sprite> sprite);
    void SetFlip(bool x, bool y = false);
    /// In world units. A 0 follows the other side in proportion; two give the sprite's own size.
    void SetSize(Vec2 size);
    /// Draws it upright towards the camera, however the node is turned.
    void SetFaceCamera(bool face);

    [[nodiscard]] Bounds LocalBounds() const override;
    void Draw(DrawList& list) override;
    void DescribeFields(Fields& fields) override;

private:
    void WhenFieldsChanged() override;
    [[nodiscard]] Vec3 Stretch() const;

    base::Ref<Sprite> _sprite;
    std::vector<base::Ref<Sprite>> _frames;  // for clips, which pick one through `_frame`
    int _frame = 0;
    Vec2 _size{0};
    bool _flipX = false;
    bool _flipY = false;
    bool _faceCamera = false;
};

/// Triangles, which never change once made.
class Mesh final : public Asset {
public:
    /// A ".mesh.json", or the unit squares "Quad" (in x-y) and "Ground" (in x-z).
    static base::Ref<Mesh> Read(AssetSource& source, const std::string& path);

    /// Throws `std::invalid_argument` for an index without a vertex or an unfinished triangle.
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> triangles);

    [[nodiscard]] const std::vector<Vertex>& Vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& Triangles() const { return _triangles; }
    [[nodiscard]] const Bounds& GetBounds() const { return _bounds; }

private:
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _triangles;
    Bounds _bounds;
};

/// A mesh, textured by its material's "_MainTex". Fields: mesh.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(true) {}

    [[nodiscard]] const base::Ref<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(base::Ref<Mesh> mesh);

    [[nodiscard]] Bounds LocalBounds() const override;
    void Draw(DrawList& list) override;
    void DescribeFields(Fields& fields) override;

private:
    base::Ref<Mesh> _mesh;
};

}  // namespace engine
