#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object_allocator.h"
#include "engine/scene/node.h"
#include "model/game/any_value.h"
#include "model/text/formatter.h"
#include "view/ui/components/pax_event.h"
#include "view/ui/components/ui_image_effects.h"
#include "view/ui/layout/pax_symbol.h"

namespace engine {
class CloneMap;
class Graphic;
class LayoutGroup;
class Material;
class NodePattern;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace tidecrown {

class BaseController;

/// One element of a built screen, and the base of every widget. Setters give the element back, to be
/// chained; one that needs a text or an image does nothing on an element without it.
class BaseComponent : public engine::Behaviour {
public:
    /// Enables or disables the elements whose own class handles pointer events.
    static void SetEventHandlingEnabled(bool eventHandlingEnabled);

    // Life cycle

    /// Configures the element from its symbol, and builds or binds its children. Runs once.
    virtual void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode);
    /// Links the finished tree to its controller. A list runs it again whenever it reuses a row, so
    /// an override must be safe to repeat. `parent` is null for a screen's root.
    virtual void OnBuildingComplete(BaseController* controller, BaseComponent* parent);
    /// Drops the pointer and press listeners of the whole subtree. Destroys nothing.
    virtual void Clear();
    /// Clears and destroys every child.
    void ClearChildren();
    /// Where the nodes of the children go.
    [[nodiscard]] virtual engine::Node& GetContainerForChildren() const { return GetNode(); }

    // The tree

    [[nodiscard]] const std::string& ID() const { return _symbol->id; }
    [[nodiscard]] const PaxSymbol& Symbol() const { return *_symbol; }
    [[nodiscard]] const base::Ref<PaxSymbol>& SymbolHandle() const { return _symbol; }
    [[nodiscard]] engine::RectTransform& GetRect() const;
    [[nodiscard]] base::Ref<BaseController> Controller() const { return _controller.Lock(); }
    template <class T>
    [[nodiscard]] bool IsComponentOf() const {
        return static_cast<bool>(Controller().As<T>());
    }

    /// Carved with the element where a row is copied.
    using ComponentList = std::vector<ComponentRef, base::ObjectAllocator<ComponentRef>>;
    [[nodiscard]] const ComponentList& Children() const { return _children; }
    /// A copy, safe to walk while the children change.
    [[nodiscard]] std::vector<ComponentRef> GetChildren() const { return {_children.begin(), _children.end()}; }
    /// Of exactly that class.
    template <class T>
    [[nodiscard]] std::vector<base::Ref<T>> GetChildrenOfType() const;
    [[nodiscard]] bool HasChild(std::string_view name) const { return FindById(name) != _childrenById.end(); }
    /// The first child with that id, or null.
    [[nodiscard]] ComponentRef TryGetChild(std::string_view name) const;
    /// Logs an error and throws when there is none. The typed forms throw for another class.
    ComponentRef GetChild(std::string_view name) const;
    template <class T>
    base::Ref<T> GetChild(std::string_view name) const {
        return AnyValue(GetChild(name)).As<T>(name);
    }
    /// The path begins with this element's own id; null when it does not.
    ComponentRef GetDescendant(std::string_view path);
    template <class T>
    base::Ref<T> GetDescendant(std::string_view path) {
        return AnyValue(GetDescendant(path)).As<T>(path);
    }
    /// By a path below this element ("Icon/Level"), or by a generated path that leads through it, which
    /// is how the parts of a list's row are found. Fails like `GetChild`.
    ComponentRef Find(std::string_view path);
    template <class T>
    base::Ref<T> Find(std::string_view path) {
        return AnyValue(Find(path)).As<T>(path);
    }

    /// The engine part, such as the text or the image, that belongs to this element; null when it has
    /// none. An element built at run time, as rows are, falls back on those of its children.
    template <class T>
    [[nodiscard]] T* FindComponent() const {
        return static_cast<T*>(FindPart([](const Behaviour* part) { return engine::CastTo<T>(part) != nullptr; },
                                        std::is_base_of_v<engine::Graphic, T>));
    }
    /// Destroys that part; false when there is none.
    template <class T>
    bool RemoveComponent() {
        return RemovePart(FindComponent<T>());
    }

    // Layout

    /// Queues this element and its ancestors for one rebuild after the frame, deepest first. Gives its depth.
    int MarkForRebuild();
    /// For screens to call after a change of content. The canvas needs no telling.
    virtual void RebuildLayout() {}
    BaseComponent* ApplyAnchor(AnchorPoint anchor);
    BaseComponent* ApplyPivotForAnchor(AnchorPoint anchor);
    /// Rescales the stretched elements below this one whose anchors a layout group has taken over.
    virtual void UpdateStretch();
    void UpdateStretch(float scaleX, float scaleY);

    // Text

