#include "engine/loop/loop.h"

#include <chrono>
#include <future>
#include <thread>

#include "base/clock.h"
#include "base/files.h"
#include "base/frame_queue.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/wake.h"
#include "engine/animation/animator.h"
#include "engine/audio/speaker.h"
#include "engine/canvas/canvas_system.h"
#include "engine/gui/immediate_gui.h"
#include "engine/loop/screen.h"
#include "engine/loop/window.h"
#include "engine/render/camera.h"
#include "engine/render/damage.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/picture_decoder.h"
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

size_t Mix(size_t hash, size_t part) {
    return (hash ^ part) * 0x9E37'79B9'7F4A'7C15ULL + (hash >> 29);
}

/// What one camera, or the overlay, drew in a frame.
struct Drawn {
    base::Ref<Camera> camera;  // null for the overlay
    const DrawList* list;

    [[nodiscard]] std::optional<Color> Clear() const {
        return camera && camera->clear == ClearMode::Color ? std::optional(camera->background) : std::nullopt;
    }
    [[nodiscard]] Surface SurfaceOn(const Surface& screen) const {
        return camera && camera->target ? Surface{camera->target.Get()} : screen;
    }
    /// All that the pass does to every pixel of the screen, short of its drawings.
    [[nodiscard]] size_t Key() const {
        const Mat4& toClip = list->ToClip();
        size_t key = std::hash<std::string_view>()({reinterpret_cast<const char*>(&toClip), sizeof(toClip)});
        const std::optional<Color> clear = Clear();
        const Color background = clear.value_or(Color{});
        for (const size_t part : {std::hash<const void*>()(camera.Get()), size_t(clear.has_value()),
                                  std::hash<float>()(background.r), std::hash<float>()(background.g),
                                  std::hash<float>()(background.b), ShaderValues::Global().ContentHash()}) {
            key = Mix(key, part);
        }
        return key;
    }
};

/// Fills a list for each camera and then one for the overlay; `buildAhead` for a frame that is shown.
std::vector<Drawn> Collect(std::vector<std::unique_ptr<DrawList>>& lists, bool buildAhead = false) {
    std::vector<Drawn> drawn;
    const auto next = [&]() -> DrawList& {
        if (lists.size() == drawn.size()) {
            lists.push_back(std::make_unique<DrawList>());
        }
        return *lists[drawn.size()];
    };
    for (const base::Ref<Camera>& camera : Camera::All()) {
        DrawList& list = next();
        camera->Collect(list, buildAhead);
        drawn.push_back({camera, &list});
    }
    DrawList& overlay = next();
    const Vec2 scale = 2.0F / Vec2(Screen::Size());
    overlay.Begin(Mat4({scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}), Screen::Size());
    RaiseAndLog(Loop::Events().OnDrawOverlay, overlay);
    drawn.push_back({nullptr, &overlay});
    return drawn;
}

void DrawWhole(Device& device, std::span<const Drawn> passes, const Surface& screen) {
    device.Clear({screen.target}, Color::BLACK);
    for (const Drawn& pass : passes) {
        const Surface surface = pass.SurfaceOn(screen);
        if (const std::optional<Color> clear = pass.Clear()) {
            device.Clear(surface, *clear);
        }
        device.Draw(surface, *pass.list);
    }
}

/// Follows what the passes on the screen change, and gives the rectangles that differ from the last frame.
/// `device` tells what time does to a batch; without one nothing changes with time.
std::vector<Rect> FindDamage(Damage& damage, std::span<const Drawn> passes, Device* device) {
    std::vector<const Drawn*> onScreen;
    std::vector<size_t> keys;
    std::vector<bool> clearing;
    for (const Drawn& pass : passes) {
        if (!pass.camera || !pass.camera->target) {
            onScreen.push_back(&pass);
            keys.push_back(pass.Key());
            clearing.push_back(pass.Clear().has_value());
        }
    }
    if (damage.Begin(Screen::Size(), keys, std::move(clearing))) {
        for (size_t index = 0; index < onScreen.size(); ++index) {
            damage.Add(keys[index], *onScreen[index]->list, [device](const DrawList::Batch& batch) {
                return device ? device->TimeOf(batch) : std::nullopt;
            });
        }
    }
    return damage.End();
}

