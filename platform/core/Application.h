#pragma once
#include <string>

namespace Platform {

// The running application as the game sees it.
class Application {
public:
    // The product's name, which the game gives at start, before the data folder is first
    // used: it names the data folder ($XDG_DATA_HOME/<name>), its lock file and the window.
    static const std::string& productName();
    static void productName(std::string value);

    // Ends the run at the end of this frame, through the normal quit path.
    static void Quit();
    static bool isQuitting();
    static bool isFocused();
};

} // namespace Platform
