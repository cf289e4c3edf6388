/*
 * Checks lists, grids and carousels: how rows are cached, reused and scrolled, and whether rows
 * copied from a pattern match those built from a symbol. The comparison turns an element and all
 * below it into lines of text, so any difference in layout, state or drawing shows up as a
 * differing line. The list tests share a fixture with a scrolling list, and the tests of copied
 * elements build pages of their own.
 */
#include <fmt/format.h>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node_pattern.h"
#include "layouts/GalleryDisplays.h"
#include "layouts/GalleryLists.h"
#include "support/ui_stage.h"
#include "view/ui/components/display/countdown_component.h"
#include "view/ui/layout/pax_ui_builder.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Anchor = ScrollListComponent::ScrollAnchor;
using Direction = ScrollListComponent::ScrollDirection;
using testing::ElementsAre;

/// All that a player could tell apart in a row, below its root's name: each node's name, switch, layer and
/// rectangle from the row's corner, and each behaviour's class, switches and drawing.
void Describe(const engine::Node& node, engine::Vec2 corner, std::vector<std::string>& lines) {
    // A node without a rectangle is described with an empty one, so the line keeps its form.
    const engine::RectTransform* rect = engine::RectTransform::Find(node);
    const engine::Rect place = rect ? rect->ScreenRect() : engine::Rect{};
    // Places are taken from the row's corner, so rows at different heights can still give equal
    // lines.
    lines.push_back(fmt::format("{} {} {} {} {} {} {}", node.Name(), node.IsActiveInScene(), node.Layer(),
                                place.x - corner.x, place.y - corner.y, place.width, place.height));
    for (const base::Ref<engine::Behaviour>& part : node.BehavioursView()) {
        // Through a reference to the object, typeid yields its actual class and not the base
        // class.
        const engine::Behaviour& behaviour = *part;
        std::string line =
            fmt::format("  {} {} {}", base::ClassName(typeid(behaviour)), part->IsEnabled(), part->IsLive());
        if (auto* graphic = dynamic_cast<engine::Graphic*>(part.Get())) {
            const engine::Drawing drawing = graphic->GetDrawing(1);
            const engine::Color tint = drawing.tint;
            // Textures and materials are written as addresses: two rows are equal only if they
            // share them, not if they merely look alike.
            line += fmt::format(" {} {} {} {} {} {} {}", static_cast<void*>(drawing.texture),
                                static_cast<void*>(drawing.material), tint.r, tint.g, tint.b, tint.a,
                                graphic->CatchesTouches());
            for (const engine::Vertex& vertex : drawing.vertices) {
                line += fmt::format(" {},{},{},{}", vertex.position.x, vertex.position.y, vertex.uv.x, vertex.uv.y);
            }
        }
        if (auto* text = dynamic_cast<engine::Text*>(part.Get())) {
            line +=
                fmt::format(" {} {} {}", text->GetText(), static_cast<void*>(text->GetFont().Get()), text->FontSize());
        }
        lines.push_back(std::move(line));
    }
    // The corner is passed on unchanged, so a deep node is also measured from the row and not from
    // its parent.
    for (const base::Ref<engine::Node>& child : node.ChildrenView()) {
        Describe(*child, corner, lines);
    }
}

std::vector<std::string> Describe(const ComponentRef& row) {
    std::vector<std::string> lines;
    Describe(row->GetNode(), row->GetRect().ScreenRect().Min(), lines);
    // Rows have names of their own, such as ListRow_0 and ListRow_1, so the root's name is cut
    // from the first line. The rest of that line is still compared.
    lines.front().erase(0, row->GetNode().Name().size());
    return lines;
}

class Lists : public testing::Test {
protected:
    // Goes by the list's children, so rows waiting in the cache are named too, in their order in
    // the list.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const ComponentRef& row : list->Children()) {
            names.push_back(row->GetNode().Name());
        }
        return names;
    }

    // The order of these members matters, since each is made from the one before it.
    test::UiStage stage;
    ComponentRef page = stage.Build("GalleryLists");
    base::Ref<ScrollListComponent> scroll = page->Find<ScrollListComponent>(CNST_GalleryLists::PATH_SCROLL);
    base::Ref<ListComponent> list = scroll->List();
};