    /// Shown as it is, never as a key or as markup.
    virtual BaseComponent* SetText(std::string_view newText);
    [[nodiscard]] virtual std::string GetText() const;
    /// "99+" from 99 on.
    virtual BaseComponent* SetBubbleText(int value);
    /// In the formatting that the layout gives.
    virtual BaseComponent* SetTimeText(double seconds);
    virtual BaseComponent* SetTimeText(double seconds, std::string_view formatting);
    virtual BaseComponent* SetTimeText(double seconds, const Formatter::TimeFormatter& formatting);
    BaseComponent* SetFont(const FontConfiguration* font);
    BaseComponent* SetTextColor(const ColorConfiguration* color);
    BaseComponent* SetTextBestFit(bool bestFit);
    BaseComponent* SetTextFitMax(int max);
    BaseComponent* SetTextHorizontalOverflow(engine::HorizontalWrap wrap);

    // Image

    /// Null hides the image. The sprite may arrive later; only the latest one asked for counts.
    virtual BaseComponent* SetImage(const SpriteConfig* sprite, std::optional<bool> setPreserveAspect = {});
    virtual BaseComponent* SetImageAsync(const SpriteConfig* sprite, std::optional<bool> setPreserveAspect = {});
    virtual BaseComponent* SetImage(const base::Ref<engine::Sprite>& sprite,
                                    std::optional<bool> setPreserveAspect = {});
    BaseComponent* SetColor(const ColorConfiguration* color);
    virtual BaseComponent* SetEffects(UIImageEffects effectMask);
    virtual BaseComponent* SetCustomEffect(base::Action<engine::Material&> setup,
                                           const base::Ref<engine::Material>& material);

    // Visibility and touch

    virtual BaseComponent* SetVisible(bool isVisible);
    BaseComponent* Show() { return SetVisible(true); }
    BaseComponent* Hide() { return SetVisible(false); }
    /// Its own switch, whatever its ancestors'.
    [[nodiscard]] bool IsVisible() const { return GetNode().IsActive(); }
    BaseComponent* SetTransparency(float alpha, bool includeChildren = false);
    /// On an element without a graphic it does not reach the children either.
    virtual BaseComponent* SetRaycastTarget(std::optional<bool> isRaycastTarget, bool includeChildren = false);

    // Pointer events. `T` is one of the `PaxEvent...Handler` classes. A listener is a method of `owner` or a
    // callable; it takes nothing, the element, or the pointer event and the element.

    template <class T>
    BaseComponent* PrepareEvent() {
        GetEvent<T>();
        return this;
    }
    template <class T, class Owner, class Listener>
    BaseComponent* SubscribeToEvent(Owner* owner, Listener listener) {
        GetEvent<T>().template EventFor<Owner, Listener>().Add(owner, std::move(listener));
        return this;
    }
    template <class T, class Owner, class Method>
    BaseComponent* UnsubscribeToEvent(Owner* owner, Method method) {
        if (T* event = GetNode().GetRaw<T>()) {
            event->template EventFor<Owner, Method>().Remove(owner, method);
        }
        return this;
    }
    /// Subscribes to `PaxEventPointerClickHandler`.
    template <class Owner, class Listener>
    BaseComponent* SubscribeToClick(Owner* owner, Listener listener) {
        return SubscribeToEvent<PaxEventPointerClickHandler>(owner, std::move(listener));
    }
    BaseComponent* ClearAllEvents();

    // Values that screens hang on an element. They outlast `Clear`.

    template <class T>
    BaseComponent* SetCustomParameter(std::string_view name, T parameter) {
        if (!_customParameters) {
            _customParameters = std::make_unique<Parameters>();
        }
        (*_customParameters)[std::string(name)] = AnyValue(std::move(parameter));
        return this;
    }
    /// A handle for an object's class, else the value. Throws for a missing name or another type.
    template <class T>
    [[nodiscard]] auto GetCustomParameter(std::string_view name) const;
    [[nodiscard]] bool HasParameters() const { return _customParameters && !_customParameters->empty(); }
    [[nodiscard]] bool HasParameter(std::string_view parameterName) const {
        return _customParameters && _customParameters->contains(parameterName);
    }

    /// True for the classes whose text and size are only known at run time.
    [[nodiscard]] virtual bool IsDynamicComponent() const { return false; }
    /// Whether `WhenCopied` takes over all that building sets on an element of this very class, so that a list can
    /// copy a built row rather than build each one. A class that adds to its building overrides both.
    [[nodiscard]] virtual bool IsCopyable() const;

protected:
    virtual void BuildChildren(BuildMode mode);
    /// Makes one child from its element template.
    ComponentRef BuildChildSymbol(const base::Ref<PaxSymbol>& childSymbol, BuildMode mode);
    /// A child built once outside the scene, to make children of the same symbol as copies of it (`CopyChild`);
    /// null when an element of it cannot be copied, which is then known of the symbol.
    [[nodiscard]] base::Ref<engine::NodePattern> BuildPattern(const base::Ref<PaxSymbol>& childSymbol) const;
    /// The same as a child built from the pattern's symbol, with the same parts in the same state.
    ComponentRef CopyChild(engine::NodePattern& pattern);
    /// A repeating widget's next row of `symbol`: the first is built, those after it are copies of a row built once
    /// more for that alone, when its elements allow. `made` and `pattern` are the widget's own, for this.
    ComponentRef MakeRepeated(const base::Ref<PaxSymbol>& symbol, int& made, base::Ref<engine::NodePattern>& pattern);
    /// The pattern of a repeating widget's rows; null, with an error logged, when the layout has none.
    [[nodiscard]] base::Ref<PaxSymbol> RowPattern() const;
    /// Names a row that was built or reused after the screen, links it to the controller and shows it.
    void CompleteRow(BaseComponent& row, std::string name);
    /// What `UpdateStretch` would do to one child.
    void UpdateStretchOf(BaseComponent& child);
    void MoveChild(const ComponentRef& child, int index);
    void DestroyChild(const ComponentRef& child);

