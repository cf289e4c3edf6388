#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/loop/window_event.h"
#include "engine/render/bitmap.h"

namespace engine {

class DrawList;
class Material;
class Texture;

enum class LoopMode {
    Window,
    OffScreen,  // draws when a picture is asked for
    Undrawn,    // needs neither a display nor OpenGL
};

struct LoopOptions {
    LoopMode mode = LoopMode::Undrawn;
    /// Of the window. None fits a window to the desktop, and is 720 x 1280 without one.
    std::optional<IVec2> size{};
    std::string title{};
    /// The folders of the built-in resources.
    std::vector<std::filesystem::path> resources{};
    /// Pictures of those resources, as a texture names its file, to decode while the window opens and the
    /// game starts, ahead of the frame that first draws them. See `PictureDecoder`.
    std::vector<std::string> pictures{};
    /// Without a window the clock is simulated unless this is set.
    bool realClock = false;
    /// Off screen, each frame draws what changed into a picture kept as a window's is, which `ShownPicture` reads.
    bool keepPicture = false;
    /// Where the shaders' programs are kept as the graphics driver made them, so that later runs link them from
    /// there without compiling; empty compiles them in every run.
    std::filesystem::path programs{};
};

/// In the order of a frame. An exception that leaves one is logged. All are cleared when the loop goes.
struct LoopEvents {
    /// Each piece of input that came since the last frame.
    base::Event<const WindowEvent&> OnWindowEvent;
    /// Input is dispatched here. Then come posted work, `WhenStarted` and `EachFrame`.
    base::Event<> OnBeforeFrame;
    /// Then come tasks, animators and `AfterFrame`.
    base::Event<> OnFrame;
    base::Event<> OnAfterFrame;
    /// The last changes before drawing; raised in every mode, and before a picture is taken.
    base::Event<> OnLayout;
    /// Draws over every camera, in screen pixels. Raised only when something is drawn.
    base::Event<DrawList&> OnDrawOverlay;
    base::Event<> OnEndOfFrame;

    base::Event<> OnScreenResized;
    /// The application went to the background (true) or came back.
    base::Event<bool> OnPause;
    base::Event<bool> OnFocus;
    /// Once, after the frame in which a quit was asked for, while the scene still stands.
    base::Event<> OnQuit;
    /// The loop is going and every node is gone: the time to reset process-wide state.
    base::Event<> OnShutdown;
};

/// What one frame asks of the graphics device.
struct DrawStats {
    int drawCalls = 0;   // a batch drawn again in several rectangles once, as `Device::TakeCallCount` counts them
    int draws = 0;       // each that the driver is given
    int copied = 0;      // rectangles copied from a drawing kept from an earlier frame, as `Device::TakeCopyCount`
    int drawnAhead = 0;  // ways of drawing new to the driver drawn ahead, as `Device::TakeWaysDrawnAhead` counts them
    int vertices = 0;
    size_t writtenBytes = 0;  // of texts' and glyphs' pages, copied for the driver, as `Device::TakeWrittenBytes`
    /// Of the screen, drawn again because something in them changed.
    std::vector<Rect> redrawn{};
};

/// Tells of an error that ends the program before its window could open, in a box of the system's where there is a
/// display; nothing happens where there is none.
void ShowStartError(const std::string& title, const std::string& text);

/// Runs frames. There is one at a time, and when it goes it takes every node, task, resource and
/// sound with it, so that another can start afresh.
class Loop {
public:
    static constexpr double SIMULATED_FRAME = 1.0 / 60;

    /// Throws `std::runtime_error`, saying what is missing, without a display or OpenGL ES 3.
    explicit Loop(const LoopOptions& options = {});
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    ~Loop();

    /// Throws when there is none.
    static Loop& Current();
    [[nodiscard]] static bool Exists();
    static LoopEvents& Events();

    /// Ends `Run` after this frame. The first status that is not 0 stays.
    static void Quit(int status = 0);
    /// 0 or less follows the display.
    static void SetTargetFrameRate(int framesPerSecond);
    [[nodiscard]] static int TargetFrameRate();
    /// Input for the next frame.
    static void Post(WindowEvent event);

    /// Runs frames until a quit, and gives its status.
    int Run();
    /// One frame. On a simulated clock it lasts `seconds`. Does nothing after a quit.
    void Step(double seconds = SIMULATED_FRAME);
    /// Simulated frames, until that much time has passed.
    void StepFor(double seconds);
    [[nodiscard]] bool HasQuit() const;
    [[nodiscard]] int ExitStatus() const;
    [[nodiscard]] LoopMode Mode() const;

    /// The screen as it is now, drawn whole: where the device keeps the screen's picture in a framebuffer of its own,
    /// the same bits as that picture, which the frames draw only where it changed. These two throw when undrawn.
    [[nodiscard]] Bitmap Screenshot();
    void SaveScreenshot(const std::filesystem::path& png);
    /// Draws the screen as it is now into a `Texture::Target`. Does nothing when undrawn.
    void DrawInto(Texture& target);
    /// The graphics driver draws a frame on a thread of its own while the next frame is made: this waits until it
    /// has drawn and shown all that was asked of it. Does nothing when undrawn.
    void WaitForDrawing();
    /// The drawing thread's CPU time for each frame that it drew since the last call, in seconds.
    [[nodiscard]] std::vector<double> TakeDrawingTimes();
    /// Compiles the shader of a material now, so that its first frame does not stall. Does nothing when undrawn.
    void WarmUp(Material& material);
    /// The pictures that the next drawn frame leaves out leave the graphics device after it, to be read again from
    /// their files when they are shown once more: for a change of scene, after which much that was shown is not.
    void ReleaseUndrawnPictures();
    /// What the graphics driver holds for the corners and indices that frames hand it, in bytes; 0 when undrawn.
    [[nodiscard]] size_t DriverBufferBytes();
    /// Does all the work of drawing a frame short of the graphics device, in any mode.
    DrawStats MeasureDrawing();

    /// A frame draws only what changed since the frame before, into a picture that it keeps, and shows the window
    /// that. This is the picture, top row first; it throws unless there is a window or `keepPicture`.
    [[nodiscard]] Bitmap ShownPicture();
    /// The draw calls and clears of the last frame, and what it drew again.
    [[nodiscard]] const DrawStats& LastDrawn() const;
    /// The next frame draws all of the screen.
    void RedrawAll();

private:
    struct State;

    void ReadInput();
    void Simulate();
    void Draw();
    void AfterDrawing();

    std::unique_ptr<State> _state;
};

}  // namespace engine
