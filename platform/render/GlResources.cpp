/*
 * Caches OpenGL objects in tables keyed by the raw address of their source, each entry holding a
 * weak pointer to it. A lookup checks that the source is alive and that its version, or a target's
 * size and sample count, still matches; otherwise it uploads or rebuilds before returning. Sweep()
 * drops entries whose source has died, so pointers returned earlier by Mesh() and Target() must
 * not be kept across it. Uploading and releasing need the GL context current, in the destructor
 * too, and uploads change the caller's texture and buffer bindings.
 */
#include "platform/render/GlResources.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/text/Font.h"

namespace Platform {
namespace {

constexpr size_t kMeshStride = 36; // position 12, normal 12, uv 8, colour 4

// Records one attribute in the bound vertex array. GL captures the buffer bound to GL_ARRAY_BUFFER
// at this call, so the vertex buffer must be bound first.
void Attribute(GLuint index, GLint size, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, GLsizei(kMeshStride),
                          reinterpret_cast<const void*>(offset));
}

// Clamps to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, where plain truncation would
// give 127.
uint8_t Byte(float v) { return uint8_t(v <= 0.0f ? 0 : v >= 1.0f ? 255 : int(v * 255.0f + 0.5f)); }

// Applies to the texture bound at the time. The minifying filter must be set, because GL's default
// expects mipmaps and only level 0 is ever uploaded here.
void Sampling(TextureFilter filter, TextureWrap wrap) {
    const GLint f = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

} // namespace

GlResources::~GlResources() { ReleaseAll(); }

void GlResources::ReleaseMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m.vao = m.vbo = m.ibo = 0;
}

void GlResources::ReleaseTarget(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.msaaFbo) glDeleteFramebuffers(1, &t.msaaFbo);
    if (t.color) glDeleteTextures(1, &t.color);
    GLuint rbs[] = {t.depth, t.msaaColor, t.msaaDepth};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    // Back to zero sizes and a null source, so the entry counts as stale and no deleted name is
    // left to be freed twice.
    t = GpuTarget{};
}

void GlResources::ReleaseAll() {
    for (auto& [key, m] : m_meshes) ReleaseMesh(m);
    for (auto& [key, t] : m_textures) glDeleteTextures(1, &t.id);
    for (auto& [key, t] : m_fonts) glDeleteTextures(1, &t.id);
    for (auto& [key, t] : m_targets) ReleaseTarget(t);
    m_meshes.clear();
    m_textures.clear();
    m_fonts.clear();
    m_targets.clear();
}

