/*
 * Turns a tree of PaxSymbol descriptions into live elements, by creating nodes, binding ones that
 * already exist or copying a built row, and then keeps that tree searchable and laid out. An
 * element is built first, then linked to its controller by OnBuildingComplete, and Clear undoes
 * the event side before a node is destroyed. Elements share two global objects: the board that
 * switches pointer handling on and off, and the queue that rebuilds marked layouts at the end of
 * the frame. Lookups by id or path work on the child lists that building and copying fill.
 */
#include "view/ui/components/base_component.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "base/globals.h"
#include "base/log.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/fields.h"
#include "engine/scene/node_pattern.h"
#include "model/game/coroutine_manager.h"
#include "view/ui/components/switch_board.h"
#include "view/ui/layout/pax_ui_builder.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {
namespace {

// One board for the whole program: JoinInteractables enters elements, Clear removes them, and
// SetEventHandlingEnabled switches them together.
auto& Interactables() {
    return base::Global<SwitchBoard<BaseComponent>>();
}

/// Calls `visit` for each of `children` as they are now, though they change meanwhile. A few are held on the stack.
template <class Visit>
void ForEachOf(const BaseComponent::ComponentList& children, Visit visit) {
    // Up to 8 children are copied into the array without a heap allocation; a ninth sends the
    // whole list through a vector.
    constexpr size_t FEW = 8;
    if (children.size() > FEW) {
        for (const ComponentRef& child : std::vector(children)) {
            visit(*child);
        }
        return;
    }
    std::array<ComponentRef, FEW> held;
    std::ranges::copy(children, held.begin());
    // The count is read once, because a visit may grow or shrink `children` while `held` keeps
    // just the entries copied before the loop.
    for (size_t index = 0, count = children.size(); index < count; ++index) {
        visit(*held[index]);
    }
}

template <class... Interfaces>
bool ImplementsAny(const BaseComponent* component) {
    return (engine::CastTo<Interfaces>(component) || ...);
}

/// A node has one graphic at most, and its rectangle knows it, so a look for a picture or a text need not ask every
/// behaviour of every node what it is.
engine::Behaviour* OwnPart(const engine::Node& node, bool (*match)(const engine::Behaviour*), bool drawn) {
    if (drawn) {
        const engine::RectTransform* rect = engine::RectTransform::Find(node);
        engine::Graphic* graphic = rect ? rect->parts.graphic.Get() : nullptr;
        // The match is still needed: a node's one graphic may be a picture when a text is wanted,
        // and that counts as nothing found.
        return graphic && match(graphic) ? graphic : nullptr;
    }
    for (const base::Ref<engine::Behaviour>& part : node.BehavioursView()) {
        if (match(part.Get())) {
            return part.Get();
        }
    }
    return nullptr;
}

// Searches depth first, the node itself before its children and these in their order, so the
// nearest part on the first branch wins.
engine::Behaviour* FindPartFrom(const engine::Node& node, bool (*match)(const engine::Behaviour*), bool ownOnly,
                                bool drawn) {
    if (engine::Behaviour* part = OwnPart(node, match, drawn)) {
        return part;
    }
    for (const base::Ref<engine::Node>& child : node.ChildrenView()) {
        // A child node with an element of its own is skipped together with everything below it, so
        // its parts are not taken for this element's.
        if (ownOnly && child->GetRaw<BaseComponent>()) {
            continue;
        }
        if (engine::Behaviour* part = FindPartFrom(*child, match, ownOnly, drawn)) {
            return part;
        }
    }
    return nullptr;
}

/// What follows the symbol's full path ("Root/Scroll/Rows") at the start of `path`; nothing when it does not begin so.
std::optional<std::string_view> AfterFullName(const PaxSymbol& symbol, std::string_view path) {
    // Parents are matched first, each taking its id off the front. For Root, Scroll, Rows and the
    // path "Root/Scroll/Rows/Icon", Root leaves "/Scroll/Rows/Icon", Scroll leaves "/Rows/Icon"
    // and Rows leaves "/Icon".
    if (symbol.parent) {
        const std::optional<std::string_view> rest = AfterFullName(*symbol.parent, path);
        if (!rest || !rest->starts_with('/')) {
            return std::nullopt;
        }
        path = rest->substr(1);
    }
    if (!path.starts_with(symbol.id)) {
        return std::nullopt;
    }
    // This last id is matched as a bare prefix: "Rows2" against "Rows" leaves "2". The caller has
    // to check that the rest is empty or begins with a slash.
    return path.substr(symbol.id.size());
}

}  // namespace

