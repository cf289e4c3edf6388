/*
 * Runs an immediate-mode interface on top of canvas nodes that are kept and reused. `Frame` raises
 * `onGui` twice, once to lay out and once to draw; in the drawing pass the controls read the
 * pointer, answer their caller at once and fill the next `Piece` of a pool. Buttons, toggles and
 * fields are known by their number in the order of calls, so handlers must call them in the same
 * order in both passes and from frame to frame, or presses and focus land on another control. Keys
 * wait in a queue until the focused field is drawn. Rectangles have y down from the screen's top
 * left.
 */
#include "engine/gui/immediate_gui.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/scene/node.h"
#include "engine/text/font.h"

namespace engine {
namespace {

constexpr int TOP_ORDER = 30000;  // above every screen's canvas
constexpr float WHEEL_STEP = 60;  // pixels a notch
constexpr float DIMMED = 0.5F;

/// One box with its caption, kept between frames and reused in the order of drawing.
struct Piece {
    base::Ref<Node> node;
    base::Ref<Image> background;
    base::Ref<Text> caption;
};

// `view` is where the content shows, `content` is its extent in its own coordinates, and `scroll`
// is how far it has moved, already clamped.
struct ScrollView {
    Rect view;
    Rect content;
    Vec2 scroll;
};

// Cleared before each pass, so that both passes hand out the same places. `x` and `rowHeight`
// count only within a horizontal row.
struct LayoutCursor {
    float y = 0;
    bool horizontal = false;
    float x = 0;
    float rowHeight = 0;
};

struct GuiState {
    base::Event<> onGui;
    ImmediateGui::Pass pass = ImmediateGui::Pass::Draw;
    GuiSkin skin;
    Color tint = Color::WHITE;
    bool enabled = true;

    // Filled while the frame's controls run. `lastShown` is the finished copy, which callers from
    // outside read, so they don't meet a half-filled list.
    std::vector<ImmediateGui::Shown> shown;
    std::vector<ImmediateGui::Shown> lastShown;
    // Boxes and labels take no number, so they may come and go without shifting the identity of
    // other controls.
    int nextId = 0;

    // -1 stands for none, here and in the focus, as numbers start at 0.
    int pressedId = -1;
    int focusId = -1;
    // The text being edited. While a field has the focus, this is what it returns, whatever text
    // its caller passes in.
    std::string focusText;
    bool selectAll = false;
    std::vector<WindowEvent> keys;  // since the last drawing pass, while a field has the focus

    std::vector<ScrollView> scrolls;
    LayoutCursor cursor;

