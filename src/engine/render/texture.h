#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/resources/asset_source.h"

namespace engine {

/// Which pixels of a picture are wholly opaque, so that a drawing of it is known to hide what lies beneath.
class Opacity {
public:
    /// Not known: no pixel counts as opaque.
    Opacity() = default;
    explicit Opacity(const Bitmap& pixels);

    [[nodiscard]] bool IsKnown() const { return !_rows.empty(); }
    /// Whether all of these pixels (from the top left) are opaque.
    [[nodiscard]] bool Covers(Rect pixels) const;

private:
    IVec2 _size{0};
    /// Of the blocks of pixels that are not wholly opaque, those above and left of each corner of a block, by rows
    /// from the top left.
    std::vector<std::uint32_t> _clearBlocksBefore;
    /// Columns from `begin` up to `end` of one row, whose pixels are all opaque.
    struct Run {
        std::uint16_t begin;
        std::uint16_t end;
    };
    std::vector<Run> _runs;            // row by row, from the top left, in order
    std::vector<std::uint32_t> _rows;  // where each row's runs begin, and the end
};

/// A picture as the device takes it: its levels, as `Texture::Levels` gives them, and what of it is opaque.
struct DecodedPicture {
    std::vector<Bitmap> levels;
    Opacity opacity;
    /// Of a grey PNG with no grey that stands for clear: every pixel opaque, its three colours alike.
    bool grey = false;

    /// Throws `AssetError`, which names `file`.
    static DecodedPicture FromPng(std::string_view png, std::string_view file);
};

/// A picture to draw with. Texture coordinates run from (0, 0) at the TOP left, the first pixel in
/// memory, to (1, 1). It reaches the graphics device when it is first drawn, so all of this works undrawn.
class Texture final : public Asset {
public:
    enum class Kind { File, Pixels, Coverage, Painted, Target };

    /// Atlases leave room between their sprites for this many halvings.
    static constexpr int MIPMAP_LEVELS = 2;

    /// A ".png".
    static base::Ref<Texture> Read(AssetSource& source, const std::string& path);
    /// Throws `AssetError`.
    static base::Ref<Texture> FromPng(std::string bytes, std::string file);
    static base::Ref<Texture> FromBitmap(const Bitmap& bitmap);
    /// One byte a pixel, all 0 at first, drawn as white of that opacity: for glyphs.
    static base::Ref<Texture> Coverage(IVec2 size);
    /// Four bytes a pixel, their colour multiplied by their opacity, all clear at first: for pictures that are
    /// composed here, such as whole texts.
    static base::Ref<Texture> Painted(IVec2 size);
    /// For a camera or the loop to draw into.
    static base::Ref<Texture> Target(IVec2 size);

    Texture(Kind kind, IVec2 size);
    ~Texture() override;

    [[nodiscard]] Kind GetKind() const { return _kind; }
    [[nodiscard]] IVec2 Size() const { return _size; }
    [[nodiscard]] int Width() const { return _size.x; }
    [[nodiscard]] int Height() const { return _size.y; }

    /// Replaces a block of a coverage or painted texture; `rows` is tightly packed, top row first.
    void Write(IVec2 topLeft, IVec2 size, std::span<const std::uint8_t> rows);
    /// The pixels of a coverage or painted texture, top row first.
    [[nodiscard]] std::span<const std::uint8_t> Written() const;

    /// A picture as the device takes it: its pixels multiplied by their opacity, then each of the
    /// `MIPMAP_LEVELS` smaller copies, half the size of the one before and each pixel the mean of four.
    [[nodiscard]] static std::vector<Bitmap> Levels(Bitmap picture);

    /// Differs for every texture, and rises whenever its pixels change: a write, or a drawing into a target.
    [[nodiscard]] std::uint64_t Version() const { return _version; }
    /// Whether all of these pixels (from the top left) are opaque; not known before the pixels are decoded.
    [[nodiscard]] bool IsOpaque(Rect pixels) const { return _opacity.Covers(pixels); }
    [[nodiscard]] bool IsOpacityKnown() const { return _opacity.IsKnown(); }

