#include "engine/render/texture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/picture_decoder.h"

namespace engine {
namespace {

constexpr int MAX_SIDE = 8192;
/// The side of a block of pixels whose opacity is kept.
constexpr int OPAQUE_BLOCK = 8;

std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

/// The signature and the header up to the kind of its pixels, which come first in every PNG.
constexpr size_t PNG_HEADER_BYTES = 26;
constexpr size_t PNG_COLOUR_TYPE = 25;
constexpr char PNG_GREY = 0;  // without opacity

/// From the header. The pixels are decoded when they are first drawn.
IVec2 PngSize(std::string_view png, std::string_view file) {
    if (png.size() < PNG_HEADER_BYTES || !png.starts_with("\x89PNG\r\n\x1A\n") || png.substr(12, 4) != "IHDR") {
        throw AssetError(file, "it is not a PNG");
    }
    const auto side = [&](size_t at) {
        std::uint32_t value = 0;
        for (const char byte : png.substr(at, 4)) {
            value = value << 8 | static_cast<std::uint8_t>(byte);
        }
        if (value < 1 || value > MAX_SIDE) {
            throw AssetError(file, fmt::format("its sides must be from 1 to {} pixels", MAX_SIDE));
        }
        return static_cast<int>(value);
    };
    return {side(16), side(20)};
}

/// Each channel becomes (channel * opacity + 127) / 255, an opaque pixel's its own. Without a branch, and with red
/// and blue side by side in one word, so that the compiler does several pixels at a time: a product and its
/// rounding fit in 16 bits, and for any such t, t / 255 is (t + 1 + (t >> 8)) >> 8.
void MultiplyByAlpha(std::vector<Color32>& pixels) {
    static_assert(sizeof(Color32) == sizeof(std::uint32_t) && std::endian::native == std::endian::little);
    constexpr std::uint32_t LOW = 0x00FF00FF;
    constexpr std::uint32_t ROUNDING = 0x007F007F;
    constexpr std::uint32_t ONES = 0x00010001;
    const auto divided = [](std::uint32_t both) { return ((both + ONES + ((both >> 8) & LOW)) >> 8) & LOW; };
    auto* words = reinterpret_cast<std::uint32_t*>(pixels.data());
    for (size_t at = 0; at < pixels.size(); ++at) {
        // Red in the lowest byte and opacity in the highest, as a Color32 lies in memory.
        const std::uint32_t word = words[at];
        const std::uint32_t alpha = word >> 24;
        const std::uint32_t redBlue = divided((word & LOW) * alpha + ROUNDING);
        const std::uint32_t greenAlpha = divided(((word >> 8) & LOW) * alpha + ROUNDING);
        words[at] = redBlue | (greenAlpha & 0xFF) << 8 | alpha << 24;
    }
}

/// The end of the run from `x` of pixels that are all opaque or, as `opaque` says, all not, within the row's first
/// `end`. Opacity is the highest byte of a pixel read as a word, as in `MultiplyByAlpha`.
int RunEnd(const Color32* row, int x, int end, bool opaque) {
    constexpr std::uint64_t OPACITY = 0xFF000000FF000000;
    const auto pair = [&](int at) {
        std::uint64_t both = 0;
        std::memcpy(&both, row + at, sizeof(both));
        return both;
    };
    // Four not opaque are passed over at once where they are wholly clear, as the room around the art is; pixels
    // in part opaque are taken one by one.
    const auto fourAlike = [&](int at) {
        return opaque ? (pair(at) & pair(at + 2) & OPACITY) == OPACITY : ((pair(at) | pair(at + 2)) & OPACITY) == 0;
    };
    while (x < end) {
        if (x + 4 <= end && fourAlike(x)) {
            x += 4;
        } else if ((row[x].a == 255) == opaque) {
            ++x;
        } else {
            break;
        }
    }
    return x;
}

/// Each pixel the mean of the four below it. An odd last row or column has no room in the half, as on the device.
Bitmap HalfOf(const Bitmap& picture) {
    const IVec2 size = glm::max(picture.size / 2, 1);
    Bitmap half{size, std::vector<Color32>(static_cast<size_t>(size.x) * size.y)};
    if (picture.size.x >= 2 && picture.size.y >= 2) {
        // Each of the four lies within: the channels are summed two at a time, in the halves of one word, as in
        // `MultiplyByAlpha`.
        constexpr std::uint32_t LOW = 0x00FF00FF;
        constexpr std::uint32_t TWOS = 0x00020002;
        const auto* from = reinterpret_cast<const std::uint32_t*>(picture.pixels.data());
        auto* to = reinterpret_cast<std::uint32_t*>(half.pixels.data());
        const auto sumOf = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int shift) {
            return (a >> shift & LOW) + (b >> shift & LOW) + (c >> shift & LOW) + (d >> shift & LOW) + TWOS;
        };
        for (int y = 0; y < size.y; ++y) {
            const std::uint32_t* top = from + static_cast<size_t>(2 * y) * picture.size.x;
            const std::uint32_t* bottom = top + picture.size.x;
            std::uint32_t* row = to + static_cast<size_t>(y) * size.x;
            for (int x = 0; x < size.x; ++x) {
                const std::uint32_t a = top[2 * x];
                const std::uint32_t b = top[2 * x + 1];
                const std::uint32_t c = bottom[2 * x];
                const std::uint32_t d = bottom[2 * x + 1];
                row[x] = (sumOf(a, b, c, d, 0) >> 2 & LOW) | (sumOf(a, b, c, d, 8) >> 2 & LOW) << 8;
            }
        }
        return half;
    }
    const auto at = [&](int x, int y) -> const Color32& {
        return picture.pixels[static_cast<size_t>(std::min(y, picture.size.y - 1)) * picture.size.x +
                              std::min(x, picture.size.x - 1)];
    };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Color32& a = at(2 * x, 2 * y);
            const Color32& b = at(2 * x + 1, 2 * y);
            const Color32& c = at(2 * x, 2 * y + 1);
            const Color32& d = at(2 * x + 1, 2 * y + 1);
            const auto mean = [](int p, int q, int r, int s) { return std::uint8_t((p + q + r + s + 2) / 4); };
            half.pixels[static_cast<size_t>(y) * size.x + x] = {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g),
                                                                mean(a.b, b.b, c.b, d.b), mean(a.a, b.a, c.a, d.a)};
        }
    }
    return half;
}

