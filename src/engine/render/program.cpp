#include "engine/render/program.h"

#include <cstring>
#include <numeric>

#include <epoxy/gl.h>

#include "base/clock.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawing_thread.h"
#include "engine/render/material.h"

namespace engine {
namespace {

// Without its version line, which `Build` chooses.
constexpr const char* PRELUDE = R"(
precision highp float;
uniform float _Time;
uniform vec3 _CameraRight;
uniform vec3 _CameraUp;
)";

constexpr const char* VERTEX_HEAD = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in float a_slot;
flat out int v_slot;
uniform mat4 _ToClip;
uniform float _Flip;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_color;
out vec3 v_world;
#line 1
)";

constexpr const char* PLAIN_PLACE = "void Place(inout vec3 world, inout vec2 uv) {}";

constexpr const char* VERTEX_MAIN = R"(
void main() {
    vec3 world = a_position;
    vec2 uv = a_uv;
    Place(world, uv);
    v_slot = int(a_slot);
    v_world = world;
    v_uv = uv;
    v_uv2 = a_uv2;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = vec4((_ToClip * vec4(world, 1.0)).xy * vec2(1.0, _Flip), 0.0, 1.0);
})";

// The bias favours the larger mipmap, which keeps shrunken art crisp.
constexpr const char* FRAGMENT_HEAD = R"(
uniform sampler2D _Textures[TEXTURES];
#define _MainTex _Textures[0]
flat in int v_slot;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_color;
in vec3 v_world;
out vec4 o_color;
#if TEXTURES == 1
vec4 Picture(vec2 uv) { return texture(_MainTex, uv, -0.5); }
#elif defined(SLOT_BY_INDEX)
vec4 Picture(vec2 uv) { return texture(_Textures[v_slot > 0 && v_slot < TEXTURES ? v_slot : 0], uv, -0.5); }
#else
#define SLOT(n) if (v_slot == n) return texture(_Textures[n], uv, -0.5);
vec4 Picture(vec2 uv) {
    SLOT(1)
#if TEXTURES > 2
    SLOT(2) SLOT(3)
#endif
#if TEXTURES > 4
    SLOT(4) SLOT(5) SLOT(6) SLOT(7)
#endif
    return texture(_MainTex, uv, -0.5);
}
#endif
vec4 Picture() { return Picture(v_uv); }
vec4 Sample(vec2 uv) { return Picture(uv) * v_color; }
vec4 Sample() { return Sample(v_uv); }
#line 1
)";

constexpr const char* PLAIN_SHADE = "vec4 Shade() { return Sample(); }";

constexpr const char* FRAGMENT_MAIN = R"(
void main() {
    o_color = Shade();
#ifdef MASK_SHAPE
    if (o_color.a < 0.002) discard;
#endif
})";

constexpr std::string_view ENGINE_UNIFORMS[] = {"_ToClip", "_Flip", "_Time", "_CameraRight", "_CameraUp", "_Textures"};

/// `_Time` starts again every hour, so that single precision still tells one frame from the next.
constexpr double TIME_PERIOD = 3600;

/// Whether a batch's texture is sampled by its slot as an index. The chain of choices reads every texture of the
/// batch at every pixel on Mesa's software rasteriser, which runs both sides of a choice and keeps one; it shades a
/// block of one triangle at a time, so that a flat slot is the same all over the block, and given OpenGL ES 3.2 it
/// reads only the texture that the index picks. The language leaves an index that differs between the triangles of
/// one draw call undefined, so only that driver has it. On the drawing thread.
bool SlotByIndex() {
    static const bool byIndex = [] {
        GLint major = 0;
        GLint minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return major * 10 + minor >= 32 && renderer && std::string_view(renderer).starts_with("llvmpipe");
    }();
    return byIndex;
}

/// Gives the compiler's complaint, if it has one.
std::string AttachStage(GLuint program, GLenum stage, const std::string& code) {
    const GLuint shader = glCreateShader(stage);
    const char* text = code.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return compiled ? "" : log.data();
}

/// The driver, as its vendor, renderer and version name it. On the drawing thread.
std::string DriverName() {
    std::string driver;
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        driver += text ? text : "";
        driver += '\n';
    }
    return driver;
}

/// What every stage's code starts with. On the drawing thread.
std::string VersionLine() {
    return SlotByIndex() ? "#version 320 es\n#define SLOT_BY_INDEX" : "#version 300 es";
}

