/*
 * Draws an editor for single stored preferences: pick a kind, type a key, press Get to read its
 * value, then change it and press Save. The base class draws the shared rows and calls down to the
 * chosen subclass to read, draw and write the value. The save rows stay hidden until a valid value
 * has been read.
 */
#include "app/devtools/player_prefs_debugging.h"

#include <fmt/format.h>

#include "engine/gui/immediate_gui.h"
#include "model/network/preferences/player_prefs_manager.h"

namespace tidecrown {

using engine::ImmediateGui;

namespace {

constexpr engine::Color RED{1, 0, 0, 1};

}  // namespace

std::string& PlayerPrefsEditor::LastError() {
    static std::string lastError;
    return lastError;
}

void PlayerPrefsEditor::DrawUpdateValueGui() {
    ImmediateGui::LayoutLabel("Key");
    ImmediateGui::BeginHorizontal();
    constexpr float KEY_WIDTH = 300;
    std::string typed = ImmediateGui::LayoutTextField(_key, KEY_WIDTH);
    // A new key drops the value read for the old one, which hides the save rows until the next
    // Get; otherwise Save would write the old key's value under the new key.
    if (typed != _key) {
        _key = std::move(typed);
        LastError().clear();
        ResetValue();
    }
    if (ImmediateGui::LayoutButton("Get")) {
        if (PlayerPrefsManager::HasKey(_key)) {
            ReadValue(_key);
        } else {
            LastError() = fmt::format("key \"{}\" not found", _key);
        }
    }
    ImmediateGui::EndHorizontal();
}

void PlayerPrefsEditor::DrawSaveValueGui() {
    if (!IsValueValid()) {
        return;
    }
    DrawEditValueGui();
    if (ImmediateGui::LayoutButton("Save")) {
        SaveValue(_key);
    }
}

void PlayerPrefsBoolEditor::ReadValue(const std::string& key) {
    _value = PlayerPrefsManager::GetBool(key);
}

void PlayerPrefsBoolEditor::DrawEditValueGui() {
    _value = ImmediateGui::LayoutToggle(_value.value_or(false), "Value");
}

void PlayerPrefsBoolEditor::SaveValue(const std::string& key) {
    PlayerPrefsManager::SetBoolToServer(key, _value.value_or(false));
}

void PlayerPrefsStringEditor::ReadValue(const std::string& key) {
    _value = PlayerPrefsManager::GetString(key);
}

void PlayerPrefsStringEditor::DrawEditValueGui() {
    _value = ImmediateGui::LayoutTextArea(_value.value_or(""));
}

void PlayerPrefsStringEditor::SaveValue(const std::string& key) {
    PlayerPrefsManager::SetStringToServer(key, _value.value_or(""));
}

void PlayerPrefsDebugging::WhenWoken() {
    AbstractDebugMenu::WhenWoken();
    // The vector owns the editors on the heap, so the plain pointer in _selected stays valid as
    // long as they are in it.
    _editors.push_back(std::make_unique<PlayerPrefsBoolEditor>());
    _editors.push_back(std::make_unique<PlayerPrefsStringEditor>());
}

void PlayerPrefsDebugging::DrawGUI() {
    if (!_selected) {
        for (const std::unique_ptr<PlayerPrefsEditor>& editor : _editors) {
            if (ImmediateGui::LayoutButton(editor->GetValueType())) {
                _selected = editor.get();
            }
        }
    } else if (ImmediateGui::LayoutButton("Go to the selection mode")) {
        _selected = nullptr;
    } else {
        _selected->DrawUpdateValueGui();
        _selected->DrawSaveValueGui();
    }
    // Drawn in both modes, since the error is shared by the editors and outlasts a return to the
    // selection.
    if (!PlayerPrefsEditor::TheLastError().empty()) {
        ImmediateGui::LayoutBox(PlayerPrefsEditor::TheLastError(), RED);
    }
}

}  // namespace tidecrown