    base::Ref<Node> root;
    std::vector<Piece> pieces;
    size_t used = 0;
};

GuiState& State() {
    static GuiState state;
    return state;
}

Vec2 FromTopLeft(Vec2 screenPoint) {
    // Pointer positions have y up. On a screen 1080 high, a pointer at y 1000 is 80 from the top.
    return {screenPoint.x, static_cast<float>(Screen::Height()) - screenPoint.y};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// Where a rectangle of the innermost scroll view's content shows; none when it is out of view.
std::optional<Rect> Placed(Rect rect) {
    const GuiState& state = State();
    if (state.scrolls.empty()) {
        return rect;
    }
    // Only the innermost view is applied, so offsets of nested views do not add up.
    const ScrollView& scroll = state.scrolls.back();
    Rect placed = rect;
    placed.x += scroll.view.x - scroll.content.x - scroll.scroll.x;
    // With a view at y 100, content from 0 and a scroll of 30, a control at y 50 shows at 50 + 100
    // - 0 - 30 = 120.
    placed.y += scroll.view.y - scroll.content.y - scroll.scroll.y;
    constexpr float SLACK = 1;
    // A control that sticks out above or below is dropped whole rather than cut. In a view from
    // 100 to 300, one 20 high at 285 ends at 305, past 301, and is not shown. The sides are not
    // tested.
    if (placed.y < scroll.view.y - SLACK || placed.y + placed.height > scroll.view.y + scroll.view.height + SLACK) {
        return std::nullopt;
    }
    return placed;
}

Piece& NextPiece() {
    GuiState& state = State();
    if (!state.root.IsAlive()) {
        // The pieces were children of the lost root, so they cannot be used again.
        state.pieces.clear();
        state.root = Node::Create("ImmediateGui");
        state.root->SurviveSceneLoads();
        const auto canvas = state.root->Add<Canvas>();
        canvas->SetSortingOrder(TOP_ORDER);
        // The controls read the pointer from `Input` themselves and need no hits from the canvas.
        canvas->SetHitTesting(false);
    }
    if (state.used == state.pieces.size()) {
        Piece piece;
        piece.node = &RectTransform::Create("Control", state.root)->GetNode();
        piece.background = piece.node->Add<Image>();
        piece.background->SetCatchesTouches(false);
        const auto captionNode = RectTransform::Create("Caption", piece.node);
        captionNode->SetAnchors(Vec2(0), Vec2(1));
        // Leaves a margin of 6 at the sides and 2 above and below: a box of 100 by 30 has a
        // caption area of 88 by 26.
        captionNode->SetOffsets(Vec2(6, 2), Vec2(-6, -2));
        piece.caption = captionNode->GetNode().Add<Text>();
        piece.caption->SetFont(Font::Default());
        piece.caption->SetCatchesTouches(false);
        state.pieces.push_back(piece);
    }
    Piece& piece = state.pieces[state.used++];
    // A piece left over in an earlier frame was switched off by `Frame`. The reference returned
    // holds only until the pool next grows.
    piece.node->SetActive(true);
    return piece;
}

void Show(ImmediateGui::Kind kind, Rect rect, std::string_view text, Color background, Alignment alignment,
          std::optional<Color> textColor = {}) {
    GuiState& state = State();
    // The rectangle recorded is the placed one, in screen coordinates, so it can be compared with
    // the pointer directly.
    state.shown.push_back({kind, std::string(text), rect, state.enabled});
    Piece& piece = NextPiece();
    RectTransform& place = piece.background->GetRect();
    // With anchors and pivot at the top left, only the sign of y has to change: a rectangle at y
    // 80 gets the anchored position -80.
    place.SetAnchors(Vec2(0, 1), Vec2(0, 1));
    place.SetPivot(Vec2(0, 1));
    place.SetAnchoredPosition(Vec2(rect.x, -rect.y));
    place.SetSizeDelta(Vec2(rect.width, rect.height));
    // Alpha stays at 1, so a disabled control gets darker but no more transparent.
    const Color dim = state.enabled ? Color::WHITE : Color{DIMMED, DIMMED, DIMMED, 1};
    piece.background->SetColor(Times(Times(background, state.tint), dim));
    // When the piece had the same caption last frame, `Text` sees no change and keeps its shaping.
    piece.caption->SetText(std::string(text));
    piece.caption->SetFontSize(state.skin.fontSize);
    piece.caption->SetAlignment(alignment);
    piece.caption->SetColor(Times(Times(textColor.value_or(state.skin.textColor), state.tint), dim));
}

/// Whether this frame's press began in the rectangle, and so the control takes the pointer.
void TakePress(int id, Rect placed) {
    GuiState& state = State();
    if (state.enabled && Input::PointerWentDown() && placed.Contains(FromTopLeft(Input::PointerPosition()))) {
        // Where controls overlap, the one called later overwrites the earlier and gets the press.
        state.pressedId = id;
    }
}

bool Released(int id, Rect placed) {
    const GuiState& state = State();
    // Press and release must both fall on the control, so sliding off before letting go cancels
    // the click.
    return state.enabled && Input::PointerWentUp() && state.pressedId == id &&
           placed.Contains(FromTopLeft(Input::PointerPosition()));
}

void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so popping goes on up to its
        // first byte. For C3 A9, A9 is a continuation and C3 ends the loop.
        if ((last & 0xC0) != 0x80) {
            return;
        }
    }
}

/// Applies the typing of this frame to the focused field.
void Type(bool multiLine) {
    GuiState& state = State();
    for (const WindowEvent& event : state.keys) {
        if (event.kind == WindowEvent::Kind::Text) {
            state.focusText = state.selectAll ? event.text : state.focusText + event.text;
            state.selectAll = false;
        } else if (event.kind != WindowEvent::Kind::KeyDown) {
            continue;
        } else if (event.key == Key::A && event.control) {
            state.selectAll = true;
        } else if (event.key == Key::Backspace) {
            state.selectAll ? state.focusText.clear() : RemoveLastCharacter(state.focusText);
            state.selectAll = false;
        } else if (event.key == Key::V && event.control) {
            state.focusText += Screen::Clipboard();
        } else if (event.key == Key::Enter && multiLine && !event.control) {
            // In a field of several lines, Enter starts a new one, and Control with Enter falls
            // through to the next branch and ends the editing.
            state.focusText += '\n';
        } else if (event.key == Key::Enter || event.key == Key::Escape) {
            state.focusId = -1;
            Screen::StopTextInput();
        }
    }
    state.keys.clear();
}

std::string Field(Rect rect, const std::string& text, bool multiLine, bool selectOnFocus = false) {
    GuiState& state = State();
    // The number is taken before any return, so the count stays the same in both passes and for
    // fields out of view.
    const int id = state.nextId++;
    const std::optional<Rect> placed = Placed(rect);
    if (state.pass == ImmediateGui::Pass::Layout || !placed) {
        // A focused field that is scrolled out of view still answers with the edited text, so the
        // edit is not lost. Its keys stay queued until it is drawn again.
        return state.focusId == id ? state.focusText : text;
    }
    if (state.enabled && Input::PointerWentDown() && placed->Contains(FromTopLeft(Input::PointerPosition()))) {
        // A press inside the field that already has the focus leaves its text and selection as
        // they are.
        if (state.focusId != id) {
            state.focusId = id;
            state.focusText = text;
            state.selectAll = selectOnFocus;
            // Keys still queued were meant for the field that had the focus before.
            state.keys.clear();
            Screen::StartTextInput(*placed);
        }
    }
    std::string result = text;
    if (state.focusId == id) {
        Type(multiLine);
        // `Type` may just have ended the focus, but its text is still returned in this call, so
        // the caller gets the last edit.
        result = state.focusText;
    }
    const Color background = state.focusId == id ? Color{0.15F, 0.2F, 0.3F, 1} : state.skin.fieldBackground;
    Show(multiLine ? ImmediateGui::Kind::TextArea : ImmediateGui::Kind::TextField, *placed, result, background,
         multiLine ? Alignment::UpperLeft : Alignment::MiddleLeft);
    return result;
}

/// The width that a caption needs in a row; no font is asked, an estimate serves here.
float WidthOf(std::string_view text) {
    constexpr float PADDING = 24;
    constexpr float EM_SHARE = 0.55F;
    // At font size 20, ten characters need 10 * 20 * 0.55 + 24 = 134. Bytes are counted, so text
    // beyond ASCII gets more room.
    return static_cast<float>(text.size()) * static_cast<float>(State().skin.fontSize) * EM_SHARE + PADDING;
}

float RowHeight() {
    constexpr float LINE = 1.8F;
    return static_cast<float>(State().skin.fontSize) * LINE;
}

/// The next place of the automatic layout.
Rect NextInLayout(float width, float height) {
    LayoutCursor& cursor = State().cursor;
    if (cursor.horizontal) {
        // Within a row, y stands still and the tallest control is remembered for `EndHorizontal`.
        const Rect rect{cursor.x, cursor.y, width, height};
        cursor.x += width + 4;
        cursor.rowHeight = std::max(cursor.rowHeight, height);
        return rect;
    }
    // Outside a row, the width asked for is ignored and the control spans the screen. One 36 high
    // at y 0 puts the next at 40.
    const Rect rect{0, cursor.y, static_cast<float>(Screen::Width()), height};
    cursor.y += height + 4;
    return rect;
}

void RunPass(ImmediateGui::Pass pass) {
    GuiState& state = State();
    state.pass = pass;
    // Starting both passes from the same state gives each control the same number and place in
    // both. It also keeps a handler's tint, disabling or open scroll view from leaking into the
    // next pass.
    state.nextId = 0;
    state.cursor = {};
    state.scrolls.clear();
    state.tint = Color::WHITE;
    state.enabled = true;
    state.onGui.Raise();
}

void Frame() {
    GuiState& state = State();
    state.shown.clear();
    state.used = 0;
    const int focusBefore = state.focusId;
    RunPass(ImmediateGui::Pass::Layout);
    RunPass(ImmediateGui::Pass::Draw);
    // If the press gave the focus to another field, `focusId` has changed during the drawing pass,
    // and that new focus must stay.
    if (Input::PointerWentDown() && state.focusId == focusBefore && focusBefore >= 0) {
        // A press anywhere else takes the keyboard away from the field.
        const Vec2 point = FromTopLeft(Input::PointerPosition());
        const bool onField = std::ranges::any_of(state.shown, [&](const ImmediateGui::Shown& shown) {
            return (shown.kind == ImmediateGui::Kind::TextField || shown.kind == ImmediateGui::Kind::TextArea) &&
                   shown.rect.Contains(point);
        });
        if (!onField) {
            state.focusId = -1;
            Screen::StopTextInput();
        }
    }
    // Fewer controls ran than before: with five numbered 0 to 4, a focus on 5 belongs to none of
    // them.
    if (state.focusId >= state.nextId) {
        state.focusId = -1;
    }
    // Cleared only after the passes, as `Released` still compares the number in the frame of the
    // release.
    if (Input::PointerWentUp()) {
        state.pressedId = -1;
    }
    // Pieces that no control used in this frame are hidden but kept for later ones.
    for (size_t i = state.used; i < state.pieces.size(); ++i) {
        state.pieces[i].node->SetActive(false);
    }
    state.lastShown = state.shown;
}

/// While a field has the focus it takes the keyboard, Escape included.
bool TakeKeyboard(const WindowEvent& event) {
    GuiState& state = State();
    if (state.focusId < 0) {
        return false;
    }
    // Events wait here until `Type` applies them, in the drawing pass that follows.
    state.keys.push_back(event);
    return true;
}

}  // namespace

