/*
 * Ignores frame and stats, and only counts the calls to Draw().
 */
#include "platform/render/NullRenderer.h"

namespace Platform {

void NullRenderer::Draw(const RenderFrame& frame, RenderStats& stats) {
    (void)frame;
    (void)stats;
    ++m_frames;
}

} // namespace Platform