/// Whether a grey PNG names a grey that stands for clear, before its pixels.
bool HasClearGrey(std::string_view png) {
    for (size_t at = 8; at + 8 <= png.size();) {
        std::uint32_t length = 0;
        for (const char byte : png.substr(at, 4)) {
            length = length << 8 | static_cast<std::uint8_t>(byte);
        }
        const std::string_view kind = png.substr(at + 4, 4);
        if (kind == "tRNS" || kind == "IDAT") {
            return kind == "tRNS";
        }
        at += 12 + size_t(length);
    }
    return false;
}

}  // namespace

Texture::Texture(Kind kind, IVec2 size) : _kind(kind), _size(glm::max(size, 1)), _version(NextVersion()) {}
Texture::~Texture() = default;

base::Ref<Texture> Texture::Read(AssetSource& source, const std::string& path) {
    // Many pictures are loaded with what shows them and never drawn: only the header is read, and the file when one
    // is drawn, unless the decoder expects the picture and has not been given it yet.
    const std::optional<std::string> name = source.FindFile(path, {".png"});
    const bool whole = name && PictureDecoder::Expects(*name) && !PictureDecoder::HasBegun(*name);
    std::optional<AssetSource::File> file =
        whole ? source.Open(path, {".png"}) : source.OpenStart(path, {".png"}, PNG_HEADER_BYTES);
    if (!file) {
        return nullptr;
    }
    base::Ref<Texture> texture = FromPng(std::move(file->content), std::move(file->name));
    texture->_source = &source;
    texture->LetGoOfFile();
    return texture;
}

base::Ref<Texture> Texture::FromPng(std::string bytes, std::string file) {
    base::Ref<Texture> texture = base::Make<Texture>(Kind::File, PngSize(bytes, file));
    texture->_grey = bytes[PNG_COLOUR_TYPE] == PNG_GREY;
    PictureDecoder::Offer(file, bytes, texture);
    texture->_data = std::move(bytes);
    texture->_file = std::move(file);
    return texture;
}

