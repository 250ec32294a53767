#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"

namespace Platform {

// Draws frames with OpenGL 3.3 core (ES 3.0 subset) into the current context's default
// framebuffer and into render targets. Create and destroy it with its context current.
// The frame's quality says how: with multisampling, or a picture smaller than the screen,
// the screen's views draw into a picture of their own that is resolved and scaled onto the
// screen (the interface over it, at the screen's size); render targets take the same
// multisampling. The window itself needs none.
class GlRenderer : public RenderBackend {
public:
    GlRenderer() = default;
    ~GlRenderer() override;

    // Compiles the programs and makes the shared buffers; false with `error` when the
    // context can't run them.
    bool Initialize(std::string& error);
    bool initialized() const { return m_ready; }

    void Draw(const RenderFrame& frame, RenderStats& stats) override;
    const char* name() const override { return "opengl"; }

    GlResources& resources() { return m_resources; }

private:
    struct MeshProgram {
        GlProgram program;
        GLint viewProjection = -1, color = -1, mainTex = -1, tilingOffset = -1,
              emission = -1, cameraPosition = -1, fogColor = -1, fogDensity = -1, sunDirection = -1, sunColor = -1,
              ambientTop = -1, ambientBottom = -1, specular = -1, shininess = -1, rim = -1;
        size_t pass = SIZE_MAX;
        // What the material and fog uniforms hold, so a run of draws of one material sets them once.
        const MaterialState* material = nullptr;
        int8_t fogged = -1, additive = -1; // -1: not set this frame
    };
    struct QuadProgram {
        GlProgram program;
        GLint viewProjection = -1, cameraPosition = -1, texture = -1, fogColor = -1, fogDensity = -1;
        size_t pass = SIZE_MAX;
        int8_t fogged = -1, additive = -1;
    };
    struct SkyProgram {
        GlProgram program;
        GLint inverse = -1, top = -1, horizon = -1, bottom = -1, clouds = -1, cloudColor = -1, tiling = -1, offset = -1,
              square = -1;
    };

    bool BuildMesh(MeshProgram& p, const char* defines, std::string& error);
    bool BuildQuad(QuadProgram& p, const char* defines, std::string& error);
    // The screen's picture for this frame's quality; null when the screen is drawn on directly.
    GlResources::GpuTarget* PreparePicture(const RenderFrame& frame);
    // Resolves the picture and puts it on the screen, scaled to its size.
    void PresentPicture(const RenderFrame& frame);
    // Draws a picture smaller than the screen over all of it.
    void DrawUpscaled(const GlResources::GpuTarget& target, const RenderFrame& frame);
    // The pass draws a part of a multisampled picture, which it clears first.
    static bool DrawsACell(const RenderFrame& frame, const ViewPass& pass);
    // Resolves a multisampled picture of the screen's size straight onto it, skipping the
    // copy through its texture; false when the context can't (then nothing was drawn).
    bool ResolveOntoScreen(const GlResources::GpuTarget& target);
    // The pass's sky writes every pixel that what is drawn before it leaves, none of which
    // blends: the colour needs no clear. Always false on the web, where a clear is cheaper.
    static bool SkyCoversPass(const RenderFrame& frame, const ViewPass& pass);
    void BeginPass(const RenderFrame& frame, const ViewPass& pass, size_t index);
    void EndPass(const ViewPass& pass);
    void DrawMesh(const RenderFrame& frame, const ViewPass& pass, size_t index, const DrawCommand& cmd);
    void DrawQuads(const RenderFrame& frame, const ViewPass& pass, size_t index, const DrawCommand& cmd);
    void DrawSky(const ViewPass& pass, const DrawCommand& cmd);
    void UploadQuads(const RenderFrame& frame);
    void UploadInstances(const RenderFrame& frame);
    void ApplyState(const DrawCommand& cmd);
    // The fog uniforms of a program for a draw, set only when they change.
    void SetFog(int8_t& fogged, int8_t& additive, GLint colorAt, GLint densityAt, bool fog, bool adds,
                const SceneLighting& lighting);
    void UseProgram(GLuint id);
    void BindTexture(GLuint id);

    // The mesh programs are variants of one shader, each leaving out what a material doesn't
    // use (a texture, highlights and rim): terms that would add nothing, and that a software
    // renderer pays for at every pixel.
    enum MeshVariant : size_t { kUnlit = 1, kTextured = 2, kShiny = 4, kMeshVariants = 8 };
    MeshProgram& MeshProgramFor(Pipeline pipeline, const MaterialState& material);

    bool m_ready = false;
    std::array<MeshProgram, kMeshVariants> m_mesh;
    QuadProgram m_quad, m_sdf;
    SkyProgram m_sky;
    GlProgram m_upscale;
    GlResources m_resources;
    GLuint m_quadVao = 0, m_quadVbo = 0, m_quadIbo = 0, m_emptyVao = 0;
    size_t m_quadCapacity = 0;      // vertices the buffer holds
    size_t m_quadIndexCapacity = 0; // quads the index buffer covers
    GLuint m_instanceVbo = 0;
    size_t m_instanceCapacity = 0;     // instances the buffer holds
    std::vector<float> m_instanceData; // model and normal matrix of each instance
    GlResources::GpuTarget* m_target = nullptr;
    GlResources::GpuTarget* m_cellTarget = nullptr; // scratch the pass draws on, or null
    RenderTargetPtr m_cell = RenderTarget::Create("Cell", 1, 1);
    RenderTargetPtr m_picture = RenderTarget::Create("Screen", 1, 1);
    GlResources::GpuTarget* m_pictureTarget = nullptr; // this frame's, or null
    bool m_presented = false;                          // the picture is on the screen
    float m_scale = 1.0f;                              // of what is being drawn, against the frame
    // State cache
    GLuint m_program = 0, m_texture = 0;
    int m_blend = -1, m_depthTest = -1, m_depthWrite = -1, m_cull = -1, m_offset = -1, m_scissor = -1;
    int m_frames = 0;
    RenderStats m_counts; // this frame's GL work
    bool m_errorLogged = false;
    GLenum m_pendingError = GL_NO_ERROR;
    int m_resolveOntoScreen = -1; // -1: not tried yet; 0: the context refused it; 1: done so
};

} // namespace Platform