/// The elements whose layouts are rebuilt once the frame has been drawn.
class RebuildQueue final : public base::Object {
public:
    // If the coroutines are stopped while a pass still waits for the end of the frame, its marks
    // remain in the array, and this call can start a new pass for them.
    RebuildQueue() { CoroutineManager::Instance().OnAllRoutinesStopped.Add(this, &RebuildQueue::StartIfNeeded); }

    void Add(BaseComponent& component, int depth) {
        // The stored depth doubles as the sign that the element is queued, which keeps
        // MarkForRebuild from adding it twice.
        component._rebuildDepth = depth;
        _rebuildArray.emplace_back(depth, &component);
        StartIfNeeded();
    }

private:
    /// In the order of marking; the pass takes them deepest first.
    using Queue = std::vector<std::pair<int, base::Weak<BaseComponent>>>;

    void StartIfNeeded() {
        // All marks made before the pass begins share one coroutine; the first of them starts it.
        if (!_rebuildArray.empty() && !_rebuildCoroutine.IsRunning()) {
            _rebuildCoroutine = CoroutineManager::Instance().StartCoroutine(ForceRebuild());
        }
    }

    base::Task ForceRebuild() {
        co_await base::EndOfFrame();
        // The array is emptied before the loop, so marks made by RebuildElement go into a fresh
        // one and do not disturb the iteration.
        Queue pass = std::exchange(_rebuildArray, {});
        // Depths 0, 2, 1 become 2, 1, 0, so children are rebuilt before the ancestors that depend
        // on their size. Equal depths keep the order of marking.
        std::ranges::stable_sort(pass, std::greater<>(), &Queue::value_type::first);
        for (const auto& [depth, component] : pass) {
            // The queue holds weak references, so an element destroyed since it was marked is
            // passed over.
            if (component) {
                component->RebuildElement();
            }
        }
        // The marks that the pass itself has made go too, or it would never rest.
        const auto unmark = [](const Queue& marked) {
            for (const auto& [depth, component] : marked) {
                if (component) {
                    component->_rebuildDepth.reset();
                }
            }
        };
        // The depths stay set until the whole pass is over, so an element of the pass that is
        // marked again meanwhile is not queued a second time.
        unmark(pass);
        unmark(std::exchange(_rebuildArray, {}));
    }

    Queue _rebuildArray;
    base::TaskHandle _rebuildCoroutine;
};

void BaseComponent::SetEventHandlingEnabled(bool eventHandlingEnabled) {
    Interactables().SetEnabled(eventHandlingEnabled);
}

void BaseComponent::JoinInteractables() {
    // Asked of every element of every row, and a class's answer never changes.
    static auto* answers = new engine::ClassTable;
    // This gives the most derived class, so an interface added by a subclass counts even though
    // the call is made from the base.
    const std::type_info& type = typeid(*this);
    const std::ptrdiff_t* known = answers->Find(type);
    if (!known) {
        answers->Set(type,
                     ImplementsAny<engine::IPointerDownHandler, engine::IPointerClickHandler, engine::IBeginDragHandler,
                                   engine::IDragHandler, engine::IEndDragHandler>(this));
        known = answers->Find(type);
    }
    if (*known != 0) {
        Interactables().Add(*this);
    }
}

void BaseComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    // Set before anything else, since ID, the building of children and their registration all read
    // the symbol.
    _symbol = symbol;
    _isPrebuilt = mode == BuildMode::Prebuilt;
    JoinInteractables();

    ConfigureImage(*symbol);
    ConfigureText(*symbol);
    ConfigureSize(*symbol);
    ConfigurePivot(*symbol);
    ConfigurePosition(*symbol);
    ConfigurePadding(*symbol);
    ConfigureSpacing(*symbol);
    ConfigureStretch(*symbol);

    BuildChildren(mode);
    // This reaches the children as well, so it has to follow BuildChildren; earlier there would be
    // none to reach.
    SetRaycastTarget(symbol->clickable, true);
    _isBuilt = true;
}

void BaseComponent::BuildChildren(BuildMode mode) {
    for (const base::Ref<PaxSymbol>& childSymbol : _symbol->children) {
        if (_isPrebuilt) {
            BindPrebuiltChild(childSymbol);
        } else {
            BuildChildSymbol(childSymbol, mode);
        }
    }
}

