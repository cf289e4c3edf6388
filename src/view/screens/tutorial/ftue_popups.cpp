/*
 * Places tutorial popups over the other screens and keeps them in step with what lies beneath.
 * Show packs its arguments into a parameter bag; the text box and the highlight pass that bag to
 * the Init of a popup already open, so Init must replace what the last call left behind. Init sets
 * the fixed parts, then starts coroutines that follow an element or move the mentor clear of the
 * open panel, and Destroy stops them. Screen rectangles are in pixels with y upward, while lifts
 * are in canvas units, hence the conversions by world scale.
 */
#include "view/screens/tutorial/ftue_popups.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/loop/screen.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "layouts/FTUEImagePopup.h"
#include "layouts/FtuePopup.h"
#include "layouts/HUD.h"
#include "layouts/HighlightPopup.h"
#include "model/designdata/tables/icons_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"
#include "view/content/sprite_assets.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/screens/tutorial/disable_ftue_button.h"
#include "view/ui/components/base_component.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/components/display/figure.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/hud/highlight_popup_model.h"

namespace tidecrown {
namespace {

/// Puts a copy of the city leader's animated figure under `container`; null without a leader or a figure.
base::Ref<engine::Node> GetAnimatedLeaderMentorPortrait(const base::Ref<engine::Node>& container) {
    const base::Ref<HeroPreset>& leader = Game().heroes->activePreset;
    const base::Ref<engine::Node> figure = leader ? NPCVisualData::GetHeroUIVisualObject(leader->hero->type) : nullptr;
    return figure ? PlaceFigure(figure, *container) : nullptr;
}

constexpr const char* TEXT_CHILD = "Text";

// Null when the root has no image, so each caller checks before it touches the backdrop.
engine::Image* BackdropOf(const BaseComponent& root) {
    return root.FindComponent<engine::Image>();
}

// A name outside the enum's table gives no anchor, and Init then treats the popup as one without a
// fixed place.
std::optional<AnchorPoint> AnchorNamed(std::string_view name) {
    const auto value = base::EnumTableOf<AnchorPoint>().ValueOf(name);
    return value ? std::optional(static_cast<AnchorPoint>(*value)) : std::nullopt;
}

/// Where an element shows, cut to the scroll views around it; none where those hide it.
std::optional<base::Rect> PlaceInSight(const engine::Node& node, base::Rect place) {
    // The walk starts at the parent, so a mask on the node itself does not cut it. Nested masks
    // cut in turn: an element spanning y 80 to 140 in a mask spanning 100 to 500 is left with 100
    // to 140.
    for (engine::Node* above = node.RawParent(); above; above = above->RawParent()) {
        if (above->GetRaw<engine::Mask>() && above->GetRaw<engine::RectTransform>()) {
            place = place.Intersection(engine::RectTransform::Of(*above).ScreenRect());
        }
    }
    // A row scrolled wholly out of its mask leaves an empty rectangle; it must not count as
    // something the mentor covers.
    return place.IsEmpty() ? std::nullopt : std::optional(place);
}

/// Where a button stands with its price or its timer, if it holds them in a box not much taller than itself.
std::optional<base::Rect> PlaceOfButton(const ButtonComponent& button) {
    engine::Node& node = button.GetNode();
    base::Rect place = engine::RectTransform::Of(node).ScreenRect();
    if (engine::Node* holder = node.RawParent(); holder && holder->GetRaw<engine::RectTransform>()) {
        const base::Rect around = engine::RectTransform::Of(*holder).ScreenRect();
        // The height limit keeps a large panel from passing for the button's own box. A button 60
        // high takes a holder 110 high as its place, but in a holder 130 high it keeps its own
        // rectangle.
        if (around.height <= 2 * place.height) {
            place = around;
        }
    }
    return PlaceInSight(node, place);
}

/// Where a text stands, with the whole of the list row that holds it: a row is read from its icon to its figure.
std::optional<base::Rect> PlaceOfText(const engine::Text& text) {
    engine::Node* shown = &text.GetNode();
    // Climbs until the parent is a list, which makes the node the row itself; the innermost list
    // wins. A text outside any list reaches the top of the tree and keeps its own rectangle.
    for (engine::Node* node = shown; node->RawParent(); node = node->RawParent()) {
        if (node->RawParent()->GetRaw<ListComponent>() && node->GetRaw<engine::RectTransform>()) {
            shown = node;
            break;
        }
    }
    return PlaceInSight(*shown, engine::RectTransform::Of(*shown).ScreenRect());
}

/// The open panel's buttons and, when `readable`, its texts and rows; and the quest bar, which she points the player
/// to once she has done.
std::vector<base::Rect> PlacesToKeepInSight(bool readable) {
    std::vector<base::Rect> taken;
    // Places that PlaceInSight found hidden arrive empty and are dropped here, so the result holds
    // visible rectangles only.
    const auto keep = [&taken](const std::optional<base::Rect>& place) {
        if (place) {
            taken.push_back(*place);
        }
    };
    if (const base::Ref<BaseController> panel = UI().CurrentController(); panel && panel->RootComponent()) {
        const engine::Node& root = panel->RootComponent()->GetNode();
        for (const base::Ref<ButtonComponent>& button : root.GetAllInChildren<ButtonComponent>()) {
            keep(PlaceOfButton(*button));
        }
        // The texts are left out on the second, less demanding pass of StandClearCoroutine, which
        // asks only for the buttons and the quest bar.
        if (readable) {
            for (const base::Ref<engine::Text>& text : root.GetAllInChildren<engine::Text>()) {
                if (!text->GetText().empty()) {
                    keep(PlaceOfText(*text));
                }
            }
        }
    }
    // The quest bar belongs to the HUD and not to the panel, so it is added on both passes, even
    // with no panel open.
    if (const base::Ref<BaseHUDController> hud = UI().HUDController()) {
        if (const ComponentRef bar = hud->Find(CNST_HUD::PATH_QUEST_BAR); bar && bar->GetNode().IsActiveInScene()) {
            taken.push_back(engine::RectTransform::Of(bar->GetNode()).ScreenRect());
        }
    }
    return taken;
}

// A parameter that is absent, or held as another type, reads as false, so a bag may leave out its
// switches.
bool GetBool(const ControllerParameters& bag, const char* name) {
    return bag.HasBool(name) && bag.GetBool(name);
}

// Absent numbers read as 0, which means no offset, no padding and no extra height.
int GetInt(const ControllerParameters& bag, const char* name) {
    return bag.HasInteger(name) ? bag.GetInteger(name) : 0;
}

}  // namespace

base::Ref<engine::Node> BaseFtuePopupController::GetTarget(std::string_view id, const engine::Node& parent) const {
    for (const base::Ref<engine::Node>& child : parent.ChildrenView()) {
        // The parent itself is not tested, only what lies below it. A child that has the name but
        // is switched off is passed over, yet its own children are still searched.
        if (child->Name() == id && (!_activeSearch || child->IsActive())) {
            return child;
        }
        if (base::Ref<engine::Node> found = GetTarget(id, *child)) {
            return found;
        }
    }
    return nullptr;
}

void BaseFtuePopupController::AttachPressRecorder() const {
    engine::Node& root = RootComponent()->GetNode();
    // Init runs again each time an open popup is reused, so the root is checked for a recorder
    // before one is added.
    if (GameSettings::Current().developer_tools && !root.GetRaw<DisableFTUEButton>()) {
        root.Add<DisableFTUEButton>();
    }
}

void FtuePopupController::Show(std::string_view message, bool withHero, bool hideBackground, std::string_view anchor,
                               int offsetLeft, int offsetTop, std::string_view targetID, bool enabled) {
    // All parameters are written, even the empty ones, so a reused popup takes nothing over from
    // the message before.
    const ParametersRef bag = ControllerParameters::Empty()
                                  ->AddParameter(PARAM_MESSAGE, message)
                                  ->AddBoolParameter(PARAM_HERO, withHero)
                                  ->AddBoolParameter(PARAM_NOBGR, hideBackground)
                                  ->AddParameter(PARAM_ANCHOR, anchor)
                                  ->AddParameter(PARAM_OFFSET_LEFT, offsetLeft)
                                  ->AddParameter(PARAM_OFFSET_TOP, offsetTop)
                                  ->AddParameter(PARAM_TARGET_ID, targetID)
                                  ->AddBoolParameter(PARAM_ENABLED, enabled)
                                  ->AddBoolParameter(PARAMETER_GLOBAL_CONTAINER, true);
    if (const auto open = UI().TryGetPopup(PaxUINames::FTUE_POPUP).As<FtuePopupController>()) {
        // An open popup goes straight to Init and skips InitObjects, which would otherwise record
        // the moved mentor's position as the layout's.
        open->Init(bag);
    } else {
        UI().ShowPopUp(PaxUINames::FTUE_POPUP, bag);
    }
}

void FtuePopupController::Show(std::string_view message, bool withHero, bool hideBackground, std::string_view anchor,
                               int offsetLeft, int offsetTop) {
    // Without a target the box stays at its anchor and offset. With `enabled` false, a hidden
    // background also lets touches through.
    Show(message, withHero, hideBackground, anchor, offsetLeft, offsetTop, {}, false);
}

void FtuePopupController::InitObjects() {
    BaseFtuePopupController::InitObjects();
    // Both places must be read before the first Init, since Init and Lift move these elements and
    // Lift counts from the places saved here.
    _heroPlace = Find(CNST_FtuePopup::PATH_HERO)->GetRect().AnchoredPosition();
    _wordsPlace = Find(CNST_FtuePopup::PATH_CONTAINER)->GetRect().AnchoredPosition();
    Init(Parameters());
}

void FtuePopupController::Update(const ParametersRef& parameters) {
    // Leaves mentor, backdrop and anchor as they are. If the stand-clear loop is running, it
    // measures the box again on its next turn, so words of another length need no call from here.
    ShowMessage(parameters->GetString(PARAM_MESSAGE));
}

void FtuePopupController::ShowMessage(const std::string& message) {
    // Init, the coroutines and the measuring methods all use `_desc` without a check, so this has
    // to run before any of them.
    _desc = Find(CNST_FtuePopup::PATH_DESC);
    // An empty message hides the box but leaves the old text in it. The hidden box then no longer
    // counts when the mentor's place is measured.
    _desc->SetVisible(!message.empty());
    if (!message.empty()) {
        _desc->GetChild(TEXT_CHILD)->SetText(LM::_(message));
    }
}

void FtuePopupController::SetBackdrop(bool hidden, bool enabled) {
    const base::Ref<BaseComponent> root = RootComponent();
    engine::Image* backdrop = BackdropOf(*root);
    // The handler is taken off first because Init may run many times on one popup; otherwise each
    // run would add another subscription.
    root->SetRaycastTarget(true)->UnsubscribeToEvent<PaxEventPointerClickHandler>(this,
                                                                                  &BasePopUpController::OnDoNothing);
    if (hidden && !enabled) {
        // Touches go through to the screens below.
        if (backdrop) {
            backdrop->SetEnabled(false);
        }
        return;
    }
    if (backdrop) {
        // The layout's alpha is saved once, before anything overwrites it. With a layout value of
        // 0.6, a hidden backdrop gets 0 and the next visible one gets 0.6 again; reading it anew
        // each time would give 0.
        if (!_backdropAlpha) {
            _backdropAlpha = backdrop->GetColor().a;
        }
        // An earlier message may have switched the image off. When hidden but enabled, it stays on
        // with alpha 0, so it is unseen and clicks still end in the do-nothing handler.
        backdrop->SetEnabled(true);
        engine::Color color = backdrop->GetColor();
        color.a = hidden ? 0 : *_backdropAlpha;
        backdrop->SetColor(color);
    }
    root->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
}

void FtuePopupController::Init(const ParametersRef& parameters) {
    constexpr int LINES = 2;
    const ControllerParameters& bag = *parameters;
    RestoreLists();  // her new words may need less room

    ShowMessage(bag.GetString(PARAM_MESSAGE));

    const base::Ref<BaseComponent> hero = Find(CNST_FtuePopup::PATH_HERO);
    // The figure is built anew on each call, so a reused popup neither stacks figures nor keeps
    // that of a former leader.
    hero->GetNode().DestroyChildren();
    const bool withHero = GetBool(bag, PARAM_HERO);
    hero->SetVisible(withHero);
    if (withHero) {
        const base::Ref<engine::Node> figure = GetAnimatedLeaderMentorPortrait(&hero->GetNode());
        // Without a leader or a figure the mentor's corner stays empty and the words still show.
        if (engine::RectTransform* drawn = figure ? engine::RectTransform::Find(*figure) : nullptr) {
            drawn->Stretch();  // the mentor's corner is smaller than the hall where the figure is drawn at full size
        }
    }

    // The line count and the height read below belong to the new words only after the layout has
    // been rebuilt.
    engine::Layout::RebuildNow(RootComponent()->GetRect());
    const base::Ref<BaseComponent> text = _desc->GetChild(TEXT_CHILD);
    // The check on the line count also keeps the division below from dividing by zero.
    if (auto* label = text->FindComponent<engine::Text>(); label && label->LineCount() > 0) {
        const float lineHeight = text->GetRect().Height() / static_cast<float>(label->LineCount());
        engine::LayoutElement& element = text->GetNode().GetRaw<engine::LayoutElement>()
                                             ? *text->GetNode().GetRaw<engine::LayoutElement>()
                                             : *text->GetNode().Add<engine::LayoutElement>();
        element.SetMinHeight(lineHeight * LINES);
    }

    SetBackdrop(GetBool(bag, PARAM_NOBGR), GetBool(bag, PARAM_ENABLED));
    AttachPressRecorder();

    const std::string anchorName = bag.HasString(PARAM_ANCHOR) ? bag.GetString(PARAM_ANCHOR) : std::string();
    const std::optional<AnchorPoint> anchor = AnchorNamed(anchorName);
    // The loop and an anchor would both set the box's position, so only one may be in charge.
    // Lift(0) has to come before the anchor is applied, because it writes the layout's position to
    // the box.
    if (anchor && _standingClear) {
        CoroutineManager::Instance().StopCoroutine(_standingClear);
        _standingClear = {};
        Lift(0);
    } else if (!anchor && !_standingClear.IsRunning()) {
        // Started only if it is not already running, so that a run of messages without an anchor
        // shares one loop.
        _standingClear = CoroutineManager::Instance().StartCoroutine(StandClearCoroutine());
    }
    if (anchor) {
        const engine::Vec2 offset(static_cast<float>(GetInt(bag, PARAM_OFFSET_LEFT)),
                                  static_cast<float>(GetInt(bag, PARAM_OFFSET_TOP)));
        const base::Ref<BaseComponent> container = Find(CNST_FtuePopup::PATH_CONTAINER);
        container->ApplyAnchor(*anchor)->ApplyPivotForAnchor(*anchor);
        const std::string targetId = bag.HasString(PARAM_TARGET_ID) ? bag.GetString(PARAM_TARGET_ID) : std::string();
        // The target is looked up once here, unlike the highlight's, which is awaited. If it is
        // not found, the coroutine ends at its first check and the box stays at the plain offset
        // set below.
        if (!targetId.empty() && UI().ParentCanvas()) {
            _target = GetTarget(targetId, UI().ParentCanvas()->GetNode());
            // A coroutine left from the last message would go on moving the box with its old
            // offset.
            if (_coroutine) {
                CoroutineManager::Instance().StopCoroutine(_coroutine);
            }
            _coroutine = CoroutineManager::Instance().StartCoroutine(PositionTextBoxCoroutine(offset));
        }
        container->GetRect().SetAnchoredPosition(offset);
    } else if (!anchorName.empty()) {
        // A misspelt anchor is only logged; the popup still shows, standing clear of the panel
        // like one without an anchor.
        base::Log::Warning("[FTUE] No anchor is named {}", anchorName);
    }
    RootComponent()->MarkForRebuild();
}

base::Task FtuePopupController::PositionTextBoxCoroutine(engine::Vec2 offset) {
    const base::Ref<BaseComponent> container = Find(CNST_FtuePopup::PATH_CONTAINER);
    // The weak reference is locked anew each turn, so the loop ends once the element is gone.
    while (const base::Ref<engine::Node> target = _target.Lock()) {
        const engine::RectTransform& targetRect = engine::RectTransform::Of(*target);
        engine::Node& box = container->GetNode();
        // Putting the box back on the target's height each frame keeps the step below from adding
        // up over the frames.
        box.SetPosition(engine::Vec3(0, target->Position().y, target->Position().z));
        const float descHeight = _desc->GetRect().Height();
        // Near its own anchor line the target gets the box below it, otherwise above. With a box
        // 120 high and an offset of 10, a target 80 high at y 50 gives a step of 10 - 80 = -70,
        // and one at y 300 gives 10 + 120 = 130.
        const engine::Vec2 step = std::abs(targetRect.AnchoredPosition().y) < descHeight
                                      ? engine::Vec2(offset.x, offset.y - targetRect.Height())
                                      : engine::Vec2(offset.x, offset.y + descHeight);
        container->GetRect().SetAnchoredPosition(container->GetRect().AnchoredPosition() + step);
        co_await base::NextFrame();
    }
}

base::Task FtuePopupController::StandClearCoroutine() {
    // Has no end of its own; Init stops it when an anchor takes over, and Destroy when the popup
    // closes. It measures each frame because panels open, scroll and change size under her.
    while (true) {
        // Another panel has come to the front, so the one whose lists were shortened gets them
        // back at full length.
        if (!_shortened.empty() && _shortenedPanel.Lock() != UI().CurrentController()) {
            RestoreLists();
        }
        // Clear of all that the player reads; or else of the buttons at least, with the lists ending above her.
        if (const std::optional<float> lift = LiftClearOf(PlacesToKeepInSight(true))) {
            Lift(*lift);
        } else {
            // If no lift clears even the buttons, she goes back to her low place. The lift comes
            // before EndListsAbove, which measures where she stands now.
            Lift(LiftClearOf(PlacesToKeepInSight(false)).value_or(0));
            EndListsAbove();
        }
        co_await base::NextFrame();
    }
}

std::optional<float> FtuePopupController::LiftClearOf(const std::vector<base::Rect>& taken) const {
    constexpr float GAP = 8;  // canvas units between her and what she keeps clear of
    // Scaled to pixels where it is used, since the rectangles compared here are in screen pixels.
    if (taken.empty()) {
        return 0.0F;
    }
    engine::Node& hero = Find(CNST_FtuePopup::PATH_HERO)->GetNode();
    const float scale = hero.RawParent() ? hero.RawParent()->WorldScale().y : 1;
    std::vector<base::Rect> low;
    // The mentor and her words are tested as two rectangles, so a button may show in the empty
    // space between them. A hidden part takes no room.
    for (engine::Node* part : {&hero, &_desc->GetNode()}) {
        if (part->IsActiveInScene()) {
            base::Rect place = engine::RectTransform::Of(*part).ScreenRect();
            // Takes off the lift in force, so the answer counts from her low place and does not
            // depend on the last frame's. At a lift of 50 and a scale of 2, a part seen at y 300
            // is tested from 200.
            place.y -= _lift * scale;
            low.push_back(place);
        }
    }
    if (low.empty()) {
        return 0.0F;
    }
    const auto clearAt = [&](float lift) {
        // The lift here is in pixels. Each rectangle is taken by value, so trying one lift leaves
        // the next trial unaffected. A lift that pushes a part past the top of the screen counts
        // as not clear.
        return std::ranges::none_of(low, [&](base::Rect place) {
            place.y += lift;
            return place.y + place.height > static_cast<float>(engine::Screen::Height()) ||
                   std::ranges::any_of(taken, [&](const base::Rect& other) { return other.Overlaps(place); });
        });
    };
    // Tried first so that she comes back down as soon as her low place is free.
    if (clearAt(0)) {
        return 0.0F;
    }
    const float bottom = std::ranges::min(low, {}, &base::Rect::y).y;
    std::vector<float> lifts;
    for (const base::Rect& other : taken) {
        // Only lifts that set her lowest edge just above one of the places are tried. With that
        // edge at 100, a place from 150 to 200 and a scale of 2, the lift is 200 + 16 - 100 = 116
        // pixels, returned as 58 canvas units.
        if (const float above = other.y + other.height + GAP * scale - bottom; above > 0) {
            lifts.push_back(above);
        }
    }
    std::ranges::sort(lifts);
    // The list is sorted, so the first lift that clears everything is the smallest of those tried.
    // One that clears its own place may still run into another higher up.
    const auto clear = std::ranges::find_if(lifts, clearAt);
    return clear == lifts.end() ? std::nullopt : std::optional(*clear / scale);
}

void FtuePopupController::Lift(float lift) {
    // The loop calls this each frame; an unchanged lift must not touch the layout again.
    if (lift == _lift) {
        return;
    }
    _lift = lift;
    // Both parts move by the same amount from their saved places, so they keep their distance and
    // repeated lifts do not add up.
    Find(CNST_FtuePopup::PATH_HERO)->GetRect().SetAnchoredPosition(_heroPlace + engine::Vec2(0, lift));
    Find(CNST_FtuePopup::PATH_CONTAINER)->GetRect().SetAnchoredPosition(_wordsPlace + engine::Vec2(0, lift));
}

void FtuePopupController::EndListsAbove() {
    constexpr float GAP = 8;  // canvas units between her and the end of a list
    const base::Ref<BaseController> panel = UI().CurrentController();
    if (!panel || !panel->RootComponent()) {
        return;
    }
    std::optional<float> top;
    for (engine::Node* part : {&Find(CNST_FtuePopup::PATH_HERO)->GetNode(), &_desc->GetNode()}) {
        if (part->IsActiveInScene()) {
            // The higher of the two upper edges counts, so the lists end above both mentor and
            // words. With both hidden there is no edge and nothing is shortened.
            top = std::max(top.value_or(0), engine::RectTransform::Of(*part).ScreenRect().Max().y);
        }
    }
    if (!top) {
        return;
    }
    const float scale = RootComponent()->GetNode().WorldScale().y;
    const float end = *top + GAP * scale;
    for (const base::Ref<engine::ScrollRect>& scroll :
         panel->RootComponent()->GetNode().GetAllInChildren<engine::ScrollRect>()) {
        const base::Ref<engine::RectTransform> content = scroll->Content();
        engine::Node* view = content ? content->GetNode().RawParent() : nullptr;
        // Only a visible masked view around the content can be shortened, and its parent is needed
        // for the scale below.
        if (!view || !view->GetRaw<engine::Mask>() || !view->IsActiveInScene() || !view->RawParent()) {
            continue;
        }
        engine::RectTransform& rect = engine::RectTransform::Of(*view);
        const base::Rect place = rect.ScreenRect();
        // Also ends the work on a list already shortened: its lower edge now lies at `end`, so the
        // next frame leaves it alone unless she has risen.
        if (place.y >= end || place.Max().y <= end) {
            continue;  // she stands below it, or over all of it
        }
        // Each view is recorded once, before its first change. A second record would save the
        // raised edge, and RestoreLists would then leave the list short.
        if (std::ranges::none_of(_shortened, [&](const ShortenedList& list) { return list.view.Lock() == &rect; })) {
            engine::RectTransform& viewport = scroll->Viewport();
            // The former viewport is saved before SetViewport replaces it below.
            _shortened.push_back(
                {scroll, &rect, &viewport == &scroll->GetRect() ? nullptr : &viewport, rect.OffsetMin()});
        }
        // Offsets are in the parent's units. With a lower edge at 100, an end at 308 and a scale
        // of 2, the edge goes up by 208 / 2 = 104.
        const float raise = (end - place.y) / view->RawParent()->WorldScale().y;
        rect.SetOffsetMin(rect.OffsetMin() + engine::Vec2(0, raise));
        scroll->SetViewport(&rect);
    }
    // Remembered so that StandClearCoroutine notices when another panel takes this one's place.
    _shortenedPanel = panel;
}

void FtuePopupController::RestoreLists() {
    for (const ShortenedList& list : _shortened) {
        // The list may have been destroyed along with its panel, so view and scroll are each
        // checked before they are restored.
        if (const base::Ref<engine::RectTransform> view = list.view.Lock()) {
            view->SetOffsetMin(list.offsetMin);
        }
        if (const base::Ref<engine::ScrollRect> scroll = list.scroll.Lock()) {
            scroll->SetViewport(list.formerViewport.Lock());
        }
    }
    // Emptying the records makes a second call harmless, and lets EndListsAbove record the
    // restored edges afresh.
    _shortened.clear();
}

void FtuePopupController::Destroy() {
    // The lists belong to a panel that can outlive this popup, so they must get their views back
    // before it goes.
    RestoreLists();
    BaseFtuePopupController::Destroy();
    for (const base::TaskHandle& task : {_coroutine, _standingClear}) {
        if (task) {
            CoroutineManager::Instance().StopCoroutine(task);
        }
    }
}

void FTUEImagePopupController::Show(const base::Ref<IconData>& image, std::string_view text) {
    UI().ShowPopUp(PaxUINames::F_T_U_E_IMAGE_POPUP,
                   ControllerParameters::Empty()->AddParameter(PARAM_IMAGE, image)->AddParameter(PARAM_TEXT, text));
}

void FTUEImagePopupController::InitObjects() {
    BasePopUpController::InitObjects();
    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
    Find(CNST_FTUEImagePopup::PATH_DESC)->SetText(LM::_(Parameters()->GetString(PARAM_TEXT)));
    // Without an icon the picture from the layout stays.
    if (const base::Ref<IconData> icon = Parameters()->GetObject<IconData>(PARAM_IMAGE)) {
        Find(CNST_FTUEImagePopup::PATH_HERO)->SetImage(icon->GetIconConfig());
    }
    engine::Node& root = RootComponent()->GetNode();
    if (!root.GetRaw<DisableFTUEButton>()) {
        root.Add<DisableFTUEButton>();
    }
}

void HighlightPopupController::Show(std::string_view id, bool noFrame, bool noBgr, int padLeft, int padRight,
                                    int padTop, int padBottom, bool activeTarget, int vertExtra, int offset) {
    const ParametersRef bag = ControllerParameters::Empty()
                                  ->AddParameter(PARAM_ID, id)
                                  ->AddBoolParameter(PARAM_NO_FRAME, noFrame)
                                  ->AddBoolParameter(PARAM_NO_BACKGROUND, noBgr)
                                  ->AddParameter(PARAM_RAYCAST_PADDING_LEFT, padLeft)
                                  ->AddParameter(PARAM_RAYCAST_PADDING_RIGHT, padRight)
                                  ->AddParameter(PARAM_RAYCAST_PADDING_TOP, padTop)
                                  ->AddParameter(PARAM_RAYCAST_PADDING_BOTTOM, padBottom)
                                  ->AddBoolParameter(PARAM_ACTIVE_TARGET, activeTarget)
                                  ->AddParameter(PARAM_VERTICAL_EXTRA, vertExtra)
                                  ->AddBoolParameter(PARAMETER_GLOBAL_CONTAINER, true)
                                  ->AddParameter(PARAM_OFFSET, offset);
    if (const auto open = UI().TryGetPopup(PaxUINames::HIGHLIGHT_POPUP).As<HighlightPopupController>()) {
        open->Init(bag);
    } else {
        UI().ShowPopUp(PaxUINames::HIGHLIGHT_POPUP, bag);
    }
}

void HighlightPopupController::PrepareModel() {
    BaseFtuePopupController::PrepareModel();
    _model = GetModel<HighlightPopupModel>();
}

void HighlightPopupController::InitObjects() {
    BaseFtuePopupController::InitObjects();
    // Subscribed here and not in Init, so showing another element in the open popup adds no second
    // handler.
    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
    AttachPressRecorder();
    Init(Parameters());
}

void HighlightPopupController::Init(const ParametersRef& parameters) {
    const ControllerParameters& bag = *parameters;
    // GetTarget reads this switch, so it has to be set before the coroutine starts its search.
    _activeSearch = GetBool(bag, PARAM_ACTIVE_TARGET);
    _target = nullptr;
    UI().UpdateInput();

    engine::Image* veil = BackdropOf(*RootComponent());
    // The sprite also serves as a flag: left null, it tells PositionFrameCoroutine to set up no
    // cut-out material.
    _sprite = nullptr;
    if (GetBool(bag, PARAM_NO_BACKGROUND)) {
        if (veil) {
            veil->SetColor(engine::Color(1, 1, 1, 0));
        }
    } else {
        _sprite = SpriteAssets::GetSprite(Sprites::RectangleMask->Path());
    }

    const base::Ref<BaseComponent> frame = Find(CNST_HighlightPopup::PATH_HIGHLIGHT_FRAME_FRAME);
    // Even without a visible frame this node is placed over the element, because the touch filter
    // takes its window from it. That is why only the image is switched off below.
    _highlightRect = &frame->GetNode();
    // Hidden until the element is found, as its position is still the layout's or the last
    // target's. It takes no touches itself, since it lies right over the element.
    frame->SetRaycastTarget(false)->Hide();
    if (auto* image = frame->FindComponent<engine::Image>()) {
        image->SetEnabled(!GetBool(bag, PARAM_NO_FRAME));
    }

    engine::Node& root = RootComponent()->GetNode();
    auto* filter = root.GetRaw<HighlightRaycastFiler>();
    if (!filter) {
        filter = root.Add<HighlightRaycastFiler>().Get();
    }
    // Until the element is found, the veil lets every touch through.
    filter->SetHighlightRect(nullptr)->SetPadding(
        GetInt(bag, PARAM_RAYCAST_PADDING_LEFT), GetInt(bag, PARAM_RAYCAST_PADDING_RIGHT),
        GetInt(bag, PARAM_RAYCAST_PADDING_TOP), GetInt(bag, PARAM_RAYCAST_PADDING_BOTTOM));

    // Two coroutines at once would pull the one frame to two elements.
    if (_coroutine) {
        CoroutineManager::Instance().StopCoroutine(_coroutine);
    }
    _coroutine = CoroutineManager::Instance().StartCoroutine(PositionFrameCoroutine(parameters));
}

// The bag is taken by value because the coroutine outlives its caller; `bag` refers into that copy
// across each wait.
base::Task HighlightPopupController::PositionFrameCoroutine(ParametersRef parameters) {
    const ControllerParameters& bag = *parameters;
    const std::string id = bag.GetString(PARAM_ID);
    const auto extraHeight = static_cast<float>(GetInt(bag, PARAM_VERTICAL_EXTRA));
    const int offset = GetInt(bag, PARAM_OFFSET);

    // The element may belong to a panel that opens a frame later, so it is looked for until it is there.
    base::Ref<engine::Node> target;
    while (!(target = UI().Canvas() ? GetTarget(id, UI().Canvas()->GetNode()) : nullptr)) {
        co_await base::NextFrame();
    }
    _target = target;
    const base::Ref<BaseComponent> root = RootComponent();
    if (auto* filter = root->GetNode().GetRaw<HighlightRaycastFiler>()) {
        // From here on the veil holds back touches outside the window. There is no wait between
        // this line and the first PlaceFrame, so the filter never works with an unplaced frame in
        // between.
        filter->SetHighlightRect(_highlightRect);
    }
    if (_sprite) {
        engine::Image* veil = BackdropOf(*root);
        _material = HighlightPopupModel::Init(veil ? veil->GetMaterial() : nullptr, _sprite);
        if (veil) {
            veil->SetSprite(nullptr);
        }
        // The effect's callback holds only a weak reference, so it does not keep the element alive
        // by itself.
        const base::Weak<engine::Node> weakTarget = target;
        root->SetCustomEffect(
            [weakTarget, extraHeight, offset](engine::Material& material) {
                if (const base::Ref<engine::Node> alive = weakTarget.Lock()) {
                    HighlightPopupModel::SetHighlight(engine::RectTransform::Of(*alive), material, extraHeight, offset);
                }
            },
            _material);
    }
    Find(CNST_HighlightPopup::PATH_HIGHLIGHT_FRAME_FRAME)->Show();

    // Repeated each frame because the element can move or change size, as when its panel slides in
    // or its list scrolls.
    while (const base::Ref<engine::Node> alive = _target.Lock()) {
        const engine::RectTransform& rect = engine::RectTransform::Of(*alive);
        if (_material) {
            HighlightPopupModel::SetHighlight(rect, *_material, extraHeight, offset);
            if (engine::Image* veil = BackdropOf(*root)) {
                // The material was changed in place, so the veil has to be told to take up the new
                // values.
                veil->InvalidateMaterial();
            }
        }
        PlaceFrame(rect, extraHeight, offset);
        co_await base::NextFrame();
    }
}

void HighlightPopupController::PlaceFrame(const engine::RectTransform& target, float extraHeight, int offset) const {
    engine::RectTransform& frame = engine::RectTransform::Of(*_highlightRect);
    const engine::Rect screen = target.ScreenRect();
    const float scale = _highlightRect->RawParent() ? _highlightRect->RawParent()->WorldScale().y : 1;
    // With the pivot in the upper left corner, the position set below is that corner, and extra
    // height grows downward. IsRaycastLocationValid relies on this pivot too.
    frame.SetPivot({0, 1});
    // Pixels are divided by the parent's scale, but the extra height is already in canvas units. A
    // target of 200 by 100 pixels at a scale of 2 with 10 extra gives a frame of 100 by 60.
    frame.SetSizeDelta(engine::Vec2(screen.width / scale, screen.height / scale + extraHeight));
    // The offset grows with the screen's width to height ratio: 16 on a screen of 1080 by 1920
    // raises the frame by 9.
    const float raise = static_cast<float>(offset) * static_cast<float>(engine::Screen::Width()) /
                        static_cast<float>(engine::Screen::Height());
    _highlightRect->SetPosition(engine::Vec3(screen.x, screen.y + screen.height + raise, 0));
}

void HighlightPopupController::Destroy() {
    BaseFtuePopupController::Destroy();
    // The search for the element may still be waiting, and would go on using this popup's
    // components.
    if (_coroutine) {
        CoroutineManager::Instance().StopCoroutine(_coroutine);
    }
    _sprite = nullptr;
}

HighlightPopupController::HighlightRaycastFiler* HighlightPopupController::HighlightRaycastFiler::SetHighlightRect(
    const base::Ref<engine::Node>& rect) {
    // Held weakly: if the frame goes, the filter falls back to letting touches through.
    _highlight = rect;
    return this;
}

HighlightPopupController::HighlightRaycastFiler* HighlightPopupController::HighlightRaycastFiler::SetPadding(
    int left, int right, int top, int bottom) {
    _paddingLeft = left;
    _paddingRight = right;
    _paddingTop = top;
    _paddingBottom = bottom;
    return this;
}

bool HighlightPopupController::HighlightRaycastFiler::IsRaycastLocationValid(engine::Vec2 screenPoint) const {
    const base::Ref<engine::Node> frame = _highlight.Lock();
    // False means that the veil does not take the touch, so it reaches what lies below.
    if (!frame) {
        return false;
    }
    const engine::RectTransform& rect = engine::RectTransform::Of(*frame);
    engine::Vec2 local = rect.ScreenToLocal(screenPoint);
    // Local points count from the upper left pivot with y upward, so those inside the frame have a
    // negative y. The flip makes y the distance down from the top edge.
    local.y = -local.y;
    const auto left = static_cast<float>(_paddingLeft);
    const auto top = static_cast<float>(_paddingTop);
    const bool inside = local.x >= left && local.y >= top &&
                        local.x <= left + rect.Width() - static_cast<float>(_paddingRight) &&
                        local.y <= top + rect.Height() - static_cast<float>(_paddingBottom);
    // Reversed on purpose of the filter: a touch inside the window is refused by the veil and so
    // reaches the element, while one outside it is caught.
    return !inside;
}

}  // namespace tidecrown
