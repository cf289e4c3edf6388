/*
 * Builds component trees, either from a few SVG layers or from the gallery layouts, and checks how
 * they are placed, searched, filled, redrawn and fitted to the screen. A layer's data-name holds
 * its name and then its parameters, split by semicolons; PaxBuilder turns the layers into a symbol
 * and PaxUIBuilder turns that into components under the UI canvas. Changes that are applied later,
 * such as rebuilds and screen sizes, show after the stage has stepped some frames.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/loop/screen.h"
#include "engine/render/material.h"
#include "layouts/GalleryControls.h"
#include "layouts/GalleryDisplays.h"
#include "model/game/coroutine_manager.h"
#include "support/ui_stage.h"
#include "view/ui/components/custom_ui_image.h"
#include "view/ui/hud/highlight_popup_model.h"
#include "view/ui/layout/pax_ui_builder.h"
#include "view/ui/layout/widget_table.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using engine::Vec2;
using testing::ElementsAre;

class Component : public testing::Test {
protected:
    /// `layers` go into a root of 400 x 300.
    static ComponentRef Build(const std::string& layers, BuildMode mode = BuildMode::Prebuilt) {
        const auto symbol =
            PaxBuilder::BuildFromSource("<svg data-name='Root;' viewBox='0 0 400 300'>" + layers + "</svg>");
        ComponentRef root = PaxUIBuilder::BuildFromSymbol(symbol, mode, &UI().Canvas()->GetNode());
        // Called by hand after the build, so that tests receive a root that has been through this
        // stage too.
        root->OnBuildingComplete(nullptr, nullptr);
        return root;
    }

    test::UiStage stage;
};

TEST_F(Component, IsPlacedFromItsLayerWhateverItsAnchor) {
    // Layers measure y downwards and anchors upwards, hence -20 for 20. From the lower right
    // corner of 400 x 300 the position is 10 - 400 = -390 and 300 - 20 = 280. With anchor and
    // pivot in the middle, the layer's centre (110, 45) is taken from (200, 150), which gives
    // (-90, 105).
    for (const auto& [parameters, anchoredPosition] :
         {std::pair("", Vec2(10, -20)), std::pair("anchor=LowerRight", Vec2(-390, 280)),
          std::pair("anchor=MiddleCenter;pivot=MiddleCenter", Vec2(-90, 105)),
          std::pair("pivot=MiddleCenter", Vec2(10, -20)), std::pair("anchor=UpperRight;stretch=x", Vec2(10, -20))}) {
        const ComponentRef it =
            Build(fmt::format("<g data-name='It;{}' transform='translate(10 20)'><rect width='200' height='50'/></g>",
                              parameters))
                ->GetChild("It");
        EXPECT_EQ(it->GetRect().AnchoredPosition(), anchoredPosition) << parameters;
        EXPECT_EQ(it->GetRect().Size(), Vec2(200, 50)) << parameters;
    }
}

TEST_F(Component, IsFoundByIdAndByPath) {
    for (const BuildMode mode : {BuildMode::Prebuilt, BuildMode::Runtime}) {
        const ComponentRef root = Build(
            "<g data-name='A;'><g data-name='B;customData=1'/></g>"
            "<g data-name='B;customData=2'/><g data-name='B;customData=3'/>",
            mode);
        EXPECT_EQ(root->Children().size(), 3U);
        // Of the three elements named B, GetChild takes the first direct child and passes over the
        // one inside A. GetDescendant expects a path that begins with the root's own name.
        EXPECT_EQ(root->GetChild("B")->Symbol().customData, "2");
        EXPECT_EQ(root->GetDescendant("Root/A/B")->Symbol().customData, "1");
        // A full path works from any element on it, here from A, and names the same component as
        // the path relative to the root.
        EXPECT_EQ(root->GetChild("A")->Find("Root/A/B"), root->Find("A/B"));
        EXPECT_FALSE(root->GetDescendant("Other/A"));
        EXPECT_THROW(root->GetChild<ButtonComponent>("A"), std::invalid_argument);

        test::ExpectLoggedError("A does not contain child C");
        EXPECT_THROW(root->Find("A/C"), std::out_of_range);
    }
}

TEST_F(Component, OnlyARowReachesIntoItsChildrenForAText) {
    const std::string layers = "<text data-name='Label;type=Text'><tspan>as drawn</tspan></text>";
    // The text is set on the root, which has the label as a child: a prebuilt tree leaves the
    // label as drawn, a runtime one passes the text on.
    EXPECT_EQ(Build(layers, BuildMode::Prebuilt)->SetText("set")->Find("Label")->GetText(), "as drawn");
    EXPECT_EQ(Build(layers, BuildMode::Runtime)->SetText("set")->Find("Label")->GetText(), "set");
}

TEST_F(Component, SettingItsContentDoesNotShowAHiddenElement) {
    const ComponentRef button = stage.Build("GalleryControls")->Find(CNST_GalleryControls::PATH_PLAIN);
    button->Hide()->SetText("Still hidden")->SetImage(Sprites::PaxMock);
    EXPECT_FALSE(button->IsVisible());

    // An empty text and a null image switch off the parts that draw them, while the button itself
    // stays visible.
    button->Show()->SetText("")->SetImage(nullptr);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_FALSE(button->FindComponent<engine::Text>()->IsLive());
    EXPECT_FALSE(button->FindComponent<engine::Image>()->IsLive());
}

TEST_F(Component, CustomParametersKeepTheirType) {
    const ComponentRef root = Build("");
    root->SetCustomParameter("n", 2.0)->SetCustomParameter("self", root)->SetCustomParameter("icon", Sprites::PaxMock);
    EXPECT_EQ(root->GetCustomParameter<double>("n"), 2.0);
    EXPECT_EQ(root->GetCustomParameter<BaseComponent>("self"), root);
    EXPECT_EQ(root->GetCustomParameter<const SpriteConfig*>("icon"), Sprites::PaxMock);
    // Values come back by the type they were stored with: 2.0 is a double and is not converted to
    // int. A wrong type and an unknown name throw different exceptions.
    EXPECT_THROW((void)root->GetCustomParameter<int>("n"), std::invalid_argument);
    EXPECT_THROW((void)root->GetCustomParameter<int>("missing"), std::out_of_range);
}

// Shared by the tests and filled in the order of the rebuilds, so each test clears it after
// building its tree.
std::vector<std::string> rebuilt;

struct RebuildWitness : BaseComponent {
    void RebuildElement() override { rebuilt.push_back(ID()); }
};

TEST_F(Component, MarkedElementsAreRebuiltOnceDeepestFirst) {
    // Has to come before Build, which picks the widget for each layer. Layers without a type, and
    // the root, become witnesses this way.
    WidgetTable::Current().Add<RebuildWitness>("Container");
    const ComponentRef root =
        Build("<g data-name='A;'><g data-name='Deep;'/></g><g data-name='B;'/><g data-name='C;'/>");
    rebuilt.clear();

    root->Find("B")->MarkForRebuild();
    // Returns the depth below the root. Marking also takes in the ancestors, and a second mark
    // adds no second rebuild.
    EXPECT_EQ(root->Find("A/Deep")->MarkForRebuild(), 2);
    EXPECT_EQ(root->Find("A/Deep")->MarkForRebuild(), 2);
    root->Find("C")->MarkForRebuild();
    // Destroyed while marked, so C must be missing from the result. Stopping the coroutines next
    // shows that the rebuild does not hang on them.
    root->Find("C")->GetNode().Destroy();
    CoroutineManager::Instance().StopAllCoroutines();
    stage.Step(3);
    // Deeper elements go first, and equal depths keep the order of marking: B was marked before
    // Deep brought in A.
    EXPECT_THAT(rebuilt, ElementsAre("Deep", "B", "A", "Root"));
}

TEST_F(Component, APlainElementChangedAfterTheFrameHasItsAncestorsRebuilt) {
    WidgetTable::Current().Add<RebuildWitness>("Witness");
    const ComponentRef root = Build(
        "<g data-name='List;type=Witness'><g data-name='Row;'><g data-name='Label;'/></g></g>"
        "<g data-name='Other;type=Witness'/>");
    // Lets the rebuilds left from building run out before the record is cleared.
    stage.Step(3);
    rebuilt.clear();

    root->Find("List/Row/Label")->SetVisible(false);
    EXPECT_EQ(root->Find("List/Row")->MarkForRebuild(), 2) << "the plain elements between keep their depth";
    stage.Step(3);
    // Row, Label and the root are plain and record nothing. Other is a witness but no ancestor of
    // the label, so it is left alone.
    EXPECT_THAT(rebuilt, ElementsAre("List"));
}

TEST_F(Component, ImagesWithTheSameEffectsShareAMaterial) {
    const auto grid = stage.Build("GalleryDisplays")->Find<GridComponent>(CNST_GalleryDisplays::PATH_EFFECTS);
    const ComponentRef first = grid->AddChild();
    const auto materialOf = [](BaseComponent* cell) {
        return cell->FindComponent<CustomUIImage>()->MaterialForDrawing();
    };

    // The second call replaces the first effect and does not add to it, so no keyword for Darken
    // is left.
    const auto grey = materialOf(first->SetEffects(UIImageEffects::Darken)->SetEffects(UIImageEffects::GrayScale));
    EXPECT_THAT(grey->Keywords(), ElementsAre("_GRAYSCALE"));
    EXPECT_EQ(materialOf(grid->AddChild()->SetEffects(UIImageEffects::GrayScale)), grey);
    EXPECT_FALSE(materialOf(first->SetEffects(UIImageEffects::None)));

    const auto own = base::Make<engine::Material>();
    // The given material is used itself and not copied, so the value set in the callback can be
    // read from `own`.
    EXPECT_EQ(materialOf(first->SetCustomEffect([](engine::Material& it) { it.SetFloat("_Glow", 2); }, own)), own);
    EXPECT_EQ(own->GetFloat("_Glow"), 2);
}

TEST_F(Component, TheHighlightWindowLiesOverItsElement) {
    const ComponentRef it =
        Build("<g data-name='It;' transform='translate(360 640)'><rect width='72' height='128'/></g>")->GetChild("It");
    const auto material = HighlightPopupModel::Init(nullptr, nullptr);
    HighlightPopupModel::SetHighlight(it->GetRect(), *material, 0, 0);
    EXPECT_TRUE(material->GetShader());
    // Compared by distance because the values are computed in floating point. The element's 72
    // units are a tenth of a canvas 720 wide.
    EXPECT_LT(glm::distance(material->GetVector("_PositionAndSize"), engine::Vec4(0.1, -0.1, 0.1, 0.1)), 1e-5);
}

TEST_F(Component, ScreensStayInTheSafeAreaAndAtMostTwiceAsTallAsWide) {
    const auto main = [this] {
        // The canvas follows a changed screen after some frames, so they have to pass before it is
        // measured.
        stage.Step(2);
        const engine::Rect rect = UI().Canvas()->GetRect().ScreenRect();
        return engine::IVec2(glm::round(Vec2(rect.y, rect.height)));
    };
    engine::Screen::SetSafeArea(engine::Rect{0, 0, 720, 1180});
    EXPECT_EQ(main(), engine::IVec2(0, 1180));

    engine::Screen::SetSafeArea(std::nullopt);
    engine::Screen::Resize({500, 1200});
    // A width of 500 allows a height of 1000; the other 200 are split evenly, which puts the
    // canvas at y 100. Its own width stays 720 units whatever the pixels.
    EXPECT_EQ(main(), engine::IVec2(100, 1000));
    EXPECT_FLOAT_EQ(UI().Canvas()->GetRect().Width(), 720);
}

}  // namespace
}  // namespace tidecrown
