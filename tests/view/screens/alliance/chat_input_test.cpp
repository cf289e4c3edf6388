/*
 * Types into the chat bar of a built panel and checks what it keeps, what it sends and how tall it
 * grows. Text is set on the bar or its field, the send button is tapped through the stage, and
 * whatever the bar offers is collected in a list. Changes of height show only after the stage has
 * stepped.
 */
#include "layouts/ChatPanel.h"
#include "support/ui_stage.h"
#include "view/screens/alliance/chat/chat_input_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ChatPanel;

class ChatInput : public testing::Test {
protected:
    ChatInput() {
        bar->OnSendMessageRequest.Add(page.Get(), [this](const std::string& text) { sent.push_back(text); });
    }

    [[nodiscard]] std::string Counter() const { return page->Find(Layout::PATH_LEGHT_MESSAGE)->GetText(); }
    void Send() { stage.Tap(page->Find(Layout::PATH_SEND_MESSAGE_BUTTON)); }

    // The order of these members matters: the stage builds the page, and the bar is found in the
    // page.
    test::UiStage stage;
    ComponentRef page = stage.Build("ChatPanel");
    base::Ref<ChatInputComponent> bar = page->Find<ChatInputComponent>(Layout::PATH_CHAT_GRUP);
    std::vector<std::string> sent;
};

TEST_F(ChatInput, CutsAtFourHundredAndCountsFromThreeHundred) {
    const struct {
        int typed;
        int kept;
        const char* counter;
    } cases[] = {{299, 299, ""}, {300, 300, "300/400"}, {450, 400, "400/400"}};
    for (const auto& example : cases) {
        bar->SetInputText(std::string(static_cast<size_t>(example.typed), 'a'));
        EXPECT_EQ(bar->GetInputText().size(), static_cast<size_t>(example.kept)) << example.typed;
        EXPECT_EQ(Counter(), example.counter) << example.typed;
    }
    // In UTF-8 this is 401 bytes; a limit counted in bytes would cut the last letter in two.
    bar->SetInputText(std::string(399, 'a') + "é");
    EXPECT_EQ(bar->GetInputText(), std::string(399, 'a') + "é");  // one unit, however many bytes
}

// Line breaks at the ends are taken off what is sent, while spaces stay. A blank text sends
// nothing and is cleared, but an offered one stays in the bar.
TEST_F(ChatInput, OffersTheTextWithoutItsLineBreaksAndDropsBlankOnes) {
    const struct {
        const char* typed;
        std::vector<std::string> sent;
        const char* left;
    } cases[] = {
        {"\nLand ho\n", {"Land ho"}, "\nLand ho\n"},  // the screen clears the bar when it takes the text
        {"  Land ho  ", {"  Land ho  "}, "  Land ho  "},
        {"   ", {}, ""},
        {"", {}, ""},
    };
    for (const auto& example : cases) {
        sent.clear();
        bar->SetInputText(example.typed);
        Send();
        EXPECT_EQ(sent, example.sent) << example.typed;
        EXPECT_EQ(bar->GetInputText(), example.left) << example.typed;
    }
}

TEST_F(ChatInput, GrowsUpwardsWithItsLinesUpToItsLimit) {
    const float initial = bar->BarHeight();
    bool resized = false;
    bar->OnResize.Add(page.Get(), [&] { resized = true; });
    const auto field = page->Find<InputTextComponent>(Layout::PATH_CHAT_TEXT);
    field->SetText("one\ntwo\nthree");
    stage.Step(2);
    EXPECT_TRUE(resized);
    EXPECT_GT(bar->BarHeight(), initial);

    field->SetText(std::string(40, '\n'));
    stage.Step(2);
    // The bar grows by what the field gains over its size in the layout, so at the limit the
    // field's own height is taken off the maximum.
    EXPECT_EQ(bar->BarHeight(), initial + ChatInputComponent::MAX_INPUT_HEIGHT - field->Symbol().size.y);

    field->SetText("");
    stage.Step(2);
    EXPECT_EQ(bar->BarHeight(), initial);
}

}  // namespace
}  // namespace tidecrown