/// Cameras that draw into textures draw all of it; the rest draw what changed on the screen, each rectangle from
/// where it may begin over the kept picture.
void DrawChanges(Device& device, std::span<const Drawn> passes, std::span<const Rect> rectangles,
                 std::span<const std::optional<KeptStart>> kept, const Surface& screen) {
    std::vector<Pass> onScreen;
    for (const Drawn& pass : passes) {
        if (pass.camera && pass.camera->target) {
            DrawWhole(device, {&pass, 1}, {});
        } else {
            onScreen.push_back({pass.list, pass.Clear()});
        }
    }
    device.Redraw(screen, rectangles, onScreen, kept);
}

}  // namespace

struct Loop::State {
    /// The window opens while the first frames run, which draw nothing until it is there: false until then. With
    /// `wait`, waits for it. Throws what kept it from opening.
    bool TakeOpenedWindow(bool wait);
    void MakeDevice();

    LoopMode mode = LoopMode::Undrawn;
    std::unique_ptr<Window> window;
    std::future<std::unique_ptr<Window>> opening;
    std::optional<Device> device;
    std::optional<PictureDecoder> decoder;
    std::unique_ptr<Speaker> speaker;
    std::future<std::unique_ptr<Speaker>> speaking;  // opened while the window is
    std::vector<std::unique_ptr<DrawList>> lists;    // one a pass, kept for their memory
    Damage damage;
    Damage measured;  // of `MeasureDrawing`, which must not change what the next frame draws
    DrawStats lastDrawn;
    std::optional<Rect> shownArea;  // of the window
    std::optional<IVec2> shownWindow;
    bool keepPicture = false;
    std::filesystem::path programs;  // kept, for the device
    double lastFrameAt = 0;
    bool hasQuit = false;
    bool releaseUndrawn = false;  // after the next drawing
};

Loop::Loop(const LoopOptions& options) : _state(std::make_unique<State>()) {
    if (current) {
        throw std::logic_error("There is a loop already");
    }
    _state->mode = options.mode;
    _state->programs = options.programs;
    _state->keepPicture =
        options.mode == LoopMode::Window || (options.mode == LoopMode::OffScreen && options.keepPicture);
    if (!options.resources.empty()) {
        Resources::Mount(options.resources);
    }
    std::optional<IVec2> size = options.size;
    if (options.mode != LoopMode::Undrawn) {
        _state->decoder.emplace();
        PictureDecoder::Expect(options.pictures);  // the workers decode while the window opens
    }
    if (options.mode == LoopMode::Window) {
        // The system and the graphics driver take a while to start, which the first frames, and the exchanges with
        // the servers that they begin, need not wait for.
        Window::Opening opening = Window::OpenMeanwhile(options);
        _state->opening = std::move(opening.window);
        _state->speaking = Speaker::OpenMeanwhile();
        size = opening.size;
    } else if (options.mode == LoopMode::OffScreen) {
        _state->window = std::make_unique<Window>(options);
        _state->MakeDevice();
    }
    if (options.mode != LoopMode::Window && !options.realClock && !base::Clock::IsSimulated()) {
        base::Clock::Simulate(base::Clock::UtcNow());
    }
    Screen::Follow(size.value_or(Screen::Size()));
    _state->lastFrameAt = base::Clock::RealTime();
    current = this;
    CanvasSystem::Install();
    ImmediateGui::Install();
}