base::Ref<Texture> Texture::FromBitmap(const Bitmap& bitmap) {
    base::Ref<Texture> texture = base::Make<Texture>(Kind::Pixels, bitmap.size);
    if (bitmap.pixels.size() != static_cast<size_t>(texture->Width()) * texture->Height()) {
        throw std::invalid_argument("A bitmap's pixels do not fit its size");
    }
    texture->_data.assign(reinterpret_cast<const char*>(bitmap.pixels.data()), bitmap.pixels.size() * sizeof(Color32));
    texture->_opacity = Opacity(bitmap);
    return texture;
}

Texture::Blank::Blank(size_t size) : _size(size) {
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    _bytes = static_cast<std::uint8_t*>(pages);
}

Texture::Blank::Blank(Blank&& other) noexcept
    : _bytes(std::exchange(other._bytes, nullptr)), _size(std::exchange(other._size, 0)) {}

Texture::Blank& Texture::Blank::operator=(Blank&& other) noexcept {
    Blank doomed(std::move(*this));
    _bytes = std::exchange(other._bytes, nullptr);
    _size = std::exchange(other._size, 0);
    return *this;
}

Texture::Blank::~Blank() {
    if (_bytes) {
        munmap(_bytes, _size);
    }
}

base::Ref<Texture> Texture::Coverage(IVec2 size) {
    base::Ref<Texture> texture = base::Make<Texture>(Kind::Coverage, size);
    texture->_pixels = Blank(static_cast<size_t>(texture->Width()) * texture->Height());
    return texture;
}

base::Ref<Texture> Texture::Painted(IVec2 size) {
    base::Ref<Texture> texture = base::Make<Texture>(Kind::Painted, size);
    texture->_pixels = Blank(static_cast<size_t>(texture->Width()) * texture->Height() * sizeof(Color32));
    return texture;
}

base::Ref<Texture> Texture::Target(IVec2 size) {
    return base::Make<Texture>(Kind::Target, size);
}

void Texture::Write(IVec2 topLeft, IVec2 size, std::span<const std::uint8_t> rows) {
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const IVec2 end = topLeft + size;
    const size_t pixel = _kind == Kind::Painted ? sizeof(Color32) : 1;
    if ((_kind != Kind::Coverage && _kind != Kind::Painted) || topLeft.x < 0 || topLeft.y < 0 || end.x > _size.x ||
        end.y > _size.y || rows.size() < static_cast<size_t>(size.x) * size.y * pixel) {
        throw std::invalid_argument("The block does not fit the texture");
    }
    for (int row = 0; row < size.y; ++row) {
        std::memcpy(&_pixels.Bytes()[(static_cast<size_t>(topLeft.y + row) * _size.x + topLeft.x) * pixel],
                    &rows[static_cast<size_t>(row) * size.x * pixel], size.x * pixel);
    }
    // Pictures written far apart on a page go to the device as blocks of their own: the rows between them can be
    // most of the page. Past a few, a block joins the one that grows least by it.
    constexpr size_t MOST_STALE_BLOCKS = 16;
    const Stale written{topLeft, size};
    if (_stale.size() < MOST_STALE_BLOCKS) {
        _stale.push_back(written);
    } else {
        const auto joined = [&](const Stale& block) {
            const IVec2 min = glm::min(block.corner, written.corner);
            return Stale{min, glm::max(block.corner + block.size, written.corner + written.size) - min};
        };
        const auto growth = [&](const Stale& block) {
            const IVec2 both = joined(block).size;
            return static_cast<std::int64_t>(both.x) * both.y - static_cast<std::int64_t>(block.size.x) * block.size.y;
        };
        Stale& nearest = *std::ranges::min_element(_stale, {}, growth);
        nearest = joined(nearest);
    }
    Changed();
}

std::span<const std::uint8_t> Texture::Written() const {
    if (_kind != Kind::Coverage && _kind != Kind::Painted) {
        return {};
    }
    return _pixels.Bytes();
}

void Texture::Changed() {
    _version = NextVersion();
}

