#pragma once

#include <span>

#include "base/enum_names.h"
#include "engine/canvas/rect_transform.h"

namespace engine {

class Camera;

NAMED_ENUM(CanvasSpace, Screen, World);

/// Draws the graphics below it in the order of the tree, and lets them be touched.
///
/// A root canvas in `Screen` space covers the screen, over every camera; the world positions below it
/// are screen pixels. One in `World` space is drawn by the cameras and takes no touches.
/// A canvas below another may take its part of the tree out of that order.
/// Fields: space, sortingOrder, overrideSorting, hitTesting, camera.
class Canvas final : public CanvasPart {
public:
    /// The live ones, in the order in which they were enabled.
    static std::span<Canvas* const> All();

    [[nodiscard]] CanvasSpace Space() const { return _space; }
    void SetSpace(CanvasSpace space);

    /// Counts for a root, and for a canvas that overrides sorting. Higher is on top.
    [[nodiscard]] int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    [[nodiscard]] bool OverridesSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrides) { _overrideSorting = overrides; }

    /// While off, touches pass through all that it draws.
    [[nodiscard]] bool IsHitTesting() const { return _hitTesting; }
    void SetHitTesting(bool on) { _hitTesting = on; }

    /// The topmost canvas above this one, or itself.
    [[nodiscard]] const Canvas& Root() const;
    /// Screen pixels to a canvas unit.
    [[nodiscard]] float ScaleFactor() const { return Root()._scaleFactor; }

    /// The root's camera, which it keeps looking at exactly the screen, so that positions on the
    /// canvas convert like any others. May be null.
    [[nodiscard]] base::Ref<Camera> GetCamera() const;
    void SetCamera(const base::Ref<Camera>& camera);

    /// Sizes and scales a root to the screen. Does nothing for others.
    void FitToScreen();

    void DescribeFields(Fields& fields) override;

private:
    void WhenAttached() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    CanvasSpace _space = CanvasSpace::Screen;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _hitTesting = true;
    float _scaleFactor = 1;
    base::Weak<Camera> _camera;
};

/// Scales the root canvas of its node with the screen. Fields: referenceSize, match.
class CanvasScaler final : public Behaviour {
public:
    [[nodiscard]] Vec2 ReferenceSize() const { return _referenceSize; }
    void SetReferenceSize(Vec2 size);
    /// 0 keeps the reference width, 1 the reference height, and values between blend the two.
    [[nodiscard]] float Match() const { return _match; }
    void SetMatch(float match);

    [[nodiscard]] float ScaleFor(Vec2 screenSize) const;

    void DescribeFields(Fields& fields) override;

private:
    void WhenEnabled() override { Apply(); }
    void Apply();

    Vec2 _referenceSize{720, 1280};
    float _match = 0.5F;
};

}  // namespace engine