TEST_F(Lists, RowsAreCachedAndReused) {
    list->SetRowsCount(3);
    const ComponentRef first = list->GetRow(0);
    // Going down to no rows keeps all three in the cache. Two come back under their old names and
    // the third waits as CachedRow.
    list->SetRowsCount(0);
    list->SetRowsCount(2);
    EXPECT_THAT(RowNames(), ElementsAre("ListRow_0", "ListRow_1", "CachedRow"));

    // The cached row is taken instead of a fourth being made. It is named by the count, 2, but
    // stands first among the children and highest on the screen.
    const ComponentRef top = list->AddRowOnTop();
    EXPECT_THAT(RowNames(), ElementsAre("ListRow_2", "ListRow_0", "ListRow_1"));
    EXPECT_GT(stage.MiddleOf(top).y, stage.MiddleOf(first).y);

    list->RemoveRow(-1);
    list->RemoveRow(top);
    list->ClearRows();
    EXPECT_TRUE(list->HasNoChildVisible());
    // After clearing, the row that was made first is the first to return, as the same object.
    EXPECT_EQ(list->AddRow(), first);

    // ForEach also sets the number of rows: it grows the list to 4 and then shrinks it to 1. A
    // call counts only if the row is the one the list has at that index.
    for (const int count : {4, 1}) {
        int calls = 0;
        list->ForEach(count, [&](const ComponentRef& row, int index) { calls += row == list->GetRow(index); });
        EXPECT_EQ(std::pair(calls, list->Count()), std::pair(count, count));
    }
    EXPECT_THAT(RowNames(), ElementsAre("ListRow_0", "CachedRow", "CachedRow", "CachedRow"));
}

TEST_F(Lists, RowsMadeAfterTheFirstAreTheSameAsItAndActTheSame) {
    // Equal texts leave no rightful difference between the rows.
    list->ForEach(3, [](const ComponentRef& row, int) { row->Find(CNST_GalleryLists::PATH_NAME)->SetText("Salt"); });
    stage.Wait(0.5);
    const std::vector<std::string> first = Describe(list->GetRow(0));
    // Guards against a comparison that passes because there was hardly anything to describe.
    EXPECT_GT(first.size(), 20U);
    for (const int index : {1, 2}) {
        EXPECT_EQ(Describe(list->GetRow(index)), first) << index;
    }

    // The fourth row is made while buttons are switched off. It has to follow the switch like the
    // others once they are on again.
    ButtonComponent::SetButtonsEnabled(false);
    const ComponentRef late = list->AddRow();
    ButtonComponent::SetButtonsEnabled(true);
    // Row 0 is the first one made, row 2 was made after it, and row 3 was made while the buttons
    // were off.
    for (const int index : {0, 2, 3}) {
        int presses = 0;
        const ButtonRef button = list->GetRow(index)->Find<ButtonComponent>(CNST_GalleryLists::PATH_USE);
        stage.Tap(button->SubscribeOnPressEvent(page.Get(), [&] { ++presses; }));
        const auto spinner = button->GetChild<SpinnerComponent>(ButtonComponent::SPINNER);
        button->StartLoading();
        // The spinner starts late, so it has to be given time before it is checked.
        stage.Wait(0.5);
        EXPECT_TRUE(spinner->IsPlayingAnimation()) << index;
        button->StopLoading();
        EXPECT_FALSE(spinner->IsPlayingAnimation()) << index;
        ButtonComponent::SetButtonsEnabled(false);
        // This tap falls while the buttons are off, so the count must stay at 1.
        stage.Tap(button);
        ButtonComponent::SetButtonsEnabled(true);
        EXPECT_EQ(presses, 1) << index;
    }
    EXPECT_EQ(list->GetRow(3), late);
}

// A copied row's elements keep their lists of children beside their objects, as they do their parts.
TEST_F(Lists, ACopiedRowsListsOfChildrenLieBesideItsObjects) {
    // The second row is the first that is copied.
    list->SetRowsCount(2);
    const ComponentRef copied = list->GetRow(1);
    ASSERT_FALSE(copied->Children().empty());
    // The address of the array itself is tested, so a list of children allocated elsewhere would
    // fail even with the right contents.
    EXPECT_TRUE(base::ObjectMemory::InBlock(copied->Children().data()));
    for (const ComponentRef& child : copied->Children()) {
        EXPECT_TRUE(copied->TryGetChild(child->ID())) << child->ID();
    }
}

