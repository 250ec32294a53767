#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/camera/RenderTarget.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/Texture.h"
#include "platform/render/GlApi.h"

namespace Platform {

class Font;

// GPU copies of meshes, textures, font atlases and render targets, uploaded once per
// version of their source and dropped when the source is gone.
class GlResources {
public:
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool drawable = false;
    };
    struct GpuTarget {
        std::weak_ptr<RenderTarget> source;
        int width = 0, height = 0, samples = 0;
        GLuint fbo = 0, color = 0, depth = 0;             // what is sampled afterwards
        GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0; // drawn into when multisampled
    };

    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // The mesh's vertex array, uploaded when new or changed; nullptr when it can't be drawn.
    const GpuMesh* Mesh(const MeshPtr& mesh);
    // The texture to sample: the uploaded pixels.
    GLuint Texture(const TexturePtr& texture);
    // What a render target last drew (0 before it was drawn).
    GLuint TargetTexture(const RenderTarget* target) const;
    GLuint FontAtlas(const std::shared_ptr<const Font>& font);
    // The target's framebuffer, made or remade to its size.
    GpuTarget* Target(const RenderTargetPtr& target, int samples);

    // Frees what belongs to sources that are gone.
    void Sweep();
    void ReleaseAll();

    int meshUploads = 0;
    int textureUploads = 0;

private:
    struct GpuTexture {
        std::weak_ptr<const void> source;
        uint64_t version = 0;
        GLuint id = 0;
        int width = 0, height = 0;
    };
    static void ReleaseMesh(GpuMesh& m);
    static void ReleaseTarget(GpuTarget& t);
    bool BuildTarget(GpuTarget& t, int width, int height, int samples);

    std::unordered_map<const Platform::Mesh*, GpuMesh> m_meshes;
    std::unordered_map<const void*, GpuTexture> m_textures;
    std::unordered_map<const void*, GpuTexture> m_fonts;
    std::unordered_map<const void*, GpuTarget> m_targets;
    std::vector<uint8_t> m_scratch;
};

} // namespace Platform
