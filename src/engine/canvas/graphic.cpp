/*
 * Keeps what a canvas node draws and rebuilds it only on demand. Setters and events mark the mesh
 * or the material stale, and the next `GetDrawing` rebuilds what is marked. The colour, texture
 * and transform are read at each drawing, so changing them needs no rebuild.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/mesh_modifier.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace engine {

void CanvasMesh::AddQuad(const Rect& rect, const Rect& uv, Color32 color) {
    // The corners go round from the lower left by way of the upper left. No indices are added,
    // which marks the vertices as quads, so a mesh cannot mix these with indexed triangles.
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        vertices.push_back({Vec3(rect.Min() + rect.Size() * corner, 0), uv.Min() + uv.Size() * corner, color});
    }
}

Graphic::Graphic() = default;

Graphic::~Graphic() = default;

void Graphic::SetMaterial(base::Ref<Material> material) {
    _material = std::move(material);
    InvalidateMaterial();
}

Drawing Graphic::GetDrawing(float) {
    if (!_mesh) {
        _mesh = std::make_unique<CanvasMesh>();
    }
    // The flag is cleared before building, so an invalidation made meanwhile holds for the next
    // drawing. Modifiers run only here, on a fresh mesh: a change in one shows once the mesh is
    // invalidated.
    if (std::exchange(_meshStale, false)) {
        _mesh->vertices.clear();
        _mesh->indices.clear();
        BuildMesh(*_mesh);
        for (const base::Ref<Behaviour>& behaviour : GetNode().BehavioursView()) {
            if (auto* modifier = dynamic_cast<IMeshModifier*>(behaviour.Get()); modifier && behaviour->IsLive()) {
                modifier->ModifyMesh(*_mesh);
            }
        }
    }
    if (std::exchange(_materialStale, false)) {
        _drawnMaterial = MaterialForDrawing();
    }
    return {_mesh->vertices, _mesh->indices,       GetNode().LocalToWorld(),
            GetTexture(),    _drawnMaterial.Get(), DrawnColor()};
}

void Graphic::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("color", _color);
    fields.Add("material", _material);
    fields.Add("catchesTouches", _catchesTouches);
}

base::Ref<Material> Graphic::MaterialForDrawing() {
    return _material;
}

void Graphic::InvalidateContent() {
    InvalidateMesh();
    GetRect().InvalidateReach();
    Layout::MarkContentChanged(GetRect());
}

void Graphic::WhenAttached() {
    CanvasPart::WhenAttached();
    // Lets others reach the graphic from the rectangle, as a slider does with its fill.
    GetRect().parts.graphic = this;
}

void Graphic::WhenEnabled() {
    Layout::MarkContentChanged(GetRect());
    ShowsPicture();
}

void Graphic::WhenFieldsChanged() {
    // Fields can change without their setters, so everything derived from them is marked stale.
    InvalidateContent();
    InvalidateMaterial();
    ShowsPicture();
}

void Graphic::ShowsPicture() const {
    if (Texture* texture = GetTexture(); texture && IsLive()) {
        texture->DrawnSoon();
    }
}

void Mask::DescribeFields(Fields& fields) {
    CanvasPart::DescribeFields(fields);
    fields.Add("showGraphic", _showGraphic);
}

void Mask::WhenAttached() {
    CanvasPart::WhenAttached();
    GetRect().parts.MakeRare().mask = this;
}

}  // namespace engine