/// Elements of the classes that a list's rows hold, made beside each other in one parent: one built from its symbol
/// and one copied from a pattern built from the same symbol.
TEST(CopiedElements, AreTheSameAsBuiltOnes) {
    test::UiStage stage;
    // Walks down from a symbol along IDs parted by slashes. A missing ID gives null and ends the
    // walk.
    const auto symbolAt = [](base::Ref<PaxSymbol> symbol, std::string_view path) -> base::Ref<PaxSymbol> {
        while (symbol && !path.empty()) {
            // Without a slash, find gives npos, which is cut to the length, so the last part is
            // taken whole.
            const size_t slash = std::min(path.find('/'), path.size());
            const auto found = std::ranges::find(symbol->children, path.substr(0, slash), &PaxSymbol::id);
            symbol = found == symbol->children.end() ? nullptr : *found;
            // Removing more than is left would be undefined. For "Team/Title" the first step
            // removes 5 characters; the second would remove 6 but is held to the 5 that remain.
            path.remove_prefix(std::min(slash + 1, path.size()));
        }
        return symbol;
    };
    for (const auto& [layout, path, type] :
         {std::tuple("CredentialsPanel", "Scrollview/CredentialsList/Section/SectionList/Team/Title",
                     &typeid(DynamicTextComponent)),
          std::tuple("GalleryDisplays", "Half", &typeid(ProgressComponent)),
          std::tuple("GalleryDisplays", "Timer", &typeid(CountdownComponent))}) {
        const ComponentRef page = stage.Build(layout);
        const base::Ref<PaxSymbol> symbol = symbolAt(page->SymbolHandle(), path);
        ASSERT_TRUE(symbol) << path;
        const base::Ref<engine::Node> parent = &page->GetNode();
        const auto pattern = base::Make<engine::NodePattern>();
        // The pattern's holder gets the layer and size of the real parent, so that both elements
        // are made under the same conditions.
        pattern->Holder()->SetLayer(parent->Layer());
        engine::RectTransform::Of(*pattern->Holder()).SetSizeDelta(page->GetRect().Size());
        PaxUIBuilder::BuildFromSymbol(symbol, BuildMode::Runtime, pattern->Holder());
        const ComponentRef built = PaxUIBuilder::BuildFromSymbol(symbol, BuildMode::Runtime, parent);
        const ComponentRef copy = pattern->CopyInto(parent)->GetRaw<BaseComponent>();
        ASSERT_TRUE(copy) << path;
        const BaseComponent& builtElement = *built;
        EXPECT_EQ(typeid(builtElement), *type) << path;
        // Elements nested in the copy are included, since one that cannot be copied would spoil
        // the whole.
        for (const ComponentRef& element : copy->GetNode().GetAllInChildren<BaseComponent>(engine::Search::All)) {
            EXPECT_TRUE(element->IsCopyable()) << element->ID();
        }
        // Completion comes after both exist and takes the same arguments for both, so it cannot be
        // the source of a difference.
        for (const ComponentRef& element : {built, copy}) {
            element->OnBuildingComplete(nullptr, page.Get());
        }
        stage.Wait(0.2);
        EXPECT_EQ(Describe(copy), Describe(built)) << path;
    }
}

/// A grid's cells and a carousel's items after the first are copies, which are the same as the first.
TEST(CopiedElements, FillAGridAndACarouselAsTheFirstWasBuilt) {
    test::UiStage stage;
    const ComponentRef page = stage.Build("GalleryDisplays");
    const auto grid = page->Find<GridComponent>(CNST_GalleryDisplays::PATH_EFFECTS);
    const auto carousel = page->Find<HScrollSnapComponent>(CNST_GalleryDisplays::PATH_CAROUSEL);
    for (int made = 0; made < 3; ++made) {
        grid->AddChild();
        carousel->AddElement();
    }
    stage.Wait(0.2);
    for (const ComponentRef& repeating : {ComponentRef(grid), ComponentRef(carousel)}) {
        // Without this mark on the repeated symbol, the comparison below could pass without being
        // about copies.
        EXPECT_EQ(repeating->Symbol().children.front()->copyable, true) << repeating->ID();
        const std::vector<ComponentRef> items = repeating->GetChildren();
        ASSERT_EQ(items.size(), 3U) << repeating->ID();
        for (const size_t index : {1, 2}) {
            EXPECT_EQ(Describe(items[index]), Describe(items[0])) << repeating->ID() << " " << index;
        }
    }
}

