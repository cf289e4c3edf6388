#include "engine/loop/loop.h"

#include <chrono>
#include <thread>

#include "base/clock.h"
#include "base/files.h"
#include "base/frame_queue.h"
#include "base/globals.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/audio/speaker.h"
#include "engine/canvas/canvas_system.h"
#include "engine/gui/immediate_gui.h"
#include "engine/loop/screen.h"
#include "engine/loop/window.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/internals.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

/// After a stall the game goes on from where it was, rather than leaping.
constexpr double LONGEST_FRAME = 1.0 / 3;

Loop* current = nullptr;

/// What may be asked for before there is a loop.
struct Requests {
    LoopEvents events;
    std::vector<WindowEvent> input;
    int targetFrameRate = 0;
    std::optional<int> quitStatus;
};

Requests& Asked() {
    return base::Global<Requests>();
}

template <class... Params, class... Args>
void RaiseAndLog(const base::Event<Params...>& event, Args&&... args) {
    base::CatchAndLog([&] { event.Raise(args...); });
}

/// Fills `list` for each camera and then for the overlay. `use` gets no camera for the overlay.
void ForEachPass(DrawList& list, const std::function<void(const Camera*)>& use) {
    for (const base::Ref<Camera>& camera : Camera::All()) {
        camera->Collect(list);
        use(camera.Get());
    }
    const Vec2 scale = 2.0F / Vec2(Screen::Size());
    list.Begin(Mat4({scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}), Screen::Size());
    RaiseAndLog(Loop::Events().OnDrawOverlay, list);
    use(nullptr);
}

void DrawScreen(Device& device, DrawList& list, const Surface& screen) {
    device.Clear({screen.target}, Color::BLACK);
    ForEachPass(list, [&](const Camera* camera) {
        const Surface surface = camera && camera->target ? Surface{camera->target.Get()} : screen;
        if (camera && camera->clear == ClearMode::Color) {
            device.Clear(surface, camera->background);
        }
        device.Draw(surface, list);
    });
}

}  // namespace

struct Loop::State {
    LoopMode mode = LoopMode::Undrawn;
    std::optional<Window> window;
    std::optional<Device> device;
    std::optional<Speaker> speaker;
    DrawList list;
    double lastFrameAt = 0;
    bool hasQuit = false;
    bool releaseUndrawn = false;  // after the next drawing
};

Loop::Loop(const LoopOptions& options) : _state(std::make_unique<State>()) {
    if (current) {
        throw std::logic_error("There is a loop already");
    }
    _state->mode = options.mode;
    if (options.mode != LoopMode::Undrawn) {
        _state->window.emplace(options);
        _state->device.emplace();
    }
    if (options.mode == LoopMode::Window) {
        _state->speaker.emplace();
    } else if (!options.realClock && !base::Clock::IsSimulated()) {
        base::Clock::Simulate(base::Clock::UtcNow());
    }
    if (!options.resources.empty()) {
        Resources::Mount(options.resources);
    }
    Screen::Follow(Window::Shown() ? Window::Shown()->PixelSize() : options.size.value_or(Screen::Size()));
    _state->lastFrameAt = base::Clock::RealTime();
    current = this;
    CanvasSystem::Install();
    ImmediateGui::Install();
}

Loop::~Loop() {
    Scenes::Clear();
    RaiseAndLog(Events().OnShutdown);
    base::tasks::StopEverything();
    base::FrameQueue::Clear();
    Asked() = {};
    Resources::Mount({});
    BehaviourTable::Reset();
    ShaderValues::Global() = {};
    Screen::Reset();
    base::ReleaseDeferredObjects();
    current = nullptr;
}

Loop& Loop::Current() {
    if (!current) {
        throw std::logic_error("There is no loop");
    }
    return *current;
}

bool Loop::Exists() {
    return current != nullptr;
}

LoopEvents& Loop::Events() {
    return Asked().events;
}

void Loop::Quit(int status) {
    if (Asked().quitStatus.value_or(0) == 0) {
        Asked().quitStatus = status;
    }
}

void Loop::SetTargetFrameRate(int framesPerSecond) {
    Asked().targetFrameRate = framesPerSecond;
}

int Loop::TargetFrameRate() {
    return Asked().targetFrameRate;
}

void Loop::Post(WindowEvent event) {
    Asked().input.push_back(std::move(event));
}

