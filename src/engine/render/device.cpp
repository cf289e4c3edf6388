#include "engine/render/device.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include <epoxy/gl.h>
#include <sys/mman.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/encoding.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/render/material.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/program.h"
#include "engine/render/resident_code.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int FURTHER_TEXTURE_UNITS = 4;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void DescribeAttribute(GLuint location, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex), Offset(offset));
}

/// At least `bytes` of zeros, for the driver to fill new storage from on the thread that calls it: pages that are
/// never written, and so read as zeros without taking memory.
const void* Zeros(size_t bytes) {
    struct Pages {
        void* at = nullptr;
        size_t size = 0;
        ~Pages() {
            if (at) {
                munmap(at, size);
            }
        }
    };
    thread_local Pages zeros;
    if (zeros.size < bytes) {
        Pages larger{mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0), bytes};
        if (larger.at == MAP_FAILED) {
            larger.at = nullptr;
            throw std::bad_alloc();
        }
        std::swap(zeros.at, larger.at);
        std::swap(zeros.size, larger.size);
    }
    return zeros.at;
}

/// Of a drawing into a target of `size`: its corners and its pictures' pixels.
std::string DigestOfDrawing(IVec2 size, const DrawList& list, std::span<const Bitmap> pictures) {
    std::string bytes;
    const auto add = [&bytes](auto items) {
        const std::span<const std::byte> raw = std::as_bytes(items);
        bytes.append(reinterpret_cast<const char*>(raw.data()), raw.size());
    };
    add(std::span(&size, 1));
    add(list.Vertices());
    for (const Bitmap& picture : pictures) {
        add(std::span(&picture.size, 1));
        add(std::span(picture.pixels));
    }
    return base::Sha256Hex(bytes);
}

/// A channel as clearing writes it: the rasteriser rounds to the nearest byte, halves to even.
std::uint8_t ClearedByte(float channel) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0F, 1.0F) * 255.0F));
}

/// Each keeps an opaque surface opaque.
void ApplyBlend(Blend blend) {
    const GLenum source = blend == Blend::Multiply ? GL_DST_COLOR : GL_ONE;
    const GLenum destination = blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

/// The stencil counts the masks.
void ApplyStencil(DrawList::Stencil stencil, int maskDepth) {
    const bool shown = stencil == DrawList::Stencil::Test;
    shown&& maskDepth == 0 ? glDisable(GL_STENCIL_TEST) : glEnable(GL_STENCIL_TEST);
    glColorMask(shown, shown, shown, shown);
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, maskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, shown ? GL_KEEP : (stencil == DrawList::Stencil::Raise ? GL_INCR : GL_DECR));
}

std::optional<Rect> AreaOf(const Surface& surface) {
    return surface.target ? Rect::FromCorners(Vec2(0), surface.target->Size()) : surface.area;
}

/// The driver reads a framebuffer bottom row first.
void TurnUpsideDown(Bitmap& bitmap) {
    const size_t width = static_cast<size_t>(bitmap.size.x);
    for (int row = 0; row < bitmap.size.y / 2; ++row) {
        std::swap_ranges(bitmap.pixels.begin() + row * width, bitmap.pixels.begin() + (row + 1) * width,
                         bitmap.pixels.end() - (row + 1) * width);
    }
}

/// The pixels that both would scissor to, for `within` is whole already.
Rect RoundedIntersection(Rect area, Rect within) {
    const Rect rounded = Rect::FromCorners(glm::round(area.Min()), glm::round(area.Max()));
    return rounded.Intersection(within);
}

/// The device of the loop that draws.
Device* current = nullptr;

/// Whether a batch is drawn with the plain program, whose only textures are the batch's own: a shader's own values
/// may read a texture that the frame writes.
bool DrawnPlain(const DrawList::Batch& batch) {
    const Shader* shader = batch.material ? batch.material->GetShader().Get() : nullptr;
    return !shader || (shader->PlainWithoutKeywords() && batch.material->Keywords().empty());
}

/// On the drawing thread: a small texture of `form`, made the first time.
template <typename Form>
void BindStandIn(DriverNames& names, const Form& form, std::uint32_t name) {
    if (names[name]) {
        glBindTexture(GL_TEXTURE_2D, names[name]);
        return;
    }
    // Sides large enough for the levels, each a power of two or not as the form's.
    const auto side = [&](bool byPower) {
        return byPower ? 1 << form.lastLevel : 3 << std::max(form.lastLevel - 1, 0);
    };
    glGenTextures(1, &names[name]);
    glBindTexture(GL_TEXTURE_2D, names[name]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexStorage2D(GL_TEXTURE_2D, form.lastLevel + 1, form.kind == 0 ? GL_RGBA8 : GL_R8, side(form.wideByPower),
                   side(form.highByPower));
    if (form.kind != 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, form.kind == 1 ? GL_ONE : GL_RED);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, form.lastLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, form.filtersLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

/// On the drawing thread: three corners in the frame's layout, in a vertex array of their own.
void BindAheadCorners(DriverNames& names, std::uint32_t vertexArray) {
    if (names[vertexArray]) {
        glBindVertexArray(names[vertexArray]);
        return;
    }
    glGenVertexArrays(1, &names[vertexArray]);
    glBindVertexArray(names[vertexArray]);
    std::array<GLuint, 3> buffers{};
    glGenBuffers(3, buffers.data());
    const std::array<Vertex, 3> corners{};
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(3, 2, GL_FLOAT, offsetof(Vertex, uv2));
    const std::array<std::uint8_t, 3> slots{};
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, sizeof slots, slots.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);
    const std::array<GLuint, 3> indices{0, 1, 2};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STATIC_DRAW);
}

/// How `Device::FillRectangles` draws: every channel written, or none, and the stencil everywhere, nothing blended.
void ApplyFilling(bool colored) {
    glDisable(GL_BLEND);
    glColorMask(colored, colored, colored, colored);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
}

/// On the drawing thread: draws once the way that `program`, the forms of the stand-ins and the blending and stencil
/// that `apply` sets give into `framebuffer`, into an empty scissor, and leaves the driver's state as it found it, for
/// the frame's calls go on from there.
template <typename StandIns, typename Apply>
void DrawWayAhead(DriverNames& names, GLuint program, const Apply& apply, GLuint framebuffer, StandIns standIns,
                  std::uint32_t vertexArray) {
    GLint was[10]{};
    glGetIntegerv(GL_CURRENT_PROGRAM, &was[0]);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &was[1]);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &was[2]);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &was[3]);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &was[4]);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &was[5]);
    glGetIntegerv(GL_BLEND_SRC_RGB, &was[6]);
    glGetIntegerv(GL_BLEND_DST_RGB, &was[7]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &was[8]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &was[9]);
    GLint stencilWas[7]{};
    glGetIntegerv(GL_STENCIL_FUNC, &stencilWas[0]);
    glGetIntegerv(GL_STENCIL_REF, &stencilWas[1]);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &stencilWas[2]);
    glGetIntegerv(GL_STENCIL_FAIL, &stencilWas[3]);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &stencilWas[4]);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &stencilWas[5]);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWas[6]);
    GLboolean colorWas[4]{};
    glGetBooleanv(GL_COLOR_WRITEMASK, colorWas);
    const GLboolean stencilOn = glIsEnabled(GL_STENCIL_TEST);
    const GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    const GLboolean blendOn = glIsEnabled(GL_BLEND);
    GLint scissorWas[4]{};
    glGetIntegerv(GL_SCISSOR_BOX, scissorWas);
    std::array<GLint, DrawList::TEXTURES_IN_A_BATCH> boundWas{};
    for (size_t unit = 0; unit < standIns.size(); ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundWas[unit]);
        BindStandIn(names, standIns[unit].first, standIns[unit].second);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glUseProgram(program);
    apply();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    BindAheadCorners(names, vertexArray);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);

    glBindVertexArray(was[2]);
    glBindBuffer(GL_ARRAY_BUFFER, was[3]);
    for (size_t unit = 0; unit < standIns.size(); ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, boundWas[unit]);
    }
    glActiveTexture(was[1]);
    glUseProgram(was[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, was[4]);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, was[5]);
    glBlendFuncSeparate(was[6], was[7], was[8], was[9]);
    glStencilFunc(stencilWas[0], stencilWas[1], stencilWas[2]);
    glStencilOp(stencilWas[3], stencilWas[4], stencilWas[5]);
    glStencilMask(stencilWas[6]);
    glColorMask(colorWas[0], colorWas[1], colorWas[2], colorWas[3]);
    stencilOn ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
    scissorOn ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    blendOn ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glScissor(scissorWas[0], scissorWas[1], scissorWas[2], scissorWas[3]);
}

/// The areas of the drawings that write the stencil or are cut by it: the masks' shapes and what they mask.
std::vector<Rect> StencilledAreas(std::span<const Pass> passes) {
    std::vector<Rect> areas;
    for (const Pass& pass : passes) {
        const std::span<const DrawList::Batch> batches = pass.list->Batches();
        const auto stencilled = [](const DrawList::Batch& batch) {
            return batch.state.stencil != DrawList::Stencil::Test || batch.state.maskDepth != 0;
        };
        if (std::ranges::none_of(batches, stencilled)) {
            continue;
        }
        for (const DrawList::Record& record : pass.list->Records()) {
            if (stencilled(batches[record.batch])) {
                areas.push_back(record.area);
            }
        }
    }
    return areas;
}

/// A part of a drawing that a later drawing hides is left out of its call when it is at least so many pixels: each
/// piece around it is drawn again, and the pieces are cut along the rasteriser's blocks of so many pixels a side,
/// where a piece costs no more than its pixels.
constexpr float LEAST_HIDDEN = 32768;
constexpr float BLOCK = 16;

/// `rectangle` less `holes`, which lie within it: bands of rows, each cut where a hole lies across all of it, the
/// bands cut alike taken together.
std::vector<Rect> Without(Rect rectangle, std::span<const Rect> holes) {
    std::vector<float> edges{rectangle.y, rectangle.Max().y};
    for (const Rect& hole : holes) {
        edges.push_back(hole.y);
        edges.push_back(hole.Max().y);
    }
    std::ranges::sort(edges);
    edges.erase(std::ranges::unique(edges).begin(), edges.end());
    std::vector<Rect> pieces;
    std::vector<std::pair<float, float>> before;  // the columns of the band before, shown
    size_t beforeFrom = 0;                        // its pieces
    std::vector<std::pair<float, float>> columns;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const float low = edges[band];
        const float high = edges[band + 1];
        columns.assign({{rectangle.x, rectangle.Max().x}});
        for (const Rect& hole : holes) {
            if (hole.y > low || hole.Max().y < high) {
                continue;
            }
            std::vector<std::pair<float, float>> left;
            for (const auto& [from, to] : columns) {
                if (from < hole.x) {
                    left.emplace_back(from, std::min(to, hole.x));
                }
                if (to > hole.Max().x) {
                    left.emplace_back(std::max(from, hole.Max().x), to);
                }
            }
            columns = std::move(left);
        }
        if (band > 0 && columns == before) {
            for (size_t piece = beforeFrom; piece < pieces.size(); ++piece) {
                pieces[piece].height = high - pieces[piece].y;
            }
            continue;
        }
        beforeFrom = pieces.size();
        for (const auto& [from, to] : columns) {
            pieces.push_back({from, low, to - from, high - low});
        }
        before = columns;
    }
    return pieces;
}

