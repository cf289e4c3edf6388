#include "view/screens/kingdom/marches/start_rally_popup_controller.h"
#include "view/screens/kingdom/rallies/reinforce_panel_controller.h"

namespace tidecrown {
namespace {

TEST(StartRallyPopup, NamesEachWaitInMinutesOrHours) {
    std::vector<std::string> labels;
    for (const int minutes : StartRallyPopupController::tempDesignDataOptions) {
        labels.push_back(StartRallyPopupController::OptionLabel(minutes));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"5 minutes", "10 minutes", "30 minutes", "1 hour", "8 hours"}));
    EXPECT_EQ(StartRallyPopupController::OptionLabel(90), "90 minutes");
}

TEST(ReinforcePanelScrollHelper, TheBlockScrollsAwayUntilItReachesTheHeader) {
    constexpr float GROUP = -300;
    constexpr float HEADER = -100;  // the block may rise by 200
    const struct {
        float content;
        float vg;
        ReinforcePanelScrollHelper::Placement expected;
    } cases[] = {
        {0, GROUP, {GROUP, 0, 0}},        // at the top
        {50, GROUP, {-250, 0, 50}},       // the block rises, the list stays
        {250, GROUP, {HEADER, 50, 200}},  // past the header only the list scrolls
        {20, HEADER, {HEADER, 20, 200}},  // and keeps the whole offset
        {-200, HEADER, {GROUP, 0, 0}},    // back to the top
        {-50, GROUP, {GROUP, -50, 0}},    // overscroll above the top moves the list alone
    };
    for (const auto& [content, vg, expected] : cases) {
        const auto placed = ReinforcePanelScrollHelper::Place(content, vg, GROUP, HEADER);
        EXPECT_FLOAT_EQ(placed.vg, expected.vg) << content << " " << vg;
        EXPECT_FLOAT_EQ(placed.content, expected.content) << content << " " << vg;
        EXPECT_FLOAT_EQ(placed.header, expected.header) << content << " " << vg;
    }
}

}  // namespace
}  // namespace tidecrown
