#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/bitmap.h"
#include "engine/render/damage.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawing_thread.h"

namespace engine {

class Program;
struct DecodedPicture;

/// Where drawing goes.
struct Surface {
    Texture* target = nullptr;   // null is the window
    std::optional<Rect> area{};  // of the window; none is all of it
    /// A target drawn bottom row first and cleared opaque, as the screen's picture is.
    bool upright = false;
};

/// A camera's drawing, or the overlay's, over the whole screen.
struct Pass {
    const DrawList* list = nullptr;
    std::optional<Color> clear{};
};

/// The graphics device: puts draw lists through an OpenGL context, whose calls it records for a drawing thread of
/// its own. Not for the game.
class Device {
public:
    /// Takes the context that `context` makes current, from the calling thread. With a folder in `programs`, the
    /// shaders' programs are kept there as the driver made them, and linked from there by later runs (see `Program`).
    explicit Device(DrawingThread::Context context, std::filesystem::path programs = {});
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    void Clear(const Surface& surface, Color color);
    /// A shader or a picture that cannot be used is logged once and left out.
    void Draw(const Surface& surface, const DrawList& list);
    /// Compiles the shader of a material ahead of its first drawing. Throws when it cannot be used.
    void Prepare(Material& material) { ProgramFor({.state = {}, .material = &material}); }
    /// Hands a texture's picture to the device ahead of its first drawing.
    void Prepare(Texture& texture) { Bind(&texture); }
    /// For a picture of a file that is about to be drawn and that the device does not hold: the device of the loop
    /// that draws makes room for it at once, on the drawing thread while the frame is made, so that handing it over
    /// only copies its pixels. Room that the next frame does not fill is let go again.
    static void MakeRoomSoon(Texture& texture);
    /// Top row first, of a target drawn `upright` or not.
    [[nodiscard]] Bitmap ReadBack(Texture& target, bool upright = false);

    /// Keeps the screen's picture between frames in a framebuffer of its own, for a window whose own picture
    /// does not last: drawing on a surface without a target then goes there. Gives whether it was made anew,
    /// and so holds nothing yet.
    bool KeepPicture(IVec2 size);
    /// Draws again what lies within `rectangles` of the `screen`, which must not overlap: cleared to black and
    /// then each pass, with only the drawings that meet each rectangle. The pixels come out as drawing it all
    /// would give them. The rectangles are from the bottom left of the screen's area. A rectangle with a start in
    /// `kept` is drawn over the kept picture from there on, uncleared.
    void Redraw(const Surface& screen, std::span<const Rect> rectangles, std::span<const Pass> passes,
                std::span<const std::optional<KeptStart>> kept = {});
    /// Copies the kept picture to `area` of the window's own framebuffer, black around it.
    void Present(Rect area, IVec2 windowPixels);
    /// Clears all of the window's own framebuffer.
    void ClearWindow();
    /// Runs `show` on the drawing thread after what was recorded before it: for the window to show its picture.
    void Show(std::function<void()> show);
    /// Ends a frame: what was recorded is drawn while the next frame is recorded, once the frame before is drawn.
    void Submit();
    /// Until all that was recorded is drawn and shown.
    void Finish() { _gl.Finish(); }
    /// The drawing thread's CPU time for each frame since the last call, in seconds.
    [[nodiscard]] std::vector<double> TakeDrawingTimes() { return _gl.TakeCpuTimes(); }
    /// The screen's picture, kept or in `area` of the window, top row first.
    [[nodiscard]] Bitmap ReadScreen(Rect area);
    /// The `_Time` that a batch's shader sees now; none when it reads none.
    [[nodiscard]] std::optional<float> TimeOf(const DrawList::Batch& batch);
    /// Draw calls and clears since the last call, as a graphics processor pays for them: a batch's calls in the
    /// rectangles that it is drawn again in count once, for they set up its state once and differ only in their
    /// scissor.
    int TakeCallCount() { return std::exchange(_calls, 0); }
    /// Ways of drawing that were drawn ahead of a frame since the last call (see `DrawWaysAhead`).
    int TakeWaysDrawnAhead() { return std::exchange(_waysDrawnAhead, 0); }
    /// Draw calls and clears since the last call, each that the driver is given.
    int TakeDrawCount() { return std::exchange(_draws, 0); }
    /// Rectangles since the last call that were copied from a kept drawing rather than drawn again.
    int TakeCopyCount() { return std::exchange(_copies, 0); }
    /// Bytes of the pixels of coverage and painted textures copied for the driver since the last call.
    size_t TakeWrittenBytes() { return std::exchange(_writtenBytes, 0); }