/// Frames looked at, about twenty seconds of a scene left alone, after which a picture that none of their drawings
/// showed is let go: a closed screen's pages come back from their files when it opens again, and a screen reopened
/// soon after finds them held.
constexpr std::uint64_t LOOKS_UNTIL_LET_GO = 600;

/// Frames after a scene's entry, two seconds at the game's 30 frames a second, by which its first frames have had the
/// driver compile the ways of drawing that they brought, and after which the code that ran meanwhile goes.
constexpr std::uint64_t FRAMES_UNTIL_CODE_LET_GO = 60;

/// Of a picture's levels, those that the device keeps: a level past one pixel a side is not drawn.
int LevelsKept(IVec2 size, size_t levels) {
    return std::min(int(levels), int(std::bit_width(unsigned(std::max(size.x, size.y)))));
}

/// `Sample` reads a picture half a level sharper than a pixel's span asks, so that its smaller levels are read only
/// where a pixel spans more than the square root of two of its texels. A drawing whose pixels span at most this many
/// reads the picture alone, a little below that for the rounding of the measure.
constexpr float MOST_TEXELS_A_PIXEL_WITHOUT_LEVELS = 1.4F;

/// A pixel that spans at most two texels of a picture takes in at most those that the first level's filter reads
/// around its centre, so that a drawing whose every pixel does so is read through that level alone, the interface's
/// art drawn at half its size among them; a little above two for the rounding of the measure.
constexpr float MOST_TEXELS_A_PIXEL_AT_THE_FIRST_LEVEL = 2.01F;

/// The most texels of a picture of `size` that a pixel of a triangle, at `pixels` on the screen, spans in either of the
/// screen's directions, as the graphics library measures it.
float TexelsAPixel(std::span<const Vec2, 3> pixels, std::span<const Vec2, 3> uvs, Vec2 size) {
    const glm::mat2 onScreen(pixels[1] - pixels[0], pixels[2] - pixels[0]);
    if (std::abs(glm::determinant(onScreen)) < 1e-6F) {
        return 0;  // no pixel of it is drawn
    }
    const glm::mat2 inTexels((uvs[1] - uvs[0]) * size, (uvs[2] - uvs[0]) * size);
    const glm::mat2 perPixel = inTexels * glm::inverse(onScreen);
    return std::max(glm::length(perPixel[0]), glm::length(perPixel[1]));
}

/// The most texels of its picture of `size` that a pixel of any triangle of `record` spans, its corners placed by
/// `list` on a target whose half is `half`; the first past `enough` once one is.
float MostTexelsAPixel(const DrawList& list, const DrawList::Record& record, Vec2 size, Vec2 half, float enough) {
    const DrawList::Batch& batch = list.Batches()[record.batch];
    float most = 0;
    for (size_t index = record.firstIndex; index + 3 <= record.firstIndex + record.indexCount; index += 3) {
        std::array<Vec2, 3> pixels;
        std::array<Vec2, 3> uvs;
        for (size_t corner = 0; corner < 3; ++corner) {
            const Vertex& vertex = list.Vertices()[batch.indices[index + corner]];
            pixels[corner] = (Vec2(TransformPoint(list.ToClip(), vertex.position)) + 1.0F) * half;
            uvs[corner] = vertex.uv;
        }
        most = std::max(most, TexelsAPixel(pixels, uvs, size));
        if (most > enough) {
            break;
        }
    }
    return most;
}

/// Whether every triangle of `record` shows its picture at most so many texels a pixel that the picture's first
/// level alone reads it as all of them do.
bool ShownAtItsSizeOrLarger(const DrawList& list, const DrawList::Record& record, Vec2 size, Vec2 half) {
    return MostTexelsAPixel(list, record, size, half, MOST_TEXELS_A_PIXEL_WITHOUT_LEVELS) <=
           MOST_TEXELS_A_PIXEL_WITHOUT_LEVELS;
}

/// For the bound texture: `levels` of a picture, grey ones in one channel that is read as all three and opaque.
void MakeStorage(int levels, IVec2 size, bool grey) {
    glTexStorage2D(GL_TEXTURE_2D, levels, grey ? GL_R8 : GL_RGBA8, size.x, size.y);
    if (grey) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    }
}

}  // namespace

Device::Device(DrawingThread::Context context, std::filesystem::path programs)
    : _gl(std::move(context)),
      _keptPrograms(std::move(programs)),
      _vertexArray(_gl.NewName()),
      _vertexBuffer{GL_ARRAY_BUFFER, _gl.NewName()},
      _slotBuffer{GL_ARRAY_BUFFER, _gl.NewName()},
      _indexBuffer{GL_ELEMENT_ARRAY_BUFFER, _gl.NewName()},
      _repeatingSampler(_gl.NewName()),
      _white(Texture::FromBitmap({{1, 1}, {Color32{}}})),
      // The plain shader would read the white picture at every pixel for the same colour.
      _fill(base::Make<Material>(base::Make<Shader>("The clearing shader", "vec4 Shade() { return v_color; }"))),
      // Each pixel as it is, with no filter to work out.
      _copy(base::Make<Material>(base::Make<Shader>(
          "The copying shader", "vec4 Shade() { return texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0); }"))) {
    _gl.Record([vertexArray = _vertexArray, vertices = _vertexBuffer.name, slots = _slotBuffer.name,
                indices = _indexBuffer.name, sampler = _repeatingSampler](DriverNames& names) {
        glGenVertexArrays(1, &names[vertexArray]);
        glBindVertexArray(names[vertexArray]);
        glGenBuffers(1, &names[vertices]);
        glBindBuffer(GL_ARRAY_BUFFER, names[vertices]);
        glGenBuffers(1, &names[indices]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[indices]);
        DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
        DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
        DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
        DescribeAttribute(3, 2, GL_FLOAT, offsetof(Vertex, uv2));

        glGenBuffers(1, &names[slots]);
        glBindBuffer(GL_ARRAY_BUFFER, names[slots]);
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);

        glGenSamplers(1, &names[sampler]);
        glSamplerParameteri(names[sampler], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        for (GLuint unit = 0; unit < FURTHER_TEXTURE_UNITS; ++unit) {
            glBindSampler(DrawList::TEXTURES_IN_A_BATCH + unit, names[sampler]);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glEnable(GL_BLEND);
    });
    current = this;
    LearnWhetherEightDrawAsFew();
}

void Device::LearnWhetherEightDrawAsFew() {
    if (!Program::ReadsSlotByIndex(_gl)) {
        return;  // a chain of choices, which reads every slot at each pixel on some drivers
    }
    // Stripes three pixels wide, of the two pictures by turns, so that the rasteriser's blocks of pixels hold both;
    // the pictures magnified, so that their filtering shows too.
    constexpr IVec2 SIZE{24, 8};
    const std::array<Bitmap, 2> bitmaps{
        Bitmap{{2, 2}, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}}},
        Bitmap{{2, 2}, {{0, 0, 0, 255}, {255, 255, 0, 255}, {0, 255, 255, 64}, {255, 0, 255, 255}}}};
    const std::array pictures{Texture::FromBitmap(bitmaps[0]), Texture::FromBitmap(bitmaps[1])};
    DrawList list;
    const Vec2 scale = 2.0F / Vec2(SIZE);
    list.Begin(Mat4({scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}), SIZE);
    constexpr float WIDE = 3;
    for (int stripe = 0; stripe * WIDE < SIZE.x; ++stripe) {
        const float x = stripe * WIDE;
        const auto high = static_cast<float>(SIZE.y);
        const std::array<Vertex, 4> corners{{{.position = {x, 0, 0}, .uv = {0, 0}},
                                             {.position = {x, high, 0}, .uv = {0, 1}},
                                             {.position = {x + WIDE, high, 0}, .uv = {1, 1}},
                                             {.position = {x + WIDE, 0, 0}, .uv = {1, 0}}}};
        list.Add({.vertices = corners, .texture = pictures.at(static_cast<size_t>(stripe % 2)).Get()});
    }
    // What an earlier start saw holds while the driver, the two programs' code and this drawing are the same.
    const std::array<std::string, 2> macros{"#define TEXTURES 2\n", "#define TEXTURES 8\n"};
    const std::string key =
        _keptPrograms.empty() ? "" : Program::PlainDigest(_gl, macros) + ' ' + DigestOfDrawing(SIZE, list, bitmaps);
    const std::filesystem::path seen = _keptPrograms / "several_pictures.outcome";
    const std::optional<std::string> kept = key.empty() ? std::nullopt : base::TryReadFile(seen);
    if (kept == key + " 1" || kept == key + " 0") {
        _eightForSeveral = kept->back() == '1';
        return;
    }
    const base::Ref<Texture> target = Texture::Target(SIZE);
    const auto drawn = [&](bool eight) {
        _eightForSeveral = eight;
        Clear({target.Get()}, Color::CLEAR);
        Draw({target.Get()}, list);
        return ReadBack(*target).pixels;
    };
    const std::vector<Color32> few = drawn(false);
    const bool alike = list.Batches().size() == 1 && drawn(true) == few;
    _eightForSeveral = alike;
    // Only the program that draws from now on stays linked, and the frames count from the first that the game draws.
    std::erase_if(_programs,
                  [&](const auto& entry) { return entry.first.second.starts_with(macros.at(alike ? 0 : 1)); });
    if (!key.empty()) {
        try {
            base::WriteFile(seen, key + ' ' + (alike ? '1' : '0'));
        } catch (const base::FileError& error) {
            base::Log::Warning("What the programs of several pictures draw is not kept for the next start: {}",
                               error.what());
        }
    }
    _calls = _draws = 0;
    _looks = 0;
    _lookedThisFrame = false;
}

Device::~Device() {
    current = current == this ? nullptr : current;
    for (const auto& [texture, stored] : _stored) {
        Release(stored);
    }
    _programs.clear();
    _gl.Record([vertexArray = _vertexArray, vertices = _vertexBuffer.name, slots = _slotBuffer.name,
                indices = _indexBuffer.name, sampler = _repeatingSampler](DriverNames& names) {
        glDeleteSamplers(1, &names[sampler]);
        glDeleteBuffers(1, &names[vertices]);
        glDeleteBuffers(1, &names[slots]);
        glDeleteBuffers(1, &names[indices]);
        glDeleteVertexArrays(1, &names[vertexArray]);
    });
}

