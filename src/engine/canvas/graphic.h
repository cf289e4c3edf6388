#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Triangles in a node's own space.
struct CanvasMesh {
    std::vector<Vertex> vertices;
    /// Empty when the vertices are quads.
    std::vector<std::uint32_t> indices;

    /// `uv` runs from the texture coordinate of the lower left corner to that of the upper right.
    void AddQuad(const Rect& rect, const Rect& uv = {0, 1, 1, -1}, Color32 color = {});
};

/// What a canvas node shows; a node has one at most. It catches the touches within its rectangle,
/// however transparent it is. Its mesh is built when it is first drawn after a change.
/// Fields: color, material, catchesTouches.
class Graphic : public CanvasPart {
public:
    Graphic();
    ~Graphic() override;

    [[nodiscard]] Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// A control's feedback, which multiplies the colour.
    void SetTint(Color tint) { _tint = tint; }
    [[nodiscard]] Color DrawnColor() const { return _color * _tint; }

    /// Null draws the tinted texture.
    [[nodiscard]] const base::Ref<Material>& GetMaterial() const { return _material; }
    void SetMaterial(base::Ref<Material> material);

    [[nodiscard]] bool CatchesTouches() const { return _catchesTouches; }
    void SetCatchesTouches(bool catches) { _catchesTouches = catches; }

    /// The size that its content asks of a layout.
    [[nodiscard]] virtual float PreferredSize(Axis) { return 0; }
    /// A local box around all that it draws.
    [[nodiscard]] virtual Rect Reach() const { return GetRect().LocalRect(); }

    void InvalidateMesh() { _meshStale = true; }
    /// Has `MaterialForDrawing` asked again.
    void InvalidateMaterial() { _materialStale = true; }

    /// `pixelsPerUnit` is the scale of the canvas.
    [[nodiscard]] virtual Drawing GetDrawing(float pixelsPerUnit);
    virtual void Draw(DrawList& list, float pixelsPerUnit) { list.Add(GetDrawing(pixelsPerUnit)); }

    void DescribeFields(Fields& fields) override;

protected:
    /// Fills an empty mesh.
    virtual void BuildMesh(CanvasMesh& mesh) = 0;
    [[nodiscard]] virtual Texture* GetTexture() const { return nullptr; }
    /// Lets a derived class draw with a variant of its material.
    [[nodiscard]] virtual base::Ref<Material> MaterialForDrawing();
    /// The mesh, the preferred size and the reach may all have changed.
    void InvalidateContent();

    void WhenAttached() override;
    void WhenEnabled() override;
    void WhenDisabled() override { Layout::MarkContentChanged(GetRect()); }
    void WhenFieldsChanged() override;
    /// A graphic that is shown has its picture decoded before the frame that draws it.
    void ShowsPicture() const;

private:
    Color _color;
    Color _tint;
    base::Ref<Material> _material;
    base::Ref<Material> _drawnMaterial;
    std::unique_ptr<CanvasMesh> _mesh;  // made when first drawn: most rows of a long list never are
    bool _catchesTouches = true;
    bool _meshStale = true;
    bool _materialStale = true;
};

/// Cuts the drawing and the touches below its node to the node's rectangle; the drawing also to the
/// shape of its image's sprite, if there is one. Fields: showGraphic.
class Mask final : public CanvasPart {
public:
    /// Whether the node's own graphic is drawn.
    [[nodiscard]] bool ShowsGraphic() const { return _showGraphic; }
    void SetShowGraphic(bool show) { _showGraphic = show; }

    void DescribeFields(Fields& fields) override;

private:
    void WhenAttached() override;
    void WhenEnabled() override { GetRect().InvalidateReach(); }
    void WhenDisabled() override { GetRect().InvalidateReach(); }

    bool _showGraphic = true;
};

}  // namespace engine
