#include "engine/render/device.h"

#include <epoxy/gl.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/log.h"
#include "engine/render/material.h"
#include "engine/render/program.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// Atlases leave room between their sprites for this many halvings.
constexpr int MIPMAP_LEVELS = 2;
constexpr int FURTHER_TEXTURE_UNITS = 4;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void DescribeAttribute(GLuint location, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex), Offset(offset));
}

void Fill(GLenum kind, GLuint buffer, std::span<const std::byte> bytes) {
    glBindBuffer(kind, buffer);
    glBufferData(kind, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STREAM_DRAW);
}

void MultiplyByAlpha(std::vector<Color32>& pixels) {
    for (Color32& pixel : pixels) {
        if (pixel.a != 255) {
            const auto scaled = [&](std::uint8_t channel) { return std::uint8_t((channel * pixel.a + 127) / 255); };
            pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
        }
    }
}

/// Each pixel the mean of the two by two below it; an odd last row or column is left out, as the device does.
Bitmap HalfSize(const Bitmap& picture) {
    const IVec2 size = glm::max(picture.size / 2, 1);
    Bitmap half{size, std::vector<Color32>(static_cast<size_t>(size.x) * size.y)};
    const auto at = [&](int x, int y) {
        return picture.pixels[static_cast<size_t>(std::min(y, picture.size.y - 1)) * picture.size.x +
                              std::min(x, picture.size.x - 1)];
    };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Color32 p[] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                 at(2 * x + 1, 2 * y + 1)};
            const auto mean = [&](std::uint8_t Color32::* channel) {
                return std::uint8_t((p[0].*channel + p[1].*channel + p[2].*channel + p[3].*channel + 2) / 4);
            };
            half.pixels[static_cast<size_t>(y) * size.x + x] = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b),
                                                                mean(&Color32::a)};
        }
    }
    return half;
}

/// With its smaller levels, made here: the software rasteriser takes many times as long to make them itself.
void UploadPicture(Bitmap picture) {
    MultiplyByAlpha(picture.pixels);
    const int largestSide = std::max(picture.size.x, picture.size.y);
    const int levels =
        std::min(MIPMAP_LEVELS, static_cast<int>(std::bit_width(static_cast<unsigned>(largestSide))) - 1) + 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, picture.size.x, picture.size.y);
    for (int level = 0; level < levels; ++level) {
        if (level > 0) {
            picture = HalfSize(picture);
        }
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, picture.size.x, picture.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

/// Each keeps an opaque surface opaque.
void ApplyBlend(Blend blend) {
    const GLenum source = blend == Blend::Multiply ? GL_DST_COLOR : GL_ONE;
    const GLenum destination = blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ApplyStencil(const DrawList::State& state) {
    const bool shown = state.stencil == DrawList::Stencil::Test;
    shown&& state.maskDepth == 0 ? glDisable(GL_STENCIL_TEST) : glEnable(GL_STENCIL_TEST);
    glColorMask(shown, shown, shown, shown);
    glStencilFunc(GL_EQUAL, state.maskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, shown ? GL_KEEP : (state.stencil == DrawList::Stencil::Raise ? GL_INCR : GL_DECR));
}

std::optional<Rect> AreaOf(const Surface& surface) {
    return surface.target ? Rect::FromCorners(Vec2(0), surface.target->Size()) : surface.area;
}

void Scissor(Rect area) {
    const IVec2 min = glm::round(area.Min());
    const IVec2 size = IVec2(glm::round(area.Max())) - min;
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, size.x, size.y);
}

}  // namespace