void Device::Select(const Surface& surface) {
    if (surface.target && surface.target->GetKind() != Texture::Kind::Target) {
        throw std::invalid_argument("Only a target texture can be drawn into");
    }
    Texture* target = surface.target ? surface.target : _kept.Get();
    const std::uint32_t framebuffer = target ? Bind(target).framebuffer : 0;
    _gl.Record([framebuffer](DriverNames& names) { glBindFramebuffer(GL_FRAMEBUFFER, names[framebuffer]); });
    if (surface.target) {
        surface.target->Changed();
    }
    if (const std::optional<Rect> area = AreaOf(surface)) {
        Scissor(*area);
    } else {
        _gl.Record([] { glDisable(GL_SCISSOR_TEST); });
    }
}

void Device::Scissor(Rect area) {
    const IVec2 min = glm::round(area.Min());
    const IVec2 size = glm::max(IVec2(glm::round(area.Max())) - min, 0);
    _gl.Record([min, size] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(min.x, min.y, size.x, size.y);
    });
}

/// A buffer grows to the next power of two and is written in place after that, so that the driver does not make, clear
/// and free its storage in every frame.
void Device::Fill(Buffer& buffer, std::span<const std::byte> bytes) {
    const std::span<const std::byte> copy = _gl.Copy(bytes);
    const size_t capacity = buffer.capacity < bytes.size() ? std::bit_ceil(bytes.size()) : 0;
    buffer.capacity = std::max(buffer.capacity, capacity);
    buffer.mostFilled = std::max(buffer.mostFilled, bytes.size());
    _gl.Record([kind = buffer.kind, name = buffer.name, copy, capacity](DriverNames& names) {
        glBindBuffer(kind, names[name]);
        if (capacity > 0) {
            glBufferData(kind, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(kind, 0, static_cast<GLsizeiptr>(copy.size()), copy.data());
    });
}

void Device::Fit(Buffer& buffer) {
    const size_t fitting = std::bit_ceil(std::max<size_t>(buffer.mostFilled, 1));
    if (fitting >= buffer.capacity) {
        return;
    }
    buffer.capacity = fitting;
    _gl.Record([kind = buffer.kind, name = buffer.name, fitting](DriverNames& names) {
        glBindBuffer(kind, names[name]);
        glBufferData(kind, static_cast<GLsizeiptr>(fitting), nullptr, GL_STREAM_DRAW);
    });
}

/// The levels come made: a software rasteriser makes them far more slowly, and on the thread that draws. Room for all
/// of them is made at once: level by level, the driver keeps each apart and copies them all into one store again
/// when the texture is first drawn. The pixels are not copied: the call holds them, and they are freed on the drawing
/// thread once it has run, before the freed memory is given back after the frame.
void Device::UploadPicture(DecodedPicture picture, bool roomMade, bool sixteenBits, bool withoutLevels,
                           std::optional<std::uint32_t> ahead) {
    sixteenBits = sixteenBits && !picture.grey;
    auto upload = [picture = std::move(picture), roomMade, sixteenBits, withoutLevels] {
        const std::vector<Bitmap>& levels = picture.levels;
        const IVec2 size = levels.front().size;
        const int count = withoutLevels ? 1 : LevelsKept(size, levels.size());
        if (!roomMade && !sixteenBits) {
            MakeStorage(count, size, picture.grey);
        }
        for (int level = 0; level < count; ++level) {
            const Bitmap& pixels = levels[level];
            if (picture.grey) {
                std::vector<std::uint8_t> red(pixels.pixels.size());
                std::ranges::transform(pixels.pixels, red.begin(), &Color32::r);
                glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, pixels.size.x, pixels.size.y, GL_RED, GL_UNSIGNED_BYTE,
                                red.data());
            } else if (sixteenBits) {
                // Unsized, so that the driver keeps the words as they come: the storage that it makes for RGB5_A1
                // orders the channels otherwise, and converting every pixel to it took several times as long.
                const std::vector<std::uint16_t> packed = Texture::SixteenBits(pixels);
                glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, pixels.size.x, pixels.size.y, 0, GL_RGBA,
                             GL_UNSIGNED_SHORT_5_5_5_1, packed.data());
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, pixels.size.x, pixels.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                                pixels.pixels.data());
            }
        }
        if (!roomMade) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, count - 1);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        }
    };
    if (ahead) {
        // Into room made ahead, which no call not yet run reads: the drawing thread copies it in while the main thread
        // still makes the frame, rather than among the frame's calls.
        _gl.RecordAhead([name = *ahead, upload = std::move(upload)](DriverNames& names) {
            glBindTexture(GL_TEXTURE_2D, names[name]);
            upload();
        });
    } else {
        _gl.Record(std::move(upload));
    }
}

void Device::Show(std::function<void()> show) {
    _gl.Record(std::move(show));
}

void Device::Clear(const Surface& surface, Color color) {
    ReleaseUnowned();
    Select(surface);
    ClearSelected(color, !surface.target || surface.upright);
}

void Device::ClearSelected(Color color, bool opaque) {
    const float alpha = opaque ? 1 : color.a;
    _gl.Record([color, alpha] {
        glColorMask(true, true, true, true);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClearColor(color.r * alpha, color.g * alpha, color.b * alpha, alpha);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    });
    ++_calls;
    ++_draws;
}

void Device::Draw(const Surface& surface, const DrawList& list) {
    if (list.Batches().empty()) {
        return;
    }
    NoteShown(list);
    LearnWhichWantLevels(list);
    DecodeAhead(list);
    _readings.clear();
    Select(surface);
    const Rect area = AreaOf(surface).value();
    _gl.Record([area] { glViewport(GLint(area.x), GLint(area.y), GLsizei(area.width), GLsizei(area.height)); });
    Upload(list);
    const std::vector<Piece> pieces = WholeBatches(list, ReadingsOf(list, area.Size() / Vec2(list.TargetSize())));
    DrawPieces(pieces, surface, list);
    if (std::exchange(_decodedSinceTrim, false)) {
        _gl.WhenDrawn(&Device::ReturnFreedMemory);  // after the pictures that it frees
    }
}

bool Device::KeepPicture(IVec2 size) {
    if (_kept && _kept->Size() == size) {
        return false;
    }
    _kept = Texture::Target(size);
    return true;
}

void Device::FillRectangles(std::span<const Rect> rectangles, std::optional<Color> color, Rect area, Material& material,
                            Texture* texture) {
    if (rectangles.empty()) {
        return;
    }
    const Color shade = color.value_or(Color::BLACK);
    const Color32 bytes{ClearedByte(shade.r), ClearedByte(shade.g), ClearedByte(shade.b), 255};
    std::vector<Vertex> corners;
    std::vector<std::uint32_t> indices;
    for (const Rect& rectangle : rectangles) {
        const Vec2 min = glm::round(rectangle.Min());
        const Vec2 max = glm::round(rectangle.Max());
        for (const std::uint32_t corner : QUAD_TRIANGLES) {
            indices.push_back(static_cast<std::uint32_t>(corners.size()) + corner);
        }
        for (const Vec2 at : {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}) {
            corners.push_back({.position = Vec3(at, 0), .color = bytes});
        }
    }
    const std::vector<std::uint8_t> slots(corners.size(), 0);
    Fill(_vertexBuffer, std::as_bytes(std::span(corners)));
    Fill(_slotBuffer, std::as_bytes(std::span(slots)));
    Fill(_indexBuffer, std::as_bytes(std::span(indices)));
    DrawList::Batch fill;
    fill.material = &material;
    const Program* program = ProgramFor(fill);
    if (!program) {
        return;
    }
    const Vec2 scale = 2.0F / area.Size();
    program->Use(Mat4({scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}), false, &material,
                 [&](int unit, Texture* given) {
                     _gl.Record([unit] { glActiveTexture(GL_TEXTURE0 + unit); });
                     Bind(given).ofMaterial = true;
                 });
    _gl.Record([] { glActiveTexture(GL_TEXTURE0); });
    Bind(texture);
    Scissor(area);
    _gl.Record([count = GLsizei(indices.size()), colored = color.has_value()] {
        ApplyFilling(colored);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        glColorMask(true, true, true, true);
        glEnable(GL_BLEND);
    });
    ++_calls;
    ++_draws;
}

void Device::Redraw(const Surface& screen, std::span<const Rect> within, std::span<const Pass> passes,
                    std::span<const std::optional<KeptStart>> kept) {
    for (const Pass& pass : passes) {
        NoteShown(*pass.list);
    }
    if (within.empty()) {
        return;
    }
    ReleaseUnowned();
    for (const Pass& pass : passes) {
        LearnWhichWantLevels(*pass.list);
        DecodeAhead(*pass.list);
    }
    _readings.clear();
    DrawWaysAhead(screen, passes);
    Select(screen);
    const Rect area = AreaOf(screen).value();
    // Only the rectangles are cleared, stencil and all, and each batch is drawn in each rectangle that shows some
    // of it, cut to that rectangle: the rasteriser's work follows the pixels drawn again.
    // In each rectangle, what comes before the last drawing that hides all of it need not be drawn, nor what comes
    // before where it may begin over the kept picture, which holds that already.
    std::vector<std::pair<size_t, size_t>> hiddenBefore(within.size());  // a pass, a record in it
    std::vector<const Covering*> hiders(within.size());
    std::vector<std::uint8_t> overKept(within.size(), 0);
    // A pass that clears, first of those drawn in a rectangle, marks it as well; the rest are marked black, but for
    // those drawn over the kept picture, which are marked alone, and only where a mask reaches: nothing else reads
    // the stencil, and every frame marks what it draws again before drawing there.
    std::vector<Rect> black;
    std::vector<Rect> marked;
    const std::vector<Rect> stencilled = StencilledAreas(passes);
    FindCovers(passes);
    for (size_t index = 0; index < within.size(); ++index) {
        LearnWhatHides(within[index], passes);
        hiders[index] = LastToHide(within[index]);
        if (hiders[index]) {
            hiddenBefore[index] = {hiders[index]->pass, hiders[index]->record};
        }
        if (index < kept.size() && kept[index] &&
            std::pair(kept[index]->pass, kept[index]->record) > hiddenBefore[index]) {
            hiddenBefore[index] = {kept[index]->pass, kept[index]->record};
            hiders[index] = nullptr;  // what it hid is kept already
            overKept[index] = 1;
            if (std::ranges::any_of(stencilled, [&](const Rect& area) { return area.Overlaps(within[index]); })) {
                marked.push_back(within[index]);
            }
        } else if (hiders[index]) {
            // Its hider paints every pixel, or a later drawing does where the hider is left out: only the stencil is
            // marked, within the box around where masks reach, and its pass does not clear it first.
            std::optional<Rect> reached;
            for (const Rect& reach : stencilled) {
                const Rect part = reach.Intersection(within[index]);
                if (!part.IsEmpty()) {
                    reached = Rect::FromCorners(glm::floor(reached ? glm::min(reached->Min(), part.Min()) : part.Min()),
                                                glm::ceil(reached ? glm::max(reached->Max(), part.Max()) : part.Max()));
                }
            }
            if (reached) {
                marked.push_back(*reached);
            }
        } else if (passes.empty() || !passes[hiddenBefore[index].first].clear) {
            black.push_back(within[index]);
        }
    }
    _gl.Record([area] { glViewport(GLint(area.x), GLint(area.y), GLsizei(area.width), GLsizei(area.height)); });
    const std::vector<char> copied = CopiesOfKeptCover(within, hiders, passes, screen, area);
    // What the drawing that each rectangle is drawn from shows of it, where later ones hide much of it.
    std::vector<std::vector<Rect>> shownOfHider(within.size());
    for (size_t index = 0; index < within.size(); ++index) {
        if (hiders[index]) {
            shownOfHider[index] = ShownOfHider(*hiders[index], within[index], passes);
        }
    }
    ClearRectangles(black, Color::BLACK, area);
    ClearRectangles(marked, std::nullopt, area);
    std::vector<Rect> cleared;
    std::vector<Rect> copies;
    for (size_t passIndex = 0; passIndex < passes.size(); ++passIndex) {
        const Pass& pass = passes[passIndex];
        const DrawList& list = *pass.list;
        cleared.clear();
        for (size_t index = 0; index < within.size(); ++index) {
            const bool hidden = hiders[index] && hiddenBefore[index].first == passIndex;
            if (pass.clear && passIndex >= hiddenBefore[index].first + overKept[index] && !hidden) {
                cleared.push_back(within[index]);
            }
        }
        if (pass.clear) {
            ClearRectangles(cleared, *pass.clear, area);
        }
        copies.clear();
        for (size_t index = 0; index < within.size(); ++index) {
            if (copied[index] && hiddenBefore[index].first == passIndex) {
                copies.insert(copies.end(), shownOfHider[index].begin(), shownOfHider[index].end());
            }
        }
        CopyKeptCover(copies, area);
        std::vector<Piece> pieces = GatherShown(list, passIndex, within, hiddenBefore, copied, area);
        CutHidersCalls(pieces, passIndex, hiders, shownOfHider, area, list);
        Fill(_vertexBuffer, std::as_bytes(std::span(_shownVertices)));
        Fill(_slotBuffer, std::as_bytes(std::span(_shownSlots)));
        Fill(_indexBuffer, std::as_bytes(std::span(_indices)));
        DrawPieces(pieces, screen, list);
    }
    if (std::exchange(_decodedSinceTrim, false)) {
        _gl.WhenDrawn(&Device::ReturnFreedMemory);  // after the pictures that it frees
    }
}