    /// What the driver holds for the corners and indices that frames hand it, in bytes. Waits for the drawing thread.
    [[nodiscard]] size_t BufferBytes();

    /// Starts over the account of which pictures are drawn.
    void ForgetWhatWasDrawn();
    /// Lets go of the pictures that were not drawn since `ForgetWhatWasDrawn`, where they can be read again from
    /// their files when they are drawn once more, of the shaders' programs that were not used since, which are
    /// linked again when they are, and of the room for corners and indices beyond what was drawn since.
    void ReleaseUndrawnPictures();

private:
    /// A texture's counterpart on the device, by the names that `DriverNames` translates.
    struct Stored {
        base::Weak<Texture> owner;
        std::uint32_t texture = 0;
        std::uint32_t framebuffer = 0;
        std::uint32_t stencil = 0;
        bool drawn = false;
        bool ofMaterial = false;                // read through a material's value, which no frame's batch names
        bool withoutLevels = false;             // the driver's texture has room for the picture alone
        std::uint64_t shownAt = 0;              // the last of `_looks` in which a drawing showed it
        int levels = 1;                         // that the driver's texture holds
        bool firstLevelOnly = false;            // read as if it held its first alone, for the draw calls now
        std::optional<std::uint64_t> roomOnly;  // the frame in which its room was made, while it holds no picture
    };
    /// A buffer of the driver's, which grows and is written in place.
    struct Buffer {
        unsigned kind = 0;
        std::uint32_t name = 0;
        size_t capacity = 0;
        size_t mostFilled = 0;  // bytes, since `ForgetWhatWasDrawn`
    };

