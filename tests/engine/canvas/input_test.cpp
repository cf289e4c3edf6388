/*
 * Plays touches, keys and typed text through whole frames and checks which node they reach and
 * what the controls report. InputTest puts buttons, panels and a slider on the canvas and counts
 * clicks or records values. InputFieldTest keeps one field, focused by a click before each test,
 * and records the text after every change that the field tells of.
 */
#include "canvas_fixture.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/slider.h"
#include "engine/input/event_system.h"
#include "engine/loop/screen.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Lets touches left of 50 through to what lies below and takes the others, so one panel can be
// tested both ways.
class Hole final : public Behaviour, public IHitFilter {
    [[nodiscard]] bool AcceptsHit(Vec2 point) const override { return point.x > 50; }
};

class InputTest : public CanvasTest {
protected:
    Button& CountingButton(Rect area) {
        auto& button = Add<Button>(Panel(root, area).GetRect());
        button.OnClick.Add([this] { ++clicks; });
        return button;
    }

    int clicks = 0;
};

TEST_F(InputTest, AQuickClickIsAPressAndThenARelease) {
    // All three events are queued before a frame runs. The first frame takes the press alone and
    // the second the release, while the move still waits, so the pointer is at (10, 20).
    Input::Click({10, 20});
    Input::MovePointer({300, 300});
    loop.Step();
    EXPECT_TRUE(Input::PointerWentDown() && !Input::PointerWentUp());
    loop.Step();
    EXPECT_TRUE(Input::PointerWentUp() && !Input::IsPointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    // A touch still counts in the frame of its release and is gone in the next.
    EXPECT_EQ(Input::TouchCount(), 1);
    loop.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheFirstFingerIsThePointer) {
    Input::PressPointer({10, 10}, 0);
    Input::PressPointer({90, 90}, 1);
    loop.Step();
    Input::MovePointer({95, 90}, 1);
    loop.Step();
    // From (90, 90) to (95, 90) in this frame. The second finger's moves and its release leave the
    // pointer as it was.
    EXPECT_EQ(Input::TouchAt(1).delta, Vec2(5, 0));
    Input::ReleasePointer({95, 90}, 1);
    loop.Step();
    EXPECT_FALSE(Input::PointerWentUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 10));
}

TEST_F(InputTest, AClickBubblesAndNeedsBothEndsOnAUsableButton) {
    Button& button = CountingButton({0, 0, 100, 100});
    Label(button.GetRect(), {0, 0, 50, 50}, "Go");
    // The press lands on the label and the release on the bare button; both count as the button's.
    Drag({10, 10}, {90, 90});
    Release();
    EXPECT_EQ(clicks, 1);

    Drag({10, 10}, {200, 200});
    Release();
    Drag({10, 10}, {10, 10});
    // Drops the press while the pointer is held: the button goes back to its plain colour, and the
    // release that follows is no click.
    EventSystem::DropTouches();
    EXPECT_EQ(button.GetRect().parts.graphic->DrawnColor(), Color::WHITE);
    Release();
    button.SetEnabled(false);
    Click({10, 10});
    button.SetEnabled(true);
    button.SetInteractable(false);
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AClickInAFieldEndsThereAndNotInWhatHoldsIt) {
    Button& button = CountingButton({0, 0, 100, 100});
    auto& field = Add<InputField>(Panel(button.GetRect(), {0, 0, 50, 50}).GetRect());
    // The point lies in the field and in the button around it. The field takes the click, so it
    // does not go on to the button.
    Click({10, 10});
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(clicks, 0) << "a popup that closes at a click on its body would close as its field is chosen";
}

TEST_F(InputTest, WhatIsOnTopTakesTheTouch) {
    const Button& button = CountingButton({0, 0, 100, 100});
    const auto hit = [](float x) { return CanvasSystem::HitTest({x, 10}); };
    // Made later, the veil lies over the button and takes touches though it is clear.
    Image& veil = Panel(root, {0, 0, 600, 800}, Color::CLEAR);
    EXPECT_EQ(hit(10), &veil.GetNode());
    Add<Hole>(veil.GetRect());
    EXPECT_EQ(hit(10), &button.GetNode());
    EXPECT_EQ(hit(60), &veil.GetNode());

    // Its own sorting order lifts the button above the veil. With hit testing off there and the
    // veil catching nothing, no node is left to hit.
    auto& popup = Add<Canvas>(button.GetRect());
    popup.SetOverrideSorting(true);
    popup.SetSortingOrder(100);
    EXPECT_EQ(hit(60), &button.GetNode());
    popup.SetHitTesting(false);
    veil.SetCatchesTouches(false);
    EXPECT_FALSE(hit(60));
}

