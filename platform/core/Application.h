#pragma once

namespace Platform {

// The running application as the game sees it.
class Application {
public:
    // Ends the run at the end of this frame, through the normal quit path.
    static void Quit();
    static bool isQuitting();
    static bool isFocused();
};

} // namespace Platform