    void Select(const Surface& surface);
    void Scissor(Rect area);
    void Fill(Buffer& buffer, std::span<const std::byte> bytes);
    /// Lets go of what `buffer` holds beyond the most that was put in it since `ForgetWhatWasDrawn`.
    void Fit(Buffer& buffer);
    /// Into the bound texture, or with `ahead`, into that one among the calls run ahead.
    void UploadPicture(DecodedPicture picture, bool roomMade, bool sixteenBits, bool withoutLevels,
                       std::optional<std::uint32_t> ahead = std::nullopt);
    void Upload(const DrawList& list);
    void ClearSelected(Color color, bool opaque);
    /// Clears `rectangles` of the selected `area`, from its bottom left, to an opaque `color` and marks them in the
    /// stencil with 0, all in one draw call; without `color`, only marks them.
    void ClearRectangles(std::span<const Rect> rectangles, std::optional<Color> color, Rect area) {
        FillRectangles(rectangles, color, area, *_fill, nullptr);
    }
    /// Likewise with what `material` shades, from `texture`, and without blending.
    void FillRectangles(std::span<const Rect> rectangles, std::optional<Color> color, Rect area, Material& material,
                        Texture* texture);
    /// How a drawing reads the pictures of its call: alike either way, through the first level alone, or through
    /// all the levels held.
    enum class Reading : std::uint8_t { Either, FirstLevel, Levels };
    /// What of a batch a draw call draws: its indices in `_indices`, and the part of the window around them, to
    /// which it is cut, besides the batch's clip; none for all of it. Its drawings, in their order, all read their
    /// pictures alike.
    struct Piece {
        size_t batch;
        size_t firstIndex;
        size_t count;
        std::optional<Rect> around;
        size_t rectangle = 0;  // of those drawn again
        Reading reading = Reading::Either;
    };
    /// Whether a drawing that reads `next` may be drawn in one call with the run of drawings before it, which reads
    /// as `run`; the run then reads as the first of its drawings that is not alike either way.
    static bool JoinsRun(Reading& run, Reading next);
    /// The pieces that draw all of `list`'s batches, whose indices lie one batch after another from the first: each
    /// batch's drawings cut where one reads its pictures otherwise than those before it.
    [[nodiscard]] std::vector<Piece> WholeBatches(const DrawList& list, std::span<const Reading> readings) const;
    /// Draws `pieces`, which lie batch by batch, each batch's in one go.
    void DrawPieces(std::span<const Piece> pieces, const Surface& surface, const DrawList& list);
    /// Draws `pieces` of `batch`, a call each.
    void DrawBatch(const DrawList::Batch& batch, const Surface& surface, const DrawList& list,
                   std::span<const Piece> pieces);
    /// Gathers into `_indices` the drawings of a pass that each of the rectangles `within` shows, less those that
    /// the last drawing to hide it (`hiddenBefore`, a pass and a record) hides there, and less that drawing itself
    /// where the rectangle is `copied` from where it was kept: a piece for each batch and rectangle, in the order of
    /// the batches.
    std::vector<Piece> GatherShown(const DrawList& list, size_t passIndex, std::span<const Rect> within,
                                   std::span<const std::pair<size_t, size_t>> hiddenBefore,
                                   std::span<const char> copied, Rect area);
    /// A drawing that may hide what lies under it.
    struct Covering {
        size_t pass;
        size_t record;
        const DrawList::Cover* cover;
        bool unknown;  // its picture's opacity, when it was listed
    };
    /// Lists the drawings of `passes` that may hide what lies under them, in the order of drawing.
    void FindCovers(std::span<const Pass> passes);
    /// Decodes the pictures of the drawings that may hide all of `rectangle`, whose opacity is not known before.
    void LearnWhatHides(Rect rectangle, std::span<const Pass> passes);
    /// The last drawing that hides all of `rectangle`, if one does.
    [[nodiscard]] const Covering* LastToHide(Rect rectangle) const;
    /// Cuts the pieces of the call of the drawing that each rectangle is drawn from to what it shows there.
    static void CutHidersCalls(std::vector<Piece>& pieces, size_t passIndex, std::span<const Covering* const> hiders,
                               std::span<const std::vector<Rect>> shownOfHider, Rect area, const DrawList& list);
    /// Of `rectangle`, which `hider` hides, what it shows: the parts that no later drawing drawn in another call
    /// hides in large blocks, as a screen's panels hide its backdrop. All of it when none does.
    std::vector<Rect> ShownOfHider(const Covering& hider, Rect rectangle, std::span<const Pass> passes);
    /// Of the rectangles, those whose pixels are all those of a drawing kept from an earlier frame, that hides them
    /// (`hiders`) and is drawn the same now: each is copied from the kept picture instead. A drawing that hides
    /// half of the `area` or more is kept the second time it does.
    std::vector<char> CopiesOfKeptCover(std::span<const Rect> within, std::span<const Covering* const> hiders,
                                        std::span<const Pass> passes, const Surface& screen, Rect area);
    /// Equal for two drawings that give the same pixels on the screen.
    [[nodiscard]] static size_t ScreenLookOf(const Covering& covering, std::span<const Pass> passes, Rect area);
    /// Draws the covering alone into the kept picture, as it would be drawn on the `screen`.
    void KeepCover(const Covering& covering, std::span<const Pass> passes, const Surface& screen);
    /// Copies `rectangles` of the `area`, from its bottom left, from the kept picture onto the screen.
    void CopyKeptCover(std::span<const Rect> rectangles, Rect area);
    /// Marks the pictures that a drawing of `list` shows smaller than the size at which their levels are read, and
    /// gathers into `_shownLarge` those whose every drawing so far in this frame is known to show them larger.
    void LearnWhichWantLevels(const DrawList& list);
    /// For each record of `list`, how it reads the picture of its slot. The software rasteriser reads a texture held
    /// to its first level for about three quarters of what working out each pixel's level costs: a drawing whose
    /// pixels each span at most two of its picture's texels reads it so, which its first level's filter takes in
    /// whole. The scale is of the surface's pixels over the list's. Kept for the frame, in `_readings`.
    [[nodiscard]] const std::vector<Reading>& ReadingsOf(const DrawList& list, Vec2 scale);
    /// Has the bound texture read through its first level alone, or through all that it holds.
    void ReadFirstLevelOnly(Stored& stored, bool firstOnly);
    /// Whether the device holds `texture` without its levels from now on.
    [[nodiscard]] bool WithoutLevels(const Texture& texture) const;
    /// What of a texture the driver's machine code for a draw depends on: how it holds the pixels, whether each side
    /// is a power of two, the levels that it reads and its filter.
    struct Form {
        int kind = 0;  // 0 colour, 1 a grey picture, 2 coverage
        bool wideByPower = false;
        bool highByPower = false;
        int levels = 1;  // held
        int lastLevel = 0;
        bool filtersLevels = false;
        auto operator<=>(const Form&) const = default;
    };
    /// The form that `texture` will have in a draw of a batch that reads `firstOnly` of it; none when that is not
    /// known before the draw (a picture neither held nor given room, or one held in sixteen bits).
    [[nodiscard]] std::optional<Form> FormOf(Texture* texture, bool firstOnly) const;
    /// The driver makes its machine code for a way of drawing (a program, the forms of its textures, blending and
    /// stencil, the framebuffer) when it first draws that way: a few tenths of a millisecond a batch, and tens of
    /// milliseconds when the driver has not kept the code of an earlier run. Each way of `passes` not drawn before is
    /// drawn once ahead, among the calls run ahead while the main thread still makes the frame, with small textures
    /// of the same forms and into an empty scissor, so that it touches no pixel and no texture that the frame writes.
    void DrawWaysAhead(const Surface& screen, std::span<const Pass> passes);
    /// The ways that `FillRectangles` draws, into the screen's `framebuffer`, once the white picture is held.
    void DrawFillsAhead(std::uint32_t framebuffer);
    /// Of a batch whose textures' forms are known, a hash of its way of drawing into `framebuffer`, its forms put
    /// into `forms`. `firstOnly` is of its slots.
    [[nodiscard]] std::optional<size_t> WayOf(const DrawList::Batch& batch, std::span<const char> firstOnly,
                                              std::uint32_t framebuffer, std::span<Form> forms) const;
    /// The name of the framebuffer that drawing on `surface` goes to, once it is made.
    [[nodiscard]] std::optional<std::uint32_t> FramebufferOf(const Surface& surface) const;
    /// Has the pictures that `list` draws and the device does not hold decoded at once, on the decoder's workers.
    void DecodeAhead(const DrawList& list);
    [[nodiscard]] bool Holds(const Texture& texture) const;
    /// The textures that the program of `batch` takes: 1, 2, 4 or 8, the slots past the batch's own holding white.
    [[nodiscard]] size_t SlotsOf(const DrawList::Batch& batch) const;
    /// Draws a batch of two pictures with the program of eight and with that of two, once at the start, and draws
    /// batches of two to eight pictures with the program of eight from then on where the driver reads a batch's
    /// picture by its slot and the two give the same pixels. What it saw is kept beside the kept programs, and a
    /// later start with the same driver, the same code of the two and the same drawing takes it from there without
    /// drawing.
    void LearnWhetherEightDrawAsFew();
    Program* ProgramFor(const DrawList::Batch& batch);
    Stored& Bind(Texture* texture);
    void Store(Texture& texture, Stored& stored);
    /// Of a coverage or painted texture, into the bound driver's texture.
    void StoreWritten(Texture& texture);
    /// A texture of the driver's for `stored`, without pixels.
    void MakeTexture(Stored& stored);
    void MakeRoom(Texture& texture);
    /// Puts the picture into the room made for it.
    void FillRoom(Texture& texture, Stored& stored);
    void HandOver(Texture& texture, Stored& stored, DecodedPicture picture, bool roomMade);
    void ReleaseUnowned();
    /// Notes which pictures a frame's drawings show, counting each frame that is looked at once.
    void NoteShown(const DrawList& list);
    /// Lets go of the pictures of files that no drawing has shown for a while, as those of a closed screen, and of the
    /// kept cover that no frame has copied from for as long.
    void LetGoOfLongUnshown();
    void Release(const Stored& stored);
    /// After a draw that decoded pictures, once they are handed to the driver.
    static void ReturnFreedMemory();

