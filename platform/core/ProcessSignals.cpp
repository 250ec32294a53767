#include "platform/core/ProcessSignals.h"

#include <csignal>

namespace Platform {
namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int signal) { g_quitSignal = signal; }

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

void ProcessSignals::Install() {
    g_quitSignal = 0;
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    // The handler is reset by its signal: a game stuck on its way out still ends at the next one.
    quit.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : kQuitSignals) sigaction(signal, &quit, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

int ProcessSignals::quitSignal() { return g_quitSignal; }

const char* ProcessSignals::Name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace Platform
