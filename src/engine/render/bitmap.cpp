#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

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

}  // namespace

Bitmap Bitmap::FromPng(std::string_view bytes, std::string_view file) {
    const StreamPointer stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_FreeRW);
    SurfacePointer picture(stream ? IMG_LoadPNG_RW(stream.get()) : nullptr, &SDL_FreeSurface);
    if (picture && picture->format->format != SDL_PIXELFORMAT_RGBA32) {
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!picture) {
        throw AssetError(file, SDL_GetError());
    }
    const auto* first = static_cast<const Color32*>(picture->pixels);  // rows of four-byte pixels have no padding
    return {{picture->w, picture->h}, {first, first + static_cast<size_t>(picture->w) * picture->h}};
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
