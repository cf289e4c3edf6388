#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

class DrawingThread;
class Material;
class Shader;
class Texture;

/// A shader compiled for one set of macros, on the drawing thread. Not for the game.
class Program {
public:
    /// Without a shader it draws the tinted texture. `macros` must define TEXTURES as 1, 2, 4 or 8. Waits for the
    /// drawing thread to compile it, and throws `AssetError` with the compiler's message. With a folder in `kept`, the
    /// program is linked from what the driver made of the same code in an earlier run, kept there, and is compiled
    /// only when there is none that the driver takes; what it makes then is kept there for the next run.
    Program(DrawingThread& gl, const Shader* shader, const std::string& macros, const std::filesystem::path& kept = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// Records making it current, with its values. `bind` puts a further texture on a unit after a batch's own.
    void Use(const Mat4& toClip, bool flipped, const Material* material,
             const std::function<void(int unit, Texture*)>& bind) const;
    /// The driver's name of it, for a call on the drawing thread.
    [[nodiscard]] unsigned Name() const { return _program; }
    /// What it sees as `_Time` now, if it reads it.
    [[nodiscard]] std::optional<float> Time() const;
    /// What a shader of that `time_step` sees as `_Time` now, 0 for none.
    [[nodiscard]] static float TimeInSteps(double step);
    /// Whether the programs of this driver read a batch's texture by the drawing's slot as an index, so that a pixel
    /// reads that texture alone however many the batch has. Waits for the drawing thread.
    [[nodiscard]] static bool ReadsSlotByIndex(DrawingThread& gl);
    /// A digest of what names the driver and of the plain program's code with each of `macros`: what drawing with
    /// those programs shows holds for as long as it is the same. Waits for the drawing thread.
    [[nodiscard]] static std::string PlainDigest(DrawingThread& gl, std::span<const std::string> macros);

private:
    /// The code of its vertex and fragment stages, short of the version line.
    static std::pair<std::string, std::string> Stages(const Shader* shader, const std::string& macros);

    struct Uniform {
        std::string name;
        int location = 0;
        unsigned type = 0;
        int count = 0;
    };

    /// On the drawing thread; gives the compiler's complaint, if any.
    std::optional<std::string> Build(const std::string& vertex, const std::string& fragment,
                                     const std::filesystem::path& kept);
    void ListUniforms();

    DrawingThread& _gl;
    unsigned _program = 0;  // the driver's name
    int _toClip = -1;
    int _flip = -1;
    int _time = -1;
    int _cameraRight = -1;
    int _cameraUp = -1;
    double _timeStep = 0;
    std::vector<Uniform> _uniforms;  // the shader's own
};

}  // namespace engine