Opacity::Opacity(const Bitmap& pixels) : _size(pixels.size) {
    const IVec2 blocks = (_size + OPAQUE_BLOCK - 1) / OPAQUE_BLOCK;
    std::vector<bool> clear(static_cast<size_t>(blocks.x) * blocks.y);
    _rows.reserve(static_cast<size_t>(_size.y) + 1);
    for (int y = 0; y < _size.y; ++y) {
        _rows.push_back(static_cast<std::uint32_t>(_runs.size()));
        const Color32* row = &pixels.pixels[static_cast<size_t>(y) * _size.x];
        for (int x = 0; x < _size.x;) {
            const int begin = x;
            const bool opaque = row[x].a == 255;
            x = RunEnd(row, x, _size.x, opaque);
            if (opaque) {
                _runs.push_back({static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x)});
            } else {
                const size_t blockRow = static_cast<size_t>(y / OPAQUE_BLOCK) * blocks.x;
                std::fill(clear.begin() + blockRow + begin / OPAQUE_BLOCK,
                          clear.begin() + blockRow + (x - 1) / OPAQUE_BLOCK + 1, true);
            }
        }
    }
    _rows.push_back(static_cast<std::uint32_t>(_runs.size()));
    _runs.shrink_to_fit();
    // Each entry counts the blocks that are not opaque above and to the left of it, so that any rectangle of
    // blocks is known from four of them.
    const size_t across = static_cast<size_t>(blocks.x) + 1;
    _clearBlocksBefore.assign(across * (blocks.y + 1), 0);
    for (int row = 0; row < blocks.y; ++row) {
        std::uint32_t inRow = 0;
        for (int column = 0; column < blocks.x; ++column) {
            inRow += clear[static_cast<size_t>(row) * blocks.x + column] ? 1 : 0;
            _clearBlocksBefore[(row + 1) * across + column + 1] = _clearBlocksBefore[row * across + column + 1] + inRow;
        }
    }
}

bool Opacity::Covers(Rect pixels) const {
    // Drawing reads the pixels on the edge for what lies beyond them.
    pixels = pixels.Intersection(Rect::FromCorners(Vec2(0), _size));
    if (!IsKnown() || pixels.IsEmpty()) {
        return false;
    }
    const size_t across = static_cast<size_t>((_size.x + OPAQUE_BLOCK - 1) / OPAQUE_BLOCK) + 1;
    const IVec2 first = IVec2(glm::floor(pixels.Min())) / OPAQUE_BLOCK;
    const IVec2 end = (IVec2(glm::ceil(pixels.Max())) - 1) / OPAQUE_BLOCK + 1;
    const auto before = [&](int column, int row) { return _clearBlocksBefore[row * across + column]; };
    if (before(end.x, end.y) - before(first.x, end.y) - before(end.x, first.y) + before(first.x, first.y) == 0) {
        return true;
    }
    // Blocks on the edge of a sprite also hold its atlas's clear padding: such are known to the pixel.
    const IVec2 firstPixel = glm::floor(pixels.Min());
    const IVec2 endPixel = glm::ceil(pixels.Max());
    for (int row = firstPixel.y; row < endPixel.y; ++row) {
        const auto runs = std::span(_runs).subspan(_rows[row], _rows[row + 1] - _rows[row]);
        // The last run that begins at or before the first column must reach past the last.
        const auto after = std::ranges::upper_bound(runs, firstPixel.x, {}, &Run::begin);
        if (after == runs.begin() || std::prev(after)->end < endPixel.x) {
            return false;
        }
    }
    return true;
}

DecodedPicture DecodedPicture::FromPng(std::string_view png, std::string_view file) {
    Bitmap picture = Bitmap::FromPng(png, file);
    Opacity opacity(picture);
    const bool grey = png.size() > PNG_COLOUR_TYPE && png[PNG_COLOUR_TYPE] == PNG_GREY && !HasClearGrey(png);
    return {Texture::Levels(std::move(picture)), std::move(opacity), grey};
}