    /// For a picture of a file that is opaque or clear all but at its edges: the device holds it in 16 bits a pixel,
    /// half of what it takes otherwise, from when it is next handed over. See `SixteenBits`.
    void HoldInSixteenBits() { _sixteenBits = true; }
    [[nodiscard]] bool HeldInSixteenBits() const { return _sixteenBits; }
    /// A level of `Levels` as such a picture is handed over: red, green and blue in five bits each from the highest,
    /// then one of opacity. A pixel at least half opaque keeps its own colour, rounded to five bits, and becomes
    /// opaque; a pixel less than half opaque becomes clear.
    [[nodiscard]] static std::vector<std::uint16_t> SixteenBits(const Bitmap& level);

    /// Whether the device holds only the picture and none of its smaller levels, for every drawing of it so far has
    /// shown it at about its size or larger, where they are not read. The levels follow once a drawing shows it
    /// smaller.
    [[nodiscard]] bool HeldWithoutLevels() const { return _withoutLevels; }

    /// Of a grey PNG, as its header says: the device holds one channel, a quarter of what it takes otherwise, and
    /// draws it in all three colours and opaque.
    [[nodiscard]] bool IsGrey() const { return _grey; }

    /// Whether the device may let go of the pixels and have them again from the file that they came from.
    [[nodiscard]] bool CanReadAgain() const;

    /// For a picture of a file that some drawing may soon show, though none does yet: unless the device holds it, it is
    /// decoded on the workers now and handed to the device in a frame to come, one such picture a frame, so that the
    /// frame that first draws it finds it held.
    void PrepareAhead();

    /// For what shows it, as it is about to be drawn: a picture of a file that the device does not hold starts
    /// decoding now, so that the frame that draws it finds it ready or under way.
    void DrawnSoon();

private:
    friend class Device;

    /// Of a file or of pixels. Throws `AssetError`.
    [[nodiscard]] DecodedPicture Decode() const;
    /// Of a file whose picture the device does not hold, for decoding it ahead; empty for other textures. Throws
    /// `AssetError`.
    [[nodiscard]] std::string PngToDecode() const;
    /// Once the device holds the pixels, the PNG is not kept: it is read again if the device lets go of them.
    void LetGoOfFile();
    void Changed();

    /// The pixels of a coverage or painted texture. They are the system's fresh pages, all 0, which take memory only
    /// where they are written: a page of glyphs is mostly empty long after it is made.
    class Blank {
    public:
        Blank() = default;
        explicit Blank(size_t size);
        Blank(Blank&& other) noexcept;
        Blank& operator=(Blank&& other) noexcept;
        ~Blank();

        [[nodiscard]] std::span<std::uint8_t> Bytes() const { return {_bytes, _size}; }

    private:
        std::uint8_t* _bytes = nullptr;
        size_t _size = 0;
    };

    Kind _kind;
    IVec2 _size;
    std::string _file;
    base::Weak<AssetSource> _source;  // of the file, for `Read`
    std::string _data;                // the PNG until the device holds it, or the pixels of a bitmap
    Blank _pixels;                    // of a coverage or painted texture
    bool _held = false;               // by the device, of a file
    bool _sixteenBits = false;
    bool _grey = false;
    bool _withoutLevels = false;  // as the device holds it
    bool _largeLastTime = false;  // its drawings when it was last handed over, see `Device::LearnWhichWantLevels`
    bool _levelsWanted = false;   // since a drawing showed it smaller than its size, for as long as it lasts
    /// A block of pixels that the device has not seen.
    struct Stale {
        IVec2 corner;
        IVec2 size;
    };
    std::vector<Stale> _stale;
    /// Until a device first holds it: every pixel written since it was made lies in `_stale`, and the rest is 0.
    bool _staleHoldsAll = true;
    std::uint64_t _version = 0;
    Opacity _opacity;  // not known until the pixels are decoded
};

}  // namespace engine
