#include "engine/render/bitmap.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include <libdeflate.h>
#include <png.h>

#include "engine/resources/asset_source.h"

namespace engine {
namespace {

/// Why the PNG reader or writer stopped, and where it jumps back to.
struct Stopping {
    char problem[200] = "";
    std::jmp_buf stop{};
};

/// What the PNG reader reads from.
struct Reading : Stopping {
    std::string_view bytes;
    std::vector<png_bytep> rows;
};

/// What the PNG writer writes to.
struct Writing : Stopping {
    std::string png;
};

[[noreturn]] void Stop(png_structp png, png_const_charp problem) {
    auto* stopping = static_cast<Stopping*>(png_get_error_ptr(png));
    std::strncpy(stopping->problem, problem, sizeof(stopping->problem) - 1);
    std::longjmp(stopping->stop, 1);
}

void Read(png_structp png, png_bytep into, size_t size) {
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    if (size > reading->bytes.size()) {
        png_error(png, "it ends early");
    }
    std::memcpy(into, reading->bytes.data(), size);
    reading->bytes.remove_prefix(size);
}

/// Into `pixels`, sized for them once the header is read. Gives why it could not, or nothing. A fault jumps back
/// over the reader's own frames alone, and what changes after the jump's target lives outside this frame.
const char* ReadPng(Reading& reading, std::vector<Color32>& pixels, IVec2& size) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, static_cast<Stopping*>(&reading), Stop,
                                             [](png_structp, png_const_charp) {});
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "out of memory";
    }
    if (setjmp(reading.stop) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return reading.problem;
    }
    png_set_read_fn(png, &reading, Read);
    png_read_info(png, info);
    // Whatever the file holds, eight bits of red, green, blue and opacity.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size = {static_cast<int>(png_get_image_width(png, info)), static_cast<int>(png_get_image_height(png, info))};
    if (png_get_rowbytes(png, info) != static_cast<size_t>(size.x) * sizeof(Color32)) {
        png_error(png, "its pixels cannot be read as four bytes each");
    }
    pixels.resize(static_cast<size_t>(size.x) * size.y);
    reading.rows.resize(size.y);
    for (int row = 0; row < size.y; ++row) {
        reading.rows[row] = reinterpret_cast<png_bytep>(&pixels[static_cast<size_t>(row) * size.x]);
    }
    png_read_image(png, reading.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
}

void Write(png_structp png, png_bytep bytes, size_t size) {
    static_cast<Writing*>(png_get_io_ptr(png))->png.append(reinterpret_cast<const char*>(bytes), size);
}

/// `pixels` of `size`, the top row first, as a PNG of eight bits of red, green, blue and opacity. Gives why it could
/// not, or nothing; a fault jumps back as in `ReadPng`.
const char* WritePng(Writing& writing, const std::vector<Color32>& pixels, IVec2 size) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, static_cast<Stopping*>(&writing), Stop,
                                              [](png_structp, png_const_charp) {});
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    if (setjmp(writing.stop) != 0) {
        png_destroy_write_struct(&png, &info);
        return writing.problem;
    }
    png_set_write_fn(png, &writing, Write, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size.x), static_cast<png_uint_32>(size.y), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < size.y; ++row) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[static_cast<size_t>(row) * size.x]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return nullptr;
}

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4)) {
        value = value << 8 | static_cast<std::uint8_t>(byte);
    }
    return value;
}

/// The neighbour that the Paeth filter predicts from.
std::uint8_t Paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left);
    const int toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

/// Undoes the filter of one row of pixels of `PIXEL` bytes, in place; `above` is the row before, unfiltered already,
/// or none for the first. False for a filter that does not exist.
template <size_t PIXEL>
bool Unfilter(int filter, std::span<std::uint8_t> row, const std::uint8_t* above) {
    const auto up = [&](size_t at) { return above ? above[at] : 0; };
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t at = PIXEL; at < row.size(); ++at) {
                row[at] = std::uint8_t(row[at] + row[at - PIXEL]);
            }
            return true;
        case 2:
            for (size_t at = 0; above && at < row.size(); ++at) {
                row[at] = std::uint8_t(row[at] + above[at]);
            }
            return true;
        case 3:
            for (size_t at = 0; at < row.size(); ++at) {
                const int left = at >= PIXEL ? row[at - PIXEL] : 0;
                row[at] = std::uint8_t(row[at] + ((left + up(at)) >> 1));
            }
            return true;
        case 4:
            for (size_t at = 0; at < row.size(); ++at) {
                const int left = at >= PIXEL ? row[at - PIXEL] : 0;
                const int upLeft = at >= PIXEL ? up(at - PIXEL) : 0;
                row[at] = std::uint8_t(row[at] + Paeth(left, up(at), upLeft));
            }
            return true;
        default:
            return false;
    }
}

/// Inflates the rows of `compressed` into `pixels`, the filter's byte before each row, and leaves the pixels at its
/// start, unfiltered and without gaps. False when they do not fill the rows exactly or a row's filter is not known.
template <size_t PIXEL>
bool InflateRows(std::string_view compressed, IVec2 size, std::uint8_t* pixels) {
    const size_t stride = size_t(size.x) * PIXEL;
    const size_t filtered = (stride + 1) * size_t(size.y);
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    size_t inflated = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), pixels, filtered, &inflated) !=
            LIBDEFLATE_SUCCESS ||
        inflated != filtered) {
        return false;
    }
    // Each row moves down over the filter bytes before it, which are read first.
    for (size_t row = 0; row < size_t(size.y); ++row) {
        const int filter = pixels[row * (stride + 1)];
        std::memmove(pixels + row * stride, pixels + row * (stride + 1) + 1, stride);
        if (!Unfilter<PIXEL>(filter, {pixels + row * stride, stride},
                             row > 0 ? pixels + (row - 1) * stride : nullptr)) {
            return false;
        }
    }
    return true;
}

