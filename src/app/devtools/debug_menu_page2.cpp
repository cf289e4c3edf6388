/*
 * Draws a page of full-width buttons that open tool pages or start a coroutine, and two of those
 * pages, which edit the time scale and the city camera's zoom limit. Both editors work alike:
 * enabling the page fills a text member from the live value, drawing keeps what is typed there,
 * and a press of Apply writes the parsed number back.
 */
#include "app/devtools/debug_menu_page2.h"

#include <array>
#include <functional>

#include "app/devtools/add_materials_debug_menu.h"
#include "app/devtools/caching_debugging.h"
#include "app/devtools/npc_debugging.h"
#include "app/devtools/player_prefs_debugging.h"
#include "app/flow/game_flow.h"
#include "base/clock.h"
#include "base/numbers.h"
#include "engine/gui/immediate_gui.h"
#include "engine/loop/screen.h"
#include "model/game/coroutine_manager.h"
#include "platform/services/partner_services.h"
#include "view/city/camera/village_camera.h"

namespace tidecrown {

using engine::ImmediateGui;

void DebugMenuPage2::DrawGUI() {
    // The buttons below get explicit rectangles, so the layout pass has nothing to measure.
    if (ImmediateGui::CurrentPass() == ImmediateGui::Pass::Layout) {
        return;
    }
    static const int elementHeight = engine::Screen::Height() / 20;
    static const int horizontalSpacing = engine::Screen::Width() / 100;
    // The array's size is fixed at nine: a missing entry would leave a null caption and an empty
    // function, which throws when called.
    const std::array<std::pair<const char*, std::function<void()>>, 9> buttons = {{
        {"Add materials", [this] { Show<AddMaterialsDebugMenu>(this); }},
        {"Village camera", [this] { Show<VillageCameraDebuging>(this); }},
        {"Time scale", [this] { Show<TimescaleDebugging>(this); }},
        {"Throw Native Crash", [] { CoroutineManager::Instance().StartCoroutine(FatalCrash()); }},
        {"Throw Non-Fatal Crash", [] { CoroutineManager::Instance().StartCoroutine(NonFatalCrash()); }},
        {"Restart", [] { CoroutineManager::Instance().StartCoroutine(Restart()); }},
        {"Caching", [this] { Show<CachingDebugging>(this); }},
        {"Player Prefs", [this] { Show<PlayerPrefsDebugging>(this); }},
        {"NPC", [this] { Show<NpcDebugging>(this); }},
    }};
    // Counting from one leaves a blank row at the top: on a screen 1000 high a row is 50, so the
    // first button starts at 50 and the ninth ends at 500.
    for (int k = 1; k <= std::ssize(buttons); ++k) {
        const auto& [caption, action] = buttons[k - 1];
        if (ImmediateGui::Button({static_cast<float>(horizontalSpacing), static_cast<float>(k * elementHeight),
                                  static_cast<float>(engine::Screen::Width() - 2 * horizontalSpacing),
                                  static_cast<float>(elementHeight)},
                                 caption)) {
            action();
            // At most one action runs in a pass; the buttons after the pressed one are skipped.
            return;
        }
    }
}

base::Task DebugMenuPage2::FatalCrash() {
    // Waiting for the end of the frame lets the GUI pass that started this coroutine finish before
    // the crash.
    co_await base::EndOfFrame();
    platform::CrashReports::Instance().Crash();
}

base::Task DebugMenuPage2::NonFatalCrash() {
    co_await base::EndOfFrame();
    platform::CrashReports::Instance().RecordException("NonFatalCrash", "Thrown from the developer panel");
}

base::Task DebugMenuPage2::Restart() {
    co_await base::EndOfFrame();
    GameFlow::Instance().RestartGame(false);
}

void TimescaleDebugging::WhenEnabled() {
    _timeScale = base::ToText(base::Clock::TimeScale());
}

void TimescaleDebugging::DrawGUI() {
    ImmediateGui::LayoutLabel("Time scale");
    ImmediateGui::BeginHorizontal();
    constexpr float FIELD_WIDTH = 50;
    _timeScale = ImmediateGui::LayoutTextField(_timeScale, FIELD_WIDTH);
    const bool wasEnabled = ImmediateGui::Enabled();
    const std::optional<float> scale = base::ParseFloat(_timeScale);
    // Combining with the earlier flag keeps a GUI that was already disabled from being switched on
    // here. Text that does not parse stays in the field with Apply disabled.
    ImmediateGui::Enabled() = wasEnabled && scale.has_value();
    if (ImmediateGui::LayoutButton("Apply") && scale) {
        base::Clock::SetTimeScale(*scale);
    }
    // Restored before the next button, so the reset works even while the typed text is no number.
    ImmediateGui::Enabled() = wasEnabled;
    if (ImmediateGui::LayoutButton("Reset to 1")) {
        base::Clock::SetTimeScale(1);
    }
    ImmediateGui::EndHorizontal();
}

void VillageCameraDebuging::WhenEnabled() {
    if (const base::Ref<VillageCamera> camera = VillageCamera::Instance()) {
        _maxCameraZoom = std::to_string(camera->MaxCameraZoom());
    }
}

void VillageCameraDebuging::DrawGUI() {
    const base::Ref<VillageCamera> camera = VillageCamera::Instance();
    // Leaving before the horizontal group begins keeps its begin and end calls paired.
    if (!camera) {
        return;
    }
    ImmediateGui::BeginHorizontal();
    ImmediateGui::LayoutLabel("Max camera zoom");
    constexpr float FIELD_WIDTH = 50;
    _maxCameraZoom = ImmediateGui::LayoutTextField(_maxCameraZoom, FIELD_WIDTH);
    const bool wasEnabled = ImmediateGui::Enabled();
    const std::optional<int> zoom = base::ParseInt(_maxCameraZoom);
    ImmediateGui::Enabled() = wasEnabled && zoom.has_value();
    if (ImmediateGui::LayoutButton("Apply") && zoom) {
        camera->SetMaxCameraZoom(*zoom);
    }
    ImmediateGui::Enabled() = wasEnabled;
    ImmediateGui::EndHorizontal();
}

}  // namespace tidecrown