    virtual void ConfigureImage(const PaxSymbol& symbol);
    virtual void ConfigureText(const PaxSymbol& symbol);
    virtual void ConfigureSize(const PaxSymbol& symbol);
    virtual void ConfigurePivot(const PaxSymbol& symbol);
    virtual void ConfigurePosition(const PaxSymbol& symbol);
    virtual void ConfigurePadding(const PaxSymbol& symbol);
    virtual void ConfigureSpacing(const PaxSymbol& symbol);
    virtual void ConfigureStretch(const PaxSymbol& symbol);
    /// The element's turn in the rebuild after the frame.
    virtual void RebuildElement() {}

    void SetTextVisible(bool visible);
    static void ApplyFont(engine::Text& text, const FontConfiguration& font);
    static void ApplyPadding(engine::Node& groupNode, const PaxSymbol& symbol);
    /// Subscribes a method of the widget itself, unless it already is.
    template <class T, class Widget, class Method>
    void KeepSubscribed(Widget* widget, Method method) {
        UnsubscribeToEvent<T>(widget, method)->template SubscribeToEvent<T>(widget, method);
    }

    void WhenDestroyed() override;
    void WhenCopied(const Behaviour& original, const engine::CloneMap& clones) override;

private:
    friend class RebuildQueue;
    using PartMatch = bool (*)(const Behaviour*);

    void RegisterChild(const ComponentRef& child);
    /// While this element is being copied from `built`, the copy of one of that one's children.
    [[nodiscard]] ComponentRef CopyOfChild(const BaseComponent& built, const ComponentRef& child,
                                           const engine::CloneMap& clones) const;
    void BindPrebuiltChild(const base::Ref<PaxSymbol>& childSymbol);
    static BaseComponent* FindChildRecursive(const engine::Node& node, std::string_view name);
    /// Child by child along "Icon/Level". Fails like `GetChild`.
    ComponentRef WalkDown(std::string_view path);
    /// `drawn` when only a node's graphic can match.
    [[nodiscard]] Behaviour* FindPart(PartMatch match, bool drawn) const;
    bool RemovePart(Behaviour* part);
    [[nodiscard]] engine::Graphic* FindDrawnGraphic() const;
    void JoinInteractables();
    [[nodiscard]] std::optional<engine::Vec2> StretchScale() const;
    void DoOnSpriteLoaded(const base::Ref<engine::Sprite>& sprite);
    [[nodiscard]] const AnyValue& CustomParameter(std::string_view name) const;

    template <class T>
    PaxEventBase& GetEvent() {
        T* attached = GetNode().GetRaw<T>();
        return attached ? *attached : AdoptEvent(*GetNode().Add<T>());
    }
    PaxEventBase& AdoptEvent(PaxEventBase& event);

    base::Ref<PaxSymbol> _symbol;
    ComponentList _children;
    /// The first child registered with each id, in the order of the ids: a row's copy takes it in one block.
    struct ChildById {
        std::string id;
        ComponentRef child;
    };
    using ChildrenById = std::vector<ChildById, base::ObjectAllocator<ChildById>>;
    [[nodiscard]] ChildrenById::const_iterator FindById(std::string_view id) const;
    ChildrenById _childrenById;
    using Parameters = std::map<std::string, AnyValue, std::less<>>;
    std::unique_ptr<Parameters> _customParameters;  // apart, for most elements have none
    base::Weak<BaseController> _controller;
    base::Weak<BaseComponent> _parentForRebuild;
    std::optional<int> _rebuildDepth;  // while queued
    int _latestImageRequest = 0;
    const SpriteConfig* _awaitedSprite = nullptr;  // asked for and not there yet
    bool _isPrebuilt = false;
    bool _isBuilt = false;
};

template <class T>
std::vector<base::Ref<T>> BaseComponent::GetChildrenOfType() const {
    std::vector<base::Ref<T>> found;
    for (const ComponentRef& child : _children) {
        if (const BaseComponent& element = *child; typeid(element) == typeid(T)) {
            found.push_back(child.As<T>());
        }
    }
    return found;
}

template <class T>
auto BaseComponent::GetCustomParameter(std::string_view name) const {
    const AnyValue::Result<T> value = CustomParameter(name).As<T>(name);
    if constexpr (!std::is_same_v<AnyValue::Result<T>, std::optional<T>>) {
        return value;
    } else if constexpr (std::is_pointer_v<T>) {
        return value.value_or(nullptr);
    } else {
        return value.value();
    }
}

}  // namespace tidecrown
