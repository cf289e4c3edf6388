#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace engine {

class Program;

/// Where drawing goes.
struct Surface {
    Texture* target = nullptr;   // null is the window
    std::optional<Rect> area{};  // of the window; none is all of it
};

/// The graphics device: puts draw lists through the current OpenGL context. Not for the game.
class Device {
public:
    Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    void Clear(const Surface& surface, Color color);
    /// A shader or a picture that cannot be used is logged once and left out.
    void Draw(const Surface& surface, const DrawList& list);
    /// Compiles the shader of a material ahead of its first drawing. Throws when it cannot be used.
    void Prepare(Material& material) { ProgramFor({.state = {}, .material = &material}); }
    [[nodiscard]] Bitmap ReadBack(Texture& target);

    /// Starts over the account of which pictures are drawn.
    void ForgetWhatWasDrawn();
    /// Lets go of the pictures that were not drawn since `ForgetWhatWasDrawn`, where they can be read again from
    /// their files when they are drawn once more.
    void ReleaseUndrawnPictures();

private:
    /// A texture's counterpart on the device.
    struct Stored {
        base::Weak<Texture> owner;
        unsigned texture = 0;
        unsigned framebuffer = 0;
        unsigned stencil = 0;
        bool drawn = false;
    };

    void Select(const Surface& surface);
    void Upload(const DrawList& list);
    void DrawBatch(const DrawList::Batch& batch, const Surface& surface, const DrawList& list, size_t firstIndex);
    Program* ProgramFor(const DrawList::Batch& batch);
    Stored& Bind(Texture* texture);
    void Store(Texture& texture, Stored& stored);
    void ReleaseUnowned();
    static void Release(const Stored& stored);
    /// After a draw that decoded pictures.
    static void ReturnFreedMemory();

    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _slotBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _repeatingSampler = 0;
    bool _decodedSinceTrim = false;
    base::Ref<Texture> _white;
    std::vector<std::uint32_t> _indices;
    std::unordered_map<const Texture*, Stored> _stored;
    std::map<std::pair<size_t, std::string>, std::unique_ptr<Program>> _programs;  // by code and macros
};

}  // namespace engine
