#pragma once

namespace Platform {

// The signals a desktop process gets from outside. SIGTERM, SIGINT and SIGHUP ask the game
// to quit; the loop that polls quitSignal() ends through the normal quit path, so the game
// saves (a second one ends the process at once). SIGXFSZ is ignored: a write past the
// file-size limit then fails with an error, keeping the old file, instead of killing the game.
class ProcessSignals {
public:
    static void Install();
    // The quit signal received since Install, 0 for none.
    static int quitSignal();
    // Its name, such as "SIGTERM".
    static const char* Name(int signal);
};

} // namespace Platform