void Device::CutHidersCalls(std::vector<Piece>& pieces, size_t passIndex, std::span<const Covering* const> hiders,
                            std::span<const std::vector<Rect>> shownOfHider, Rect area, const DrawList& list) {
    std::vector<Piece> cut;
    for (const Piece& piece : pieces) {
        const Covering* hider = hiders[piece.rectangle];
        const std::vector<Rect>& shown = shownOfHider[piece.rectangle];
        if (!hider || hider->pass != passIndex || list.Records()[hider->record].batch != piece.batch ||
            shown.size() < 2 || !piece.around) {
            cut.push_back(piece);
            continue;
        }
        for (const Rect& part : shown) {
            const Rect within = piece.around->Intersection({part.x + area.x, part.y + area.y, part.width, part.height});
            if (!within.IsEmpty()) {
                cut.push_back(piece);
                cut.back().around = within;
            }
        }
    }
    pieces = std::move(cut);
}

std::vector<Device::Piece> Device::GatherShown(const DrawList& list, size_t passIndex, std::span<const Rect> within,
                                               std::span<const std::pair<size_t, size_t>> hiddenBefore,
                                               std::span<const char> copied, Rect area) {
    const std::span<const DrawList::Batch> batches = list.Batches();
    _indices.clear();
    _shownVertices.clear();
    _shownSlots.clear();
    // What each rectangle shows of each batch, and around it, at `batch * within.size() + rectangle`.
    const size_t pieceCount = batches.size() * within.size();
    _indicesOfPiece.resize(std::max(_indicesOfPiece.size(), pieceCount));
    _runsOfPiece.resize(std::max(_runsOfPiece.size(), pieceCount));
    const std::vector<Reading>& readings = ReadingsOf(list, area.Size() / Vec2(list.TargetSize()));
    std::vector<std::optional<Rect>> shown(pieceCount);
    const std::span<const DrawList::Record> records = list.Records();
    // A drawing that some rectangle shows is drawn there, and only there: where another hides all of a rectangle,
    // it is left out of that one. Each drawing meets few of the rectangles, which are told apart by their corners
    // first.
    _corners.clear();
    for (const Rect& rectangle : within) {
        _corners.emplace_back(rectangle.Min(), rectangle.Max());
    }
    // Which rectangles reach into each band of rows and each band of columns, a bit each, so that a drawing is
    // compared only with those in its bands. Against a few rectangles, as when all of the screen is drawn again,
    // comparing with each is as quick.
    constexpr float BAND = 64;  // pixels
    constexpr size_t FEWEST_BANDED = 8;
    const bool banded = within.size() > FEWEST_BANDED && within.size() <= 64;
    const IVec2 bands = IVec2(glm::ceil(area.Size() / BAND)) + 1;
    const auto bandsOf = [&](Vec2 min, Vec2 max) {
        return std::pair(glm::clamp(IVec2(glm::floor(min / BAND)), IVec2(0), bands - 1),
                         glm::clamp(IVec2(glm::floor(max / BAND)), IVec2(0), bands - 1));
    };
    std::vector<std::uint64_t> inRows(banded ? bands.y : 0);
    std::vector<std::uint64_t> inColumns(banded ? bands.x : 0);
    for (size_t index = 0; banded && index < within.size(); ++index) {
        const auto [first, last] = bandsOf(_corners[index].first, _corners[index].second);
        for (int row = first.y; row <= last.y; ++row) {
            inRows[row] |= std::uint64_t(1) << index;
        }
        for (int column = first.x; column <= last.x; ++column) {
            inColumns[column] |= std::uint64_t(1) << index;
        }
    }
    for (size_t at = 0; at < records.size(); ++at) {
        const DrawList::Record& record = records[at];
        const bool test = batches[record.batch].state.stencil == DrawList::Stencil::Test;
        const Vec2 min = record.area.Min();
        const Vec2 max = record.area.Max();
        std::uint64_t near = ~std::uint64_t(0);
        if (banded) {
            const auto [first, last] = bandsOf(min, max);
            std::uint64_t rows = 0;
            std::uint64_t columns = 0;
            for (int row = first.y; row <= last.y; ++row) {
                rows |= inRows[row];
            }
            for (int column = first.x; column <= last.x; ++column) {
                columns |= inColumns[column];
            }
            near = rows & columns;
        }
        std::optional<std::uint32_t> base;  // of its vertices among those shown
        for (size_t index = banded ? std::countr_zero(near) : 0; index < within.size();
             index = banded ? std::countr_zero(near &= near - 1) : index + 1) {
            const auto& [rectangleMin, rectangleMax] = _corners[index];
            if (!(min.x < rectangleMax.x && rectangleMin.x < max.x && min.y < rectangleMax.y &&
                  rectangleMin.y < max.y)) {
                continue;
            }
            const auto [hidingPass, hidingRecord] = hiddenBefore[index];
            if (passIndex < hidingPass || (passIndex == hidingPass && at < hidingRecord && test) ||
                (passIndex == hidingPass && at == hidingRecord && copied[index])) {
                continue;
            }
            const size_t piece = record.batch * within.size() + index;
            const Rect part = record.area.Intersection(within[index]);
            std::optional<Rect>& around = shown[piece];
            around = around
                         ? Rect::FromCorners(glm::min(around->Min(), part.Min()), glm::max(around->Max(), part.Max()))
                         : part;
            if (!base) {
                // Its vertices go beside those of the other drawings shown, for the driver shades every vertex
                // between the least and the greatest index of a call.
                base = static_cast<std::uint32_t>(_shownVertices.size());
                const std::span<const Vertex> vertices =
                    list.Vertices().subspan(record.firstVertex, record.vertexCount);
                _shownVertices.insert(_shownVertices.end(), vertices.begin(), vertices.end());
                const std::span<const std::uint8_t> slots =
                    list.TextureSlots().subspan(record.firstVertex, record.vertexCount);
                _shownSlots.insert(_shownSlots.end(), slots.begin(), slots.end());
            }
            const std::vector<std::uint32_t>& from = batches[record.batch].indices;
            std::vector<std::uint32_t>& to = _indicesOfPiece[piece];
            std::vector<std::pair<size_t, Reading>>& runs = _runsOfPiece[piece];
            const Reading reading = readings[at];
            if (runs.empty() || !JoinsRun(runs.back().second, reading)) {
                runs.emplace_back(to.size(), reading);
            }
            for (size_t each = record.firstIndex; each < record.firstIndex + record.indexCount; ++each) {
                to.push_back(from[each] - record.firstVertex + *base);
            }
        }
    }
    std::vector<Piece> pieces;
    for (size_t piece = 0; piece < pieceCount; ++piece) {
        std::vector<std::uint32_t>& indices = _indicesOfPiece[piece];
        std::vector<std::pair<size_t, Reading>>& runs = _runsOfPiece[piece];
        if (!indices.empty()) {
            // Whole pixels, as the rectangles are.
            const Rect part = Rect::FromCorners(glm::floor(shown[piece]->Min()), glm::ceil(shown[piece]->Max()));
            for (size_t run = 0; run < runs.size(); ++run) {
                const size_t end = run + 1 < runs.size() ? runs[run + 1].first : indices.size();
                pieces.push_back({piece / within.size(), _indices.size() + runs[run].first, end - runs[run].first,
                                  Rect{part.x + area.x, part.y + area.y, part.width, part.height},
                                  piece % within.size(), runs[run].second});
            }
            _indices.insert(_indices.end(), indices.begin(), indices.end());
            indices.clear();
        }
        runs.clear();
    }
    return pieces;
}

void Device::FindCovers(std::span<const Pass> passes) {
    _covers.clear();
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        const std::span<const DrawList::Record> records = passes[pass].list->Records();
        for (size_t record = 0; record < records.size(); ++record) {
            if (const std::optional<DrawList::Cover>& cover = records[record].cover) {
                const bool unknown = cover->texture && !cover->texture->IsOpacityKnown();
                _covers.push_back({pass, record, &*cover, unknown});
            }
        }
    }
}

