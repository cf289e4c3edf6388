/*
 * Lists the hero presets with their gear and support heroes, the active one first and opened, and
 * shows the leader's figure on a background that moves with the scroll. InitObjects builds the
 * rows, then measures the start positions that scrolling and resets work from. Row buttons carry
 * their preset, which the press handlers read back to open the hero panel or to request a new
 * leader. A granted request restores the positions and rebuilds the list, while a march being
 * created or completed only refreshes the leader buttons.
 */
#include "view/screens/heroes/hall_of_heroes_controller.h"

#include <algorithm>

#include "base/text.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/HallOfHeroes.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/server_response_constants.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/screens/heroes/hero_panel_controller.h"
#include "view/ui/components/display/figure.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_HallOfHeroes;

// Paths from a list row down to its parts, which have to match the row's layout.
constexpr const char* ROW_SPOILER = "SpoilerHero";
constexpr const char* ROW_ICON = "SpoilerHero/ItemTop/ItemIcon";
constexpr const char* ROW_TITLE = "SpoilerHero/ItemTop/TitleText";
constexpr const char* ROW_PRESET = "SpoilerHero/ItemTop/PresetText";
constexpr const char* ROW_TEMPLE = "SpoilerHero/ItemTop/TempleText";
constexpr const char* ROW_GEAR = "Details/AccessoryBar";
constexpr const char* ROW_SUPPORT = "Details/SupportHeroes";
constexpr const char* ROW_LEADER = "ButtonBar/LeaderText";
constexpr const char* ROW_MANAGE = "ButtonBar/ManageButton";
constexpr const char* ROW_SET_LEADER = "ButtonBar/SetLeaderButton";
constexpr const char* PORTRAIT_DUMMY = "PortraitDummy";

/// A cell's name is "<slot type>_<index or support slot>_cell".
std::pair<std::string, std::string> SlotOf(const BaseComponent& cell) {
    // An id of "ring_2_cell" gives "ring" and "2"; one without an underscore gives itself and an
    // empty second part. A slot type must not contain an underscore, or the split would cut it in
    // two.
    const std::vector<std::string> parts = base::Split(cell.ID(), "_");
    return {parts.at(0), parts.size() > 1 ? parts[1] : std::string()};
}

/// The image that the layout gives an element, for a cell that is empty again.
const SpriteConfig* LayoutImage(const BaseComponent& element) {
    return element.Symbol().image;
}

}  // namespace

std::vector<base::Ref<HeroPreset>> HallOfHeroesController::OrderedPresets() {
    std::vector<base::Ref<HeroPreset>> presets = Game().heroes->presets.Values();
    // The key is false for the active preset, and false sorts before true. The sort is stable, so
    // A, B, C with B active becomes B, A, C.
    std::ranges::stable_sort(presets, std::less{}, [](const auto& preset) { return !preset->activePreset(); });
    return presets;
}

void HallOfHeroesController::InitObjects() {
    BreadcrumbsController::InitObjects();
    Find<ButtonComponent>(Layout::PATH_BUTTON_BACK)
        ->SubscribeOnPressEvent(this, &HallOfHeroesController::PreviousPanel);
    _scrollView = Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW);
    _background = Find<DepthComponent>(Layout::PATH_HERO_BACKGROUND);
    _list = Find<ListComponent>(Layout::PATH_CELL_LIST);
    Find(Layout::PATH_HERO)->Hide();
    Find(Layout::PATH_TITLE_TEXT)->SetText(LM::_("ButtonHallOfHeroes"));

    _scrollView->Scroll().OnValueChanged.Add(this, &HallOfHeroesController::OnScrollValueChanged);
    Game().kingdom->MarchController->marchCreatedEvent.Add(this, &HallOfHeroesController::OnMarchCreate);
    Game().kingdom->MarchController->marchCompletedEvent.Add(this, &HallOfHeroesController::OnMarchComplete);
    UpdatePresetList();
    // Comes after the rows are made, so that the positions are measured with the content in place.
    MeasureDistances();
}

void HallOfHeroesController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().kingdom && Game().kingdom->MarchController) {  // a restart drops the managers first
        // The events belong to the march controller, which this screen does not own, so the
        // handlers are removed by hand.
        Game().kingdom->MarchController->marchCreatedEvent.Remove(this, &HallOfHeroesController::OnMarchCreate);
        Game().kingdom->MarchController->marchCompletedEvent.Remove(this, &HallOfHeroesController::OnMarchComplete);
    }
}