void ImmediateGui::Install() {
    Input::SetKeyboardFilter(&TakeKeyboard);
    Loop::Events().OnAfterFrame.Add(&Frame);
    Loop::Events().OnShutdown.Add([] {
        GuiState& state = State();
        // The state is static and outlives the loop, so its references to nodes have to be let go
        // here.
        state.root = nullptr;
        state.pieces.clear();
        state.shown.clear();
        state.lastShown.clear();
        state.focusId = -1;
        state.pressedId = -1;
        state.keys.clear();
    });
}

base::Event<>& ImmediateGui::OnGui() {
    return State().onGui;
}

ImmediateGui::Pass ImmediateGui::CurrentPass() {
    return State().pass;
}

GuiSkin& ImmediateGui::Skin() {
    return State().skin;
}

Color& ImmediateGui::Tint() {
    // Holds for the controls called after it is set, until the end of the pass. The next pass
    // starts from white again.
    return State().tint;
}

bool& ImmediateGui::Enabled() {
    return State().enabled;
}

void ImmediateGui::Box(Rect rect, std::string_view text) {
    const std::optional<Rect> placed = Placed(rect);
    if (State().pass == Pass::Draw && placed) {
        Show(Kind::Box, *placed, text, State().skin.boxBackground, Alignment::UpperCenter);
    }
}