void Device::LearnWhatHides(Rect rectangle, std::span<const Pass> passes) {
    for (const Covering& covering : _covers) {
        const DrawList::Cover& cover = *covering.cover;
        if (covering.unknown && !cover.texture->IsOpacityKnown() && cover.pixels.Intersection(rectangle) == rectangle) {
            const DrawList& list = *passes[covering.pass].list;
            for (const base::Ref<Texture>& texture : list.Batches()[list.Records()[covering.record].batch].textures) {
                if (texture.Get() == cover.texture) {
                    Bind(texture.Get());
                }
            }
        }
    }
}

std::vector<Rect> Device::ShownOfHider(const Covering& hider, Rect rectangle, std::span<const Pass> passes) {
    const auto batchOf = [&](const Covering& covering) {
        return passes[covering.pass].list->Records()[covering.record].batch;
    };
    if (rectangle.width * rectangle.height < 2 * LEAST_HIDDEN) {
        return {rectangle};
    }
    std::vector<Rect> holes;
    for (const Covering& covering : std::span(_covers).subspan(&hider - _covers.data() + 1)) {
        // Drawn in a later call: what the hider's call draws there after it is hidden as well.
        if (covering.pass == hider.pass && batchOf(covering) <= batchOf(hider)) {
            continue;
        }
        // Within the rectangle, the hole's edges lie on the blocks' edges.
        const Rect box = covering.cover->pixels.Intersection(rectangle);
        const Vec2 min =
            glm::mix(glm::ceil(box.Min() / BLOCK) * BLOCK, box.Min(), Vec2(glm::equal(box.Min(), rectangle.Min())));
        const Vec2 max =
            glm::mix(glm::floor(box.Max() / BLOCK) * BLOCK, box.Max(), Vec2(glm::equal(box.Max(), rectangle.Max())));
        if (glm::any(glm::lessThanEqual(max, min)) || (max.x - min.x) * (max.y - min.y) < LEAST_HIDDEN) {
            continue;
        }
        const DrawList::Cover& cover = *covering.cover;
        if (covering.unknown && !cover.texture->IsOpacityKnown()) {
            // Drawn in this frame in any case, so its picture is taken now rather than a little later.
            const DrawList& list = *passes[covering.pass].list;
            for (const base::Ref<Texture>& texture : list.Batches()[batchOf(covering)].textures) {
                if (texture.Get() == cover.texture) {
                    Bind(texture.Get());
                }
            }
        }
        const Rect hole = Rect::FromCorners(min, max);
        if ((!cover.texture || cover.texture->IsOpacityKnown()) && cover.Hides(hole)) {
            holes.push_back(hole);
        }
    }
    return holes.empty() ? std::vector{rectangle} : Without(rectangle, holes);
}

const Device::Covering* Device::LastToHide(Rect rectangle) const {
    for (size_t index = _covers.size(); index-- > 0;) {
        const DrawList::Cover& cover = *_covers[index].cover;
        if (cover.pixels.Intersection(rectangle) == rectangle && cover.Hides(rectangle)) {
            return &_covers[index];
        }
    }
    return nullptr;
}

std::vector<char> Device::CopiesOfKeptCover(std::span<const Rect> within, std::span<const Covering* const> hiders,
                                            std::span<const Pass> passes, const Surface& screen, Rect area) {
    std::vector<char> copied(within.size(), 0);
    if (screen.target) {
        return copied;
    }
    // The drawing that hides the most of what is drawn again, and how much of the area.
    const Covering* largest = nullptr;
    float largestHidden = 0;
    for (const Covering* hider : hiders) {
        if (hider && hider->cover->shaded) {
            continue;
        }
        float hidden = 0;
        for (size_t index = 0; index < within.size(); ++index) {
            hidden += hiders[index] == hider ? within[index].width * within[index].height : 0;
        }
        if (hider && hidden > largestHidden) {
            largest = hider;
            largestHidden = hidden;
        }
    }
    if (!largest) {
        return copied;
    }
    const size_t look = ScreenLookOf(*largest, passes, area);
    const IVec2 size = glm::ceil(area.Max());
    const bool kept = look == _keptCover.look && _keptCover.picture && _keptCover.picture->Size() == size;
    if (!kept) {
        if (largestHidden < area.width * area.height / 2) {
            return copied;
        }
        if (look != _keptCover.look) {
            _keptCover = {look};  // once is not yet a habit
            return copied;
        }
        if (!_keptCover.picture || _keptCover.picture->Size() != size) {
            _keptCover.picture = Texture::Target(size);
        }
        KeepCover(*largest, passes, screen);
    }
    _keptCover.used = true;
    _keptCover.usedAt = _looks;
    for (size_t index = 0; index < within.size(); ++index) {
        copied[index] = hiders[index] == largest ? 1 : 0;
    }
    return copied;
}

size_t Device::ScreenLookOf(const Covering& covering, std::span<const Pass> passes, Rect area) {
    const DrawList& list = *passes[covering.pass].list;
    const DrawList::Record& record = list.Records()[covering.record];
    size_t look = list.LookOf(record);
    const auto mix = [&look](size_t part) { look = (look ^ part) * 0x9E37'79B9'7F4A'7C15ULL + (look >> 29); };
    const Mat4& toClip = list.ToClip();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            mix(std::hash<float>()(toClip[column][row]));
        }
    }
    for (const float part :
         {area.x, area.y, area.width, area.height, float(list.TargetSize().x), float(list.TargetSize().y)}) {
        mix(std::hash<float>()(part));
    }
    // The program, which takes so many textures.
    mix(std::bit_ceil(list.Batches()[record.batch].textures.size()));
    return look;
}

void Device::KeepCover(const Covering& covering, std::span<const Pass> passes, const Surface& screen) {
    const DrawList& list = *passes[covering.pass].list;
    const DrawList::Record& record = list.Records()[covering.record];
    const DrawList::Batch& batch = list.Batches()[record.batch];
    Fill(_vertexBuffer, std::as_bytes(list.Vertices().subspan(record.firstVertex, record.vertexCount)));
    Fill(_slotBuffer, std::as_bytes(list.TextureSlots().subspan(record.firstVertex, record.vertexCount)));
    _indices.clear();
    for (const std::uint32_t index : std::span(batch.indices).subspan(record.firstIndex, record.indexCount)) {
        _indices.push_back(index - record.firstVertex);
    }
    Fill(_indexBuffer, std::as_bytes(std::span(_indices)));
    // Not cleared first: it is opaque wherever it is copied from.
    const std::uint32_t framebuffer = Bind(_keptCover.picture.Get()).framebuffer;
    _gl.Record([framebuffer](DriverNames& names) { glBindFramebuffer(GL_FRAMEBUFFER, names[framebuffer]); });
    const Rect area = AreaOf(screen).value();
    const Piece whole{record.batch, 0, record.indexCount,
                      std::nullopt, 0, ReadingsOf(list, area.Size() / Vec2(list.TargetSize()))[covering.record]};
    base::CatchAndLog([&] { DrawBatch(batch, screen, list, {&whole, 1}); });
    Select(screen);
}

void Device::CopyKeptCover(std::span<const Rect> rectangles, Rect area) {
    // Drawn among the frame's calls: a copy from framebuffer to framebuffer has the software rasteriser finish all
    // that was drawn before it first, and costs more than this.
    FillRectangles(rectangles, Color::WHITE, area, *_copy, _keptCover.picture.Get());
    _copies += static_cast<int>(rectangles.size());
}

