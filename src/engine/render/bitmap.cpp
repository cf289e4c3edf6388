#include "engine/render/bitmap.h"

#include <csetjmp>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include "engine/resources/asset_source.h"

namespace engine {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using StreamPointer = std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)>;

/// A stream that appends to a text.
StreamPointer WriterInto(std::string& text) {
    StreamPointer stream(SDL_AllocRW(), &SDL_FreeRW);
    stream->hidden.unknown.data1 = &text;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    return stream;
}

/// What the PNG reader reads from, and why it stopped.
struct Reading {
    std::string_view bytes;
    std::vector<png_bytep> rows;
    char problem[200] = "";
    std::jmp_buf stop{};
};

[[noreturn]] void Stop(png_structp png, png_const_charp problem) {
    auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
    std::strncpy(reading->problem, problem, sizeof(reading->problem) - 1);
    std::longjmp(reading->stop, 1);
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
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, Stop, [](png_structp, png_const_charp) {});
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

}  // namespace

Bitmap Bitmap::FromPng(std::string_view bytes, std::string_view file) {
    Reading reading{.bytes = bytes};
    Bitmap bitmap;
    if (const char* problem = ReadPng(reading, bitmap.pixels, bitmap.size)) {
        throw AssetError(file, problem);
    }
    return bitmap;
}

std::string Bitmap::ToPng() const {
    auto* data = const_cast<Color32*>(pixels.data());
    const SurfacePointer picture(
        SDL_CreateRGBSurfaceWithFormatFrom(data, size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    std::string png;
    if (!picture || IMG_SavePNG_RW(picture.get(), WriterInto(png).get(), 0) != 0) {
        throw std::runtime_error(fmt::format("A PNG could not be written: {}", SDL_GetError()));
    }
    return png;
}

Color32 Bitmap::At(int x, int y) const {
    if (x < 0 || x >= size.x || y < 0 || y >= size.y) {
        throw std::out_of_range(fmt::format("There is no pixel at {}, {}", x, y));
    }
    return pixels.at(static_cast<size_t>(size.y - 1 - y) * size.x + x);
}

}  // namespace engine