int Loop::Run() {
    using Steady = std::chrono::steady_clock;
    Steady::time_point due = Steady::now();
    while (!HasQuit()) {
        const std::chrono::duration<double> frame(1.0 /
                                                  (TargetFrameRate() > 0 ? TargetFrameRate() : Screen::RefreshRate()));
        Step(frame.count());
        due = std::max(due + std::chrono::duration_cast<Steady::duration>(frame), Steady::now());
        if (!base::Clock::IsSimulated()) {
            std::this_thread::sleep_until(due);
        }
    }
    return ExitStatus();
}

void Loop::Step(double seconds) {
    if (HasQuit()) {
        return;
    }
    const double now = base::Clock::RealTime();
    const double elapsed = now - std::exchange(_state->lastFrameAt, now);
    base::Clock::BeginFrame(base::Clock::IsSimulated() ? seconds : std::min(elapsed, LONGEST_FRAME));

    ReadInput();
    Simulate();
    base::CatchAndLog([this] { Draw(); });
    base::tasks::StepEndOfFrame();
    RaiseAndLog(Events().OnEndOfFrame);
    if (Asked().quitStatus) {
        _state->hasQuit = true;
        RaiseAndLog(Events().OnQuit);
    }
    base::ReleaseDeferredObjects();
}

void Loop::StepFor(double seconds) {
    for (double left = seconds; left > 1e-9; left -= SIMULATED_FRAME) {
        Step(std::min(left, SIMULATED_FRAME));
    }
}

void Loop::ReadInput() {
    if (Window* window = Window::Shown()) {
        base::CatchAndLog([window] {
            window->Poll();
            Screen::Follow(window->PixelSize());
        });
    }
    for (const WindowEvent& event : std::exchange(Asked().input, {})) {
        RaiseAndLog(Events().OnWindowEvent, event);
    }
}

void Loop::Simulate() {
    RaiseAndLog(Events().OnBeforeFrame);
    base::FrameQueue::Drain();
    Scheduler::Run(Scheduler::FRAME);
    RaiseAndLog(Events().OnFrame);
    base::tasks::StepFrame();
    Animator::AdvanceAll();
    Scheduler::Run(Scheduler::AFTER_FRAME);
    RaiseAndLog(Events().OnAfterFrame);
    RaiseAndLog(Events().OnLayout);
    for (const base::Ref<Camera>& camera : Camera::All()) {
        camera->TrackVelocity();
    }
}

void Loop::Draw() {
    Window* window = Window::Shown();
    if (window && !window->IsMinimized()) {
        DrawScreen(*_state->device, _state->list, {.area = Screen::Letterbox(window->PixelSize())});
        window->Present();
        AfterDrawing();
    }
}

void Loop::AfterDrawing() {
    if (std::exchange(_state->releaseUndrawn, false)) {
        _state->device->ReleaseUndrawnPictures();
    }
}

bool Loop::HasQuit() const {
    return _state->hasQuit;
}

int Loop::ExitStatus() const {
    return Asked().quitStatus.value_or(0);
}

LoopMode Loop::Mode() const {
    return _state->mode;
}

Bitmap Loop::Screenshot() {
    if (!_state->device) {
        throw std::logic_error("An undrawn loop takes no screenshots");
    }
    const base::Ref<Texture> target = Texture::Target(Screen::Size());
    DrawInto(*target);
    return _state->device->ReadBack(*target);
}

void Loop::SaveScreenshot(const std::filesystem::path& png) {
    base::WriteFile(png, Screenshot().ToPng());
}

void Loop::DrawInto(Texture& target) {
    if (_state->device) {
        RaiseAndLog(Events().OnLayout);
        DrawScreen(*_state->device, _state->list, {&target});
        AfterDrawing();
    }
}

void Loop::WarmUp(Material& material) {
    if (_state->device) {
        _state->device->Prepare(material);
    }
}

void Loop::ReleaseUndrawnPictures() {
    if (_state->device) {
        _state->device->ForgetWhatWasDrawn();
        _state->releaseUndrawn = true;
    }
}

DrawStats Loop::MeasureDrawing() {
    DrawStats stats;
    ForEachPass(_state->list, [&](const Camera*) {
        stats.drawCalls += static_cast<int>(_state->list.Batches().size());
        stats.vertices += static_cast<int>(_state->list.Vertices().size());
    });
    return stats;
}

}  // namespace engine