ComponentRef BaseComponent::BuildChildSymbol(const base::Ref<PaxSymbol>& childSymbol, BuildMode mode) {
    ComponentRef child = PaxUIBuilder::BuildFromSymbol(childSymbol, mode, &GetContainerForChildren());
    RegisterChild(child);
    return child;
}

base::Ref<engine::NodePattern> BaseComponent::BuildPattern(const base::Ref<PaxSymbol>& childSymbol) const {
    // The flag has three states: unset means not tried yet, and only a recorded false ends here. A
    // symbol once found unfit is therefore not built as a pattern again.
    if (childSymbol->copyable == false) {
        return nullptr;
    }
    auto pattern = base::Make<engine::NodePattern>();
    engine::Node& container = GetContainerForChildren();
    pattern->Holder()->SetLayer(container.Layer());
    // As large as the children's parent, so that a copy's rectangles come out as they are in the pattern.
    engine::RectTransform::Of(*pattern->Holder()).SetSizeDelta(engine::RectTransform::Of(container).Size());
    PaxUIBuilder::BuildFromSymbol(childSymbol, BuildMode::Runtime, pattern->Holder());
    // One element that cannot be copied rules out the whole pattern. The answer is kept on the
    // symbol, so it serves other widgets that repeat the same symbol.
    childSymbol->copyable = pattern->IsCopyable() &&
                            std::ranges::all_of(pattern->Holder()->GetAllInChildren<BaseComponent>(engine::Search::All),
                                                [](const ComponentRef& element) { return element->IsCopyable(); });
    return *childSymbol->copyable ? pattern : nullptr;
}

ComponentRef BaseComponent::CopyChild(engine::NodePattern& pattern) {
    ComponentRef child = pattern.CopyInto(&GetContainerForChildren())->GetRaw<BaseComponent>();
    // Registration reads the child's id through its symbol, which the copy has received in
    // WhenCopied by then.
    RegisterChild(child);
    return child;
}

ComponentRef BaseComponent::MakeRepeated(const base::Ref<PaxSymbol>& symbol, int& made,
                                         base::Ref<engine::NodePattern>& pattern) {
    // With `made` at 0 the row is simply built, so a single row costs no pattern. At 1 the pattern
    // is made and copied, and from 2 on it is reused. If no pattern came of it, every later row is
    // built, without another try.
    if (made++ == 1) {
        pattern = BuildPattern(symbol);
    }
    return pattern ? CopyChild(*pattern) : BuildChildSymbol(symbol, BuildMode::Runtime);
}

bool BaseComponent::IsCopyable() const {
    // A subclass that does not override this is refused, since the base cannot know what state its
    // own building adds.
    return typeid(*this) == typeid(BaseComponent);
}

void BaseComponent::WhenCopied(const Behaviour& original, const engine::CloneMap& clones) {
    // Controller, rebuild parent and queued depth are not taken over: OnBuildingComplete links the
    // copy in its own place, and the copy starts out unqueued.
    const auto& built = static_cast<const BaseComponent&>(original);
    _symbol = built._symbol;
    _isPrebuilt = built._isPrebuilt;
    _isBuilt = built._isBuilt;
    // The children are copied after their parent, so their own ids are not there yet.
    if (!built._children.empty()) {
        _children.reserve(built._children.size());
        for (const ComponentRef& child : built._children) {
            // The copies keep the original's order, and this list must be complete before the one
            // by id is filled, because CopyOfChild reads it by index.
            _children.emplace_back(clones.CopyOf(child.Get()));
        }
        _childrenById.reserve(built._childrenById.size());
        for (const ChildById& entry : built._childrenById) {
            // The original's entries are already sorted by id, so appending them in turn keeps the
            // order that the binary search relies on.
            _childrenById.push_back({entry.id, CopyOfChild(built, entry.child, clones)});
        }
    }
    if (built.HasParameters()) {
        // The map itself is duplicated, so a parameter set later on the copy does not appear on
        // the original.
        _customParameters = std::make_unique<Parameters>(*built._customParameters);
    }
    JoinInteractables();
    if (built._awaitedSprite) {
        SetImageAsync(built._awaitedSprite);  // the copy's own request, as the original's answer reaches it alone
    }
}

