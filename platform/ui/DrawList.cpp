/*
 * Gathers the interface's quads into one flat array and cuts it into runs: Begin opens a command,
 * Add appends quads to it, and End closes it. With no command open, Add does nothing.
 */
#include "platform/ui/DrawList.h"

namespace Platform::UI {

void DrawList::Clear() {
    m_commands.clear();
    m_quads.clear();
    m_open = false;
    ++m_version;
}

// The returned reference points into m_commands, so fill it in before the next Begin, which may
// move the storage.
DrawCommand& DrawList::Begin(const Graphic* source, DrawKind kind, const Rect* clip, int sortingOrder) {
    if (m_open) End();
    DrawCommand& c = m_commands.emplace_back();
    c.kind = kind;
    c.source = source;
    c.clipped = clip != nullptr;
    if (clip) c.clipRect = *clip;
    // With 8 quads stored, firstQuad is 8 and three Adds cover 8 to 10.
    c.firstQuad = uint32_t(m_quads.size());
    c.sortingOrder = sortingOrder;
    m_open = true;
    return c;
}

void DrawList::Add(const glm::mat4& toScreen, const std::array<glm::vec2, 4>& positions,
                   const std::array<glm::vec2, 4>& uvs, const Color& color) {
    if (!m_open) return;
    DrawQuad& q = m_quads.emplace_back();
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec4 p = toScreen * glm::vec4(positions[i], 0.0f, 1.0f);
        q.v[i].position = glm::vec2(p);
        q.v[i].uv = uvs[i];
    }
    q.color = color;
    ++m_commands.back().quadCount;
}

void DrawList::End() {
    if (!m_open) return;
    m_open = false;
    if (m_commands.back().quadCount == 0) m_commands.pop_back();
}

} // namespace Platform::UI
