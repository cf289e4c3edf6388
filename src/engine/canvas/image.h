#pragma once

#include <memory>
#include <optional>

#include "base/enum_names.h"
#include "engine/canvas/graphic.h"

namespace engine {

class Sprite;

NAMED_ENUM(ImageType, Simple, Sliced, Tiled, Filled);

/// The fill origins 0, 1, ... are:
/// `Horizontal`: left, right. `Vertical`: bottom, top.
/// `Radial90`, around a corner: bottom left, top left, top right, bottom right.
/// `Radial180`, around the middle of an edge: bottom, left, top, right.
/// `Radial360`, around the centre and starting towards: bottom, right, top, left.
NAMED_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

/// A sprite, or without one a rectangle of its colour.
/// Fields: sprite, type, preserveAspect, fillMethod, fillOrigin, fillClockwise, fillAmount.
class Image : public Graphic {
public:
    Image();
    ~Image() override;

    [[nodiscard]] const base::Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(base::Ref<Sprite> sprite);
    [[nodiscard]] ImageType Type() const { return _type; }
    void SetType(ImageType type);
    /// For simple and filled images: the sprite keeps its proportions, centred in the rectangle.
    [[nodiscard]] bool PreservesAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    [[nodiscard]] FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    [[nodiscard]] int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    [[nodiscard]] bool FillsClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    [[nodiscard]] float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    /// Vertices, three to a triangle, to draw in place of the rectangle; none brings that back.
    void SetCustomVertices(std::optional<std::vector<Vertex>> vertices);
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    [[nodiscard]] float PreferredSize(Axis axis) override;
    [[nodiscard]] Rect Reach() const override;
    void DescribeFields(Fields& fields) override;

protected:
    void BuildMesh(CanvasMesh& mesh) override;
    [[nodiscard]] Texture* GetTexture() const override;

private:
    template <class T>
    void Change(T& field, T value);
    void BuildStrips(CanvasMesh& mesh, const Rect& rect, float amount) const;
    [[nodiscard]] Rect SpriteRect() const;

    base::Ref<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    std::unique_ptr<std::vector<Vertex>> _customVertices;  // apart, for few images have them
};

/// A whole texture, such as one that was drawn into. Fields: texture.
class TextureImage final : public Graphic {
public:
    TextureImage();
    ~TextureImage() override;

    [[nodiscard]] Texture* GetTexture() const override { return _texture.Get(); }
    void SetTexture(base::Ref<Texture> texture);

    void DescribeFields(Fields& fields) override;

private:
    void BuildMesh(CanvasMesh& mesh) override { mesh.AddQuad(GetRect().LocalRect()); }

    base::Ref<Texture> _texture;
};

}  // namespace engine