std::vector<Bitmap> Texture::Levels(Bitmap picture) {
    MultiplyByAlpha(picture.pixels);
    std::vector<Bitmap> levels;
    levels.reserve(MIPMAP_LEVELS + 1);
    levels.push_back(std::move(picture));
    for (int level = 1; level <= MIPMAP_LEVELS; ++level) {
        levels.push_back(HalfOf(levels.back()));
    }
    return levels;
}

std::vector<std::uint16_t> Texture::SixteenBits(const Bitmap& level) {
    // A channel of eight bits to five, rounded to the nearest.
    static const std::array<std::uint16_t, 256> FIVE = [] {
        std::array<std::uint16_t, 256> five{};
        for (unsigned channel = 0; channel < five.size(); ++channel) {
            five[channel] = static_cast<std::uint16_t>((channel * 31 + 127) / 255);
        }
        return five;
    }();
    std::vector<std::uint16_t> packed(level.pixels.size());
    for (size_t at = 0; at < packed.size(); ++at) {
        Color32 pixel = level.pixels[at];
        if (pixel.a < 128) {
            continue;  // clear
        }
        if (pixel.a < 255) {
            // The levels' colours are multiplied by their opacity: a pixel that becomes opaque has its own back.
            const auto own = [&](std::uint8_t premultiplied) {
                return static_cast<std::uint8_t>(std::min(255U, (premultiplied * 255U + pixel.a / 2U) / pixel.a));
            };
            pixel = {own(pixel.r), own(pixel.g), own(pixel.b), 255};
        }
        packed[at] = static_cast<std::uint16_t>(FIVE[pixel.r] << 11 | FIVE[pixel.g] << 6 | FIVE[pixel.b] << 1 | 1);
    }
    return packed;
}

bool Texture::CanReadAgain() const {
    return _kind == Kind::File && _source;
}

void Texture::PrepareAhead() {
    AssetSource* source = _source.Get();
    if (_kind != Kind::File || _held || !source || PictureDecoder::HasBegun(_file)) {
        return;
    }
    // A worker reads the file itself where it can.
    std::optional<std::filesystem::path> disk = _data.empty() ? source->PathOnDisk(_file) : std::nullopt;
    try {
        PictureDecoder::Ahead(_file, disk.value_or(std::filesystem::path()), disk ? std::string() : PngToDecode(),
                              this);
    } catch (const AssetError&) {
        // Its drawing reports it.
    }
}

void Texture::DrawnSoon() {
    if (_kind == Kind::File && !_held) {
        // Its room is made while its file is read and decoded.
        Device::MakeRoomSoon(*this);
        try {
            // Its file is read by the worker that decodes it, from disk or from its archive, while the main thread
            // goes on building the screen.
            AssetSource* source = _source.Get();
            std::optional<std::string> name =
                source && _data.empty() ? source->FindFile(_file, {".png"}) : std::nullopt;
            if (name) {
                PictureDecoder::NeedReadOnAWorker(_file, source->ReaderOf(*name), _size);
            } else {
                PictureDecoder::Need(_file, [this] { return PngToDecode(); }, _size);
            }
        } catch (const AssetError&) {
            // Its drawing reports it.
        }
    }
}

DecodedPicture Texture::Decode() const {
    if (_kind == Kind::File) {
        if (std::optional<DecodedPicture> ahead = PictureDecoder::Take(_file)) {
            return std::move(*ahead);
        }
        return _data.empty() ? DecodedPicture::FromPng(PngToDecode(), _file) : DecodedPicture::FromPng(_data, _file);
    }
    Bitmap bitmap{_size, std::vector<Color32>(_data.size() / sizeof(Color32))};
    std::memcpy(bitmap.pixels.data(), _data.data(), _data.size());
    return {Levels(std::move(bitmap)), {}};  // known already
}

std::string Texture::PngToDecode() const {
    if (_kind != Kind::File || !_data.empty()) {
        return _kind == Kind::File ? _data : std::string();
    }
    std::optional<AssetSource::File> file = _source ? _source->Open(_file, {".png"}) : std::nullopt;
    if (!file) {
        throw AssetError(_file, "its file was let go, and what it came from is gone");
    }
    return std::move(file->content);
}

void Texture::LetGoOfFile() {
    if (_kind == Kind::File) {
        std::string().swap(_data);
    }
}

}  // namespace engine
