/*
 * Stores a material's properties in four ordered tables, one per kind of value. Getters go through
 * Find, which supplies the neutral value for a missing name, and setters through Set, which also
 * raises the version. A reader can therefore compare versions to notice that the shader or a
 * property was set.
 */
#include "platform/mesh/Material.h"

namespace Platform {

namespace {
template <class T>
T Find(const Material::Table<T>& table, std::string_view property, T fallback) {
    // The tables' std::less<> comparator allows searching by string_view without building a
    // std::string.
    const auto it = table.find(property);
    return it != table.end() ? it->second : fallback;
}
} // namespace

Material::Material(std::string shader, std::string name) : m_shader(std::move(shader)), m_name(std::move(name)) {}

void Material::shader(std::string value) {
    m_shader = std::move(value);
    // Renaming the material, by contrast, leaves the version alone.
    ++m_version;
}

template <class T>
void Material::Set(Table<T>& table, std::string_view property, T value) {
    // Setting an existing property (every frame, for scrolling offsets) doesn't allocate.
    if (auto it = table.find(property); it != table.end())
        it->second = std::move(value);
    else
        table.emplace(std::string(property), std::move(value));
    // Rises even when the new value equals the stored one, since the two are not compared.
    ++m_version;
}

// Kinds don't exclude each other: one name can hold both a colour and a float, each in its own
// table.
bool Material::HasProperty(std::string_view property) const {
    return m_colors.contains(property) || m_floats.contains(property) || m_vectors.contains(property) ||
           m_textures.contains(property);
}

Color Material::GetColor(std::string_view property) const { return Find(m_colors, property, Color::white); }
void Material::SetColor(std::string_view property, const Color& value) { Set(m_colors, property, value); }
float Material::GetFloat(std::string_view property) const { return Find(m_floats, property, 0.0f); }
void Material::SetFloat(std::string_view property, float value) { Set(m_floats, property, value); }
glm::vec4 Material::GetVector(std::string_view property) const { return Find(m_vectors, property, glm::vec4(0.0f)); }
void Material::SetVector(std::string_view property, const glm::vec4& value) { Set(m_vectors, property, value); }
TexturePtr Material::GetTexture(std::string_view property) const { return Find(m_textures, property, TexturePtr()); }
void Material::SetTexture(std::string_view property, TexturePtr value) { Set(m_textures, property, std::move(value)); }

} // namespace Platform
