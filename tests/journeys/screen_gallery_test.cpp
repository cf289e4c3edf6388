/*
 * Opens the screens listed in the current controller table one after another and checks each for
 * unfinished texts, an empty title and warnings about missing art. A screen with an entry in the
 * opener map is prepared and shown by that entry; the others are shown with empty parameters. One
 * sandbox and one player serve the whole loop, so whatever an opener changes in the game is still
 * there for the screens after it.
 */
#include <regex>

#include "base/text.h"
#include "journeys/screen_openers.h"
#include "model/game/game_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/controller_table.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

// Compares controller types, not layouts, since one layout can be shown with different
// controllers. A null entry counts as not open.
bool IsOpen(const ControllerType& type) {
    const auto isIt = [&](const auto& screen) { return screen && screen->Type() == type; };
    return isIt(UI().CurrentController()) || isIt(UI().HUDController()) ||
           std::ranges::any_of(UI().CurrentPopUps(), isIt);
}

// Makes a sample of the controller just to learn its kind. Nothing is shown for a HUD controller,
// so the test then expects to find it open already.
void OpenWithAnEmptyBag(const ControllerTable::Row& screen) {
    const base::Ref<BaseController> sample = screen.make();
    if (sample.As<BasePopUpController>()) {
        UI().ShowPopUp(screen.layout, screen.type, ControllerParameters::Empty());
    } else if (!sample.As<BaseHUDController>()) {
        UI().ShowPanel(screen.layout, screen.type, ControllerParameters::Empty());
    }
}

/// Keys without a text, and placeholders without a value.
std::vector<std::string> UnfinishedTexts(const test::Player& player) {
    // The first half needs an underscore, so BTN_SEND is caught and a plain OK is not; the second
    // half catches {ItemName}.
    static const std::regex unfinished(R"(\b[A-Z][A-Z0-9]*(_[A-Z0-9]+)+\b|\{\w+\})");
    std::vector<std::string> texts = player.VisibleTexts();
    std::erase_if(texts, [](const std::string& text) { return !std::regex_search(text, unfinished); });
    return texts;
}

/// The warnings about a picture, a colour or a font that does not exist, from `first` on.
std::vector<std::string> MissingArt(size_t first) {
    static const std::regex missing(
        R"(\[ShowInUI\]|No such color|No font configuration found for: (?!.*_Placeholder))");
    std::vector<std::string> warnings = test::Logged(base::LogType::Warning);
    // Cuts off the entries counted before this screen: with 5 earlier warnings and 7 now, the last
    // 2 remain.
    warnings.erase(warnings.begin(), warnings.begin() + static_cast<std::ptrdiff_t>(first));
    std::erase_if(warnings, [](const std::string& warning) { return !std::regex_search(warning, missing); });
    return warnings;
}

/// What the title bar of a panel or the head of a popup reads; absent for a screen without one.
std::optional<std::string> TitleOf(const ControllerType& type) {
    std::vector<base::Ref<BaseController>> screens = UI().CurrentPopUps();
    screens.push_back(UI().CurrentController());
    for (const base::Ref<BaseController>& screen : screens) {
        if (!screen || screen->Type() != type || !screen->RootComponent()) {
            continue;
        }
        const ComponentRef root = screen->RootComponent();
        for (const char* path : {"top_bar/TitleText", "Container/VGroup/Title/Text"}) {
            const auto parts = base::Split(path, "/");
            ComponentRef at = root;
            // Once a part is missing, `at` stays null for the rest of the path, and the next path
            // is tried.
            for (const std::string& part : parts) {
                at = at ? at->TryGetChild(part) : nullptr;
            }
            if (at && at->IsVisible()) {
                return at->GetText();
            }
        }
    }
    return std::nullopt;
}

TEST(ScreenGallery, EveryScreenOpensFinished) {
    test::Sandbox sandbox;
    test::Player player(sandbox, {.drawn = !test::GalleryFolder().empty()});
    const test::ScreenOpeners openers = test::GameScreenOpeners();

    for (const ControllerTable::Row& screen : std::vector(ControllerTable::Current().Rows())) {
        SCOPED_TRACE(screen.type.Name());
        // Counted before the opener runs, so that warnings raised while it prepares the game
        // belong to this screen too.
        const size_t earlierWarnings = test::Logged(base::LogType::Warning).size();
        if (const auto opener = openers.find(screen.type.Name()); opener != openers.end()) {
            opener->second(player, sandbox);
        } else {
            OpenWithAnEmptyBag(screen);
        }
        player.WaitUntil([&] { return IsOpen(screen.type); }, screen.type.Name());
        player.Settle();
        player.Wait(0.5s);

        EXPECT_THAT(UnfinishedTexts(player), testing::IsEmpty());
        if (const auto title = TitleOf(screen.type)) {
            EXPECT_THAT(*title, testing::Not(testing::IsEmpty())) << "a title bar without a title";
        }
        EXPECT_THAT(MissingArt(earlierWarnings), testing::IsEmpty());
        if (!test::GalleryFolder().empty()) {
            // The banners that the sample data raises would cover the screen in its picture.
            Game().notifications->RemoveAll();
            player.Settle();
            engine::Loop::Current().SaveScreenshot(test::GalleryFolder() / (screen.type.Name() + ".png"));
        }
        UI().Close();
    }
}

}  // namespace
}  // namespace tidecrown
