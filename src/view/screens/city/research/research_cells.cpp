/*
 * Fills an existing research cell from a plain State and keeps nothing between calls, so a caller
 * draws again whenever the state changes. Both entry points run the shared step first and then set
 * darkening, progress icon and level text by their own rules.
 */
#include "view/screens/city/research/research_cells.h"

#include <fmt/format.h>

#include "model/text/lm.h"
#include "view/ui/components/base_component.h"
#include "view/ui/components/ui_image_effects.h"

namespace tidecrown::ResearchCells {
namespace {

std::string LevelText(int level) {
    return fmt::format("{} {}", LM::_("Level"), level);
}

void DrawCommon(BaseComponent& cell, const State& state) {
    // A locked cell is shown by the lock and by darkening the normal parts, so the separate
    // disabled parts stay hidden in both layouts.
    cell.GetChild("IconDisabled")->Hide();
    cell.GetChild("LevelBarDisabled")->Hide();
    cell.GetChild("Lock")->SetVisible(state.locked);
    cell.GetChild("Title")->SetText(state.title);
    cell.GetChild("Icon")->SetImage(state.icon);
    cell.Find("LevelBar/Mastered")->SetVisible(state.mastered);
}

}  // namespace

void Draw(BaseComponent& cell, const State& state) {
    DrawCommon(cell, state);
    const UIImageEffects effects = state.locked ? UIImageEffects::Darken : UIImageEffects::None;
    for (const char* part : {"InProgressIcon", "ResearchItemBg", "Icon"}) {
        cell.GetChild(part)->SetEffects(effects);
    }
    cell.GetChild("InProgressIcon")->Show();
    cell.Find("LevelBar/LevelText")->SetText(LevelText(state.level))->SetVisible(state.level > 0);
}

void DrawInPopup(BaseComponent& cell, const State& state) {
    DrawCommon(cell, state);
    const UIImageEffects effects = state.locked ? UIImageEffects::Darken : UIImageEffects::None;
    cell.SetEffects(effects);
    for (const char* part : {"InProgressIcon", "Icon"}) {
        cell.GetChild(part)->SetEffects(effects);
    }
    cell.GetChild("LevelBar")->SetVisible(!state.locked);
    cell.GetChild("InProgressIcon")->SetVisible(!state.mastered);
    // Mastered wins over the number: level 5 shows its text while unmastered, and an empty, hidden
    // label once mastered.
    const bool showsLevel = !state.mastered && state.level >= 1;
    cell.Find("LevelBar/LevelText")->SetText(showsLevel ? LevelText(state.level) : "")->SetVisible(showsLevel);
}

}  // namespace tidecrown::ResearchCells
