#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "base/event.h"
#include "model/game/controller_settings.h"

namespace tidecrown {

/// The screens as the model sees them: which open and close, what is open now, and the screens it asks for by name.
/// The interface keeps the journal; until it names its own, and in a program without one, nothing ever opens.
class ScreenJournal {
public:
    /// The controller's class, the screen's name and its bag.
    using ScreenEvent = base::Event<const ControllerType&, const std::string&, const ParametersRef&>;

    [[nodiscard]] virtual bool IsPanelOpen() const = 0;
    [[nodiscard]] virtual bool IsPopUpOpen() const = 0;
    /// Without a panel: a new empty bag, an empty name, no class.
    [[nodiscard]] virtual ParametersRef CurrentParameters() const = 0;
    [[nodiscard]] virtual ControllerType CurrentControllerType() const = 0;
    /// With the call that is being carried out.
    [[nodiscard]] virtual int CurrentShowPanelQueueLength() const = 0;
    /// The newest popup, or null.
    [[nodiscard]] virtual base::Ref<base::Object> NewestPopUp() const = 0;
    /// The bag of the oldest popup of that name, or null when none is open.
    [[nodiscard]] virtual ParametersRef PopUpParameters(std::string_view uiObject) const = 0;

    /// Queued: one panel a frame, in place of the open panel and all popups.
    virtual void ShowPanel(std::string_view uiObject, const ParametersRef& parameters) = 0;
    virtual void ShowPanel(const ControllerSettings& settings) = 0;
    /// Lets the open panel record itself as the way back.
    virtual void ShowNextPanel(std::string_view uiObject, const ParametersRef& parameters) = 0;
    /// At once, over everything.
    virtual void ShowPopUp(std::string_view uiObject, const ParametersRef& parameters) = 0;
    /// The newest popup.
    virtual void HidePopUp() = 0;
    /// Drops the queue and closes every panel and popup.
    virtual void Close() = 0;

    /// One model of each class that screens and the model share, made empty on first use and kept until the screens
    /// are reset.
    template <class Model>
    [[nodiscard]] base::Ref<Model> GetModel() {
        return KeptModel(typeid(Model), []() -> base::Ref<base::Object> { return base::Make<Model>(); })
            .template As<Model>();
    }

    /// Carries the class only when the caller named one.
    ScreenEvent OnPopupOpened;
    /// Raised for the HUD too.
    ScreenEvent OnPanelOpened;
    ScreenEvent OnPanelClosed;
    ScreenEvent OnPopupClosed;

protected:
    ~ScreenJournal() = default;

    /// The kept model of that class, else what `make` makes, kept from now on.
    virtual base::Ref<base::Object> KeptModel(const std::type_info& type, base::Ref<base::Object> (*make)()) = 0;
};

/// The journal of this run.
[[nodiscard]] ScreenJournal& Screens();
/// Names the function that gives the journal, for the rest of the run.
void SetScreenJournal(ScreenJournal& (*current)());

}  // namespace tidecrown