Device::Device() : _white(Texture::FromBitmap({{1, 1}, {Color32{}}})) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(3, 2, GL_FLOAT, offsetof(Vertex, uv2));

    glGenBuffers(1, &_slotBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _slotBuffer);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);

    glGenSamplers(1, &_repeatingSampler);
    glSamplerParameteri(_repeatingSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    for (GLuint unit = 0; unit < FURTHER_TEXTURE_UNITS; ++unit) {
        glBindSampler(DrawList::TEXTURES_IN_A_BATCH + unit, _repeatingSampler);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glEnable(GL_BLEND);
}

Device::~Device() {
    for (const auto& [texture, stored] : _stored) {
        Release(stored);
    }
    glDeleteSamplers(1, &_repeatingSampler);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_slotBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void Device::Select(const Surface& surface) {
    if (surface.target && surface.target->GetKind() != Texture::Kind::Target) {
        throw std::invalid_argument("Only a target texture can be drawn into");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, surface.target ? Bind(surface.target).framebuffer : 0);
    const std::optional<Rect> area = AreaOf(surface);
    area ? Scissor(*area) : glDisable(GL_SCISSOR_TEST);
}

void Device::Clear(const Surface& surface, Color color) {
    ReleaseUnowned();
    Select(surface);
    glColorMask(true, true, true, true);
    const float alpha = surface.target ? color.a : 1;
    glClearColor(color.r * alpha, color.g * alpha, color.b * alpha, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Device::Draw(const Surface& surface, const DrawList& list) {
    if (list.Batches().empty()) {
        return;
    }
    Select(surface);
    const Rect area = AreaOf(surface).value();
    glViewport(GLint(area.x), GLint(area.y), GLsizei(area.width), GLsizei(area.height));
    Upload(list);
    size_t firstIndex = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        base::CatchAndLog([&] { DrawBatch(batch, surface, list, firstIndex); });
        firstIndex += batch.indices.size();
    }
    if (std::exchange(_decodedSinceTrim, false)) {
        ReturnFreedMemory();
    }
}

void Device::Upload(const DrawList& list) {
    _indices.clear();
    for (const DrawList::Batch& batch : list.Batches()) {
        _indices.insert(_indices.end(), batch.indices.begin(), batch.indices.end());
    }
    Fill(GL_ARRAY_BUFFER, _vertexBuffer, std::as_bytes(list.Vertices()));
    Fill(GL_ARRAY_BUFFER, _slotBuffer, std::as_bytes(list.TextureSlots()));
    Fill(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer, std::as_bytes(std::span(_indices)));
}

void Device::DrawBatch(const DrawList::Batch& batch, const Surface& surface, const DrawList& list, size_t firstIndex) {
    const Program* program = ProgramFor(batch);
    if (!program) {
        return;
    }
    // A texture keeps its top row first, so drawing into one is upside down.
    const bool flipped = surface.target != nullptr;
    const auto bind = [&](int unit, Texture* texture) {
        glActiveTexture(GL_TEXTURE0 + unit);
        Bind(texture == surface.target ? nullptr : texture);  // a target cannot show itself
    };
    program->Use(list.ToClip(), flipped, batch.material.Get(), bind);
    for (size_t slot = 0; slot < std::bit_ceil(batch.textures.size()); ++slot) {
        bind(static_cast<int>(slot), slot < batch.textures.size() ? batch.textures[slot].Get() : nullptr);
    }

    const Rect area = AreaOf(surface).value();
    const Vec2 scale = area.Size() / Vec2(list.TargetSize());
    Rect clip = Rect::FromCorners(batch.state.clip.Min() * scale, batch.state.clip.Max() * scale);
    clip.y = flipped ? area.height - clip.Max().y : clip.y;
    Scissor({area.x + clip.x, area.y + clip.y, clip.width, clip.height});
    ApplyBlend(batch.material ? batch.material->GetBlend() : Blend::Alpha);
    ApplyStencil(batch.state);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_INT, Offset(firstIndex * sizeof(GLuint)));
}

Program* Device::ProgramFor(const DrawList::Batch& batch) {
    const Shader* shader = batch.material ? batch.material->GetShader().Get() : nullptr;
    std::string macros = fmt::format("#define TEXTURES {}\n", std::bit_ceil(batch.textures.size()));
    macros += batch.state.stencil == DrawList::Stencil::Test ? "" : "#define MASK_SHAPE\n";
    if (shader) {
        for (const std::string& keyword : batch.material->Keywords()) {
            macros += "#define " + keyword + '\n';
        }
    }
    // The entry of a shader that fails stays empty.
    const auto [entry, isNew] = _programs.try_emplace({shader ? shader->Hash() : 0, macros});
    if (isNew) {
        entry->second = std::make_unique<Program>(shader, macros);
    }
    return entry->second.get();
}

Device::Stored& Device::Bind(Texture* texture) {
    texture = texture ? texture : _white.Get();
    Stored& stored = _stored[texture];
    if (stored.owner.Get() != texture) {  // new, or at the address of one that is gone
        Release(std::exchange(stored, {texture}));
        Store(*texture, stored);
    }
    glBindTexture(GL_TEXTURE_2D, stored.texture);
    stored.drawn = true;
    if (const int top = texture->_staleTop; top < texture->_staleBottom) {
        const char* rows = texture->_data.data() + static_cast<size_t>(top) * texture->Width();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, texture->Width(), texture->_staleBottom - top, GL_RED,
                        GL_UNSIGNED_BYTE, rows);
        texture->_staleTop = texture->_staleBottom = 0;
    }
    return stored;
}

void Device::Store(Texture& texture, Stored& stored) {
    const IVec2 size = texture.Size();
    glGenTextures(1, &stored.texture);
    glBindTexture(GL_TEXTURE_2D, stored.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    if (texture.GetKind() == Texture::Kind::Coverage) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, texture._data.data());
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    } else if (texture.GetKind() == Texture::Kind::Target) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &stored.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stored.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.x, size.y);
        GLint inUse = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &inUse);
        glGenFramebuffers(1, &stored.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, stored.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stored.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stored.stencil);
        glBindFramebuffer(GL_FRAMEBUFFER, inUse);
    } else {
        base::CatchAndLog([&] {
            UploadPicture(texture.Decode());
            texture.LetGoOfFile();
        });
        _decodedSinceTrim = true;
    }
}

void Device::ReleaseUnowned() {
    std::erase_if(_stored, [](const auto& entry) {
        if (!entry.second.owner) {
            Release(entry.second);
        }
        return !entry.second.owner;
    });
}

void Device::ForgetWhatWasDrawn() {
    for (auto& [texture, stored] : _stored) {
        stored.drawn = false;
    }
}

void Device::ReleaseUndrawnPictures() {
    const size_t before = _stored.size();
    std::erase_if(_stored, [](const auto& entry) {
        const Stored& stored = entry.second;
        const bool release = !stored.drawn && stored.owner && stored.owner->CanReadAgain();
        if (release) {
            Release(stored);
        }
        return release;
    });
    if (_stored.size() != before) {
        ReturnFreedMemory();
    }
}

void Device::ReturnFreedMemory() {
#ifdef __GLIBC__
    // A decoded picture is megabytes, which the C library otherwise keeps in its heap after it is freed.
    malloc_trim(0);
#endif
}

void Device::Release(const Stored& stored) {
    glDeleteFramebuffers(1, &stored.framebuffer);
    glDeleteRenderbuffers(1, &stored.stencil);
    glDeleteTextures(1, &stored.texture);
}

Bitmap Device::ReadBack(Texture& target) {
    Select({&target});
    Bitmap bitmap{target.Size(), std::vector<Color32>(static_cast<size_t>(target.Width()) * target.Height())};
    glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    for (Color32& pixel : bitmap.pixels) {
        pixel.a = 255;
    }
    return bitmap;
}

}  // namespace engine