ComponentRef BaseComponent::CopyOfChild(const BaseComponent& built, const ComponentRef& child,
                                        const engine::CloneMap& clones) const {
    // A row's element has a few children, among which the copy is found sooner than in the map of the whole row.
    constexpr size_t FEW = 8;
    // Both lists run in step: the original's child at index 2 has its copy at index 2 here.
    if (built._children.size() <= FEW) {
        for (size_t index = 0; index < built._children.size(); ++index) {
            if (built._children[index] == child) {
                return _children[index];
            }
        }
    }
    return clones.CopyOf(child.Get());
}

void BaseComponent::BindPrebuiltChild(const base::Ref<PaxSymbol>& childSymbol) {
    // Elements already built are passed over, so two symbols with the same id bind two different
    // nodes. When none is left, the error is logged and the other children are still bound.
    const ComponentRef child = FindChildRecursive(GetNode(), childSymbol->id);
    if (!child) {
        base::Log::Error("childComponent == null {}", childSymbol->id);
        return;
    }
    // Build comes before registration because it gives the child the symbol that its id is read
    // from.
    child->Build(childSymbol, BuildMode::Prebuilt);
    RegisterChild(child);
}

BaseComponent* BaseComponent::FindChildRecursive(const engine::Node& node, std::string_view name) {
    for (const base::Ref<engine::Node>& child : node.ChildrenView()) {
        // A node with the right name but no unbuilt element is not an answer, yet its own subtree
        // is still searched.
        auto* component = child->Name() == name ? child->GetRaw<BaseComponent>() : nullptr;
        if (component && !component->_isBuilt) {
            return component;
        }
        if (BaseComponent* deeper = FindChildRecursive(*child, name)) {
            return deeper;
        }
    }
    return nullptr;
}

void BaseComponent::RegisterChild(const ComponentRef& child) {
    _children.push_back(child);
    const auto place = std::ranges::lower_bound(_childrenById, std::string_view(child->ID()), {}, &ChildById::id);
    // Every child enters the plain list, but a second one with the same id gets no entry here, so
    // lookups keep finding the first.
    if (place == _childrenById.end() || place->id != child->ID()) {
        _childrenById.insert(place, {child->ID(), child});
    }
}

base::Ref<PaxSymbol> BaseComponent::RowPattern() const {
    if (_symbol->children.empty()) {
        base::Log::Error("PaxSymbol for list contains no children!");
        return nullptr;
    }
    return _symbol->children.front();
}

void BaseComponent::CompleteRow(BaseComponent& row, std::string name) {
    // Only the node is renamed. The row's id still comes from its symbol, so all rows of a list
    // share one id.
    row.GetNode().SetName(std::move(name));
    row.OnBuildingComplete(_controller.Get(), this);
    row.SetVisible(true);
}

// `index` is the place in the finished list: moving entry 0 of four to 2 gives the old entries 1,
// 2, 0, 3. An index outside the list throws before anything has moved.
void BaseComponent::MoveChild(const ComponentRef& child, int index) {
    // The element's own graphics come before its children's nodes, so the place is taken from the child now there.
    child->GetNode().SetSiblingIndex(_children.at(index)->GetNode().SiblingIndex());
    const ComponentRef moved = child;  // `child` may be an entry of the list
    std::erase(_children, moved);
    _children.insert(_children.begin() + index, moved);
}

void BaseComponent::DestroyChild(const ComponentRef& child) {
    // The argument may refer to an entry of the list, which the erasing below would overwrite, so
    // a handle of its own is kept.
    const ComponentRef doomed = child;
    std::erase(_children, doomed);
    std::erase_if(_childrenById, [&](const ChildById& entry) { return entry.child == doomed; });
    // Clearing comes while the node still exists, so the subtree can drop its listeners, leave the
    // board and mark its ancestors for a rebuild.
    doomed->Clear();
    doomed->GetNode().Destroy();
}

void BaseComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    _controller = controller;
    if (!_isBuilt) {  // building and copying join, and only `Clear` leaves
        JoinInteractables();
    }
    ForEachOf(_children, [&](BaseComponent& child) { child.OnBuildingComplete(controller, this); });
    // Set after the children are linked, so during a first linking a mark from below climbs no
    // further than this element.
    _parentForRebuild = parent;
}