/// Where the driver's own form of a program of this code is kept: by the code and by the driver, whose form it is.
std::filesystem::path KeptFile(const std::filesystem::path& folder, const std::string& code) {
    return folder / (base::Sha256Hex(DriverName() + code) + ".program");
}

/// Links `program` from the driver's own form of it in `file`, which starts with the form's number. False when there
/// is none, or the driver no longer takes it (another version of it made it, or it was cut short).
bool LinkKept(GLuint program, const std::filesystem::path& file) {
    const std::optional<std::string> kept = base::TryReadFile(file);
    GLenum format = 0;
    if (!kept || kept->size() <= sizeof format) {
        return false;
    }
    std::memcpy(&format, kept->data(), sizeof format);
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    std::vector<GLint> known(static_cast<size_t>(std::max(formats, 0)));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, known.data());
    if (std::ranges::find(known, static_cast<GLint>(format)) == known.end()) {
        return false;
    }
    glProgramBinary(program, format, kept->data() + sizeof format, static_cast<GLsizei>(kept->size() - sizeof format));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0;
}

/// Keeps the driver's own form of a linked `program` in `file`, for a driver that gives one.
void Keep(GLuint program, const std::filesystem::path& file) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    GLenum format = 0;
    std::string kept(sizeof format + static_cast<size_t>(length), '\0');
    glGetProgramBinary(program, length, &length, &format, kept.data() + sizeof format);
    std::memcpy(kept.data(), &format, sizeof format);
    kept.resize(sizeof format + static_cast<size_t>(length));
    try {
        base::WriteFile(file, kept);
    } catch (const base::FileError& error) {
        base::Log::Warning("A shader's program is not kept for the next start: {}", error.what());
    }
}

int WidthOf(GLenum type) {
    return type == GL_FLOAT ? 1 : static_cast<int>(type - GL_FLOAT_VEC2) + 2;
}

}  // namespace

Program::Program(DrawingThread& gl, const Shader* shader, const std::string& macros, const std::filesystem::path& kept)
    : _gl(gl) {
    const auto [vertex, fragment] = Stages(shader, macros);
    // What a link gives is needed at once: its complaint, and where the values go.
    std::optional<std::string> complaint;
    _gl.Record([&] { complaint = Build(vertex, fragment, kept); });
    _gl.Finish();
    if (complaint) {
        throw AssetError(shader ? shader->File() : "The plain shader", *complaint);
    }
    _timeStep = shader ? shader->TimeStep() : 0;
}

std::pair<std::string, std::string> Program::Stages(const Shader* shader, const std::string& macros) {
    const std::string place = shader && !shader->VertexCode().empty() ? shader->VertexCode() : PLAIN_PLACE;
    const std::string shade = shader ? shader->FragmentCode() : PLAIN_SHADE;
    return {PRELUDE + macros + VERTEX_HEAD + place + VERTEX_MAIN,
            PRELUDE + macros + FRAGMENT_HEAD + shade + FRAGMENT_MAIN};
}

std::string Program::PlainDigest(DrawingThread& gl, std::span<const std::string> macros) {
    std::string named;
    gl.Record([&named] { named = DriverName() + VersionLine(); });
    gl.Finish();
    for (const std::string& each : macros) {
        const auto [vertex, fragment] = Stages(nullptr, each);
        named += '\0' + vertex + '\0' + fragment;
    }
    return base::Sha256Hex(named);
}

