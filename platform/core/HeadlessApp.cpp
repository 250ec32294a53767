/*
 * Drives an engine frame by frame on a clock with a fixed step, with no waiting between frames in
 * its own loops.
 */
#include "platform/core/HeadlessApp.h"

#include <cmath>

namespace Platform {

HeadlessApp::HeadlessApp(double frameSeconds) : m_clock(frameSeconds), m_engine(m_clock) {}
HeadlessApp::~HeadlessApp() = default;

bool HeadlessApp::LoadScene(std::string_view name) {
    const SceneInfo* info = SceneManager::Find(name);
    if (!info) return false;
    m_engine.LoadSceneNow(*info);
    return true;
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine.Frame();
}

void HeadlessApp::StepSeconds(double seconds) {
    // Part frames round up, and the small margin absorbs division error: half a second at 1/60
    // gives 30 frames even if the quotient lands just above 30.
    Step(int(std::ceil(seconds / m_clock.frameSeconds() - 1e-6)));
}

bool HeadlessApp::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        m_engine.Frame();
    }
    return done();
}

} // namespace Platform
