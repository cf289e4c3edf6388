/*
 * Builds the options panel from two lists, one row per setting, and wires each row's switch to a
 * handler. A handler flips the value held by the audio manager or by ConsumableManager, reads it
 * back, and redraws the switch from what it read. The panel keeps no copy of the settings, only
 * the elements to redraw, so InitObjects must have built the rows before a handler runs.
 */
#include "view/screens/hud/options/options_panel_controller.h"

#include "layouts/OptionsPanel.h"
#include "model/economy/items/consumable_manager.h"
#include "model/game/game_manager.h"
#include "view/audio/audio_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_OptionsPanel;

const SpriteConfig* SwitchSprite(bool on) {
    return on ? Sprites::CompareOn : Sprites::CompareOff;
}

}  // namespace

OptionsPanelController::OptionsPanelController() : _audio(Game().audio), _consumables(Game().consumables) {}

void OptionsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _soundSettingsList = Find<ListComponent>(Layout::PATH_SOUND_SETTINGS_LIST);
    _warningList = Find<ListComponent>(Layout::PATH_WARNING_LIST);
    Find(Layout::PATH_SOUND_SETTINGS_HEADER)->SetText(LM::_("OP_SOUND_SETTINGS"));
    Find(Layout::PATH_WARNING_HEADER)->SetText(LM::_("OP_WARNING_MESSAGES"));

    _toggleSound = AddSoundRow("OP_SOUND_FX", _audio->SfxStatus(), &OptionsPanelController::OnToggleSound);
    _toggleMusic = AddSoundRow("OP_MUSIC", _audio->MusicStatus(), &OptionsPanelController::OnToggleMusic);
    // _checkGold goes in by reference and is filled during the call; OnButtonGold later shows or
    // hides it.
    _buttonGold = AddWarningRow("OP_GOLD_CONFIRMATION", ConsumableManager::GoldConfirm(),
                                &OptionsPanelController::OnButtonGold, _checkGold)
                      .As<ButtonComponent>();
    _buttonLoyality = AddWarningRow("OP_LOYALTY_CONFIRMATION", ConsumableManager::LoyalityConfirm(),
                                    &OptionsPanelController::OnButtonLoyality, _checkLoyality)
                          .As<ButtonComponent>();
    _warningList->RebuildLayout();
}

// Takes the handler as a member pointer so that both sound rows share this code. The returned
// element is both the one clicked and the one whose sprite the handler swaps.
ComponentRef OptionsPanelController::AddSoundRow(const char* textKey, bool on,
                                                 void (OptionsPanelController::*onToggle)()) {
    const ComponentRef row = _soundSettingsList->AddRow();
    row->SetText(LM::_(textKey));
    const ComponentRef toggle = row->Find(Layout::PATH_TOGGLE_TEXTURE);
    toggle->SetImage(SwitchSprite(on))->SubscribeToClick(this, onToggle);
    return toggle;
}

ComponentRef OptionsPanelController::AddWarningRow(const char* textKey, bool on,
                                                   void (OptionsPanelController::*onPress)(),
                                                   base::Ref<BaseComponent>& checkMark) {
    const ComponentRef row = _warningList->AddRow();
    row->Find(Layout::PATH_COLUMN1)->SetText(LM::_(textKey));
    checkMark = row->Find(Layout::PATH_CHECK_MARKR);
    // The mark takes no pointer hits, so that a press on it can reach the check box.
    checkMark->SetVisible(on)->SetRaycastTarget(false);
    const auto box = row->Find<ButtonComponent>(Layout::PATH_CHECK_BOX);
    box->SubscribeOnPressEvent(this, onPress);
    return box;
}

// The sprite follows the status read back after the change, not the value asked for.
void OptionsPanelController::OnToggleSound() {
    _audio->SetSfxStatus(!_audio->SfxStatus());
    _toggleSound->SetImage(SwitchSprite(_audio->SfxStatus()));
}

void OptionsPanelController::OnToggleMusic() {
    _audio->SetMusicStatus(!_audio->MusicStatus());
    _audio->SetMusicState(!_audio->MusicStatus());
    _toggleMusic->SetImage(SwitchSprite(_audio->MusicStatus()));
}

// Only the mark's visibility changes; the box around it stays as it is.
void OptionsPanelController::OnButtonGold() {
    ConsumableManager::SetGoldConfirm(!ConsumableManager::GoldConfirm());
    _checkGold->SetVisible(ConsumableManager::GoldConfirm());
}

void OptionsPanelController::OnButtonLoyality() {
    ConsumableManager::SetLoyalityConfirm(!ConsumableManager::LoyalityConfirm());
    _checkLoyality->SetVisible(ConsumableManager::LoyalityConfirm());
}

}  // namespace tidecrown
