#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Brindo::Scene::MainScene::UI {

// The opponents' names: the authored text "nicknames", one name a line, read once on first
// use and kept for the life of the process.
class NicknameGenerator {
public:
    // The text under the resources folder.
    static constexpr std::string_view kFile = "nicknames.txt";
    // Given when the text is missing or holds no name.
    static constexpr std::string_view kFallbackName = "Rival";

    // Reads the names (again).
    static void Init();
    // A name drawn uniformly from the list.
    static std::string GetRandomNickname();
    static const std::vector<std::string>& NickNames();

    // The names of a text: split at line feeds, carriage returns removed, empty lines dropped.
    static std::vector<std::string> Parse(std::string_view text);

private:
    static inline std::vector<std::string> m_nicknames;
    static inline bool m_initialized = false;
};

} // namespace Brindo::Scene::MainScene::UI
