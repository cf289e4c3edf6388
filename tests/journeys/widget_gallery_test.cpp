/*
 * Builds gallery pages on an off-screen stage, puts their widgets into set states and saves a
 * picture of the result. A page comes from its layout name, and its widgets are reached through
 * the path constants of the matching CNST_ type. Each test passes through Photograph, which lets
 * the stage run on, writes the picture and looks through the log. The pictures are not compared
 * with anything here; the checks are on the visible texts and the logged warnings.
 */
#include "engine/render/material.h"
#include "layouts/GalleryControls.h"
#include "layouts/GalleryDisplays.h"
#include "layouts/GalleryLists.h"
#include "layouts/pax_ui_names.h"
#include "support/ui_stage.h"
#include "view/ui/components/display/notification_bar_component.h"
#include "view/ui/hud/highlight_popup_model.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using testing::Contains;

class WidgetGallery : public testing::Test {
protected:
    // The wait comes first, so animations started by the test are under way in the picture.
    // Pictures go to the temporary folder if no gallery folder is set. The Each matcher also holds
    // for an empty log, while a ShowInUI warning, as for an unknown icon id, fails the test.
    void Photograph(const std::string& name) {
        stage.Wait(0.5);
        const std::filesystem::path folder = test::GalleryFolder();
        stage.loop.SaveScreenshot((folder.empty() ? test::TempDir() : folder) / (name + ".png"));
        EXPECT_THAT(test::Logged(base::LogType::Warning), testing::Each(testing::Not(testing::HasSubstr("ShowInUI"))));
    }

    test::UiStage stage{{720, 1280}, engine::LoopMode::OffScreen};
};

TEST_F(WidgetGallery, Controls) {
    using Page = CNST_GalleryControls;
    const ComponentRef page = stage.Build("GalleryControls");
    page->Find<TabGroupComponent>(Page::PATH_PAGES)->SetSelected(page->Find<ButtonComponent>(Page::PATH_FIRST));
    page->Find<ButtonComponent>(Page::PATH_DISABLED)->SetEnabled(false);
    page->Find<ButtonComponent>(Page::PATH_LOADING)->StartLoading();
    page->Find<SliderComponent>(Page::PATH_AMOUNT)->SetValue(0.6F);
    page->Find<SliderComponent>(Page::PATH_LOCKED)->SetEnabled(false);
    page->Find(Page::PATH_FILLED)->SetText("Port Amphora");
    page->Find<SpoilerComponent>(Page::PATH_CLOSED)->SetShown(false);
    page->Find<SearchBarComponent>(Page::PATH_SEARCH)
        ->Init(
            {"Ajax", "Ariadne", "Hector"}, [](const std::string& name, const auto& row) { row->SetText(name); },
            TextComparison::IgnoreCase);
    // The tap has to precede the typing, so that the letter lands in the query field. Case is
    // ignored, so "a" finds Ariadne, while Hector has no such letter.
    stage.Tap(page->Find(Page::PATH_QUERY));
    stage.Type("a");

    Photograph("widgets_controls");
    EXPECT_THAT(stage.VisibleTexts(), testing::IsSupersetOf({"Name your city", "Port Amphora", "Ariadne"}));
}

TEST_F(WidgetGallery, Displays) {
    using Page = CNST_GalleryDisplays;
    using enum UIImageEffects;
    const ComponentRef page = stage.Build("GalleryDisplays");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05; the count of 150 below
    // is shown as 99+.
    page->Find(Page::PATH_CLOCK)->SetTimeText(3725);
    page->Find(Page::PATH_COUNT)->SetBubbleText(150);
    for (const UIImageEffects effect : {None, Darken, Highlight, GrayScale, Contrast, Disabled}) {
        page->Find<GridComponent>(Page::PATH_EFFECTS)->AddChild()->SetEffects(effect);
    }
    page->Find<FilledImageComponent>(Page::PATH_DIAL)->SetDuration(0.8F)->PlayAnimation(true);
    page->Find<FilledImageComponent>(Page::PATH_LEVEL)->SetDuration(1)->PlayAnimation(true);
    page->Find<SpinnerComponent>(Page::PATH_WHEEL)->Activate(true);
    page->Find<ProgressComponent>(Page::PATH_HALF)->SetValue(0.5F);
    page->Find<ProgressComponent>(Page::PATH_FULL)
        ->SetValue(1)
        ->SetForegroundImage(Sprites::PaxProgress_Foreground_Free);
    page->Find<SwitchingTextComponent>(Page::PATH_ROWS)->SetText("Upgrading", "Farm");

    const auto banner = base::Make<NotificationData>();
    banner->notifIcon = Sprites::PaxMock;
    banner->notifTitle = "Work finished";
    banner->notifText = "The farm has reached level 2.";
    page->Find<NotificationBarComponent>(Page::PATH_BANNER)->InitItem(*banner);

    const auto carousel = page->Find<HScrollSnapComponent>(Page::PATH_CAROUSEL);
    carousel->SetSelectedEnlargeCoef({1.2F, 1.3F});
    for (const SpriteConfig* emblem : Sprites::ALLIANCE_ICONS) {
        carousel->AddElement()->SetImage(emblem);
    }
    // Index 3 exists only once the emblems are in the carousel.
    carousel->SetCurrentSelectedIndex(3);

    Photograph("widgets_displays");
    EXPECT_THAT(stage.VisibleTexts(), testing::IsSupersetOf({"01:02:05", "99+", "Upgrading Farm", "Work finished"}));
}

TEST_F(WidgetGallery, Highlight) {
    const ComponentRef button = stage.Build("GalleryControls")->Find(CNST_GalleryControls::PATH_GREEN);
    const auto material = HighlightPopupModel::Init(nullptr, nullptr);
    // The button must be built before this, because its rectangle goes into the material that the
    // veil then wears.
    HighlightPopupModel::SetHighlight(button->GetRect(), *material, 0, 0);
    stage.Build(PaxUINames::LOADING_VEIL)->SetCustomEffect(nullptr, material);
    Photograph("widgets_highlight");
}

TEST_F(WidgetGallery, Lists) {
    using Page = CNST_GalleryLists;
    stage.Build("GalleryLists")->Find<ListComponent>(Page::PATH_ROWS)->ForEach(20, [](const auto& row, int index) {
        row->Find(Page::PATH_ICON)->SetImage(Sprites::ALLIANCE_ICONS.at(index % 8));
        row->Find(Page::PATH_NAME)->SetText(fmt::format("Row {}", index + 1));
        row->Find(Page::PATH_DETAIL)->SetText("A line about this row");
    });

    Photograph("widgets_lists");
    // Contains compares whole texts, so "Row 10" would not pass for "Row 1". The twentieth row
    // must stay out of view.
    EXPECT_THAT(stage.VisibleTexts(), Contains("Row 1"));
    EXPECT_THAT(stage.VisibleTexts(), testing::Not(Contains("Row 20")));
}

}  // namespace
}  // namespace tidecrown