/// The forms that the art build writes: eight bits of red, green and blue, with opacity or without, not interlaced,
/// its chunks whole. The rows are inflated all at once, straight into the pixels' memory, several times faster than
/// the PNG library, which inflates them piece by piece through zlib. Gives none for any other form and for anything
/// amiss, which the PNG library then reads or reports as it does.
std::optional<Bitmap> ReadArtPng(std::string_view bytes) {
    constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1A\n";
    constexpr std::uint32_t LONGEST_SIDE = 16384;
    if (!bytes.starts_with(SIGNATURE)) {
        return std::nullopt;
    }
    IVec2 size{0};
    bool opaque = false;  // no opacity in the file
    std::string_view compressed;
    std::string joined;  // of several compressed chunks
    bool ended = false;
    for (size_t at = SIGNATURE.size(); !ended;) {
        if (bytes.size() - at < 12) {
            return std::nullopt;
        }
        const std::uint32_t length = BigEndian(bytes.substr(at));
        if (length > bytes.size() - at - 12) {
            return std::nullopt;
        }
        const std::string_view typeAndData = bytes.substr(at + 4, 4 + size_t(length));
        const std::string_view type = typeAndData.substr(0, 4);
        const std::string_view data = typeAndData.substr(4);
        const bool critical = (type[0] & 0x20) == 0;
        if (critical &&
            libdeflate_crc32(0, typeAndData.data(), typeAndData.size()) != BigEndian(bytes.substr(at + 8 + length))) {
            return std::nullopt;
        }
        if (size.x == 0) {
            // The header comes first: sides, 8 bits, colour with opacity or without, deflated, adaptive filters, not
            // interlaced.
            constexpr std::string_view WITH_OPACITY("\x08\x06\0\0\0", 5);
            constexpr std::string_view WITHOUT("\x08\x02\0\0\0", 5);
            if (type != "IHDR" || data.size() != 13 || (data.substr(8) != WITH_OPACITY && data.substr(8) != WITHOUT)) {
                return std::nullopt;
            }
            opaque = data.substr(8) == WITHOUT;
            const std::uint32_t width = BigEndian(data);
            const std::uint32_t height = BigEndian(data.substr(4));
            if (width < 1 || height < 1 || width > LONGEST_SIDE || height > LONGEST_SIDE) {
                return std::nullopt;
            }
            size = {int(width), int(height)};
        } else if (type == "IDAT") {
            if (!compressed.empty() && joined.empty()) {
                joined = compressed;
            }
            if (joined.empty()) {
                compressed = data;
            } else {
                joined += data;
                compressed = joined;
            }
        } else if (type == "IEND") {
            ended = true;
        } else if (critical) {
            return std::nullopt;  // a palette, which this form has no use for, or one not known
        }
        at += 12 + size_t(length);
    }
    if (compressed.empty()) {
        return std::nullopt;
    }
    const size_t count = size_t(size.x) * size.y;
    // Room for the pixels as they are inflated, a filter's byte before each row, and as they are given.
    const size_t filtered = (size_t(size.x) * (opaque ? 3 : 4) + 1) * size_t(size.y);
    Bitmap bitmap{size, std::vector<Color32>(std::max(count, (filtered + sizeof(Color32) - 1) / sizeof(Color32)))};
    auto* pixels = reinterpret_cast<std::uint8_t*>(bitmap.pixels.data());
    if (!(opaque ? InflateRows<3>(compressed, size, pixels) : InflateRows<4>(compressed, size, pixels))) {
        return std::nullopt;
    }
    if (opaque) {
        // From the last, each pixel moves to a place at or after its own.
        for (size_t pixel = count; pixel-- > 0;) {
            const std::uint8_t* from = pixels + pixel * 3;
            bitmap.pixels[pixel] = {from[0], from[1], from[2], 255};
        }
    }
    bitmap.pixels.resize(count);
    return bitmap;
}

}  // namespace

Bitmap Bitmap::FromPng(std::string_view bytes, std::string_view file) {
    if (std::optional<Bitmap> art = ReadArtPng(bytes)) {
        return std::move(*art);
    }
    Reading reading{.bytes = bytes};
    Bitmap bitmap;
    if (const char* problem = ReadPng(reading, bitmap.pixels, bitmap.size)) {
        throw AssetError(file, problem);
    }
    return bitmap;
}

std::string Bitmap::ToPng() const {
    if (size.x <= 0 || size.y <= 0 || pixels.size() != static_cast<size_t>(size.x) * size.y) {
        throw std::runtime_error(
            fmt::format("A PNG could not be written: {} pixels for {} x {}", pixels.size(), size.x, size.y));
    }
    Writing writing;
    if (const char* problem = WritePng(writing, pixels, size)) {
        throw std::runtime_error(fmt::format("A PNG could not be written: {}", problem));
    }
    return std::move(writing.png);
}

Color32 Bitmap::At(int x, int y) const {
    if (x < 0 || x >= size.x || y < 0 || y >= size.y) {
        throw std::out_of_range(fmt::format("There is no pixel at {}, {}", x, y));
    }
    return pixels.at(static_cast<size_t>(size.y - 1 - y) * size.x + x);
}

}  // namespace engine