void Device::Present(Rect area, IVec2 windowPixels) {
    const std::uint32_t kept = Bind(_kept.Get()).framebuffer;
    const bool letterboxed = area != Rect::FromCorners(Vec2(0), windowPixels);
    _gl.Record([kept, letterboxed, min = IVec2(glm::round(area.Min())), size = _kept->Size()](DriverNames& names) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, names[kept]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(true, true, true, true);
        if (letterboxed) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBlitFramebuffer(0, 0, size.x, size.y, min.x, min.y, min.x + size.x, min.y + size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
}

void Device::ClearWindow() {
    _gl.Record([] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
    });
    ClearSelected(Color::BLACK, true);
}

Bitmap Device::ReadScreen(Rect area) {
    Select({nullptr, _kept ? Rect::FromCorners(Vec2(0), _kept->Size()) : area});
    const IVec2 min = _kept ? IVec2(0) : IVec2(glm::round(area.Min()));
    const IVec2 size = _kept ? _kept->Size() : IVec2(glm::round(area.Size()));
    Bitmap bitmap{size, std::vector<Color32>(static_cast<size_t>(size.x) * size.y)};
    _gl.Record([min, size, pixels = bitmap.pixels.data()] {
        glReadPixels(min.x, min.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    });
    _gl.Finish();
    for (Color32& pixel : bitmap.pixels) {
        pixel.a = 255;
    }
    TurnUpsideDown(bitmap);
    return bitmap;
}

std::optional<float> Device::TimeOf(const DrawList::Batch& batch) {
    std::optional<float> time;
    base::CatchAndLog([&] {
        if (const Program* program = ProgramFor(batch)) {
            time = program->Time();
        }
    });
    return time;
}

void Device::Upload(const DrawList& list) {
    _indices.clear();
    for (const DrawList::Batch& batch : list.Batches()) {
        _indices.insert(_indices.end(), batch.indices.begin(), batch.indices.end());
    }
    Fill(_vertexBuffer, std::as_bytes(list.Vertices()));
    Fill(_slotBuffer, std::as_bytes(list.TextureSlots()));
    Fill(_indexBuffer, std::as_bytes(std::span(_indices)));
}

void Device::DrawPieces(std::span<const Piece> pieces, const Surface& surface, const DrawList& list) {
    for (size_t first = 0; first < pieces.size();) {
        size_t end = first + 1;
        while (end < pieces.size() && pieces[end].batch == pieces[first].batch) {
            ++end;
        }
        const std::span<const Piece> ofBatch = pieces.subspan(first, end - first);
        base::CatchAndLog([&] { DrawBatch(list.Batches()[ofBatch.front().batch], surface, list, ofBatch); });
        first = end;
    }
}

void Device::DrawBatch(const DrawList::Batch& batch, const Surface& surface, const DrawList& list,
                       std::span<const Piece> pieces) {
    const Program* program = ProgramFor(batch);
    if (!program) {
        return;
    }
    const Rect area = AreaOf(surface).value();
    const Vec2 scale = area.Size() / Vec2(list.TargetSize());
    // A texture keeps its top row first, so drawing into one is upside down.
    const bool flipped = surface.target != nullptr && !surface.upright;
    std::vector<const Texture*> ownValues;  // read by the shader's own code, wherever it asks
    const auto bind = [&](int unit, Texture* texture, bool firstOnly) -> Stored& {
        _gl.Record([unit] { glActiveTexture(GL_TEXTURE0 + unit); });
        Stored& stored = Bind(texture == surface.target ? nullptr : texture);  // a target cannot show itself
        stored.ofMaterial = stored.ofMaterial || static_cast<size_t>(unit) >= DrawList::TEXTURES_IN_A_BATCH;
        ReadFirstLevelOnly(stored, firstOnly);
        return stored;
    };
    program->Use(list.ToClip(), flipped, batch.material.Get(), [&](int unit, Texture* texture) {
        ownValues.push_back(texture);
        bind(unit, texture, false);
    });
    // The slots that the batch's drawings read, which each piece has read as its drawings do.
    const size_t slots = SlotsOf(batch);
    std::array<Stored*, DrawList::TEXTURES_IN_A_BATCH> read{};
    Reading reading = pieces.front().reading;
    for (size_t slot = 0; slot < slots; ++slot) {
        Texture* texture = slot < batch.textures.size() ? batch.textures[slot].Get() : nullptr;
        Stored& stored = bind(static_cast<int>(slot), texture, reading != Reading::Levels);
        read[slot] = std::ranges::find(ownValues, texture) == ownValues.end() ? &stored : nullptr;
    }
    const auto readAs = [&](Reading as) {
        for (size_t slot = 0; slot < slots; ++slot) {
            if (read[slot] && read[slot]->firstLevelOnly != (as != Reading::Levels && read[slot]->levels > 1)) {
                _gl.Record([unit = int(slot)] { glActiveTexture(GL_TEXTURE0 + unit); });
                ReadFirstLevelOnly(*read[slot], as != Reading::Levels);
            }
        }
    };
    if (DrawnPlain(batch)) {
        const std::optional<std::uint32_t> framebuffer = FramebufferOf(surface);
        for (const Reading as : {Reading::FirstLevel, Reading::Levels}) {
            if (!framebuffer || std::ranges::none_of(pieces, [as](const Piece& piece) {
                    return (piece.reading == Reading::Levels) == (as == Reading::Levels);
                })) {
                continue;
            }
            std::array<char, DrawList::TEXTURES_IN_A_BATCH> firstOnly{};
            for (size_t slot = 0; slot < slots; ++slot) {
                firstOnly[slot] = read[slot] && as != Reading::Levels ? 1 : 0;
            }
            std::array<Form, DrawList::TEXTURES_IN_A_BATCH> forms{};
            if (const std::optional<size_t> way = WayOf(batch, firstOnly, *framebuffer, forms)) {
                _waysDrawn.insert(*way);  // the driver makes its code in this draw
            }
        }
    }

    Rect clip = Rect::FromCorners(batch.state.clip.Min() * scale, batch.state.clip.Max() * scale);
    clip.y = flipped ? area.height - clip.Max().y : clip.y;
    const Rect scissor{area.x + clip.x, area.y + clip.y, clip.width, clip.height};
    _gl.Record([blend = batch.material ? batch.material->GetBlend() : Blend::Alpha, stencil = batch.state.stencil,
                maskDepth = batch.state.maskDepth] {
        ApplyBlend(blend);
        ApplyStencil(stencil, maskDepth);
    });
    // The batch's program, textures and blending are set once; its pieces differ only in their scissor.
    bool drawn = false;
    for (const Piece& piece : pieces) {
        const Rect cut = piece.around ? RoundedIntersection(scissor, *piece.around) : scissor;
        if (piece.around && (cut.width <= 0 || cut.height <= 0)) {
            continue;
        }
        if ((piece.reading == Reading::Levels) != (reading == Reading::Levels)) {
            reading = piece.reading;
            readAs(reading);
        }
        Scissor(cut);
        _gl.Record([count = piece.count, firstIndex = piece.firstIndex] {
            glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, Offset(firstIndex * sizeof(GLuint)));
        });
        ++_draws;
        drawn = true;
    }
    _calls += drawn ? 1 : 0;
}

const std::vector<Device::Reading>& Device::ReadingsOf(const DrawList& list, Vec2 scale) {
    const auto known = _readings.find(&list);
    if (known != _readings.end()) {
        return known->second;
    }
    std::vector<Reading>& readings = _readings[&list];
    readings.assign(list.Records().size(), Reading::Either);
    const Vec2 half = Vec2(list.TargetSize()) * 0.5F * scale;
    for (size_t at = 0; at < readings.size(); ++at) {
        const DrawList::Record& record = list.Records()[at];
        const DrawList::Batch& batch = list.Batches()[record.batch];
        const Shader* shader = batch.material ? batch.material->GetShader().Get() : nullptr;
        if (shader && !shader->ReadsAtItsCoordinates()) {
            readings[at] = Reading::Levels;  // where it reads is its own
            continue;
        }
        if (record.vertexCount == 0) {
            continue;
        }
        // A slot past the batch's textures reads the first.
        size_t slot = list.TextureSlots()[record.firstVertex];
        slot = slot < batch.textures.size() ? slot : 0;
        const Texture* texture = slot < batch.textures.size() ? batch.textures[slot].Get() : nullptr;
        // Only a texture of several levels is worth measuring; one not held yet may have them, and one held
        // without them is given them before it is drawn once a drawing shows it smaller.
        const auto stored = _stored.find(texture);
        if (!texture || (stored != _stored.end() && stored->second.levels <= 1 && !texture->_levelsWanted)) {
            continue;
        }
        const float most =
            MostTexelsAPixel(list, record, Vec2(texture->Size()), half, MOST_TEXELS_A_PIXEL_AT_THE_FIRST_LEVEL);
        readings[at] = most <= MOST_TEXELS_A_PIXEL_WITHOUT_LEVELS       ? Reading::Either
                       : most <= MOST_TEXELS_A_PIXEL_AT_THE_FIRST_LEVEL ? Reading::FirstLevel
                                                                        : Reading::Levels;
    }
    return readings;
}

bool Device::JoinsRun(Reading& run, Reading next) {
    if (run == Reading::Either) {
        run = next;
        return true;
    }
    return next == Reading::Either || next == run;
}

std::vector<Device::Piece> Device::WholeBatches(const DrawList& list, std::span<const Reading> readings) const {
    std::vector<size_t> firstOfBatch(list.Batches().size() + 1, 0);
    for (size_t batch = 0; batch < list.Batches().size(); ++batch) {
        firstOfBatch[batch + 1] = firstOfBatch[batch] + list.Batches()[batch].indices.size();
    }
    // Each batch's drawings lie among its indices in their order, one after another.
    std::vector<std::vector<Piece>> ofBatch(list.Batches().size());
    for (size_t at = 0; at < readings.size(); ++at) {
        const DrawList::Record& record = list.Records()[at];
        std::vector<Piece>& runs = ofBatch[record.batch];
        const Reading reading = readings[at];
        if (runs.empty() || !JoinsRun(runs.back().reading, reading)) {
            runs.push_back({record.batch, firstOfBatch[record.batch] + record.firstIndex, 0, std::nullopt, 0, reading});
        }
        runs.back().count = firstOfBatch[record.batch] + record.firstIndex + record.indexCount - runs.back().firstIndex;
    }
    std::vector<Piece> pieces;
    for (const std::vector<Piece>& runs : ofBatch) {
        pieces.insert(pieces.end(), runs.begin(), runs.end());
    }
    return pieces;
}

void Device::ReadFirstLevelOnly(Stored& stored, bool firstOnly) {
    firstOnly = firstOnly && stored.levels > 1;
    if (firstOnly == stored.firstLevelOnly) {
        return;
    }
    stored.firstLevelOnly = firstOnly;
    _gl.Record(
        [last = firstOnly ? 0 : stored.levels - 1] { glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last); });
}

void Device::LearnWhichWantLevels(const DrawList& list) {
    const Vec2 half = Vec2(list.TargetSize()) * 0.5F;
    for (const DrawList::Record& record : list.Records()) {
        if (record.vertexCount == 0) {
            continue;
        }
        const DrawList::Batch& batch = list.Batches()[record.batch];
        const size_t slot = list.TextureSlots()[record.firstVertex];
        Texture* texture = slot < batch.textures.size() ? batch.textures[slot].Get() : nullptr;
        // Only a picture that can be read again from its file can have its levels handed over later.
        if (!texture || texture->_levelsWanted || !texture->CanReadAgain()) {
            continue;
        }
        const Shader* shader = batch.material ? batch.material->GetShader().Get() : nullptr;
        if (shader && shader->WithoutLevels()) {
            _shownLarge.insert(texture);  // read at its own size, whatever the drawing's
            continue;
        }
        const bool large = (!shader || shader->ReadsAtItsCoordinates()) &&
                           ShownAtItsSizeOrLarger(list, record, Vec2(texture->Size()), half);
        if (large) {
            _shownLarge.insert(texture);
        } else {
            texture->_levelsWanted = true;
            _shownLarge.erase(texture);
        }
    }
}

bool Device::WithoutLevels(const Texture& texture) const {
    return !texture._levelsWanted && _shownLarge.contains(&texture);
}

void Device::DecodeAhead(const DrawList& list) {
    std::vector<const Texture*> asked;
    for (const DrawList::Batch& batch : list.Batches()) {
        for (const base::Ref<Texture>& texture : batch.textures) {
            if (!texture.Get() || texture->GetKind() != Texture::Kind::File || Holds(*texture) ||
                std::ranges::find(asked, texture.Get()) != asked.end()) {
                continue;
            }
            asked.push_back(texture.Get());
            try {
                PictureDecoder::Need(texture->_file, [texture] { return texture->PngToDecode(); }, texture->Size());
            } catch (const AssetError&) {
                // Its drawing reports it.
            }
        }
    }
}

std::optional<Device::Form> Device::FormOf(Texture* texture, bool firstOnly) const {
    texture = texture ? texture : _white.Get();
    const auto found = _stored.find(texture);
    if (found == _stored.end() || found->second.owner.Get() != texture || texture->HeldInSixteenBits()) {
        return std::nullopt;
    }
    const Stored& stored = found->second;
    const Texture::Kind kind = texture->GetKind();
    const bool picture = kind == Texture::Kind::File || kind == Texture::Kind::Pixels;
    Form form{.kind = kind == Texture::Kind::Coverage ? 2
                      : picture && texture->IsGrey()  ? 1
                                                      : 0,
              .wideByPower = std::has_single_bit(unsigned(texture->Width())),
              .highByPower = std::has_single_bit(unsigned(texture->Height())),
              .filtersLevels = picture};
    // A picture's room holds what its handing over will, as `MakeRoom` made it.
    form.levels = !stored.roomOnly       ? stored.levels
                  : stored.withoutLevels ? 1
                                         : LevelsKept(texture->Size(), Texture::MIPMAP_LEVELS + 1);
    form.lastLevel = firstOnly && form.levels > 1 ? 0 : form.levels - 1;
    return form;
}