bool Loop::State::TakeOpenedWindow(bool wait) {
    if (!opening.valid()) {
        return true;
    }
    if (!wait && opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    window = opening.get();
    window->Show();
    MakeDevice();
    speaker = speaking.get();
    speaker->Serve();
    Screen::Follow(window->PixelSize());
    Screen::ApplyToWindow();
    return true;
}

void Loop::State::MakeDevice() {
    // The device draws on a thread of its own, which the window's context goes to.
    device.emplace(
        [shown = window.get()](DrawingThread::ContextStep step) {
            if (step == DrawingThread::ContextStep::End) {
                shown->EndDrawingThread();
            } else {
                shown->MakeContextCurrent(step == DrawingThread::ContextStep::Take);
            }
        },
        programs);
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
            // What another thread finishes meanwhile (an answer, a table read) is taken at once, so that a chain of
            // exchanges goes at the pace of its answers and not one step a frame.
            while (base::tasks::SleepUntil(due)) {
                base::CatchAndLog(base::tasks::StepSoon);
            }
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

    _state->TakeOpenedWindow(false);
    ReadInput();
    Simulate();
    base::CatchAndLog([this] { Draw(); });
    if (_state->device) {
        // One picture a frame, which a worker has decoded, reaches the device before a frame draws it.
        base::CatchAndLog([this] {
            if (const base::Ref<Texture> ready = PictureDecoder::Ready()) {
                _state->device->Prepare(*ready);
            }
        });
        // It is drawn and shown while the next frame is made.
        _state->device->Submit();
    }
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
    if (!_state->device || !_state->keepPicture || (window && window->IsMinimized())) {
        return;
    }
    Device& device = *_state->device;
    const std::vector<Drawn> passes = Collect(_state->lists, true);
    // The screen's picture stays in the window's back buffer where the window can show parts of it, and
    // otherwise in a framebuffer of the device's that is copied to the window.
    const bool inWindow = window && window->KeepsBackBuffer();
    const std::optional<Rect> area = window ? std::optional(Screen::Letterbox(window->PixelSize())) : std::nullopt;
    const std::optional<IVec2> windowPixels = window ? std::optional(window->PixelSize()) : std::nullopt;
    const bool moved = area != _state->shownArea || windowPixels != _state->shownWindow;
    if (inWindow ? moved : device.KeepPicture(Screen::Size())) {
        _state->damage.Forget();
    }
    device.TakeCallCount();
    device.TakeDrawCount();
    device.TakeCopyCount();
    device.TakeWrittenBytes();
    device.TakeWaysDrawnAhead();
    _state->lastDrawn = {.redrawn = FindDamage(_state->damage, passes, &device)};
    if (inWindow && moved) {
        device.ClearWindow();
    }
    const Rect screen = inWindow ? *area : Rect::FromCorners(Vec2(0), Screen::Size());
    DrawChanges(device, passes, _state->lastDrawn.redrawn, _state->damage.KeptStarts(), {.area = screen});
    AfterDrawing();
    _state->lastDrawn.drawCalls = device.TakeCallCount();
    _state->lastDrawn.draws = device.TakeDrawCount();
    _state->lastDrawn.copied = device.TakeCopyCount();
    _state->lastDrawn.writtenBytes = device.TakeWrittenBytes();
    _state->lastDrawn.drawnAhead = device.TakeWaysDrawnAhead();
    for (const Drawn& pass : passes) {
        _state->lastDrawn.vertices += static_cast<int>(pass.list->Vertices().size());
    }
    if (!window) {
        return;
    }
    // A frame that changed nothing leaves the window as it is, unless the system lost its picture.
    const bool exposed = window->TakeExposed();
    if (inWindow && (exposed || moved)) {
        // Whole, and by a swap: after a resize the system's copy of the back buffer may still have the old size, which
        // a copy of a part by the new one would overrun.
        device.Show([window] { window->Present(); });
    } else if (inWindow) {
        if (!_state->lastDrawn.redrawn.empty()) {  // else the drawing thread is not even woken
            std::vector<Rect> shown = _state->lastDrawn.redrawn;
            for (Rect& part : shown) {
                part = {part.x + area->x, part.y + area->y, part.width, part.height};
            }
            // The window outlives the device, and so its drawing thread.
            device.Show([window, shown = std::move(shown)] { window->PresentParts(shown); });
        }
    } else if (!_state->lastDrawn.redrawn.empty() || exposed || moved) {
        device.Present(*area, window->PixelSize());
        device.Show([window] { window->Present(); });
    }
    _state->shownArea = area;
    _state->shownWindow = windowPixels;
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
    _state->TakeOpenedWindow(true);
    if (!_state->device) {
        throw std::logic_error("An undrawn loop takes no screenshots");
    }
    const base::Ref<Texture> target = Texture::Target(Screen::Size());
    // Drawn as the screen's picture is where the device keeps that, so that the two are the same bits: drawn upside
    // down, an edge askew or a picture's blend between its pixels falls on other pixels.
    const Window* window = Window::Shown();
    const bool upright = _state->keepPicture && !(window && window->KeepsBackBuffer());
    RaiseAndLog(Events().OnLayout);
    DrawWhole(*_state->device, Collect(_state->lists), {.target = &*target, .upright = upright});
    AfterDrawing();
    return _state->device->ReadBack(*target, upright);
}

void Loop::SaveScreenshot(const std::filesystem::path& png) {
    base::WriteFile(png, Screenshot().ToPng());
}

void Loop::DrawInto(Texture& target) {
    _state->TakeOpenedWindow(true);
    if (_state->device) {
        RaiseAndLog(Events().OnLayout);
        DrawWhole(*_state->device, Collect(_state->lists), {&target});
        AfterDrawing();
    }
}

void Loop::AfterDrawing() {
    PictureDecoder::ForgetNeeded();
    if (std::exchange(_state->releaseUndrawn, false)) {
        _state->device->ReleaseUndrawnPictures();
    }
}

void Loop::WaitForDrawing() {
    _state->TakeOpenedWindow(true);
    if (_state->device) {
        _state->device->Finish();
    }
}

std::vector<double> Loop::TakeDrawingTimes() {
    _state->TakeOpenedWindow(true);
    return _state->device ? _state->device->TakeDrawingTimes() : std::vector<double>{};
}

void Loop::WarmUp(Material& material) {
    _state->TakeOpenedWindow(true);
    if (_state->device) {
        _state->device->Prepare(material);
    }
}

void Loop::ReleaseUndrawnPictures() {
    _state->TakeOpenedWindow(true);
    if (_state->device) {
        _state->device->ForgetWhatWasDrawn();
        _state->releaseUndrawn = true;
        _state->damage.Forget();  // so that the next frame draws all that is shown
    }
}

size_t Loop::DriverBufferBytes() {
    _state->TakeOpenedWindow(true);
    return _state->device ? _state->device->BufferBytes() : 0;
}

DrawStats Loop::MeasureDrawing() {
    _state->TakeOpenedWindow(true);
    DrawStats stats;
    const std::vector<Drawn> passes = Collect(_state->lists);
    stats.redrawn = FindDamage(_state->measured, passes, _state->device ? &*_state->device : nullptr);
    for (const Drawn& pass : passes) {
        stats.drawCalls += static_cast<int>(pass.list->Batches().size());
        stats.vertices += static_cast<int>(pass.list->Vertices().size());
    }
    return stats;
}

Bitmap Loop::ShownPicture() {
    _state->TakeOpenedWindow(true);
    if (!_state->keepPicture) {
        throw std::logic_error("Only a window, or a loop asked to, keeps its picture");
    }
    const Window* window = Window::Shown();
    if (!(window && window->KeepsBackBuffer()) && _state->device->KeepPicture(Screen::Size())) {
        _state->damage.Forget();
    }
    return _state->device->ReadScreen(window ? Screen::Letterbox(window->PixelSize()) : Rect{});
}

const DrawStats& Loop::LastDrawn() const {
    return _state->lastDrawn;
}

void Loop::RedrawAll() {
    _state->damage.Forget();
}

}  // namespace engine
