/*
 * Loads a list of names from a text resource and draws from it. The list and its flag are static,
 * so all callers share them, and the flag is set even when reading fails: a missing file is
 * reported once, not at each draw.
 */
#include "ui/menus/NicknameGenerator.h"

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

} // namespace

std::vector<std::string> NicknameGenerator::Parse(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    // The test includes text.size() so that a last line without a line feed is handled like the
    // others. "A\r\n\nB" gives "A", drops the empty line, gives "B", then start becomes 6, past
    // the size of 5, and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string name(text.substr(start, end - start));
        name.erase(std::remove(name.begin(), name.end(), '\r'), name.end());
        if (!name.empty()) names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

void NicknameGenerator::Init() {
    const std::string path = Platform::Files::Resource(kFile);
    std::string error;
    const std::optional<std::string> text = Platform::Files::ReadText(path, kMaxFileBytes, error);
    m_nicknames = text ? Parse(*text) : std::vector<std::string>{};
    m_initialized = true;
    if (!text) Platform::Log::Error("NicknameGenerator - can't read " + path + ": " + error);
    else if (m_nicknames.empty()) Platform::Log::Error("NicknameGenerator - " + path + " holds no name");
}

const std::vector<std::string>& NicknameGenerator::NickNames() {
    if (!m_initialized) Init();
    return m_nicknames;
}

std::string NicknameGenerator::GetRandomNickname() {
    const std::vector<std::string>& names = NickNames();
    // An empty list has no element to index, so this test must come before the draw.
    if (names.empty()) return std::string(kFallbackName);
    return names[size_t(Platform::Random::Range(0, int(names.size())))];
}

} // namespace Brindo::Scene::MainScene::UI