void ImmediateGui::Label(Rect rect, std::string_view text, std::optional<Color> color) {
    const std::optional<Rect> placed = Placed(rect);
    if (State().pass == Pass::Draw && placed) {
        Show(Kind::Label, *placed, text, Color::CLEAR, State().skin.labelAlignment, color);
    }
}

bool ImmediateGui::Button(Rect rect, std::string_view text) {
    GuiState& state = State();
    const int id = state.nextId++;
    const std::optional<Rect> placed = Placed(rect);
    if (state.pass == Pass::Layout || !placed) {
        // The layout pass always answers false, so a handler that runs twice a frame still acts
        // once for a click.
        return false;
    }
    // The press is taken before the release is tested, so both within a single frame still make a
    // click.
    TakePress(id, *placed);
    Show(Kind::Button, *placed, text, state.skin.buttonBackground, state.skin.buttonAlignment);
    return Released(id, *placed);
}

std::string ImmediateGui::TextField(Rect rect, const std::string& text) {
    return Field(rect, text, false);
}

std::string ImmediateGui::ReplacingTextField(Rect rect, const std::string& text) {
    return Field(rect, text, false, true);
}

std::string ImmediateGui::TextArea(Rect rect, const std::string& text) {
    return Field(rect, text, true);
}

bool ImmediateGui::Toggle(Rect rect, bool value, std::string_view text) {
    GuiState& state = State();
    const int id = state.nextId++;
    const std::optional<Rect> placed = Placed(rect);
    if (state.pass == Pass::Layout || !placed) {
        return value;
    }
    TakePress(id, *placed);
    // Nothing is kept here: the caller must store the returned value and pass it in next time. The
    // caption shows the new state at once.
    const bool flipped = Released(id, *placed) ? !value : value;
    const std::string caption = std::string(flipped ? "[x] " : "[ ] ") + std::string(text);
    Show(Kind::Toggle, *placed, caption, Color::CLEAR, Alignment::MiddleLeft);
    return flipped;
}