TEST_F(Lists, TheButtonOfAReusedRowStartsAfresh) {
    int presses = 0;
    const ButtonRef button = list->AddRow()->Find<ButtonComponent>(CNST_GalleryLists::PATH_USE);
    // The listener adds 100, so if it outlived the reuse the count would give it away: 101 instead
    // of 1.
    button->SubscribeOnPressEvent(page.Get(), [&] { presses += 100; })->StartLoading();

    // The row is reused while interaction is off, which must not leave its button deaf afterwards.
    PaxUIManager::SetUiInteractionEnabled(false);
    list->ClearRows();
    list->AddRow();
    PaxUIManager::SetUiInteractionEnabled(true);

    // The old reference still stands for the button of the reused row. A tap that counts also
    // proves that the loading did not carry over.
    stage.Tap(button->SubscribeOnPressEvent(page.Get(), [&] { ++presses; }));
    stage.Tap(button->SetEnabled(false));
    EXPECT_EQ(presses, 1);
}

TEST_F(Lists, ScrollsARowToItsAnchorAtItsSpeed) {
    list->SetRowsCount(30);
    const engine::Rect view = scroll->GetRect().ScreenRect();
    // The third value is where the row's middle should come to rest. 60 is the distance from the
    // view's edge to the middle of a row that touches it. The offset of 20 moves the centre and
    // bottom anchors up but leaves the top one as it is.
    for (const auto& [anchor, index, middle] :
         {std::tuple(Anchor::Top, 5, view.Max().y - 60), std::tuple(Anchor::Center, 12, view.Center().y + 20),
          std::tuple(Anchor::Bottom, 11, view.y + 60 + 20)}) {
        int ended = -1;
        scroll->AutoScroll(1200, index, anchor, 20, [&](const auto&, int at) { ended = at; });
        // A second request during a scroll is ignored: the first one still ends at its own row and
        // calls its listener.
        scroll->AutoScroll(1200, 0, anchor);
        stage.Wait(0.2);
        // Still under way after 0.2 seconds and over after 0.7, so the row neither jumps there nor
        // crawls.
        EXPECT_TRUE(scroll->AutoScrolling());
        stage.Wait(0.5);
        EXPECT_EQ(ended, index);
        EXPECT_NEAR(stage.MiddleOf(list->GetRow(index)).y, middle, 0.1);
    }
}

TEST_F(Lists, EveryAutomaticScrollThatStartsAlsoEnds) {
    list->SetRowsCount(30);
    std::string events;
    scroll->OnStartAutoScroll.Add([&] { events += "("; });
    scroll->OnEndAutoScroll.Add([&] { events += ")"; });

    // There is no row 99 among 30, but the scroll still starts and ends. The slow one to row 20 is
    // cut short by ScrollTo and is announced as ended before the next begins, so the pairs follow
    // one another and do not nest.
    scroll->AutoScroll(1200, 99, Anchor::Top);
    scroll->AutoScroll(60, 20, Anchor::Top);
    scroll->ScrollTo(0.5F, 0.35F);
    stage.Wait(0.4);
    EXPECT_EQ(events, "()()()");
    EXPECT_NEAR(scroll->GetVScroll(), 0.5, 1e-4);
    // An index beyond the rows is brought back to the last one, 29.
    EXPECT_EQ(scroll->GetNextIndex(99), 29);
    // ScrollTo has finished within its 0.35 seconds, so nothing is left to stop.
    EXPECT_FALSE(scroll->TryStopAutoScrolling());
}

TEST_F(Lists, EachPullPastAnEndIsAnnouncedOnce) {
    list->SetRowsCount(30);
    std::vector<Direction> pulls;
    scroll->onReachedMargin.Add([&](Direction direction) { pulls.push_back(direction); });

    // Position 1 is the top and 0 the bottom. The first pull is repeated to show that a later pull
    // is announced anew, while one long pull is not announced twice.
    for (const auto& [position, pull] : {std::pair(1.0F, -200), std::pair(1.0F, -200), std::pair(0.0F, 200)}) {
        stage.Drag(stage.MiddleOf(scroll->SetVScroll(position)), {0, pull});
        // Gives the list time to settle, so the next pull starts from rest.
        stage.Wait(2);
    }
    EXPECT_THAT(pulls, ElementsAre(Direction::Up, Direction::Up, Direction::Down));
}

TEST_F(Lists, AViewTakesTheHeightThatItsVisibleNeighboursLeave) {
    // A hidden neighbour takes no height; those still visible take 96 of the 800.
    page->Find(CNST_GalleryLists::PATH_BAR)->Hide();
    EXPECT_FLOAT_EQ(scroll->SetHeightByComponents(page, 800)->GetRect().Height(), 800 - 96);
}

}  // namespace
}  // namespace tidecrown