std::optional<std::string> Program::Build(const std::string& vertex, const std::string& fragment,
                                          const std::filesystem::path& kept) {
    const std::string version = VersionLine();
    // Linked from the driver's own form, the code is not compiled: the driver then never builds its compiler's
    // tables, several megabytes that it holds for as long as the context lasts.
    const std::filesystem::path file = kept.empty() ? kept : KeptFile(kept, version + vertex + '\0' + fragment);
    _program = glCreateProgram();
    const bool linkedKept = !file.empty() && LinkKept(_program, file);
    if (!linkedKept) {
        if (!file.empty()) {
            glDeleteProgram(_program);  // a fresh one, whatever the failed binary left in it
            _program = glCreateProgram();
        }
        std::string complaint = AttachStage(_program, GL_VERTEX_SHADER, version + vertex);
        complaint += AttachStage(_program, GL_FRAGMENT_SHADER, version + fragment);
        glProgramParameteri(_program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, file.empty() ? GL_FALSE : GL_TRUE);
        glLinkProgram(_program);

        GLint linked = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &linked);
        if (!linked) {
            std::array<char, 2048> log{};
            glGetProgramInfoLog(_program, log.size(), nullptr, log.data());
            glDeleteProgram(_program);
            return complaint.empty() ? log.data() : complaint;
        }
        if (!file.empty()) {
            Keep(_program, file);
        }
    }
    _toClip = glGetUniformLocation(_program, "_ToClip");
    _flip = glGetUniformLocation(_program, "_Flip");
    _time = glGetUniformLocation(_program, "_Time");
    _cameraRight = glGetUniformLocation(_program, "_CameraRight");
    _cameraUp = glGetUniformLocation(_program, "_CameraUp");
    ListUniforms();

    std::array<GLint, DrawList::TEXTURES_IN_A_BATCH> units{};
    std::iota(units.begin(), units.end(), 0);
    glUseProgram(_program);
    glUniform1iv(glGetUniformLocation(_program, "_Textures"), units.size(), units.data());
    return std::nullopt;
}

Program::~Program() {
    _gl.Record([program = _program] { glDeleteProgram(program); });
}

void Program::ListUniforms() {
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 256> text{};
        Uniform uniform;
        glGetActiveUniform(_program, index, text.size(), nullptr, &uniform.count, &uniform.type, text.data());
        uniform.location = glGetUniformLocation(_program, text.data());
        const std::string_view name = text.data();
        uniform.name = name.substr(0, name.find('['));
        if (std::ranges::find(ENGINE_UNIFORMS, uniform.name) == std::end(ENGINE_UNIFORMS)) {
            _uniforms.push_back(std::move(uniform));
        }
    }
}

std::optional<float> Program::Time() const {
    if (_time < 0) {
        return std::nullopt;
    }
    return TimeInSteps(_timeStep);
}

bool Program::ReadsSlotByIndex(DrawingThread& gl) {
    bool byIndex = false;
    gl.Record([&byIndex] { byIndex = SlotByIndex(); });
    gl.Finish();
    return byIndex;
}

float Program::TimeInSteps(double step) {
    const double time = std::fmod(base::Clock::Time(), TIME_PERIOD);
    return static_cast<float>(step > 0 ? std::floor(time / step) * step : time);
}

void Program::Use(const Mat4& toClip, bool flipped, const Material* material,
                  const std::function<void(int, Texture*)>& bind) const {
    const Mat4 rows = glm::transpose(toClip);
    // The places of the values go by copy: the program may go before its drawing does.
    _gl.Record([program = _program, toClipAt = _toClip, flipAt = _flip, timeAt = _time, rightAt = _cameraRight,
                upAt = _cameraUp, toClip, flip = flipped ? -1.0F : 1.0F, time = Time().value_or(0),
                right = glm::normalize(Vec3(rows[0])), up = glm::normalize(Vec3(rows[1]))] {
        glUseProgram(program);
        glUniformMatrix4fv(toClipAt, 1, GL_FALSE, &toClip[0].x);
        glUniform1f(flipAt, flip);
        glUniform1f(timeAt, time);
        glUniform3fv(rightAt, 1, &right.x);
        glUniform3fv(upAt, 1, &up.x);
    });

    int unit = DrawList::TEXTURES_IN_A_BATCH;
    for (const Uniform& uniform : _uniforms) {
        const ShaderValues* own = material;
        const ShaderValues& values = own && own->Has(uniform.name) ? *own : ShaderValues::Global();
        if (uniform.type == GL_SAMPLER_2D) {
            _gl.Record([location = uniform.location, unit] { glUniform1i(location, unit); });
            bind(unit++, values.GetTexture(uniform.name).Get());
        } else if (uniform.type == GL_FLOAT || (uniform.type >= GL_FLOAT_VEC2 && uniform.type <= GL_FLOAT_VEC4)) {
            const std::span<const float> given = values.GetFloats(uniform.name);
            std::vector<float> numbers(given.begin(), given.end());
            numbers.resize(static_cast<size_t>(uniform.count * WidthOf(uniform.type)));
            _gl.Record([location = uniform.location, count = uniform.count, width = WidthOf(uniform.type),
                        numbers = _gl.Copy(numbers)] {
                const std::array setters{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
                setters.at(width - 1)(location, count, numbers.data());
            });
        }
    }
}

}  // namespace engine
