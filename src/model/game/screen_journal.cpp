/*
 * Gives the model the journal that the interface has named, or a quiet one in which requests to
 * open a screen do nothing. The choice is made at each call to `Screens`, so a reference kept from
 * before the naming still leads to the quiet journal.
 */
#include "model/game/screen_journal.h"

#include "base/globals.h"

namespace tidecrown {
namespace {

/// Where nothing ever opens.
class QuietScreens final : public ScreenJournal {
public:
    [[nodiscard]] bool IsPanelOpen() const override { return false; }
    [[nodiscard]] bool IsPopUpOpen() const override { return false; }
    // An empty bag rather than null, so callers can read it without a test; `PopUpParameters` does
    // give null.
    [[nodiscard]] ParametersRef CurrentParameters() const override { return ControllerParameters::Empty(); }
    [[nodiscard]] ControllerType CurrentControllerType() const override { return {}; }
    [[nodiscard]] int CurrentShowPanelQueueLength() const override { return 0; }
    [[nodiscard]] base::Ref<base::Object> NewestPopUp() const override { return nullptr; }
    [[nodiscard]] ParametersRef PopUpParameters(std::string_view /*uiObject*/) const override { return nullptr; }

    void ShowPanel(std::string_view /*uiObject*/, const ParametersRef& /*parameters*/) override {}
    void ShowPanel(const ControllerSettings& /*settings*/) override {}
    void ShowNextPanel(std::string_view /*uiObject*/, const ParametersRef& /*parameters*/) override {}
    void ShowPopUp(std::string_view /*uiObject*/, const ParametersRef& /*parameters*/) override {}
    void HidePopUp() override {}
    void Close() override {}

protected:
    // Nothing is kept where no screen is ever shown.
    base::Ref<base::Object> KeptModel(const std::type_info& /*type*/, base::Ref<base::Object> (*make)()) override {
        // Two requests for the same class therefore get two separate objects, and what one caller
        // writes the other does not see.
        return make();
    }
};

ScreenJournal& (*currentJournal)() = nullptr;

}  // namespace

ScreenJournal& Screens() {
    return currentJournal ? currentJournal() : base::Global<QuietScreens>();
}

void SetScreenJournal(ScreenJournal& (*current)()) {
    currentJournal = current;
    // After a reset the quiet journal answers again until one is named.
    base::AtReset([] { currentJournal = nullptr; });
}

}  // namespace tidecrown