void Device::DrawWaysAhead(const Surface& screen, std::span<const Pass> passes) {
    const std::optional<std::uint32_t> framebuffer = FramebufferOf(screen);
    if (!framebuffer) {
        return;  // made among this frame's calls, after those run ahead
    }
    const std::uint32_t framebufferName = *framebuffer;
    const Vec2 scale = AreaOf(screen).value().Size();
    constexpr size_t SLOTS = DrawList::TEXTURES_IN_A_BATCH;
    for (const Pass& pass : passes) {
        const DrawList& list = *pass.list;
        const std::span<const DrawList::Batch> batches = list.Batches();
        if (std::ranges::none_of(batches, DrawnPlain)) {
            continue;
        }
        // Whether some drawing of each batch reads its pictures through their first level alone, and whether some
        // reads them through their levels.
        std::vector<std::pair<bool, bool>> readsOfBatch(batches.size());
        for (const Piece& piece : WholeBatches(list, ReadingsOf(list, scale / Vec2(list.TargetSize())))) {
            (piece.reading == Reading::Levels ? readsOfBatch[piece.batch].second : readsOfBatch[piece.batch].first) =
                true;
        }
        for (size_t index = 0; index < batches.size(); ++index) {
            const DrawList::Batch& batch = batches[index];
            if (!DrawnPlain(batch)) {
                continue;
            }
            for (const bool throughLevels : {false, true}) {
                if (!(throughLevels ? readsOfBatch[index].second : readsOfBatch[index].first)) {
                    continue;
                }
                const size_t slots = SlotsOf(batch);
                std::array<char, SLOTS> firstOnly{};
                std::fill_n(firstOnly.begin(), slots, throughLevels ? 0 : 1);
                std::array<Form, SLOTS> forms{};
                const std::optional<size_t> way = WayOf(batch, firstOnly, framebufferName, forms);
                if (!way) {
                    continue;
                }
                const Blend blend = batch.material ? batch.material->GetBlend() : Blend::Alpha;
                if (!_waysDrawn.insert(*way).second) {
                    continue;
                }
                const Program* program = nullptr;
                base::CatchAndLog([&] { program = ProgramFor(batch); });
                if (!program) {
                    continue;
                }
                std::array<std::pair<Form, std::uint32_t>, SLOTS> standIns{};
                for (size_t slot = 0; slot < slots; ++slot) {
                    const auto [standIn, isNew] = _standIns.try_emplace(forms[slot], 0);
                    standIn->second = isNew ? _gl.NewNameAhead() : standIn->second;
                    standIns[slot] = *standIn;
                }
                _aheadVertexArray = _aheadVertexArray ? _aheadVertexArray : _gl.NewNameAhead();
                _gl.RecordAhead([program = program->Name(), blend, stencil = batch.state.stencil,
                                 maskDepth = batch.state.maskDepth, framebufferName, slots, standIns,
                                 vertexArray = _aheadVertexArray](DriverNames& names) {
                    if (framebufferName && !names[framebufferName]) {
                        return;
                    }
                    DrawWayAhead(
                        names, program,
                        [&] {
                            ApplyBlend(blend);
                            ApplyStencil(stencil, maskDepth);
                        },
                        names[framebufferName], std::span(standIns).first(slots), vertexArray);
                });
                ++_waysDrawnAhead;
            }
        }
    }
    // The rectangles filled without a batch of a drawing's come first with a screen's opening or closing, whose frame
    // would wait for their code: they are drawn ahead once a frame has been shown.
    if (!screen.target && !_fillsDrawnAhead && _looks > 1) {
        DrawFillsAhead(framebufferName);
    }
}

void Device::DrawFillsAhead(std::uint32_t framebuffer) {
    const std::optional<Form> white = FormOf(_white.Get(), false);
    if (!white) {
        return;  // not held yet
    }
    _fillsDrawnAhead = true;
    struct Fill {
        Material* material;
        Form form;
        bool colored;
    };
    // The black of what no pass clears, the stencil's marks alone, and the copy from a kept cover, whose picture is
    // held as a picture of the screen's size: one level, read by the pixel, its sides no powers of two.
    for (const auto& [material, form, colored] :
         {Fill{_fill.Get(), *white, true}, Fill{_fill.Get(), *white, false}, Fill{_copy.Get(), Form{}, true}}) {
        DrawList::Batch batch;
        batch.material = material;
        const Program* program = nullptr;
        base::CatchAndLog([&] { program = ProgramFor(batch); });
        if (!program) {
            continue;
        }
        const auto [standIn, isNew] = _standIns.try_emplace(form, 0);
        standIn->second = isNew ? _gl.NewNameAhead() : standIn->second;
        _aheadVertexArray = _aheadVertexArray ? _aheadVertexArray : _gl.NewNameAhead();
        _gl.RecordAhead([program = program->Name(), colored, framebuffer, standIn = *standIn,
                         vertexArray = _aheadVertexArray](DriverNames& names) {
            if (framebuffer && !names[framebuffer]) {
                return;
            }
            DrawWayAhead(
                names, program, [&] { ApplyFilling(colored); }, names[framebuffer], std::span(&standIn, 1),
                vertexArray);
        });
        ++_waysDrawnAhead;
    }
}

std::optional<std::uint32_t> Device::FramebufferOf(const Surface& surface) const {
    Texture* target = surface.target ? surface.target : _kept.Get();
    if (!target) {
        return 0;
    }
    const auto found = _stored.find(target);
    return found != _stored.end() && found->second.owner.Get() == target ? std::optional(found->second.framebuffer)
                                                                         : std::nullopt;
}

