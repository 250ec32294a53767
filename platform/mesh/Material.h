#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/mesh/CreationId.h"
#include "platform/mesh/Texture.h"

namespace Platform {

// A shader name and named properties: colours, floats, vectors and textures ("_Color0",
// "_Offset", "_Tiling", "_MainTex"...). Reading a property that isn't set gives a neutral
// value: white, 0, the zero vector, no texture. Copying a material copies its properties;
// textures are shared. Every change bumps version().
class Material {
public:
    static constexpr std::string_view kColor = "_Color0";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string shader = "Lit", std::string name = "");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& shader() const { return m_shader; }
    void shader(std::string value);
    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }

    // True when a property of any kind has this name.
    bool HasProperty(std::string_view property) const;

    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    glm::vec4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, const glm::vec4& value);
    TexturePtr GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr value);

    // The main colour ("_Color0") and texture ("_MainTex").
    Color color() const { return GetColor(kColor); }
    void color(const Color& value) { SetColor(kColor, value); }
    TexturePtr mainTexture() const { return GetTexture(kMainTexture); }
    void mainTexture(TexturePtr value) { SetTexture(kMainTexture, std::move(value)); }

    // For the renderer.
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;
    const Table<Color>& colors() const { return m_colors; }
    const Table<float>& floats() const { return m_floats; }
    const Table<glm::vec4>& vectors() const { return m_vectors; }
    const Table<TexturePtr>& textures() const { return m_textures; }

    uint64_t version() const { return m_version; }
    // Given at creation (a copy gets its own), see CreationId.
    uint32_t id() const { return m_id.value(); }

private:
    template <class T>
    void Set(Table<T>& table, std::string_view property, T value);

    std::string m_shader;
    std::string m_name;
    Table<Color> m_colors;
    Table<float> m_floats;
    Table<glm::vec4> m_vectors;
    Table<TexturePtr> m_textures;
    uint64_t m_version = 1;
    CreationId m_id;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Platform
