#pragma once
#include <thread>

namespace Runner {

// Start-up work that needs no window: the game's sounds (the music alone takes tens of
// milliseconds to synthesize), the font's distance-field atlas and the sprite atlas with the
// game's icons. Each would be made on first use, as the first scene is built; here they are
// made on two threads of their own (the sounds; the atlases) while the window and its GL
// context open. The work is done before the first scene is built (Finish), so the scene finds
// the very same things made.
class StartupWork {
public:
    StartupWork();
    ~StartupWork();  // waits for the work
    StartupWork(const StartupWork&) = delete;
    StartupWork& operator=(const StartupWork&) = delete;

    // Waits until the work is done; nothing it makes may be used before.
    void Finish();

    // The work itself, on the calling thread.
    static void MakeSounds();
    static void MakeAtlases();

private:
    std::thread m_sounds;
    std::thread m_atlases;
};

} // namespace Runner