Vec2 ImmediateGui::BeginScrollView(Rect view, Vec2 scroll, Rect content) {
    GuiState& state = State();
    const float most = std::max(0.0F, content.height - view.height);
    // The wheel is read in the drawing pass alone, as it would otherwise count twice a frame.
    if (state.pass == Pass::Draw && Input::WheelDelta() != 0 && view.Contains(FromTopLeft(Input::PointerPosition()))) {
        scroll.y -= Input::WheelDelta() * WHEEL_STEP;
    }
    // Clamped in both passes, so a scroll left over from longer content comes back into range.
    scroll.y = std::clamp(scroll.y, 0.0F, most);
    // Content that fits gets no bar, which also keeps the division by `most` below from meeting
    // zero.
    if (state.pass == Pass::Draw && most > 0) {
        const float width = state.skin.verticalScrollbarWidth;
        // A view 200 high over content of 800 gives a thumb of 50. Scrolled by 300 of at most 600,
        // the thumb lies 150 * 300 / 600 = 75 down.
        const float thumb = view.height * view.height / content.height;
        Show(Kind::Box, {view.x + view.width - width, view.y, width, view.height}, {}, state.skin.fieldBackground,
             Alignment::UpperLeft);
        Show(Kind::Box, {view.x + view.width - width, view.y + (view.height - thumb) * scroll.y / most, width, thumb},
             {}, state.skin.buttonBackground, Alignment::UpperLeft);
    }
    // Pushed after the bar is shown, and `Show` does not go through `Placed`, so the bar stays put
    // while the content moves.
    state.scrolls.push_back({view, content, scroll});
    return scroll;
}

void ImmediateGui::EndScrollView() {
    // Needs a `BeginScrollView` before it in the same pass, as popping an empty vector is
    // undefined.
    State().scrolls.pop_back();
}

void ImmediateGui::BeginHorizontal() {
    LayoutCursor& cursor = State().cursor;
    // There is one flag and one x, so rows cannot be nested: a second begin starts again at the
    // left, at the same y.
    cursor.horizontal = true;
    cursor.x = 0;
    cursor.rowHeight = 0;
}

void ImmediateGui::EndHorizontal() {
    LayoutCursor& cursor = State().cursor;
    cursor.horizontal = false;
    // Moves below the tallest control of the row. An empty row still takes the gap of 4.
    cursor.y += cursor.rowHeight + 4;
}

void ImmediateGui::Space(float pixels) {
    LayoutCursor& cursor = State().cursor;
    (cursor.horizontal ? cursor.x : cursor.y) += pixels;
}

bool ImmediateGui::LayoutButton(std::string_view text) {
    return Button(NextInLayout(WidthOf(text), RowHeight()), text);
}

void ImmediateGui::LayoutLabel(std::string_view text) {
    Label(NextInLayout(WidthOf(text), RowHeight()), text);
}

void ImmediateGui::LayoutBox(std::string_view text, std::optional<Color> color) {
    const Rect rect = NextInLayout(WidthOf(text), RowHeight());
    const std::optional<Rect> placed = Placed(rect);
    if (State().pass == Pass::Draw && placed) {
        // Calls `Show` itself because `Box` has a fixed alignment and takes no text colour.
        Show(Kind::Box, *placed, text, State().skin.boxBackground, Alignment::MiddleCenter, color);
    }
}

std::string ImmediateGui::LayoutTextField(const std::string& text, float minWidth) {
    // The field widens as the caller's text grows, but does not get narrower than `minWidth`.
    return TextField(NextInLayout(std::max(minWidth, WidthOf(text)), RowHeight()), text);
}

std::string ImmediateGui::LayoutTextArea(const std::string& text) {
    constexpr float LINES = 4;
    return TextArea(NextInLayout(WidthOf(text), RowHeight() * LINES), text);
}

bool ImmediateGui::LayoutToggle(bool value, std::string_view text) {
    // Adds room for the mark that `Toggle` puts before the caption. The padding is counted twice,
    // once in each estimate.
    return Toggle(NextInLayout(WidthOf(text) + WidthOf("[x] "), RowHeight()), value, text);
}

const std::vector<ImmediateGui::Shown>& ImmediateGui::ShownControls() {
    return State().lastShown;
}

bool ImmediateGui::IsPointerOver() {
    const Vec2 point = FromTopLeft(Input::PointerPosition());
    // Counts labels, boxes and scroll bars as well as controls that can be pressed, going by the
    // last finished frame.
    return std::ranges::any_of(State().lastShown, [&](const Shown& shown) { return shown.rect.Contains(point); });
}

bool ImmediateGui::Owns(const Node& node) {
    const GuiState& state = State();
    return state.root.IsAlive() && node.IsWithin(*state.root);
}

bool ImmediateGui::HasFocus() {
    return State().focusId >= 0;
}

}  // namespace engine
