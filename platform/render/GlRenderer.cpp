/*
 * Turns a frame's list of passes and commands into OpenGL calls. Initialize has to succeed first;
 * until then Draw returns at once. Each frame, Draw forgets its cached GL state, uploads the quads
 * and instance matrices the commands index into, then takes the passes in order: BeginPass picks a
 * framebuffer and clears it, the commands draw, EndPass resolves the result. Screen passes may
 * land in an intermediate picture, which PresentPicture moves to the screen once per frame. The
 * cached program, texture and state values must mirror the context, so code here that changes GL
 * state directly also updates the matching cache field.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/BuiltinTextures.h"
#include "platform/render/DriverAllocations.h"
#include "platform/render/Shaders.h"

namespace Platform {
namespace {

// Per instance: its model matrix, then its normal matrix, in the mesh shader's attributes.
constexpr size_t kInstanceFloats = 16 + 9;
// A matrix attribute takes one location per column, so the model matrix fills locations 4 to 7 and
// the normal matrix 8 to 10.
constexpr GLuint kModelAttribute = 4, kNormalAttribute = 8;

// Uniform setters; each value set adds one to `count`.
void Vec2(int& count, GLint location, const glm::vec2& v) {
    // A shader variant lacks the uniforms it doesn't use, and their location is -1. Returning
    // early keeps `count` to values that really reached a program.
    if (location < 0) return;
    glUniform2f(location, v.x, v.y);
    ++count;
}
void Vec3(int& count, GLint location, const glm::vec3& v) {
    if (location < 0) return;
    glUniform3f(location, v.x, v.y, v.z);
    ++count;
}
void Vec4(int& count, GLint location, const glm::vec4& v) {
    if (location < 0) return;
    glUniform4f(location, v.x, v.y, v.z, v.w);
    ++count;
}
void Float(int& count, GLint location, float v) {
    if (location < 0) return;
    glUniform1f(location, v);
    ++count;
}
void Mat4(int& count, GLint location, const glm::mat4& m) {
    if (location < 0) return;
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
    ++count;
}

} // namespace

GlRenderer::~GlRenderer() {
    // Without a finished Initialize there is nothing drawn with these objects, and no GL call is
    // made here.
    if (!m_ready) return;
    DriverAllocations driver;
    m_resources.ReleaseAll();
    GLuint vaos[] = {m_quadVao, m_emptyVao};
    glDeleteVertexArrays(2, vaos);
    GLuint buffers[] = {m_quadVbo, m_quadIbo, m_instanceVbo};
    glDeleteBuffers(3, buffers);
}

// Looks the uniform locations up once, so that drawing never searches by name. A variant built
// without a feature simply gets -1 for its uniforms, which the setters skip.
bool GlRenderer::BuildMesh(MeshProgram& p, const char* defines, std::string& error) {
    if (!p.program.Build(Shaders::kMeshVertex, Shaders::kMeshFragment, defines, error)) return false;
    const GlProgram& g = p.program;
    p.viewProjection = g.Uniform("uViewProjection");
    p.color = g.Uniform("uColor");
    p.mainTex = g.Uniform("uMainTex");
    p.tilingOffset = g.Uniform("uTilingOffset");
    p.emission = g.Uniform("uEmission");
    p.cameraPosition = g.Uniform("uCameraPosition");
    p.fogColor = g.Uniform("uFogColor");
    p.fogDensity = g.Uniform("uFogDensity");
    p.sunDirection = g.Uniform("uSunDirection");
    p.sunColor = g.Uniform("uSunColor");
    p.ambientTop = g.Uniform("uAmbientTop");
    p.ambientBottom = g.Uniform("uAmbientBottom");
    p.specular = g.Uniform("uSpecular");
    p.shininess = g.Uniform("uShininess");
    p.rim = g.Uniform("uRim");
    // glUniform writes into the program in use, so it is made current first. The sampler's unit is
    // kept by the program and needs no setting again while drawing.
    glUseProgram(g.id());
    if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
    return true;
}

bool GlRenderer::BuildQuad(QuadProgram& p, const char* defines, std::string& error) {
    if (!p.program.Build(Shaders::kQuadVertex, Shaders::kQuadFragment, defines, error)) return false;
    const GlProgram& g = p.program;
    p.viewProjection = g.Uniform("uViewProjection");
    p.cameraPosition = g.Uniform("uCameraPosition");
    p.texture = g.Uniform("uTexture");
    p.fogColor = g.Uniform("uFogColor");
    p.fogDensity = g.Uniform("uFogDensity");
    glUseProgram(g.id());
    if (p.texture >= 0) glUniform1i(p.texture, 0);
    return true;
}

// m_ready is set only at the very end, so a failure on the way leaves a renderer whose Draw does
// nothing. A call after success returns true without building again.
bool GlRenderer::Initialize(std::string& error) {
    if (m_ready) return true;
    DriverAllocations driver;
    // The variant number is a set of bits: 3 is unlit and textured, 6 is textured and shiny.
    // Numbers 5 and 7 combine unlit with shiny and are skipped, so six programs are built and two
    // slots stay empty. MeshProgramFor must never pick those two.
    for (size_t variant = 0; variant < kMeshVariants; ++variant) {
        if ((variant & kUnlit) && (variant & kShiny)) continue; // unlit has no highlights
        std::string defines;
        if (variant & kUnlit) defines += "#define UNLIT 1\n";
        if (variant & kTextured) defines += "#define TEXTURED 1\n";
        if (variant & kShiny) defines += "#define SHINY 1\n";
        if (!BuildMesh(m_mesh[variant], defines.c_str(), error)) return false;
    }
    if (!BuildQuad(m_quad, "", error) || !BuildQuad(m_sdf, "#define SDF 1", error)) return false;
    if (!m_upscale.Build(Shaders::kBlitVertex, Shaders::kBlitFragment, "", error)) return false;
    glUseProgram(m_upscale.id());
    glUniform1i(m_upscale.Uniform("uTexture"), 0);
    if (!m_sky.program.Build(Shaders::kSkyVertex, Shaders::kSkyFragment, "", error)) return false;
    const GlProgram& s = m_sky.program;
    m_sky.inverse = s.Uniform("uInverseViewRotationProjection");
    m_sky.top = s.Uniform("uTop");
    m_sky.horizon = s.Uniform("uHorizon");
    m_sky.bottom = s.Uniform("uBottom");
    m_sky.clouds = s.Uniform("uClouds");
    m_sky.cloudColor = s.Uniform("uCloudColor");
    m_sky.tiling = s.Uniform("uTiling");
    m_sky.offset = s.Uniform("uOffset");
    m_sky.square = s.Uniform("uSquare");
    glUseProgram(s.id());
    if (m_sky.clouds >= 0) glUniform1i(m_sky.clouds, 0);
    glUseProgram(0);

    // A core profile context draws nothing without a vertex array bound, even when the vertices
    // have no attributes. The sky and the upscaling draw use this empty one.
    glGenVertexArrays(1, &m_emptyVao);
    glGenVertexArrays(1, &m_quadVao);
    glGenBuffers(1, &m_quadVbo);
    glGenBuffers(1, &m_quadIbo);
    glGenBuffers(1, &m_instanceVbo);
    // The vertex array remembers the index buffer binding and, for each attribute, the buffer
    // bound when its pointer was set. Both buffers are therefore bound after it and before the
    // pointers.
    glBindVertexArray(m_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIbo);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are stored as bytes and normalized on the way in, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, color2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, params)));
    glBindVertexArray(0);

    // Draw doesn't set the depth function, winding, culled face or offset amounts again; they hold
    // from here on. LEQUAL lets a fragment at exactly the stored depth pass, such as one at 1.0
    // over a buffer cleared to 1.0.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // Negative values pull polygons towards the viewer, so a surface laid on another wins the
    // depth test. This sets only the amount; ApplyState switches the offset on per command.
    glPolygonOffset(-1.0f, -4.0f);
    m_ready = true;
    return true;
}

// Builds the same bit number as Initialize. A lit material with a texture and a rim of 0.5 gives 2
// | 4 = 6; the same material unlit gives 2 | 1 = 3, because highlights are looked at only when the
// pipeline isn't Unlit. That keeps the unbuilt slots 5 and 7 out of reach.
GlRenderer::MeshProgram& GlRenderer::MeshProgramFor(Pipeline pipeline, const MaterialState& material) {
    size_t variant = material.mainTexture ? size_t(kTextured) : 0;
    if (pipeline == Pipeline::Unlit) variant |= kUnlit;
    else if (material.specular != 0.0f || material.rim != 0.0f) variant |= kShiny;
    return m_mesh[variant];
}

// Skips the call when the program is already current. This holds only while all program changes
// during a frame come through here.
void GlRenderer::UseProgram(GLuint id) {
    if (m_program == id) return;
    glUseProgram(id);
    m_program = id;
    ++m_counts.programSwitches;
}

// Only texture unit 0 is used, the unit each sampler was given at start-up, so one cached name is
// enough.
void GlRenderer::BindTexture(GLuint id) {
    if (m_texture != id) glBindTexture(GL_TEXTURE_2D, id);
    m_texture = id;
}

// Brings the context to what the command asks for, calling GL only where the cached value differs.
// Draw sets the caches to -1, which equals neither 0 nor 1, so the first command of a frame sets
// each switch whatever the context held.
void GlRenderer::ApplyState(const DrawCommand& cmd) {
    const int blend = int(cmd.blend);
    if (blend != m_blend) {
        if (cmd.blend == Blend::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that a picture's coverage adds up properly: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            // Additive blending leaves the destination's alpha as it was.
            if (cmd.blend == Blend::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
        m_blend = blend;
        ++m_counts.stateChanges;
    }
    auto toggle = [this](int& cached, bool want, GLenum cap) {
        if (cached == int(want)) return;
        if (want) glEnable(cap);
        else glDisable(cap);
        cached = int(want);
        ++m_counts.stateChanges;
    };
    toggle(m_depthTest, cmd.depthTest, GL_DEPTH_TEST);
    toggle(m_cull, cmd.cull, GL_CULL_FACE);
    toggle(m_offset, cmd.polygonOffset, GL_POLYGON_OFFSET_FILL);
    toggle(m_scissor, cmd.scissor, GL_SCISSOR_TEST);
    // The rectangle isn't cached, so it is sent and counted for each scissored command, even when
    // it equals the last one.
    if (cmd.scissor) {
        glScissor(cmd.scissorRect.x, cmd.scissorRect.y, cmd.scissorRect.z, cmd.scissorRect.w);
        ++m_counts.stateChanges;
    }
    // The depth mask is not a glEnable switch, so it can't go through the toggle above.
    if (m_depthWrite != int(cmd.depthWrite)) {
        glDepthMask(cmd.depthWrite ? GL_TRUE : GL_FALSE);
        m_depthWrite = int(cmd.depthWrite);
        ++m_counts.stateChanges;
    }
}

// Puts the whole frame's quads in one buffer, which commands then address by their first quad. It
// has to run before the passes.
void GlRenderer::UploadQuads(const RenderFrame& frame) {
    const size_t vertices = frame.quads.size();
    if (vertices == 0) return;
    glBindVertexArray(m_quadVao);
    const size_t quads = vertices / 4;
    // The index pattern depends only on a quad's position, never on the frame, so it is rebuilt
    // only when more quads arrive than it covers. 2000 quads make room for 3000; small frames
    // start at 1024.
    if (quads > m_quadIndexCapacity) {
        const size_t capacity = std::max<size_t>(1024, quads + quads / 2);
        std::vector<uint32_t> indices(capacity * 6);
        for (size_t q = 0; q < capacity; ++q) {
            // Quad 2 starts at vertex 8 and becomes the triangles 8, 9, 10 and 10, 11, 8, sharing
            // the diagonal from 8 to 10.
            const uint32_t b = uint32_t(q * 4);
            const uint32_t pattern[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            std::copy(pattern, pattern + 6, indices.begin() + std::ptrdiff_t(q * 6));
        }
        // The index buffer needs no bind here, because the quad vertex array bound above carries
        // that binding. With another vertex array bound, this would fill the wrong buffer.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
        m_quadIndexCapacity = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    // Growing by half again keeps a slowly rising count from changing the size each frame: 10000
    // vertices reserve 15000. The capacity never shrinks.
    if (vertices > m_quadCapacity) m_quadCapacity = std::max<size_t>(4096, vertices + vertices / 2);
    // Orphan last frame's storage, then fill.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_quadCapacity * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices * sizeof(QuadVertex)), frame.quads.data());
    ++m_counts.bufferUploads;
    glBindVertexArray(0);
}

GlResources::GpuTarget* GlRenderer::PreparePicture(const RenderFrame& frame) {
    const RenderQuality& q = frame.quality;
    // A scale of 0.75 turns a 1920x1080 frame into a 1440x810 picture. Values outside 0.25 to 1
    // are clamped, so the picture is never larger than the screen.
    const float scale = std::clamp(q.renderScale, 0.25f, 1.0f);
    if (q.msaaSamples <= 1 && scale >= 1.0f) return nullptr;
    // A minimized window can report a size of zero; at least one pixel each way keeps the
    // picture's size valid.
    m_picture->width = std::max(1, int(std::lround(float(frame.width) * scale)));
    m_picture->height = std::max(1, int(std::lround(float(frame.height) * scale)));
    return m_resources.Target(m_picture, std::max(q.msaaSamples, 1));
}

// Runs at most once a frame: either before the first overlay pass, when the picture is smaller
// than the screen, or at the end of Draw. A multisampled picture of the screen's size is resolved
// straight onto it if the context allows; otherwise it is resolved into its own texture and then
// copied or drawn.
void GlRenderer::PresentPicture(const RenderFrame& frame) {
    if (!m_pictureTarget || m_presented) return;
    m_presented = true;
    const GlResources::GpuTarget& t = *m_pictureTarget;
    // Blits are clipped by the scissor box, so one left over from a command would cut the picture.
    // The cache follows, or the next scissored command would believe the test was still on.
    glDisable(GL_SCISSOR_TEST);
    m_scissor = 0;
    const bool sameSize = t.width == frame.width && t.height == frame.height;
    if (t.msaaFbo && sameSize && ResolveOntoScreen(t)) return;
    // A multisampled blit can't change the size, so the samples are resolved at the picture's own
    // size before any scaling.
    if (t.msaaFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
        glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++m_counts.copies;
    }
    if (!sameSize) {
        DrawUpscaled(t, frame);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++m_counts.copies;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawUpscaled(const GlResources::GpuTarget& t, const RenderFrame& frame) {
    // Drawn, not blitted: a software renderer samples the picture for the screen in the same
    // pass as the interface over it, and a context needs no scaled blits.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    // Going through the cached setters keeps the caches true for the overlay passes that may
    // follow in the same frame.
    UseProgram(m_upscale.id());
    BindTexture(t.color); // sampled bilinearly
    DrawCommand plain;
    // Depth and culling are turned off so that the picture reaches the screen whatever the depth
    // buffer holds; the other fields keep the command's defaults.
    plain.depthTest = plain.depthWrite = plain.cull = false;
    ApplyState(plain);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_counts.copies;
}

// Tries the direct resolve once and remembers the answer. After a refusal the caller takes the
// two-step way in that same frame, and later frames return false at the top without touching GL.
bool GlRenderer::ResolveOntoScreen(const GlResources::GpuTarget& t) {
    if (m_resolveOntoScreen == 0) return false;
    // The first time, errors before the blit are kept for the frame's report, so one after it
    // tells whether the screen takes it (OpenGL ES wants the formats of both to match).
    if (m_resolveOntoScreen < 0)
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) m_pendingError = e;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++m_counts.copies;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_resolveOntoScreen < 0) {
        // Asking for the error only on the first try avoids a glGetError, which can make the
        // driver wait, in later frames.
        m_resolveOntoScreen = glGetError() == GL_NO_ERROR ? 1 : 0;
        if (!m_resolveOntoScreen) Log::Debug("Renderer: the screen takes no multisampled picture; resolved in two steps");
    }
    return m_resolveOntoScreen == 1;
}

// Packs 25 floats per instance, the 16 of the model matrix and then the 9 of the normal matrix, in
// the order the attribute offsets in DrawMesh expect.
void GlRenderer::UploadInstances(const RenderFrame& frame) {
    const size_t count = frame.instances.size();
    if (count == 0) return;
    m_instanceData.resize(count * kInstanceFloats);
    for (size_t i = 0; i < count; ++i) {
        float* out = m_instanceData.data() + i * kInstanceFloats;
        const glm::mat4& model = frame.instances[i];
        // Normals need the inverse transpose to stay perpendicular under uneven scaling: a model
        // stretched by 2 along x has its normals scaled by 0.5 along x.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        std::memcpy(out, glm::value_ptr(model), 16 * sizeof(float));
        std::memcpy(out + 16, glm::value_ptr(normal), 9 * sizeof(float));
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    // 300 instances reserve room for 450. The buffer is allocated at full capacity, but only the
    // floats of this frame are copied in.
    if (count > m_instanceCapacity) m_instanceCapacity = std::max<size_t>(256, count + count / 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instanceCapacity * kInstanceFloats * sizeof(float)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_instanceData.size() * sizeof(float)), m_instanceData.data());
    ++m_counts.bufferUploads;
}

// An example is a 64x64 viewport at (128, 0) in a 512x512 target with 4 samples. The pass must
// clear both colour and depth, because the scratch picture doesn't hold what the target had there,
// and EndPass overwrites the whole rectangle. An empty viewport is refused, as a scratch picture
// takes its size from it.
bool GlRenderer::DrawsACell(const RenderFrame& frame, const ViewPass& pass) {
    const glm::ivec4& v = pass.viewport;
    const bool part = v.x != 0 || v.y != 0 || v.z != pass.targetWidth || v.w != pass.targetHeight;
    const bool clears = (pass.view.clear == ViewClear::Color || pass.view.clear == ViewClear::Sky) && pass.clearDepth;
    if (!pass.view.target || frame.quality.msaaSamples <= 1 || !part || !clears || v.z <= 0 || v.w <= 0) return false;
    for (size_t c = pass.firstCommand; c < pass.firstCommand + pass.commandCount; ++c)
        if (frame.commands[c].scissor) return false; // in the picture's pixels
    return true;
}

bool GlRenderer::SkyCoversPass(const RenderFrame& frame, const ViewPass& pass) {
#if defined(__EMSCRIPTEN__)
    // Phones' GPUs draw in tiles: a clear spares them reading the last picture back in.
    (void)frame;
    (void)pass;
    return false;
#else
    // Without a depth clear, old depth values could reject sky pixels and leave the previous
    // picture's colours showing.
    if (pass.view.clear != ViewClear::Sky || !pass.clearDepth) return false;
    for (size_t c = pass.firstCommand; c < pass.firstCommand + pass.commandCount; ++c) {
        const DrawCommand& cmd = frame.commands[c];
        // A blended draw before the sky would mix with colours that were never cleared. A
        // scissored sky would fill only part of the pass, and as this test comes before the kind
        // is looked at, it covers the sky command too.
        if (cmd.blend != Blend::Opaque || cmd.scissor) return false;
        // DrawSky returns without drawing when there is no material, so such a command covers
        // nothing.
        if (cmd.kind == DrawKind::Sky) return cmd.material && cmd.depthTest;
    }
    return false;
#endif
}

// Chooses where the pass draws: a scratch cell, a render target, the screen's picture, or the
// screen itself as framebuffer 0. It leaves m_target and m_cellTarget for EndPass, which must
// follow before the next pass begins.
void GlRenderer::BeginPass(const RenderFrame& frame, const ViewPass& pass, size_t index) {
    (void)index;
    m_target = m_cellTarget = nullptr;
    GLuint fbo = 0;
    m_scale = 1.0f;
    glm::ivec4 viewport = pass.viewport;
    if (DrawsACell(frame, pass)) {
        // A cell of a larger picture (an item's icon) is drawn multisampled on a scratch picture
        // of its own size, then resolved into its place: the large picture needs no samples.
        m_target = m_resources.Target(pass.view.target, 1);
        m_cell->width = viewport.z;
        m_cell->height = viewport.w;
        m_cellTarget = m_target ? m_resources.Target(m_cell, frame.quality.msaaSamples) : nullptr;
        if (m_cellTarget) fbo = m_cellTarget->msaaFbo ? m_cellTarget->msaaFbo : m_cellTarget->fbo;
        else m_target = nullptr;
        // The scratch picture is only as large as the cell, so drawing starts at its origin.
        // EndPass puts the result at the pass's real position.
        viewport = glm::ivec4(0, 0, viewport.z, viewport.w);
    } else if (pass.view.target) {
        m_target = m_resources.Target(pass.view.target, std::max(frame.quality.msaaSamples, 1));
        if (m_target) fbo = m_target->msaaFbo ? m_target->msaaFbo : m_target->fbo;
    } else if (m_pictureTarget && !m_presented) {
        // The interface goes on the screen itself when the picture is smaller than it.
        const bool smaller = m_pictureTarget->width != frame.width || m_pictureTarget->height != frame.height;
        // Presenting first matters: the picture is drawn over the whole screen and would cover an
        // interface drawn before it. The framebuffer then stays 0, and m_presented sends later
        // screen passes there too.
        if (pass.overlay && smaller) PresentPicture(frame);
        else fbo = m_pictureTarget->msaaFbo ? m_pictureTarget->msaaFbo : m_pictureTarget->fbo;
        // A 1440 pixel wide picture for a 1920 pixel wide frame gives 0.75, and a viewport of
        // 960x1080 at x 960 becomes 720x810 at x 720.
        if (!pass.overlay) m_scale = float(m_pictureTarget->width) / float(std::max(frame.width, 1));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (m_scale < 1.0f) viewport = glm::ivec4(glm::round(glm::vec4(pass.viewport) * m_scale));
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // An overlay keeps what is already drawn beneath it, so it gets no clear of colour or depth.
    if (pass.overlay) return;
    GLbitfield mask = 0;
    const ViewClear clear = pass.view.clear;
    if (clear == ViewClear::Sky || clear == ViewClear::Color) {
        glm::vec4 c = pass.view.background.rgba();
        // A sky view clears to the horizon's colour, when the frame has a sky.
        if (clear == ViewClear::Sky && frame.sky) c = glm::vec4(frame.sky->horizon, 1.0f);
        if (!m_target) c.a = 1.0f; // the screen stays opaque (compositors would show through)
        glClearColor(c.r, c.g, c.b, c.a);
        if (!SkyCoversPass(frame, pass)) mask |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
    if (!mask) return;
    // Clears respect the scissor box, not the viewport.
    glEnable(GL_SCISSOR_TEST);
    // With the box set to the viewport, two views side by side on one framebuffer don't wipe each
    // other. The cached 1 makes the next unscissored command switch the test off again.
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    m_scissor = 1;
    // glClear obeys the depth mask, so if the last command had turned depth writes off, the depth
    // buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    m_depthWrite = 1;
    glClear(mask);
}

// Moves what was drawn from multisampled storage into the target's texture, then hands that
// texture to the render target. A pass on the screen or its picture has no m_target and only gets
// its framebuffer unbound.
void GlRenderer::EndPass(const ViewPass& pass) {
    const glm::ivec4 v = pass.viewport;
    if (m_cellTarget) {
        glDisable(GL_SCISSOR_TEST);
        m_scissor = 0;
        // Resolved where it was drawn, then copied into its place (OpenGL ES resolves only in place).
        if (m_cellTarget->msaaFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_cellTarget->msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_cellTarget->fbo);
            glBlitFramebuffer(0, 0, v.z, v.w, 0, 0, v.z, v.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            ++m_counts.copies;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_cellTarget->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_target->fbo);
        // A 64x64 cell at (128, 64) is copied from 0..64 both ways to x 128..192 and y 64..128;
        // the rest of the target stays as it was.
        glBlitFramebuffer(0, 0, v.z, v.w, v.x, v.y, v.x + v.z, v.y + v.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++m_counts.copies;
    } else if (m_target && m_target->msaaFbo) {
        glDisable(GL_SCISSOR_TEST);
        m_scissor = 0;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target->msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_target->fbo);
        // A pass draws only inside its viewport, so only that is resolved.
        glBlitFramebuffer(v.x, v.y, v.x + v.z, v.y + v.w, v.x, v.y, v.x + v.z, v.y + v.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++m_counts.copies;
    }
    // This comes after the blits, so the texture named by the handle already holds the pass's
    // resolved picture.
    if (m_target && pass.view.target) {
        pass.view.target->textureHandle = m_target->color;
        pass.view.target->renderedFrame = Time::frameCount();
    }
    m_target = m_cellTarget = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The flags remember what the program's uniforms hold, and -1 matches neither choice, so the first
// draw in a frame sets both. A change of fog colour or density within a frame would go unnoticed,
// since only the two flags are compared. Fog is turned off by a density of 0, not by another
// program.
void GlRenderer::SetFog(int8_t& fogged, int8_t& additive, GLint colorAt, GLint densityAt, bool fog, bool adds,
                        const SceneLighting& l) {
    // Additive things fade to nothing, not to the fog's colour.
    if (additive != int8_t(adds)) {
        additive = int8_t(adds);
        Vec3(m_counts.uniformUploads, colorAt, adds ? glm::vec3(0.0f) : l.fogColor);
    }
    if (fogged != int8_t(fog)) {
        fogged = int8_t(fog);
        Float(m_counts.uniformUploads, densityAt, fog ? l.fogDensity : 0.0f);
    }
}

// Uniforms are set in three layers, each only when it changes: camera and light per pass, material
// values per material, fog per draw. Each program keeps its own record, because a uniform's value
// belongs to the program it was set in.
void GlRenderer::DrawMesh(const RenderFrame& frame, const ViewPass& pass, size_t index, const DrawCommand& cmd) {
    const GlResources::GpuMesh* mesh = m_resources.Mesh(cmd.mesh);
    if (!mesh || !cmd.material) return;
    const MaterialState& m = *cmd.material;
    MeshProgram& p = MeshProgramFor(cmd.pipeline, m);
    UseProgram(p.program.id());
    const SceneLighting& l = frame.lighting;
    if (p.pass != index) {
        p.pass = index;
        Mat4(m_counts.uniformUploads, p.viewProjection, pass.viewProjection);
        Vec3(m_counts.uniformUploads, p.cameraPosition, pass.view.position);
        Vec3(m_counts.uniformUploads, p.sunDirection, l.sunDirection);
        Vec3(m_counts.uniformUploads, p.sunColor, l.sunColor);
        Vec3(m_counts.uniformUploads, p.ambientTop, l.ambientTop);
        Vec3(m_counts.uniformUploads, p.ambientBottom, l.ambientBottom);
    }
    // A range reaching past the frame's instances is dropped whole: starting at 8 with 4 instances
    // needs 12, so with only 10 uploaded nothing is drawn.
    if (cmd.instanceCount == 0 || size_t(cmd.firstInstance) + cmd.instanceCount > frame.instances.size()) return;
    int& uniforms = m_counts.uniformUploads;
    // Materials are compared by address, not by value, so one must keep its values while the frame
    // is drawn.
    if (p.material != &m) {
        p.material = &m;
        Vec4(uniforms, p.color, m.color);
        Vec4(uniforms, p.tilingOffset, m.tilingOffset);
        Vec3(uniforms, p.emission, m.emission);
        Float(uniforms, p.specular, m.specular);
        Float(uniforms, p.shininess, m.shininess);
        Float(uniforms, p.rim, m.rim);
    }
    SetFog(p.fogged, p.additive, p.fogColor, p.fogDensity, cmd.fog, cmd.blend == Blend::Additive, l);
    if (m.mainTexture) BindTexture(m_resources.Texture(m.mainTexture));
    ApplyState(cmd);
    glBindVertexArray(mesh->vao);
    // The instances' matrices, from the command's first: a column per attribute.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    const GLsizei stride = GLsizei(kInstanceFloats * sizeof(float));
    // Neither OpenGL 3.3 nor ES 3.0 can start a draw at a given instance, so the start goes into
    // the attribute pointers instead: first instance 3 begins at 3 * 25 * 4 = 300 bytes. This is
    // why the pointers are set anew for each draw.
    const size_t base = size_t(cmd.firstInstance) * kInstanceFloats * sizeof(float);
    for (GLuint column = 0; column < 7; ++column) {
        // Columns 0 to 3 are the model matrix with four floats each, 4 to 6 the normal matrix with
        // three. Column 5 lands on attribute 9 at float 16 + 3 = 19.
        const GLuint attribute = column < 4 ? kModelAttribute + column : kNormalAttribute + column - 4;
        const size_t offset = column < 4 ? column * 4 : 16 + (column - 4) * 3;
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, column < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset * sizeof(float)));
        // A divisor of 1 moves these attributes on once per instance rather than once per vertex.
        glVertexAttribDivisor(attribute, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(cmd.instanceCount));
    ++m_counts.drawCalls;
}

void GlRenderer::DrawQuads(const RenderFrame& frame, const ViewPass& pass, size_t index, const DrawCommand& cmd) {
    if (cmd.quadCount == 0) return;
    QuadProgram& p = cmd.pipeline == Pipeline::QuadSdf ? m_sdf : m_quad;
    UseProgram(p.program.id());
    if (p.pass != index) {
        p.pass = index;
        Mat4(m_counts.uniformUploads, p.viewProjection, pass.viewProjection);
        Vec3(m_counts.uniformUploads, p.cameraPosition, pass.view.position);
    }
    // Overlay quads are never fogged, whatever the command says.
    SetFog(p.fogged, p.additive, p.fogColor, p.fogDensity, cmd.fog && !pass.overlay, cmd.blend == Blend::Additive,
           frame.lighting);
    // When a command names several sources, the font wins over the render target and the target
    // over the plain texture; with none, the built-in white texture is used.
    GLuint texture = 0;
    if (cmd.texture.font) {
        texture = m_resources.FontAtlas(cmd.texture.font);
    } else if (cmd.texture.target) {
        texture = m_resources.TargetTexture(cmd.texture.target.get());
        if (!texture) return; // not drawn yet
    } else {
        texture = m_resources.Texture(cmd.texture.texture ? cmd.texture.texture : BuiltinTextures::White());
    }
    BindTexture(texture);
    ApplyState(cmd);
    glBindVertexArray(m_quadVao);
    // The offset is in bytes: first quad 10 starts at 10 * 6 * 4 = 240. The indices there already
    // point at that quad's own vertices, so no base vertex is needed.
    glDrawElements(GL_TRIANGLES, GLsizei(cmd.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(cmd.firstQuad) * 6 * sizeof(uint32_t)));
    ++m_counts.drawCalls;
}

void GlRenderer::DrawSky(const ViewPass& pass, const DrawCommand& cmd) {
    if (!cmd.material) return;
    const MaterialState& m = *cmd.material;
    UseProgram(m_sky.program.id());
    // Cutting the view down to 3x3 drops the camera's position, so the sky turns with the camera
    // but never shifts as it moves. The inverse leads from the screen back to view directions.
    const glm::mat4 rotationOnly = glm::mat4(glm::mat3(pass.view.view));
    Mat4(m_counts.uniformUploads, m_sky.inverse, glm::inverse(pass.view.projection * rotationOnly));
    Vec3(m_counts.uniformUploads, m_sky.top, m.top);
    Vec3(m_counts.uniformUploads, m_sky.horizon, m.horizon);
    Vec3(m_counts.uniformUploads, m_sky.bottom, m.bottom);
    Vec4(m_counts.uniformUploads, m_sky.cloudColor, m.cloudColor);
    Vec2(m_counts.uniformUploads, m_sky.tiling, m.skyTiling);
    Vec2(m_counts.uniformUploads, m_sky.offset, m.skyOffset);
    const TexturePtr& clouds = cmd.texture.texture ? cmd.texture.texture : BuiltinTextures::Clouds();
    const float viewAspect = pass.viewport.w > 0 ? float(pass.viewport.z) / float(pass.viewport.w) : 1.0f;
    const float textureAspect = clouds->height() > 0 ? float(clouds->width()) / float(clouds->height()) : 1.0f;
    // A 2:1 texture in a 16:9 view gives 2 / 1.78, about 1.13. The lower bound avoids a division
    // by zero when the viewport has no width.
    Float(m_counts.uniformUploads, m_sky.square, textureAspect / std::max(viewAspect, 1e-3f));
    BindTexture(m_resources.Texture(clouds));
    ApplyState(cmd);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_counts.drawCalls;
}

void GlRenderer::Draw(const RenderFrame& frame, RenderStats& stats) {
    if (!m_ready) return;
    DriverAllocations driver;
    m_counts = RenderStats{};
    m_resources.meshUploads = m_resources.textureUploads = 0;
    // Another part of the program may have touched GL state: start from known values.
    m_program = m_texture = 0;
    m_blend = m_depthTest = m_depthWrite = m_cull = m_offset = m_scissor = -1;
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Pass numbers start at 0 again each frame, so without this reset the first pass would match
    // last frame's record and keep its old camera and light.
    for (MeshProgram& p : m_mesh) {
        p.pass = SIZE_MAX;
        p.material = nullptr; // the same address may hold another material's values now
        p.fogged = p.additive = -1;
    }
    for (QuadProgram* p : {&m_quad, &m_sdf}) {
        p->pass = SIZE_MAX;
        p->fogged = p->additive = -1;
    }
    UploadQuads(frame);
    UploadInstances(frame);
    m_pictureTarget = frame.passes.empty() ? nullptr : PreparePicture(frame);
    m_presented = false;

    // A frame with no passes still clears the screen to opaque black. The scissor test and depth
    // mask are set first because both would limit the clear.
    if (frame.passes.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frame.width, frame.height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < frame.passes.size(); ++i) {
        const ViewPass& pass = frame.passes[i];
        BeginPass(frame, pass, i);
        for (size_t c = pass.firstCommand; c < pass.firstCommand + pass.commandCount; ++c) {
            const DrawCommand& cmd = frame.commands[c];
            switch (cmd.kind) {
            case DrawKind::Mesh: DrawMesh(frame, pass, i, cmd); break;
            case DrawKind::Quads: DrawQuads(frame, pass, i, cmd); break;
            case DrawKind::Sky: DrawSky(pass, cmd); break;
            }
        }
        EndPass(pass);
    }
    // Covers frames in which no overlay pass has put the picture on the screen; otherwise this
    // returns at once.
    PresentPicture(frame);
    glBindVertexArray(0);
    // Leaves the context with no scissor box and depth writes on, so that a clear made by other
    // code afterwards reaches the whole framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    m_scissor = 0;
    m_depthWrite = 1;

    stats.drawCalls = m_counts.drawCalls;
    stats.programSwitches = m_counts.programSwitches;
    stats.stateChanges = m_counts.stateChanges;
    stats.uniformUploads = m_counts.uniformUploads;
    stats.bufferUploads = m_counts.bufferUploads;
    stats.copies = m_counts.copies;
    // Upload counts are added to what `stats` already holds, while the fields above are
    // overwritten.
    stats.meshUploads += m_resources.meshUploads;
    stats.textureUploads += m_resources.textureUploads;
    // At 60 frames a second this comes round about once every five seconds.
    if (++m_frames % 300 == 0) m_resources.Sweep();
    if (!m_errorLogged) {
        // An error set aside by ResolveOntoScreen is reported before a newer one. After the first
        // warning the context is no longer asked here, so a fault repeating each frame doesn't
        // flood the log.
        const GLenum error = m_pendingError != GL_NO_ERROR ? m_pendingError : glGetError();
        m_pendingError = GL_NO_ERROR;
        if (error != GL_NO_ERROR) {
            Log::Warning("Renderer: OpenGL error " + std::to_string(error));
            m_errorLogged = true;
        }
    }
}

} // namespace Platform