void HallOfHeroesController::UpdatePresetList() {
    _list->ClearRows();
    for (const base::Ref<HeroPreset>& preset : OrderedPresets()) {
        const ComponentRef row = _list->AddRow();
        row->GetNode().SetName(preset->presetId);
        const bool active = preset->activePreset();
        const HeroData& hero = *preset->hero->heroData;

        const auto spoiler = row->Find<SpoilerComponent>(ROW_SPOILER);
        spoiler->SetShown(active);
        spoiler->SubscribeOnPressEvent(Guarded([this](bool) { SpoilerPressedDelegate(); }));
        row->Find(ROW_ICON)->SetImage(hero.GetIcon());
        row->Find(ROW_TITLE)->SetText(
            fmt::format("{} {} {}", LM::_("LevelShort"), preset->hero->level, hero.GetName()));
        row->Find(ROW_PRESET)->SetText(preset->presetId)->Hide();
        row->Find(ROW_TEMPLE)->Hide();
        row->Find(ROW_LEADER)->SetVisible(active);

        const ComponentRef manage = row->Find(ROW_MANAGE);
        manage->SetCustomParameter(PARAMETER_NAME_OBJECT_1, preset);
        manage.As<ButtonComponent>()->SubscribeOnPressEvent(this, &HallOfHeroesController::OnManageButtonPressed);

        const auto setLeader = row->Find<ButtonComponent>(ROW_SET_LEADER);
        // Whether the hero is in the city enables the button, and whether the preset already leads
        // hides it. UpdateSetLeaderPresetList repeats both rules, so change them together.
        setLeader->SetEnabled(Game().heroes->IsHeroInCity());
        // Removing the handler first keeps a single subscription even if the row already has one;
        // two would send the request twice.
        setLeader->UnSubscribeOnPressEvent(this, &HallOfHeroesController::OnSetLeader);
        setLeader->SubscribeOnPressEvent(this, &HallOfHeroesController::OnSetLeader);
        setLeader->SetCustomParameter(PARAMETER_NAME_OBJECT_1, preset);
        setLeader->SetVisible(!active);

        SetItemsOnSlots(row->Find(ROW_GEAR), *preset);
        SetSupportHeroes(row->Find(ROW_SUPPORT), *preset);
    }
    SetupHeroModel();
    _list->MarkForRebuild();
}

void HallOfHeroesController::SetItemsOnSlots(const base::Ref<BaseComponent>& bar, const HeroPreset& preset) {
    for (const ComponentRef& cell : bar->GetChildren()) {
        const auto [type, index] = SlotOf(*cell);
        const ComponentRef icon = cell->GetChild("GearIcon");
        // An empty slot gets both layout images back. An item without design data keeps its rarity
        // background but shows the layout's icon.
        if (const std::optional<ItemInstance> item = preset.GetHeroItemBySlot(type, index)) {
            cell->SetImage(Sprites::GetBackgroundForRarity(item->rarity));
            const base::Ref<HeroItem> design = item->HeroItem();
            icon->SetImage(design ? design->SpriteIcon() : LayoutImage(*icon));
        } else {
            cell->SetImage(LayoutImage(*cell));
            icon->SetImage(LayoutImage(*icon));
        }
    }
}

void HallOfHeroesController::SetSupportHeroes(const base::Ref<BaseComponent>& bar, const HeroPreset& preset) {
    for (const ComponentRef& cell : bar->GetChildren()) {
        if (!cell->HasChild("SupportItem")) {
            continue;
        }
        const ComponentRef portrait = cell->GetChild("SupportItem");
        // The second part of the cell's name is the support slot here; the first part is not used.
        const base::Ref<Hero> supporter = preset.GetSupportHero(SlotOf(*cell).second);
        portrait->SetImage(supporter ? supporter->heroData->GetIcon() : LayoutImage(*portrait));
    }
}

void HallOfHeroesController::SetupHeroModel() {
    // Each rebuild of the list comes through here, so the previous figure has to go first.
    // Clearing the pointer matters because the method may return below without setting a new one.
    if (_character) {
        _character->Destroy();
        _character = nullptr;
    }
    // A player may have no hero yet, and then there is no figure to show.
    const base::Ref<HeroPreset> leader = Game().heroes->activePreset;
    const base::Ref<engine::Node> figure =
        leader ? NPCVisualData::GetHeroUIVisualObject(leader->hero->heroData->hero_id) : nullptr;
    if (!figure) {
        return;
    }
    const engine::Vec2 scale = HeroPanelController::CHARACTER_SCALE;
    _character = PlaceFigure(figure, _background->GetNode(), {scale.x, scale.y, 1});
    _character->SetName(leader->hero->heroData->hero_id);
    engine::RectTransform* rect = engine::RectTransform::Find(*_character);
    const base::Ref<engine::Node> dummy = _character->Find(PORTRAIT_DUMMY);
    if (rect && dummy) {
        // Shifts the figure back by its dummy's offset, which has to be scaled like the figure
        // itself. An offset of (10, 40) at a scale of 2 gives (-20, -80).
        rect->SetAnchoredPosition(-engine::RectTransform::Of(*dummy).AnchoredPosition() * scale);
    }
}

