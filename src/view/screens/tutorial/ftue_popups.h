#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "engine/input/event_handlers.h"
#include "engine/math.h"
#include "engine/scene/behaviour.h"
#include "view/ui/screens/base_controller.h"

namespace engine {
class Material;
class Node;
class RectTransform;
class ScrollRect;
class Sprite;
}  // namespace engine

namespace tidecrown {

class HighlightPopupModel;
class IconData;

/// A tutorial popup that points at an element of the other screens.
class BaseFtuePopupController : public BasePopUpController {
public:
    /// Depth first, the earlier branch first; with an active search only an element whose own switch is on counts.
    [[nodiscard]] base::Ref<engine::Node> GetTarget(std::string_view id, const engine::Node& parent) const;

protected:
    /// Puts the press recorder of the developer tools on the root, once.
    void AttachPressRecorder() const;

    base::Weak<engine::Node> _target;
    bool _activeSearch = true;
};

/// The mentor's words, or a plain text box next to an element.
class FtuePopupController final : public BaseFtuePopupController {
public:
    static constexpr const char* PARAM_MESSAGE = "Message";
    static constexpr const char* PARAM_HERO = "Hero";
    static constexpr const char* PARAM_NOBGR = "NoBGR";
    static constexpr const char* PARAM_ANCHOR = "Anchor";
    static constexpr const char* PARAM_OFFSET_LEFT = "OffsetLeft";
    static constexpr const char* PARAM_OFFSET_TOP = "OffsetTop";
    static constexpr const char* PARAM_TARGET_ID = "TargetID";
    static constexpr const char* PARAM_ENABLED = "Enabled";

    /// An open one takes the new words in place of a second.
    static void Show(std::string_view message, bool withHero, bool hideBackground, std::string_view anchor,
                     int offsetLeft, int offsetTop, std::string_view targetID, bool enabled);
    static void Show(std::string_view message, bool withHero, bool hideBackground, std::string_view anchor,
                     int offsetLeft, int offsetTop);

    void InitObjects() override;
    void Destroy() override;
    void Init(const ParametersRef& parameters);
    /// The words alone.
    void Update(const ParametersRef& parameters);

private:
    void ShowMessage(const std::string& message);
    void SetBackdrop(bool hidden, bool enabled);
    base::Task PositionTextBoxCoroutine(engine::Vec2 offset);
    /// Raises the mentor and her words above the rows, texts and buttons of the panel below and the HUD's quest bar,
    /// whenever they would cover one. Where the rows fill the screen, the lists end above her instead.
    base::Task StandClearCoroutine();
    /// The least lift, in canvas units from her own low place, that clears all those places; none when no lift does.
    [[nodiscard]] std::optional<float> LiftClearOf(const std::vector<base::Rect>& taken) const;
    void Lift(float lift);
    /// Ends the views of the open panel's lists above her where she stands over their lower rows; the rows there
    /// scroll up into sight.
    void EndListsAbove();
    /// Gives the lists back the views that they had.
    void RestoreLists();

    /// A list whose view ends above her, and what its view was.
    struct ShortenedList {
        base::Weak<engine::ScrollRect> scroll;
        base::Weak<engine::RectTransform> view;
        base::Weak<engine::RectTransform> formerViewport;  // none where it scrolled within its own rectangle
        engine::Vec2 offsetMin;
    };

    base::TaskHandle _coroutine;
    base::TaskHandle _standingClear;
    base::Ref<BaseComponent> _desc;
    std::optional<float> _backdropAlpha;  // the layout's
    engine::Vec2 _heroPlace;              // the layout's, as are the words'
    engine::Vec2 _wordsPlace;
    float _lift = 0;
    std::vector<ShortenedList> _shortened;
    base::Weak<BaseController> _shortenedPanel;
};

/// A close-up picture with a line of text; a tap anywhere closes it.
class FTUEImagePopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_IMAGE = "Image";
    static constexpr const char* PARAM_TEXT = "Message";

    static void Show(const base::Ref<IconData>& image, std::string_view text);

    void InitObjects() override;
};

/// Darkens the screen but for one element, which alone takes touches.
class HighlightPopupController final : public BaseFtuePopupController {
public:
    static constexpr const char* PARAM_ID = "ID";
    static constexpr const char* PARAM_NO_FRAME = "Frame";
    static constexpr const char* PARAM_NO_BACKGROUND = "Background";
    static constexpr const char* PARAM_RAYCAST_PADDING_LEFT = "Padding left";
    static constexpr const char* PARAM_RAYCAST_PADDING_RIGHT = "Padding right";
    static constexpr const char* PARAM_RAYCAST_PADDING_TOP = "Padding top";
    static constexpr const char* PARAM_RAYCAST_PADDING_BOTTOM = "Padding bottom";
    static constexpr const char* PARAM_ACTIVE_TARGET = "Active Target";
    static constexpr const char* PARAM_VERTICAL_EXTRA = "Vertical Value";
    static constexpr const char* PARAM_OFFSET = "Offset";

    static void Show(std::string_view id, bool noFrame, bool noBgr, int padLeft, int padRight, int padTop,
                     int padBottom, bool activeTarget, int vertExtra, int offset);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    void Init(const ParametersRef& parameters);

    /// Lets the touches inside the frame's window through the veil, and only those, once the element is found.
    class HighlightRaycastFiler final : public engine::Behaviour, public engine::IHitFilter {
    public:
        HighlightRaycastFiler* SetHighlightRect(const base::Ref<engine::Node>& rect);
        HighlightRaycastFiler* SetPadding(int left, int right, int top, int bottom);
        [[nodiscard]] bool IsRaycastLocationValid(engine::Vec2 screenPoint) const;
        [[nodiscard]] bool AcceptsHit(engine::Vec2 screenPoint) const override {
            return IsRaycastLocationValid(screenPoint);
        }

    private:
        base::Weak<engine::Node> _highlight;
        int _paddingLeft = 0;
        int _paddingRight = 0;
        int _paddingTop = 0;
        int _paddingBottom = 0;
    };

private:
    base::Task PositionFrameCoroutine(ParametersRef parameters);
    void PlaceFrame(const engine::RectTransform& target, float extraHeight, int offset) const;

    base::Ref<engine::Node> _highlightRect;
    base::TaskHandle _coroutine;
    base::Ref<HighlightPopupModel> _model;
    base::Ref<engine::Sprite> _sprite;
    base::Ref<engine::Material> _material;
};

}  // namespace tidecrown
