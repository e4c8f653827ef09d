/*
 * Draws meshes and canvas lists through GL, keeping GPU copies of meshes and textures keyed by id
 * and refreshed when the version changes. Init must succeed before anything draws. A frame then
 * runs BeginFrame, SetView, the draws and EndFrame; BeginFrame rewinds the pools of per-draw
 * buffers, and EndFrame now and then frees copies that have gone unused. Drawing goes to the
 * window or an offscreen target, while BeginPicture and EndPicture divert it to a separate target
 * and then restore the frame's framebuffer and viewport. The calls share the context's state, so
 * each sets the state it relies on.
 */
#include "platform/desktop/GlRenderBackend.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "platform/desktop/GlFunctions.h"

namespace platform {
namespace {

using engine::ShaderSources;

// Buffers unused for this many frames are freed (their meshes are gone or hidden for long).
constexpr int64_t kEvictAfterFrames = 600;

// The interleaved layout that Upload writes and describes to GL: 36 bytes, with position at 0,
// normal at 12, colour at 24 and uv at 28. The attribute pointers use offsetof and sizeof, so they
// follow a change here, but their component counts and types must be changed by hand.
struct Vertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

// While a buffer is bound, GL reads the pointer argument of attribute and index calls as a byte
// offset into that buffer, hence the cast from a number.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A colour and depth target of the size; false (and nothing made) when the driver refuses it.
bool MakeTarget(int width, int height, unsigned& framebuffer, unsigned& color, unsigned& depth) {
    // On success the new framebuffer is left bound, which UseOffscreenTarget relies on. The three
    // ids are overwritten without being freed, so the caller must run DeleteTarget on them first.
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Completeness can be judged only after both attachments are in place.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    return false;
}

// Does nothing for a target that was never made or is already gone. Zeroing the ids makes a second
// call harmless, and a zero framebuffer id is also how the rest of the class knows there is no
// target.
void DeleteTarget(unsigned& framebuffer, unsigned& color, unsigned& depth) {
    if (!framebuffer) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
}

// Uploads a coverage texture as white with its alpha. GLES 3 keeps it one byte a pixel and
// swizzles (1, 1, 1, coverage) when sampling; WebGL 2 has no swizzle, so the browser gets white
// RGBA, four times the bytes. Either way a shader samples the same values.
void UploadCoverage(const engine::Texture& texture) {
    const std::vector<uint8_t>& alpha = texture.Pixels();
#ifdef __EMSCRIPTEN__
    // Starting from 255 everywhere leaves only the alpha bytes to write: coverage 128 becomes 255,
    // 255, 255, 128.
    std::vector<uint8_t> rgba(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
#else
    // Coverage rows are packed with no padding. With an alignment of 4, GL would take a row 5
    // pixels wide to be 8 bytes long and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 alpha.data());
    // Back to GL's default of 4. RGBA rows are a multiple of 4 bytes at any width, so the uploads
    // in Bind read the same under either setting.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
}

}  // namespace

GlRenderBackend::GlRenderBackend() = default;

// The context must still be current here, since each GL object is deleted through it. Without a
// successful Init the body is skipped and no GL call is made.
GlRenderBackend::~GlRenderBackend() {
    if (!ready_) return;
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
        if (m.poseBuffer) glDeleteBuffers(1, &m.poseBuffer);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    DeleteTarget(pictureBuffer_, pictureColor_, pictureDepth_);
    for (Program& p : programs_) glDeleteProgram(p.id);
    glDeleteProgram(canvas_.id);
    for (unsigned b : instanceBuffers_) glDeleteBuffers(1, &b);
    for (const CanvasBuffers& c : canvasBuffers_) {
        glDeleteVertexArrays(1, &c.vao);
        glDeleteBuffers(1, &c.vertices);
        glDeleteBuffers(1, &c.indices);
    }
    // A zero size only deletes the offscreen target and binds the window's framebuffer again.
    UseOffscreenTarget(0, 0);
}

// Compiles both stages, links them and looks up the uniforms. Any failure is logged under `name`
// with the driver's own message and returns false.
bool GlRenderBackend::Compile(Program& p, const std::string& vertex, const std::string& fragment,
                              const char* name) {
    auto stage = [&](GLenum type, const std::string& src) -> GLuint {
        const GLuint s = glCreateShader(type);
        const char* text = src.c_str();
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            engine::Log::Error(std::string("Shader did not compile: ") + name + ": " + log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    const GLuint vs = stage(GL_VERTEX_SHADER, vertex);
    const GLuint fs = stage(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // A shader attached to a program is only marked for deletion here, and GL frees it when the
    // program itself goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        engine::Log::Error(std::string("Shader did not link: ") + name + ": " + log);
        return false;
    }
    // A uniform the program does not use gets location -1. GL ignores a set to -1, so one list of
    // lookups serves the mesh programs and the canvas program alike; DrawInstanced also tests for
    // it to skip needless work.
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.diffuse = glGetUniformLocation(p.id, "uDiffuse");
    p.mainTex = glGetUniformLocation(p.id, "uMainTex");
    p.flashColor = glGetUniformLocation(p.id, "uFlashColor");
    p.screenSize = glGetUniformLocation(p.id, "uScreenSize");
    return true;
}

// Needs a current context, and natively the pointers filled by LoadGlFunctions. The state set at
// the end belongs to the context and is expected to last, so another user of the same context must
// put it back.
bool GlRenderBackend::Init() {
    for (int k = 0; k < engine::kShaderKindCount; ++k) {
        const auto kind = static_cast<engine::ShaderKind>(k);
        if (!Compile(programs_[k], ShaderSources::MeshVertex(kind), ShaderSources::MeshFragment(kind),
                     engine::ShaderKindName(kind)))
            return false;
    }
    if (!Compile(canvas_, ShaderSources::CanvasVertex(), ShaderSources::CanvasFragment(), "Canvas"))
        return false;
    // Generic values for pose attributes of meshes without poses.
    for (int k = 0; k < ShaderSources::kPoseAttribs; ++k)
        glVertexAttrib4f(ShaderSources::kAttribPose0 + k, 0, 0, 0, 0);
    // Clockwise triangles count as front faces, the reverse of GL's default. Together with GL_BACK
    // in ApplyState this decides which side is culled.
    glFrontFace(GL_CW);
    // Byte alignment lets rows of any length be read and written without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The draw calls, BeginPicture, ReadPixels and the destructor test this flag, so a backend
    // whose Init failed draws nothing.
    ready_ = true;
    return true;
}

// Hands out the pool's buffers in order and grows it only when all are in use. If the busiest
// frame had 40 draws the pool holds 40 buffers, and a later frame with 25 uses the first 25.
unsigned GlRenderBackend::NextInstanceBuffer() {
    if (usedInstanceBuffers_ == instanceBuffers_.size()) {
        unsigned b = 0;
        glGenBuffers(1, &b);
        instanceBuffers_.push_back(b);
    }
    return instanceBuffers_[usedInstanceBuffers_++];
}

// The same pooling as NextInstanceBuffer, but each entry also has a vertex array whose layout is
// recorded once, when it is made. The returned reference points into a vector, so it must not be
// kept past the next call, which may move the entries.
const GlRenderBackend::CanvasBuffers& GlRenderBackend::NextCanvasBuffers() {
    if (usedCanvasBuffers_ == canvasBuffers_.size()) {
        CanvasBuffers c;
        glGenVertexArrays(1, &c.vao);
        glGenBuffers(1, &c.vertices);
        glGenBuffers(1, &c.indices);
        glBindVertexArray(c.vao);
        glBindBuffer(GL_ARRAY_BUFFER, c.vertices);
        // The index buffer binding is stored in the bound vertex array. DrawCanvas therefore binds
        // only the vertex array before filling and reading the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.indices);
        using CV = engine::CanvasDrawList::Vertex;
        glEnableVertexAttribArray(ShaderSources::kCanvasPosition);
        glVertexAttribPointer(ShaderSources::kCanvasPosition, 2, GL_FLOAT, GL_FALSE, sizeof(CV),
                              Offset(offsetof(CV, x)));
        glEnableVertexAttribArray(ShaderSources::kCanvasUv);
        glVertexAttribPointer(ShaderSources::kCanvasUv, 2, GL_FLOAT, GL_FALSE, sizeof(CV),
                              Offset(offsetof(CV, u)));
        glEnableVertexAttribArray(ShaderSources::kCanvasColor);
        glVertexAttribPointer(ShaderSources::kCanvasColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CV),
                              Offset(offsetof(CV, color)));
        glBindVertexArray(0);
        canvasBuffers_.push_back(c);
    }
    return canvasBuffers_[usedCanvasBuffers_++];
}

// Replaces whatever target there was. Call it between frames: the frame size used by the viewport,
// the canvas scale and ReadPixels is taken over only at the next BeginFrame.
bool GlRenderBackend::UseOffscreenTarget(int width, int height) {
    DeleteTarget(framebuffer_, colorBuffer_, depthBuffer_);
    targetWidth_ = targetHeight_ = 0;
    if (width <= 0 || height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    // MakeTarget leaves its framebuffer bound when it fails or succeeds alike, except that
    // deleting a bound one drops back to the window; the branch below binds the window explicitly.
    if (!MakeTarget(width, height, framebuffer_, colorBuffer_, depthBuffer_)) {
        engine::Log::Error("Offscreen framebuffer incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    targetWidth_ = width;
    targetHeight_ = height;
    return true;
}

bool GlRenderBackend::BeginPicture(int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return false;
    // A picture of the same size reuses the target. The stored size is zeroed before the new
    // attempt, so after a failure the next call tries again instead of trusting a target that is
    // not there.
    if (pictureWidth_ != width || pictureHeight_ != height) {
        DeleteTarget(pictureBuffer_, pictureColor_, pictureDepth_);
        pictureWidth_ = pictureHeight_ = 0;
        if (!MakeTarget(width, height, pictureBuffer_, pictureColor_, pictureDepth_)) {
            engine::Log::Error("Picture framebuffer incomplete");
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            return false;
        }
        pictureWidth_ = width;
        pictureHeight_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, pictureBuffer_);
    glViewport(0, 0, width, height);
    // The scissor, the depth mask and the colour mask all limit glClear, so what an earlier draw
    // left behind must be undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clears to transparent, so places nothing is drawn on keep alpha 0 in the picture.
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// The viewport maps the following draws into this rectangle, and the scissor keeps them from
// touching the rest. Several areas can be filled one after another; the scissor stays on until
// EndPicture or another call turns it off.
void GlRenderBackend::SetPictureArea(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

// Reads the whole picture back, which makes the CPU wait for the queued drawing. It then returns
// to the frame's framebuffer and viewport, so a picture may be drawn in the middle of a frame.
bool GlRenderBackend::EndPicture(engine::Texture& out) {
    if (!pictureBuffer_) return false;
    glDisable(GL_SCISSOR_TEST);
    out = engine::Texture(pictureWidth_, pictureHeight_, "Picture");
    glBindFramebuffer(GL_FRAMEBUFFER, pictureBuffer_);
    glReadPixels(0, 0, pictureWidth_, pictureHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    out.MarkChanged();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, frameWidth_, frameHeight_);
    // GL keeps an error until it is asked for, so one left by an earlier call also gives false
    // here.
    return glGetError() == GL_NO_ERROR;
}

void GlRenderBackend::BeginFrame(int width, int height, engine::Color clear) {
    ++frame_;
    // Rewinding the counters makes the pooled buffers available again; none are freed.
    usedInstanceBuffers_ = 0;
    usedCanvasBuffers_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // With an offscreen target its own size wins over the arguments. DrawCanvas later uses the
    // difference to scale its clip rectangles.
    frameWidth_ = framebuffer_ ? targetWidth_ : width;
    frameHeight_ = framebuffer_ ? targetHeight_ : height;
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const engine::Mesh& mesh, bool flat) {
    // The flat and plain forms have different indices, so each gets its own entry: mesh 7 uses
    // keys 14 and 15. A mesh drawn by both kinds of shader is uploaded twice.
    GpuMesh& g = meshes_[mesh.Id() * 2 + (flat ? 1 : 0)];
    g.lastUsed = frame_;
    // A new entry has no vertex array yet, so it is filled even if the mesh's version happens to
    // equal the initial 0.
    if (g.vao && g.version == mesh.Version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
    }
    const size_t n = mesh.vertices.size();
    std::vector<Vertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        const engine::Vec3 p = mesh.vertices[i];
        // Normals, colours and uvs may be shorter than the positions; the missing ones get an up
        // normal, a default colour and a default uv.
        const engine::Vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : engine::Vec3::Up();
        const engine::Color32 c = i < mesh.colors.size() ? mesh.colors[i] : engine::Color32{};
        const engine::Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : engine::Vec2{};
        v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(ShaderSources::kAttribPosition);
    glVertexAttribPointer(ShaderSources::kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(ShaderSources::kAttribNormal);
    glVertexAttribPointer(ShaderSources::kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(ShaderSources::kAttribColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(ShaderSources::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(ShaderSources::kAttribUv);
    glVertexAttribPointer(ShaderSources::kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, uv)));

    const int poses = mesh.PoseCount();
    if (poses > 0) {
        // Five offsets per vertex, one after the other in the pose attributes; absent poses are zero.
        constexpr size_t kFloats = ShaderSources::kPoseAttribs * 4;
        static_assert(kFloats >= engine::Mesh::kMaxPoses * 3);
        std::vector<float> data(n * kFloats, 0.0f);
        for (int k = 0; k < poses; ++k) {
            const auto& pose = mesh.poses[static_cast<size_t>(k)];
            for (size_t i = 0; i < n && i < pose.size(); ++i) {
                // Offsets are packed by threes while attributes hold four floats, so they
                // straddle: pose 1 takes floats 3 to 5, the last of the first attribute and two of
                // the second. The shader has to unpack them in the same way.
                float* d = &data[i * kFloats + static_cast<size_t>(k) * 3];
                d[0] = pose[i].x, d[1] = pose[i].y, d[2] = pose[i].z;
            }
        }
        if (!g.poseBuffer) glGenBuffers(1, &g.poseBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, g.poseBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        for (int k = 0; k < ShaderSources::kPoseAttribs; ++k) {
            glEnableVertexAttribArray(ShaderSources::kAttribPose0 + k);
            glVertexAttribPointer(ShaderSources::kAttribPose0 + k, 4, GL_FLOAT, GL_FALSE,
                                  kFloats * sizeof(float),
                                  Offset(static_cast<size_t>(k) * 4 * sizeof(float)));
        }
    } else {
        // With the arrays off, the shader reads the generic zeros set in Init. This also covers a
        // mesh that had poses in an earlier version.
        for (int k = 0; k < ShaderSources::kPoseAttribs; ++k)
            glDisableVertexAttribArray(ShaderSources::kAttribPose0 + k);
    }
    for (int k = 0; k < 6; ++k) {
        const GLuint loc = static_cast<GLuint>(ShaderSources::kAttribRow0 + k);
        glEnableVertexAttribArray(loc);
        // A divisor of 1 moves the attribute on once per instance rather than per vertex. The
        // pointers are left to DrawInstanced, as the buffer differs for each draw.
        glVertexAttribDivisor(loc, 1);
    }
    const std::vector<uint32_t> indices = flat ? mesh.FlatShadedIndices() : mesh.indices;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbinding keeps a later index buffer bind from changing this mesh's vertex array.
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    g.version = mesh.Version();
    return g;
}

// Binds the texture to unit 0, uploading it first if its version differs from the stored one. Null
// stands for the white texture, which lets untextured draws use the same shaders.
unsigned GlRenderBackend::Bind(const engine::Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    if (!texture) texture = engine::CanvasDrawList::WhiteTexture().get();
    GpuTexture& t = textures_[texture->Id()];
    t.lastUsed = frame_;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != texture->Version()) {
        if (texture->PixelFormat() == engine::Texture::Format::Coverage8)
            UploadCoverage(*texture);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->Pixels().data());
        const bool linear = texture->filter == engine::Texture::Filter::Linear;
        const GLint wrap = texture->wrap == engine::Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // Has to follow the pixel upload, because the smaller levels are computed from level 0.
        if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        linear ? (texture->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.version = texture->Version();
    }
    return t.id;
}

void GlRenderBackend::ApplyState(const engine::Material& m) {
    if (m.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a later draw can cover an earlier one lying at the same depth.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    if (m.cullBack) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    switch (m.blend) {
        case engine::BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case engine::BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up properly: half-opaque over an
            // empty pixel stores 0.5, where GL_SRC_ALPHA would store 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case engine::BlendMode::Additive:
            glEnable(GL_BLEND);
            // The source is added in full whatever its alpha, so any fading must already be in the
            // colour.
            glBlendFunc(GL_ONE, GL_ONE);
            break;
    }
}

// Draws all instances of one mesh and material in a single call. The view uniforms are set each
// time, since a program keeps its own values and may have missed a SetView.
void GlRenderBackend::DrawInstanced(const engine::Mesh& mesh, const engine::Material& material,
                                    const engine::Texture* texture, const engine::InstanceData* instances,
                                    int count) {
    if (!ready_ || count <= 0 || mesh.indices.empty()) return;
    const Program& p = programs_[static_cast<int>(material.shader)];
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, view_.viewProjection.m);
    glUniform3f(p.lightDirection, view_.lightDirection.x, view_.lightDirection.y, view_.lightDirection.z);
    glUniform1f(p.ambient, view_.ambient);
    glUniform1f(p.diffuse, view_.diffuse);
    if (p.flashColor >= 0) {
        const engine::Color fc =
            material.properties.GetColor(engine::ShaderProperty::kFlashColor, engine::Color::White());
        glUniform4f(p.flashColor, fc.r, fc.g, fc.b, fc.a);
    }
    if (p.mainTex >= 0) {
        Bind(texture ? texture : material.MainTexture().get());
        glUniform1i(p.mainTex, 0);
    }
    ApplyState(material);
    // Lit shaders give each triangle its last corner's colour.
    const bool flat =
        material.shader == engine::ShaderKind::Lit || material.shader == engine::ShaderKind::Unit;
    GpuMesh& g = Upload(mesh, flat);
    // Upload leaves no vertex array bound, so the mesh's own must be bound before the instance
    // pointers are set.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, NextInstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(static_cast<size_t>(count) * sizeof(engine::InstanceData)),
                 instances, GL_STREAM_DRAW);
    // The instance attributes read this draw's buffer, one value per instance.
    for (int k = 0; k < 6; ++k)
        glVertexAttribPointer(static_cast<GLuint>(ShaderSources::kAttribRow0 + k), 4, GL_FLOAT, GL_FALSE,
                              sizeof(engine::InstanceData),
                              Offset(static_cast<size_t>(k) * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

// Fills one pooled buffer pair with the whole canvas, then draws each command as a range of its
// indices, in list order so that later ones blend on top. Width and height divide the frame size
// and must not be zero.
void GlRenderBackend::DrawCanvas(const engine::CanvasDrawList& canvas, int width, int height) {
    if (!ready_ || canvas.Commands().empty()) return;
    // The canvas is laid out in screen pixels; an offscreen target of another size scales it.
    (void)width;
    (void)height;
    glUseProgram(canvas_.id);
    glUniform2f(canvas_.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(canvas_.mainTex, 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const CanvasBuffers& buffers = NextCanvasBuffers();
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(canvas.Vertices().size() * sizeof(engine::CanvasDrawList::Vertex)),
                 canvas.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.Indices().size() * sizeof(uint32_t)),
                 canvas.Indices().data(), GL_STREAM_DRAW);
    // Clip rectangles are in canvas units but glScissor wants target pixels. A 720 wide canvas in
    // a 360 wide target gives 0.5, so a clip at x 100 starts at 50.
    const float sx = static_cast<float>(frameWidth_) / static_cast<float>(width);
    const float sy = static_cast<float>(frameHeight_) / static_cast<float>(height);
    for (const auto& c : canvas.Commands()) {
        if (c.indexCount == 0) continue;
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(c.clip->x * sx), static_cast<GLint>(c.clip->y * sy),
                      static_cast<GLsizei>(c.clip->width * sx), static_cast<GLsizei>(c.clip->height * sy));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        Bind(c.texture.get());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       Offset(c.firstIndex * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderBackend::EndFrame() {
    glDepthMask(GL_TRUE);
    // The sweep runs only every 120th frame. A mesh last used in frame 100 survives the sweep at
    // 600 and goes at 720, being 620 frames old.
    if (frame_ % 120 == 0) Evict();
}

// An evicted item that is drawn again simply gets a new entry and a fresh upload. References
// returned by Upload must not outlive a sweep.
void GlRenderBackend::Evict() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            if (it->second.poseBuffer) glDeleteBuffers(1, &it->second.poseBuffer);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool GlRenderBackend::ReadPixels(engine::Texture& out) {
    if (!ready_ || frameWidth_ <= 0 || frameHeight_ <= 0) return false;
    out = engine::Texture(frameWidth_, frameHeight_, "Frame");
    // Reads what the last BeginFrame drew to, at that frame's size, so call it after the draws and
    // before the target is changed.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    out.MarkChanged();
    return glGetError() == GL_NO_ERROR;
}

void GlRenderBackend::Finish() {
    glFinish();
}

}  // namespace platform
