#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/devtools/abstract_debug_menu.h"

namespace tidecrown {

/// Reads and writes one value of the per-user preference store, of one kind.
class PlayerPrefsEditor {
public:
    virtual ~PlayerPrefsEditor() = default;

    [[nodiscard]] virtual std::string GetValueType() const = 0;
    virtual void ResetValue() = 0;
    virtual void ReadValue(const std::string& key) = 0;
    [[nodiscard]] virtual bool IsValueValid() const = 0;
    virtual void DrawEditValueGui() = 0;
    virtual void SaveValue(const std::string& key) = 0;

    /// The key row with "Get".
    void DrawUpdateValueGui();
    /// The value rows with "Save", once a value has been read.
    void DrawSaveValueGui();

    /// One for all editors.
    [[nodiscard]] static const std::string& TheLastError() { return LastError(); }

private:
    static std::string& LastError();

    std::string _key;
};

class PlayerPrefsBoolEditor final : public PlayerPrefsEditor {
public:
    [[nodiscard]] std::string GetValueType() const override { return "Boolean"; }
    void ResetValue() override { _value.reset(); }
    void ReadValue(const std::string& key) override;
    [[nodiscard]] bool IsValueValid() const override { return _value.has_value(); }
    void DrawEditValueGui() override;
    void SaveValue(const std::string& key) override;

private:
    std::optional<bool> _value;
};

class PlayerPrefsStringEditor final : public PlayerPrefsEditor {
public:
    [[nodiscard]] std::string GetValueType() const override { return "String"; }
    void ResetValue() override { _value.reset(); }
    void ReadValue(const std::string& key) override;
    [[nodiscard]] bool IsValueValid() const override { return _value && !_value->empty(); }
    void DrawEditValueGui() override;
    void SaveValue(const std::string& key) override;

private:
    std::optional<std::string> _value;
};

/// Picks an editor by the kind of value, then reads, edits and saves single preferences.
class PlayerPrefsDebugging final : public AbstractDebugMenu {
protected:
    [[nodiscard]] bool ShouldDrawBackground() const override { return true; }
    void DrawGUI() override;
    void WhenWoken() override;

private:
    std::vector<std::unique_ptr<PlayerPrefsEditor>> _editors;
    PlayerPrefsEditor* _selected = nullptr;
};

}  // namespace tidecrown