void HallOfHeroesController::MeasureDistances() {
    // Without a layout pass now, the values below could be read before the new rows are laid out.
    engine::Layout::RebuildNow(_scrollView->GetRect());
    const engine::Node& background = _background->GetNode();
    _initialContentPosition = _scrollView->Content().GetNode().LocalPosition().y;
    _initialImageHeight = _background->GetRect().Height();
    _initialBackgroundPosition = background.LocalPosition();
    _initialScrollViewPosition = _scrollView->GetNode().LocalPosition();
    const float parentY = background.RawParent() ? background.RawParent()->LocalPosition().y : 0;
    // With the scroll view at -300, the background and its parent at 0 and an image height of 200,
    // this gives -300 - (0 + 0 - 200) = -100. OnScrollValueChanged derives its limit from it.
    _scrollViewOffset = _initialScrollViewPosition.y - (_initialBackgroundPosition.y + parentY - _initialImageHeight);
}

void HallOfHeroesController::OnScrollValueChanged() {
    float moved = _scrollView->Content().GetNode().LocalPosition().y - _initialContentPosition;
    // The background moves half as far as the content, so the limit is twice the offset: at -100
    // the movement stops at 200 and the background at 100. A positive offset makes the limit
    // negative, and the outer max then holds the background still, as it does when the content is
    // pulled back past its start.
    moved = std::max(std::min(moved, -2 * _scrollViewOffset), 0.0F);
    // Starting from the measured position rather than the current one keeps repeated scroll events
    // from adding up.
    engine::Vec3 position = _initialBackgroundPosition;
    position.y += moved * 0.5F;
    _background->GetNode().SetLocalPosition(position);
}

void HallOfHeroesController::OnManageButtonPressed(const base::Ref<BaseComponent>& button) {
    const auto preset = button->GetCustomParameter<HeroPreset>(PARAMETER_NAME_OBJECT_1);
    CallNextPanel(PaxUINames::HERO_PANEL, ControllerParameters::Empty()
                                              ->AddParameter(HeroPanelController::PARAM_HERO_ID, preset->hero->type)
                                              ->AddParameter(HeroPanelController::PARAM_PRESET_ID, preset->presetId));
}

void HallOfHeroesController::OnSetLeader(const base::Ref<ButtonComponent>& button) {
    const auto preset = button->GetCustomParameter<HeroPreset>(PARAMETER_NAME_OBJECT_1);
    button->StartLoading();
    // The rebuild in onSet clears the rows, so the callbacks hold the button weakly and do not
    // keep a removed one alive.
    const base::Weak<ButtonComponent> pressed = button;
    auto onSet = [this, pressed](const HeroSetLeaderResponseData&) {
        // The positions go back before the rebuild because the new leader's row moves to the top.
        // OnScrollValueChanged is then called by hand to place the background for the reset
        // content.
        _scrollView->GetNode().SetLocalPosition(_initialScrollViewPosition);
        _background->GetNode().SetLocalPosition(_initialBackgroundPosition);
        _scrollView->Content().GetNode().SetLocalPosition({0, 0, 0});
        UpdatePresetList();
        OnScrollValueChanged();
        ButtonComponent::TryStopLoading(pressed.Lock());
    };
    auto onRefused = [pressed](int code) {
        // One code brings up a message; for the others this callback only ends the button's
        // loading state.
        if (code == ServerResponseConstants::HERO_SET_CITY_LEADER) {
            PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE", "POP_UP_UNABLE_SELECT_HERO", "ButtonOK");
        }
        ButtonComponent::TryStopLoading(pressed.Lock());
    };
    Game().heroes->SetCityLeader(preset, Guarded(std::move(onSet)), Guarded(std::move(onRefused)));
}

void HallOfHeroesController::SpoilerPressedDelegate() {
    // Opening or closing a spoiler changes the height of its row, so the list needs a new layout.
    _list->MarkForRebuild();
}

void HallOfHeroesController::UpdateSetLeaderPresetList() {
    // Row i is paired with entry i of the ordering that UpdatePresetList also uses, up to the
    // shorter of the two. Only the buttons are touched, so the scroll position and the opened rows
    // stay as they are.
    const std::vector<base::Ref<HeroPreset>> presets = OrderedPresets();
    for (int i = 0; i < _list->Count() && i < std::ssize(presets); ++i) {
        const auto button = _list->GetRow(i)->Find<ButtonComponent>(ROW_SET_LEADER);
        button->SetEnabled(Game().heroes->IsHeroInCity());
        button->SetVisible(!presets[static_cast<size_t>(i)]->activePreset());
    }
}

void HallOfHeroesController::OnMarchCreate(const base::Ref<MarchData>& /*march*/) {
    // The march itself is ignored, since the refresh asks IsHeroInCity for the current state.
    UpdateSetLeaderPresetList();
}

void HallOfHeroesController::OnMarchComplete(const base::Ref<MarchData>& /*march*/) {
    UpdateSetLeaderPresetList();
}

}  // namespace tidecrown