const GlResources::GpuMesh* GlResources::Mesh(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    GpuMesh& g = m_meshes[mesh.get()];
    // An unchanged mesh ends here, including one already refused: its version was stored as well,
    // so it is not validated again until it changes.
    if (!g.source.expired() && g.version == mesh->version()) return g.drawable ? &g : nullptr;
    // Reached for a new or changed mesh, or when a new mesh took the address of a dead one; in
    // that case the old GL names are reused for the new data.
    g.source = mesh;
    g.version = mesh->version();
    std::string why;
    if (!mesh->IsValid(&why) || mesh->triangleCount() == 0) {
        if (g.drawable || g.vao == 0) Log::Warning("Renderer: mesh '" + mesh->name() + "' not drawn: " + why);
        g.drawable = false;
        return nullptr;
    }
    const size_t n = mesh->vertexCount();
    // Shared by all mesh uploads, so its capacity is kept from one to the next.
    m_scratch.resize(n * kMeshStride);
    const auto& pos = mesh->vertices();
    const auto& nor = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& col = mesh->colors();
    for (size_t i = 0; i < n; ++i) {
        uint8_t* p = m_scratch.data() + i * kMeshStride;
        // Normals, texture coordinates and colours may each be empty, and then every vertex gets a
        // normal pointing up, uv 0,0 and white. If present they are indexed by vertex, so they
        // need an entry for each one.
        const float normal[3] = {nor.empty() ? 0.0f : nor[i].x, nor.empty() ? 1.0f : nor[i].y, nor.empty() ? 0.0f : nor[i].z};
        const float texcoord[2] = {uv.empty() ? 0.0f : uv[i].x, uv.empty() ? 0.0f : uv[i].y};
        std::memcpy(p, &pos[i], 12);
        std::memcpy(p + 12, normal, 12);
        std::memcpy(p + 24, texcoord, 8);
        const Color c = col.empty() ? Color::white : col[i];
        p[32] = Byte(c.r);
        p[33] = Byte(c.g);
        p[34] = Byte(c.b);
        p[35] = Byte(c.a);
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The vertex array must be bound before the index buffer, since the element buffer binding is
    // stored in it. Vertex 2 starts at byte 72 of the vertex buffer, with its colour at 72 + 32 =
    // 104.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_scratch.size()), m_scratch.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const auto& tri = mesh->triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(tri.size() * sizeof(uint32_t)), tri.data(), GL_STATIC_DRAW);
    Attribute(0, 3, GL_FLOAT, false, 0);
    Attribute(1, 3, GL_FLOAT, false, 12);
    Attribute(2, 2, GL_FLOAT, false, 24);
    Attribute(3, 4, GL_UNSIGNED_BYTE, true, 32);
    // Unbound so that a later element buffer binding elsewhere can't replace this mesh's index
    // buffer.
    glBindVertexArray(0);
    g.indexCount = GLsizei(tri.size());
    g.drawable = true;
    ++meshUploads;
    return &g;
}

GLuint GlResources::Texture(const TexturePtr& texture) {
    if (!texture) return 0;
    GpuTexture& g = m_textures[texture.get()];
    if (!g.source.expired() && g.version == texture->version()) return g.id;
    g.source = std::static_pointer_cast<const void>(texture);
    g.version = texture->version();
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    const int w = texture->width(), h = texture->height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (w > 0 && h > 0) {
        // The same size overwrites the existing storage instead of allocating it anew. A new entry
        // has size 0x0, so its first upload always takes the allocating branch.
        if (w == g.width && h == g.height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    } else {
        // An empty texture becomes one transparent pixel, so the name can still be sampled. The
        // source's own size is recorded below, not 1x1, so a later 1x1 image still allocates.
        const uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    }
    g.width = w;
    g.height = h;
    // Filter and wrap are read only during an upload, so they follow the texture's version just as
    // its pixels do.
    Sampling(texture->filter(), texture->wrap());
    ++textureUploads;
    return g.id;
}

GLuint GlResources::FontAtlas(const std::shared_ptr<const Font>& font) {
    if (!font) return 0;
    GpuTexture& g = m_fonts[font.get()];
    // Fonts are not compared by version: the atlas is uploaded once and kept while the font lives.
    if (!g.source.expired()) return g.id;
    g.source = std::static_pointer_cast<const void>(font);
    const FontAtlasImage& atlas = font->atlas();
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are one byte per pixel with no padding. With an alignment of 4, a 5 pixel wide atlas
    // would be read as 8 bytes per row, skewing it and running past its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas.width > 0 && atlas.height > 0 && atlas.pixels.size() >= size_t(atlas.width) * atlas.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels.data());
    } else {
        const uint8_t empty = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    Sampling(TextureFilter::Bilinear, TextureWrap::Clamp);
    ++textureUploads;
    return g.id;
}

// Makes a sampled framebuffer and, for more than one sample, a multisampled one beside it. On
// failure the objects made so far stay in `t` for the caller to release. Framebuffer 0 is bound on
// return.
bool GlResources::BuildTarget(GpuTarget& t, int width, int height, int samples) {
    t.width = width;
    t.height = height;
    t.samples = samples;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Sampling(TextureFilter::Bilinear, TextureWrap::Clamp);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 1) {
        glGenRenderbuffers(1, &t.msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &t.msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &t.msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msaaDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Fall back to drawing straight into the texture.
            glDeleteFramebuffers(1, &t.msaaFbo);
            glDeleteRenderbuffers(1, &t.msaaColor);
            glDeleteRenderbuffers(1, &t.msaaDepth);
            // A zero msaaFbo marks the fallback. t.samples keeps the requested count, so Target()
            // does not see a mismatch and rebuild at every call.
            t.msaaFbo = t.msaaColor = t.msaaDepth = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return ok;
}

GLuint GlResources::TargetTexture(const RenderTarget* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && !it->second.source.expired() ? it->second.color : 0;
}

GlResources::GpuTarget* GlResources::Target(const RenderTargetPtr& target, int samples) {
    // Sizes outside 1..8192 are refused before an entry is made.
    if (!target || target->width <= 0 || target->height <= 0 || target->width > 8192 || target->height > 8192)
        return nullptr;
    GpuTarget& t = m_targets[target.get()];
    const bool stale =
        t.source.expired() || t.width != target->width || t.height != target->height || t.samples != samples;
    if (stale) {
        // Released before the source is set, because releasing resets the whole entry.
        ReleaseTarget(t);
        t.source = target;
        if (!BuildTarget(t, target->width, target->height, samples)) {
            Log::Warning("Renderer: can't make a render target of " + std::to_string(target->width) + "x" +
                         std::to_string(target->height));
            // Erasing the entry does not free GL objects, so they are released first. `t` dangles
            // after the erase.
            ReleaseTarget(t);
            m_targets.erase(target.get());
            return nullptr;
        }
    }
    return &t;
}

void GlResources::Sweep() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.source.expired()) {
            ReleaseMesh(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    // Textures and font atlases share an entry type, so one loop serves both. The entry has no
    // destructor that frees its name, hence the delete before the erase.
    for (auto* table : {&m_textures, &m_fonts}) {
        for (auto it = table->begin(); it != table->end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = table->erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second.source.expired()) {
            ReleaseTarget(it->second);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Platform