    DrawingThread _gl;  // first made and last gone
    std::filesystem::path _keptPrograms;
    std::uint32_t _vertexArray = 0;
    Buffer _vertexBuffer;
    Buffer _slotBuffer;
    Buffer _indexBuffer;
    std::uint32_t _repeatingSampler = 0;
    bool _decodedSinceTrim = false;
    std::uint64_t _frames = 0;       // submitted
    std::uint64_t _codeLetGoAt = 0;  // of `_frames`: the one after which the code that ran goes
    int _calls = 0;
    int _draws = 0;
    int _copies = 0;
    size_t _writtenBytes = 0;
    base::Ref<Texture> _white;
    base::Ref<Material> _fill;  // of the rectangles that a frame clears
    base::Ref<Material> _copy;  // of those that it copies from a picture of the screen's size
    base::Ref<Texture> _kept;
    std::vector<std::uint32_t> _indices;
    std::vector<std::vector<std::uint32_t>> _indicesOfPiece;  // of a batch in a rectangle that is redrawn
    /// Of each of those, where each run of drawings that read alike begins among its indices, and how they read.
    std::vector<std::vector<std::pair<size_t, Reading>>> _runsOfPiece;
    std::vector<Vertex> _shownVertices;  // of the drawings that they show
    std::vector<std::uint8_t> _shownSlots;
    std::vector<std::pair<Vec2, Vec2>> _corners;  // of the rectangles, their least and their greatest
    std::vector<Covering> _covers;                // of the passes drawn again
    /// A drawing that hid most of the screen, as a screen's backdrop does, which opening the screen again draws the
    /// same: it is drawn once more into a picture of its own, and then copied from there, which costs the rasteriser
    /// less than reading its texture through the levels at every pixel.
    struct KeptCover {
        size_t look = 0;
        base::Ref<Texture> picture;  // none until the drawing hides most of the screen a second time
        bool used = false;           // since `ForgetWhatWasDrawn`
        std::uint64_t usedAt = 0;    // the last of `_looks` that copied from it
    };
    KeptCover _keptCover;
    std::uint64_t _looks = 0;  // frames whose drawings the device has looked at
    bool _lookedThisFrame = false;
    std::unordered_map<const Texture*, Stored> _stored;
    std::unordered_set<const Texture*> _shownLarge;                       // in this frame, see `LearnWhichWantLevels`
    std::unordered_map<const DrawList*, std::vector<Reading>> _readings;  // of the lists drawn now
    /// A shader's program, which a scene that is left lets go of, as it does its pictures.
    struct Linked {
        std::unique_ptr<Program> program;  // none for a shader that failed, which is so not tried again
        bool used = false;                 // since `ForgetWhatWasDrawn`
    };
    std::map<std::pair<size_t, std::string>, Linked> _programs;  // by code and macros
    /// Batches of two to eight pictures take the program of eight: a shader links two programs, for one picture and
    /// for several, where it would link four, and each holds the driver's machine code for every way it was drawn.
    bool _eightForSeveral = false;
    std::unordered_set<size_t> _waysDrawn;    // hashes of the ways of drawing seen, see `DrawWaysAhead`
    std::map<Form, std::uint32_t> _standIns;  // a small texture of each form, among the names made ahead
    std::uint32_t _aheadVertexArray = 0;      // with three corners, for the draws ahead
    int _waysDrawnAhead = 0;
    bool _fillsDrawnAhead = false;
};

}  // namespace engine