std::optional<size_t> Device::WayOf(const DrawList::Batch& batch, std::span<const char> firstOnly,
                                    std::uint32_t framebuffer, std::span<Form> forms) const {
    const size_t slots = SlotsOf(batch);
    for (size_t slot = 0; slot < slots; ++slot) {
        Texture* texture = slot < batch.textures.size() ? batch.textures[slot].Get() : nullptr;
        const std::optional<Form> form = FormOf(texture, firstOnly[slot] != 0);
        if (!form) {
            return std::nullopt;
        }
        forms[slot] = *form;
    }
    // The plain program is known by its slots and whether it masks, which the stencil tells.
    size_t way = slots;
    const auto mix = [&way](size_t part) { way = (way ^ part) * 0x9E37'79B9'7F4A'7C15ULL + (way >> 29); };
    const Blend blend = batch.material ? batch.material->GetBlend() : Blend::Alpha;
    // Every framebuffer but the window's holds its pixels and stencil alike.
    for (const size_t part :
         {size_t(blend), size_t(batch.state.stencil), size_t(batch.state.maskDepth == 0), size_t(framebuffer != 0)}) {
        mix(part);
    }
    for (size_t slot = 0; slot < slots; ++slot) {
        const Form& form = forms[slot];
        mix(size_t(form.kind) | size_t(form.wideByPower) << 2 | size_t(form.highByPower) << 3 |
            size_t(form.levels) << 4 | size_t(form.lastLevel) << 12 | size_t(form.filtersLevels) << 20);
    }
    return way;
}

bool Device::Holds(const Texture& texture) const {
    const auto found = _stored.find(&texture);
    return found != _stored.end() && found->second.owner.Get() == &texture && !found->second.roomOnly;
}

size_t Device::SlotsOf(const DrawList::Batch& batch) const {
    const size_t pictures = batch.textures.size();
    return pictures > 1 && _eightForSeveral ? DrawList::TEXTURES_IN_A_BATCH : std::bit_ceil(pictures);
}

Program* Device::ProgramFor(const DrawList::Batch& batch) {
    const Shader* shader = DrawnPlain(batch) ? nullptr : batch.material->GetShader().Get();
    std::string macros = fmt::format("#define TEXTURES {}\n", SlotsOf(batch));
    macros += batch.state.stencil == DrawList::Stencil::Test ? "" : "#define MASK_SHAPE\n";
    if (shader) {
        for (const std::string& keyword : batch.material->Keywords()) {
            macros += "#define " + keyword + '\n';
        }
    }
    // The entry of a shader that fails stays empty.
    const auto [entry, isNew] = _programs.try_emplace({shader ? shader->Hash() : 0, macros});
    entry->second.used = true;
    if (isNew) {
        entry->second.program = std::make_unique<Program>(_gl, shader, macros, _keptPrograms);
    }
    return entry->second.program.get();
}

Device::Stored& Device::Bind(Texture* texture) {
    texture = texture ? texture : _white.Get();
    Stored& stored = _stored[texture];
    if (stored.owner.Get() != texture) {  // new, or at the address of one that is gone
        Release(std::exchange(stored, {texture}));
        Store(*texture, stored);
    } else if (stored.roomOnly) {
        FillRoom(*texture, stored);
    } else if (stored.withoutLevels && texture->_levelsWanted) {
        // Shown smaller now: read again, with its levels.
        Release(std::exchange(stored, {texture}));
        Store(*texture, stored);
    }
    _gl.Record([name = stored.texture](DriverNames& names) { glBindTexture(GL_TEXTURE_2D, names[name]); });
    stored.drawn = true;
    stored.shownAt = _looks;
    if (!texture->_stale.empty()) {
        const bool painted = texture->GetKind() == Texture::Kind::Painted;
        const size_t pixel = painted ? sizeof(Color32) : 1;
        const size_t width = static_cast<size_t>(texture->Width()) * pixel;
        std::string packed;
        for (const Texture::Stale& block : texture->_stale) {
            const size_t rowBytes = static_cast<size_t>(block.size.x) * pixel;
            packed.resize(rowBytes * block.size.y);
            for (int row = 0; row < block.size.y; ++row) {
                std::memcpy(&packed[row * rowBytes],
                            &texture->Written()[(block.corner.y + row) * width + block.corner.x * pixel], rowBytes);
            }
            const std::span<const char> rows = _gl.Copy(packed);
            _writtenBytes += packed.size();
            _gl.Record([block, painted, rows] {
                glTexSubImage2D(GL_TEXTURE_2D, 0, block.corner.x, block.corner.y, block.size.x, block.size.y,
                                painted ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, rows.data());
            });
        }
        texture->_stale.clear();
    }
    return stored;
}

void Device::MakeTexture(Stored& stored) {
    stored.texture = _gl.NewName();
    _gl.Record([name = stored.texture](DriverNames& names) {
        glGenTextures(1, &names[name]);
        glBindTexture(GL_TEXTURE_2D, names[name]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    });
}

void Device::MakeRoomSoon(Texture& texture) {
    if (current && texture.GetKind() == Texture::Kind::File) {
        current->MakeRoom(texture);
    }
}

void Device::MakeRoom(Texture& texture) {
    if (texture.HeldInSixteenBits()) {
        return;  // its levels are handed over one by one, each making its own room
    }
    Stored& stored = _stored[&texture];
    if (stored.owner.Get() == &texture) {
        return;  // held, or its room made already
    }
    Release(std::exchange(stored, {&texture}));
    stored.texture = _gl.NewNameAhead();
    stored.roomOnly = _frames;
    // As its drawings asked the last time that it was handed over.
    stored.withoutLevels = texture._largeLastTime && !texture._levelsWanted;
    // The driver clears new storage, and so faults in every page of it on the thread that asks: the drawing thread
    // does that while the frame is made, and the pictures are decoded on the workers meanwhile.
    const IVec2 size = texture.Size();
    _gl.RecordAhead([name = stored.texture, size,
                     count = stored.withoutLevels ? 1 : LevelsKept(size, Texture::MIPMAP_LEVELS + 1),
                     grey = texture.IsGrey()](DriverNames& names) {
        glGenTextures(1, &names[name]);
        glBindTexture(GL_TEXTURE_2D, names[name]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        MakeStorage(count, size, grey);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, count - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    });
}

void Device::FillRoom(Texture& texture, Stored& stored) {
    stored.roomOnly.reset();
    std::optional<DecodedPicture> picture;
    base::CatchAndLog([&] { picture = texture.Decode(); });
    _decodedSinceTrim = true;
    const bool fits = picture && picture->levels.size() == Texture::MIPMAP_LEVELS + 1 &&
                      picture->levels.front().size == texture.Size() && picture->grey == texture.IsGrey() &&
                      (!stored.withoutLevels || WithoutLevels(texture));
    if (!fits) {
        // Made anew, as if no room had been made: without a picture, with one of another size or kind than its file
        // said, or without the levels that its drawings read. Room made for them is filled whole, for making it
        // again would cost the frame what making it ahead saved; the next time, no room is made for them.
        Release(std::exchange(stored, {&texture}));
        MakeTexture(stored);
    }
    if (picture) {
        base::CatchAndLog([&] { HandOver(texture, stored, *std::move(picture), fits); });
    }
}

void Device::HandOver(Texture& texture, Stored& stored, DecodedPicture picture, bool roomMade) {
    if (!texture._opacity.IsKnown()) {
        texture._opacity = std::move(picture.opacity);
    }
    texture._largeLastTime = WithoutLevels(texture);
    stored.withoutLevels = roomMade ? stored.withoutLevels : texture._largeLastTime;
    texture._withoutLevels = stored.withoutLevels;
    stored.levels = stored.withoutLevels || picture.levels.empty()
                        ? 1
                        : LevelsKept(picture.levels.front().size, picture.levels.size());
    UploadPicture(std::move(picture), roomMade, texture.HeldInSixteenBits(), stored.withoutLevels,
                  roomMade ? std::optional(stored.texture) : std::nullopt);
    texture.LetGoOfFile();
    texture._held = true;
}

void Device::Submit() {
    // Room that a whole frame has not filled is for a picture that was not drawn after all.
    std::erase_if(_stored, [this](const auto& entry) {
        const Stored& stored = entry.second;
        const bool unfilled = stored.roomOnly && *stored.roomOnly < _frames;
        if (unfilled) {
            Release(stored);
        }
        return unfilled;
    });
    LetGoOfLongUnshown();
    _shownLarge.clear();
    if (_frames + 1 == _codeLetGoAt) {
        // After the frame's calls, on the drawing thread, which the next frame's making does not wait for.
        _gl.Record([](DriverNames& /*names*/) { LetGoOfResidentCode(); });
    }
    _gl.Submit();
    ++_frames;
}

void Device::NoteShown(const DrawList& list) {
    if (!std::exchange(_lookedThisFrame, true)) {
        ++_looks;
    }
    for (const DrawList::Batch& batch : list.Batches()) {
        for (const base::Ref<Texture>& texture : batch.textures) {
            if (const auto found = _stored.find(texture.Get()); found != _stored.end()) {
                found->second.shownAt = _looks;
            }
        }
    }
}

void Device::LetGoOfLongUnshown() {
    // Only frames that are looked at count: a loop that draws nothing for a while shows what it showed.
    if (!std::exchange(_lookedThisFrame, false)) {
        return;
    }
    const size_t before = _stored.size();
    std::erase_if(_stored, [this](const auto& entry) {
        const Stored& stored = entry.second;
        const bool unshown = stored.owner && !stored.roomOnly && !stored.ofMaterial && stored.owner->CanReadAgain() &&
                             _looks - stored.shownAt > LOOKS_UNTIL_LET_GO;
        if (unshown) {
            Release(stored);
        }
        return unshown;
    });
    if (_keptCover.picture && _looks - _keptCover.usedAt > LOOKS_UNTIL_LET_GO) {
        // Its look stays, so that the next frame that it hides makes it again at once; the picture goes with the next
        // frame's unowned ones.
        _keptCover.picture = nullptr;
    }
    if (_stored.size() != before) {
        _gl.WhenDrawn(&Device::ReturnFreedMemory);  // once the driver has let go of them
    }
}

void Device::Store(Texture& texture, Stored& stored) {
    const IVec2 size = texture.Size();
    MakeTexture(stored);

    if (texture.GetKind() == Texture::Kind::Coverage || texture.GetKind() == Texture::Kind::Painted) {
        StoreWritten(texture);
    } else if (texture.GetKind() == Texture::Kind::Target) {
        stored.stencil = _gl.NewName();
        stored.framebuffer = _gl.NewName();
        _gl.Record([size, name = stored.texture, stencil = stored.stencil,
                    framebuffer = stored.framebuffer](DriverNames& names) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glGenRenderbuffers(1, &names[stencil]);
            glBindRenderbuffer(GL_RENDERBUFFER, names[stencil]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.x, size.y);
            GLint inUse = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &inUse);
            glGenFramebuffers(1, &names[framebuffer]);
            glBindFramebuffer(GL_FRAMEBUFFER, names[framebuffer]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names[name], 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, names[stencil]);
            glBindFramebuffer(GL_FRAMEBUFFER, inUse);
        });
    } else {
        base::CatchAndLog([&] { HandOver(texture, stored, texture.Decode(), false); });
        _decodedSinceTrim = true;
    }
}

void Device::StoreWritten(Texture& texture) {
    const bool painted = texture.GetKind() == Texture::Kind::Painted;
    const std::span<const std::uint8_t> written = texture.Written();
    const size_t pixel = painted ? sizeof(Color32) : 1;
    size_t stale = 0;
    for (const Texture::Stale& block : texture._stale) {
        stale += static_cast<size_t>(block.size.x) * block.size.y * pixel;
    }
    // A page that no device held yet is 0 but for its stale blocks, which `Bind` hands over next, so the driver fills
    // the rest from zeros of its own thread's and the frame copies only what was written: a new page is mostly empty.
    const bool fromZeros = std::exchange(texture._staleHoldsAll, false) && stale < written.size();
    std::span<const std::uint8_t> pixels;
    if (!fromZeros) {
        pixels = _gl.Copy(written);
        _writtenBytes += written.size();
        texture._stale.clear();  // handed over with the rest
    }
    _gl.Record([size = texture.Size(), painted, fromZeros, pixels, bytes = written.size()] {
        glTexImage2D(GL_TEXTURE_2D, 0, painted ? GL_RGBA8 : GL_R8, size.x, size.y, 0, painted ? GL_RGBA : GL_RED,
                     GL_UNSIGNED_BYTE, fromZeros ? Zeros(bytes) : pixels.data());
        if (!painted) {
            for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
                glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
            }
        }
    });
}

void Device::ReleaseUnowned() {
    std::erase_if(_stored, [this](const auto& entry) {
        if (!entry.second.owner) {
            Release(entry.second);
        }
        return !entry.second.owner;
    });
}

size_t Device::BufferBytes() {
    GLint64 bytes = 0;
    _gl.Record([&bytes, buffers = std::array{_vertexBuffer, _slotBuffer, _indexBuffer}](DriverNames& names) {
        for (const Buffer& buffer : buffers) {
            GLint64 size = 0;
            glBindBuffer(buffer.kind, names[buffer.name]);
            glGetBufferParameteri64v(buffer.kind, GL_BUFFER_SIZE, &size);
            bytes += size;
        }
    });
    _gl.Finish();
    return static_cast<size_t>(bytes);
}

void Device::ForgetWhatWasDrawn() {
    _keptCover.used = false;
    for (auto& [texture, stored] : _stored) {
        stored.drawn = false;
    }
    for (auto& [key, linked] : _programs) {
        linked.used = false;
    }
    for (Buffer* buffer : {&_vertexBuffer, &_slotBuffer, &_indexBuffer}) {
        buffer->mostFilled = 0;
    }
}

void Device::ReleaseUndrawnPictures() {
    _codeLetGoAt = _frames + FRAMES_UNTIL_CODE_LET_GO;  // as the scene that came lets go of the one before
    if (!_keptCover.used) {
        _keptCover = {};  // its picture goes with the next frame's unowned ones
    }
    const size_t before = _stored.size();
    std::erase_if(_stored, [this](const auto& entry) {
        const Stored& stored = entry.second;
        const bool release = !stored.drawn && stored.owner && stored.owner->CanReadAgain();
        if (release) {
            Release(stored);
        }
        return release;
    });
    // A program holds the machine code that the driver made for each way in which it was drawn.
    const size_t linked = _programs.size();
    std::erase_if(_programs, [](const auto& entry) { return !entry.second.used && entry.second.program; });
    if (_programs.size() != linked) {
        _waysDrawn.clear();  // a program linked again has the driver make its code anew
    }
    // The sea's corners take megabytes that the city's frames never fill again.
    for (Buffer* buffer : {&_vertexBuffer, &_slotBuffer, &_indexBuffer}) {
        Fit(*buffer);
    }
    _shownVertices = {};
    _shownSlots = {};
    _indices = {};
    if (_stored.size() != before || _programs.size() != linked) {
        _gl.WhenDrawn(&Device::ReturnFreedMemory);  // once the driver has let go of them
    }
}

void Device::ReturnFreedMemory() {
#ifdef __GLIBC__
    if (!PictureDecoder::ReturnFreedMemory()) {
        // A decoded picture is megabytes, which the C library otherwise keeps in its heap after it is freed.
        malloc_trim(0);
    }
#endif
}

void Device::Release(const Stored& stored) {
    if (Texture* owner = stored.owner.Get()) {
        owner->_held = false;
    }
    _gl.Record(
        [texture = stored.texture, framebuffer = stored.framebuffer, stencil = stored.stencil](DriverNames& names) {
            glDeleteFramebuffers(1, &names[framebuffer]);
            glDeleteRenderbuffers(1, &names[stencil]);
            glDeleteTextures(1, &names[texture]);
            names[framebuffer] = names[stencil] = names[texture] = 0;
        });
    for (const std::uint32_t name : {stored.texture, stored.framebuffer, stored.stencil}) {
        _gl.FreeName(name);
    }
}

Bitmap Device::ReadBack(Texture& target, bool upright) {
    Select({&target});
    Bitmap bitmap{target.Size(), std::vector<Color32>(static_cast<size_t>(target.Width()) * target.Height())};
    _gl.Record([size = target.Size(), pixels = bitmap.pixels.data()] {
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    });
    _gl.Finish();
    for (Color32& pixel : bitmap.pixels) {
        pixel.a = 255;
    }
    if (upright) {
        TurnUpsideDown(bitmap);
    }
    return bitmap;
}

}  // namespace engine
