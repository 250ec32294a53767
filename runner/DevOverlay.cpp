/*
 * Builds a text panel on a canvas of its own and rewrites its text from the running game. Create
 * leaves the panel inactive; Toggle flips it and restarts the measurement; Update gathers frame
 * times while the panel is shown and, once kRefreshSeconds have passed, has Describe compose the
 * text. Describe looks up the renderer, game, level and rider afresh at each call, so none of them
 * has to exist when the overlay is made.
 */
#include "runner/DevOverlay.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Build.h"
#include "ui/framework/UIStyle.h"

namespace Style = Brindo::UI::Style;

namespace Runner {
namespace {

constexpr glm::vec2 kPanelSize{620.0f, 330.0f};
constexpr float kMargin = 24.0f;
constexpr int kFontSize = Style::kFontSmall;
constexpr Platform::Color kPanelColor{0.0f, 0.0f, 0.0f, 0.6f};

std::string Line(const char* format, auto... values) {
    // Holds 159 characters and the terminator; snprintf cuts a longer result, its closing newline
    // included. The values pass through C varargs, so callers hand over c_str() and plain numbers,
    // never a std::string.
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

DevOverlay* DevOverlay::Create() {
    Platform::UI::Canvas* canvas = Brindo::Build::ScreenCanvas("DevOverlay", kSortingOrder);
    Platform::GameObject* root = canvas->gameObject();
    Platform::GameObject::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<DevOverlay>();
    Platform::UI::RectTransform* panel =
        Style::MakeRect("Panel", root->transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kMargin}, kPanelSize);
    Style::RoundedBox(panel, kPanelColor, Style::kRadiusSmall);
    Platform::UI::RectTransform* lines = Style::Stretched("Lines", panel, kMargin * 0.75f);
    Platform::UI::Text* label = Style::Label(lines, "", kFontSize, Style::kLabel, Style::kInk, Platform::TextAnchor::UpperLeft);
    label->wrap(false);
    overlay->m_panel = Platform::Ref<Platform::GameObject>(panel->gameObject());
    overlay->m_label = Platform::Ref<Platform::UI::Text>(label);
    // Hides the panel, not the root that carries this component and is kept across scenes.
    panel->gameObject()->SetActive(false);
    return overlay;
}

bool DevOverlay::shown() const {
    const Platform::GameObject* panel = m_panel.get();
    return panel && panel->activeSelf();
}

void DevOverlay::Toggle() {
    Platform::GameObject* panel = m_panel.get();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    // Update counts nothing while hidden, so starting from zero makes the first figures cover just
    // the time since the panel appeared.
    m_elapsed = m_worst = 0.0f;
    m_frames = 0;
    // Fills the text at once instead of leaving it stale for a quarter second; the three timings
    // read 0 until the first refresh. When hiding, the last text stays in m_lines.
    if (panel->activeSelf()) m_lines = Describe(0.0f, 0.0f, 0.0f);
    if (Platform::UI::Text* label = m_label.get()) label->text(m_lines);
}

void DevOverlay::Update() {
    if (!shown()) return;
    const float dt = Platform::Time::unscaledDeltaTime();
    m_elapsed += dt;
    m_worst = std::max(m_worst, dt);
    ++m_frames;
    if (m_elapsed < kRefreshSeconds) return;
    // At least one frame and kRefreshSeconds have gone by here, so neither divisor is zero. For
    // example, 15 frames in 0.25 s give 60 fps and a mean of 16.7 ms; one frame of 0.5 s gives 2
    // fps, with mean and worst both 500 ms.
    m_lines = Describe(float(m_frames) / m_elapsed, 1000.0f * m_elapsed / float(m_frames), 1000.0f * m_worst);
    if (Platform::UI::Text* label = m_label.get()) label->text(m_lines);
    m_elapsed = m_worst = 0.0f;
    m_frames = 0;
}

std::string DevOverlay::Describe(float fps, float meanMs, float worstMs) const {
    std::string out = Line("%.0f fps, frame %.1f ms (worst %.1f)\n", double(fps), double(meanMs), double(worstMs));
    if (const auto* render = Platform::Engine::FindModule<Platform::RenderSystem>())
        out += Line("%d draw calls, %d triangles\n", render->stats().drawCalls, render->stats().triangles);
    const Brindo::GameManager* game = Brindo::GameManager::Instance();
    if (!game) return out + "no game\n";
    const Brindo::Level* level = game->level();
    // Level indices start from 0 and are shown from 1, as --level counts them.
    out += Line("%s, level %d %s\n", Brindo::GameManager::GameStateName(game->gameState()).c_str(),
                int(game->currentLevelIndex()) + 1, level ? level->gameObject()->name().c_str() : "(loading)");
    const Brindo::PlayerController* rider = level ? level->player.get() : nullptr;
    // With no level or no rider yet, the text ends after the game's line.
    if (!rider) return out;
    out += Line("speed %.1f mph%s\n", double(rider->speed()), rider->crashed() ? ", crashed" : rider->inAir() ? ", in the air" : "");
    const Platform::BezierSpline* road = rider->currentSpline();
    const Platform::BezierWalker* walker = rider->walker();
    if (road && walker) {
        const float length = road->length();
        out += Line("%s\n", road->gameObject()->name().c_str());
        // The walker's place is a share of the road, so 0.25 on a road of length 200 reads "at
        // 50.0 of 200.0". The side is the signed local x of movingWidth, or 0 when there is none.
        out += Line("at %.1f of %.1f, side %+.2f\n", double(walker->normalizedT() * length), double(length),
                    double(rider->movingWidth() ? rider->movingWidth()->localPosition().x : 0.0f));
    }
    const glm::vec3 p = rider->transform()->position();
    out += Line("position %.1f %.1f %.1f", double(p.x), double(p.y), double(p.z));
    return out;
}

} // namespace Runner