void BaseComponent::Clear() {
    // Walks a copy of the list and checks each entry, since clearing one child may destroy
    // another.
    for (const ComponentRef& child : GetChildren()) {
        if (child.IsAlive()) {
            child->Clear();
        }
    }
    ClearAllEvents();
    MarkForRebuild();
    Interactables().Remove(*this);
    // Lets OnBuildingComplete enter the element on the board again when a cleared row is reused.
    _isBuilt = false;
}

void BaseComponent::ClearChildren() {
    for (const ComponentRef& child : GetChildren()) {
        if (child.IsAlive()) {
            child->Clear();
            child->GetNode().Destroy();
        }
    }
    _childrenById.clear();
    _children.clear();
}

void BaseComponent::WhenDestroyed() {
    _customParameters.reset();  // one of them may hold an ancestor
}

// The parent is marked first and its depth decides this one's: a root gets 0, its child 1, a
// grandchild 2. An element already queued answers with its stored depth, and the climb ends there.
int BaseComponent::MarkForRebuild() {
    if (!_rebuildDepth) {
        const int depth = _parentForRebuild ? _parentForRebuild->MarkForRebuild() + 1 : 0;
        // A plain element's turn does nothing, so only its ancestors wait for one: a list's rows, say.
        if (typeid(*this) == typeid(BaseComponent)) {
            return depth;
        }
        base::Global<RebuildQueue>().Add(*this, depth);
    }
    return *_rebuildDepth;
}

engine::RectTransform& BaseComponent::GetRect() const {
    return engine::RectTransform::Of(GetNode());
}

BaseComponent::ChildrenById::const_iterator BaseComponent::FindById(std::string_view id) const {
    const auto place = std::ranges::lower_bound(_childrenById, id, {}, &ChildById::id);
    // The search stops at the first id not less than the wanted one, so a missing "Icon" may land
    // on "Image"; the comparison turns that into not found.
    return place != _childrenById.end() && place->id == id ? place : _childrenById.end();
}

ComponentRef BaseComponent::TryGetChild(std::string_view name) const {
    const auto found = FindById(name);
    return found == _childrenById.end() ? nullptr : found->child;
}

ComponentRef BaseComponent::GetChild(std::string_view name) const {
    ComponentRef child = TryGetChild(name);
    if (!child) {
        const std::string problem = fmt::format("{} does not contain child {}", ID(), name);
        base::Log::Error(problem);
        throw std::out_of_range(problem);
    }
    return child;
}

ComponentRef BaseComponent::GetDescendant(std::string_view path) {
    const size_t slash = path.find('/');
    // A wrong first segment gives null, whereas a wrong one further down throws from GetChild.
    if (path.empty() || path.substr(0, slash) != ID()) {
        return nullptr;
    }
    return slash == std::string_view::npos ? ComponentRef(this) : WalkDown(path.substr(slash + 1));
}

ComponentRef BaseComponent::WalkDown(std::string_view path) {
    ComponentRef current = this;
    for (;;) {
        const size_t slash = path.find('/');
        // For "Icon/Level" the first round goes to Icon and cuts the path to "Level"; the second
        // finds Level, sees no slash and returns it.
        current = current->GetChild(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return current;
        }
        path.remove_prefix(slash + 1);
    }
}

ComponentRef BaseComponent::Find(std::string_view path) {
    if (const std::optional<std::string_view> rest = AfterFullName(*_symbol, path)) {
        if (rest->empty()) {
            return this;
        }
        // On Rows below Root and Scroll, "Root/Scroll/Rows/Icon" is cut to "Icon". A rest such as
        // "2", from "Root/Scroll/Rows2", is no match, so the path is walked unchanged from here.
        if (rest->starts_with('/')) {
            path = rest->substr(1);
        }
    }
    return WalkDown(path);
}

engine::Behaviour* BaseComponent::FindPart(PartMatch match, bool drawn) const {
    // A prebuilt element does not look into child elements for a part, while one built at run time
    // may.
    return FindPartFrom(GetNode(), match, _isPrebuilt, drawn);
}

const AnyValue& BaseComponent::CustomParameter(std::string_view name) const {
    if (_customParameters) {
        if (const auto found = _customParameters->find(name); found != _customParameters->end()) {
            return found->second;
        }
    }
    // An element without parameters and one lacking just this name end alike, in an exception that
    // names both the element and the parameter.
    throw std::out_of_range(fmt::format("{} has no parameter \"{}\"", ID(), name));
}

}  // namespace tidecrown