TEST_F(InputTest, AButtonThatClosesItsScreenKeepsTheClickFromTheWorld) {
    Button& button = CountingButton({0, 0, 100, 100});
    // The second listener destroys the button in the middle of its own click. The pointer must
    // still count as over the UI for that frame, or the game would take the click too.
    button.OnClick.Add([&] {
        button.GetNode().Destroy();
        EventSystem::DropTouches();
    });
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    loop.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(InputTest, ASliderRaisesEachChangeOnce) {
    RectTransform& track = Panel(root, {100, 0, 200, 40}).GetRect();
    RectTransform& handle = Panel(track, {-15, 0, 30, 40}).GetRect();
    auto& slider = Add<Slider>(track);
    slider.SetParts(nullptr, &handle);
    std::vector<float> values;
    slider.OnValueChanged.Add([&](float value) { values.push_back(value); });
    slider.SetWholeNumbers(true);
    slider.SetMaxValue(10);
    // 2.5 becomes 2 and is told; 2.2 becomes 2 as well, which is no change.
    slider.SetValue(2.5F);
    slider.SetValue(2.2F);
    // The track gives 20 units to a step, so at 2 the handle's centre is at 140 and the press is
    // 12 to its right. That distance is kept: 192 puts the centre at 180, which is 4, where a jump
    // to the pointer would give 5.
    Drag({152, 20}, {192, 20}, 1);  // by the handle's edge
    Release();
    EXPECT_EQ(handle.ScreenRect().Center().x, 180);
    // 195 along the track is 9.75, so 10. The new maximum then pulls the value down to 7, and a
    // minimum above that maximum pushes it to 9.
    Click({295, 20});
    slider.SetMaxValue(7);
    slider.SetMinValue(9);
    EXPECT_THAT(values, ElementsAre(2, 4, 10, 7, 9));
}

class InputFieldTest : public CanvasTest {
protected:
    InputFieldTest() {
        field.SetTextGraphic(&text);
        field.SetPlaceholder(&placeholder);
        field.OnValueChanged.Add([this](const std::string& value) { changes.push_back(value); });
        Click({100, 50});
    }

    void Type(std::string typed) {
        Input::TypeText(std::move(typed));
        Settle();
    }

    void Press(Key key, bool shift = false, bool control = false) {
        Input::PressKey(key, shift, control);
        Settle();
    }

    // Made before the constructor's body runs, and in this order, since the two labels are
    // children of the field.
    InputField& field = Add<InputField>(Panel(root, {0, 0, 200, 100}).GetRect());
    Text& text = Label(field.GetRect(), {0, 0, 200, 100}, "");
    Text& placeholder = Label(field.GetRect(), {0, 0, 200, 100}, "Name");
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, EditsSelectsAndPastes) {
    Type("cafe\u0301 δ");
    EXPECT_FALSE(placeholder.IsEnabled());
    // Selects the δ, cuts it, steps over the space and deletes the e with its accent as one
    // character, though it is two code points. The δ is then pasted at the start.
    Press(Key::Left, true);
    Press(Key::X, false, true);
    Press(Key::Left);
    Press(Key::Backspace);
    Press(Key::Home);
    Press(Key::V, false, true);
    // The field already holds this text, so no fifth change is told.
    field.SetText("δcaf ");
    EXPECT_THAT(changes, ElementsAre("cafe\u0301 δ", "cafe\u0301 ", "caf ", "δcaf "));

    // Selects the whole text, which Delete or typing would replace if the field were not
    // read-only.
    Drag({1, 90}, {190, 90});
    Release();
    EXPECT_EQ(field.SelectedText(), "δcaf ");
    field.SetReadOnly(true);
    Press(Key::Delete);
    Type("x");
    EXPECT_EQ(changes.size(), 4);
}

TEST_F(InputFieldTest, LimitsAndValidatesWhatComesIn) {
    field.SetCharacterLimit(5);
    field.AddValidator(
        [](const std::string&, int position, char32_t added) { return position == 0 && added == U' ' ? 0 : added; });
    // The validator drops the leading space, and the line break comes in as one space. An emoji
    // counts as two: "a b" and one make 5, so the second finds no room. At a limit of 4 the first
    // goes whole, not by half.
    Screen::SetClipboard(" a\r\nb\U0001F600\U0001F600");
    Press(Key::V, false, true);
    EXPECT_EQ(field.GetText(), "a b\U0001F600");
    field.SetCharacterLimit(4);
    EXPECT_EQ(field.GetText(), "a b");

    field.SetKeyboardType(KeyboardType::NumberPad);
    // With all selected, the refused "x" leaves the text alone; "1,2" replaces it and loses its
    // comma.
    Press(Key::A, false, true);
    Type("x");
    EXPECT_EQ(field.GetText(), "a b");
    Type("1,2");
    EXPECT_EQ(field.GetText(), "12");
}

TEST_F(InputFieldTest, ShowsACompositionWithoutTakingIt) {
    Loop::Post({.kind = WindowEvent::Kind::Composition, .text = "ka"});
    Settle();
    // Enter belongs to the composition here: it neither ends the editing nor makes the shown text
    // the field's own.
    Press(Key::Enter);
    EXPECT_EQ(text.GetText(), "ka");
    EXPECT_TRUE(field.IsFocused() && changes.empty());
    Type("か");
    EXPECT_EQ(text.GetText(), "か");
}

TEST_F(InputFieldTest, TellsHowEditingEndedAndKeepsEscapeFromTheGame) {
    int ends = 0;
    field.OnEndEdit.Add([&] { ++ends; });
    // The first Escape ends the editing and goes no further; the second finds no focused field and
    // reaches the game.
    Press(Key::Escape);
    EXPECT_EQ(field.GetKeyboardStatus(), KeyboardStatus::Canceled);
    EXPECT_FALSE(Input::BackPressed());
    Press(Key::Escape);
    EXPECT_TRUE(Input::BackPressed());

    field.Focus();
    Press(Key::Enter);
    EXPECT_EQ(field.GetKeyboardStatus(), KeyboardStatus::Done);

    field.SetLineType(LineType::MultiLineNewline);
    field.Focus();
    // Enter now adds a line and keeps the focus. Up and End go to the end of "ab", where the "c"
    // comes in.
    Type("ab");
    Press(Key::Enter);
    Press(Key::Up);
    Press(Key::End);
    Type("c");
    EXPECT_EQ(field.GetText(), "abc\n");
    Click({400, 400});
    EXPECT_EQ(field.GetKeyboardStatus(), KeyboardStatus::LostFocus);
    // One each for Escape, Enter on a single line and the click elsewhere.
    EXPECT_EQ(ends, 3);
}

}  // namespace
}  // namespace engine
