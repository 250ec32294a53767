/*
 * Runs the game's sound and atlas making on two threads that start in the constructor. A standard
 * exception in either is logged as a warning, and the program goes on.
 */
#include "runner/StartupWork.h"

#include <exception>
#include <string>

#include "gameplay/GameClips.h"
#include "platform/core/Log.h"
#include "platform/text/Font.h"
#include "ui/framework/GameIcons.h"

namespace Runner {
namespace {

// What failed is made again on first use, where its own error shows.
template <class Work>
void Guarded(Work&& work) {
    // An exception that left a thread's function would end the program.
    try {
        work();
    } catch (const std::exception& e) {
        Platform::Log::Warning(std::string("Start-up work stopped: ") + e.what());
    }
}

} // namespace

StartupWork::StartupWork() : m_sounds(&StartupWork::MakeSounds), m_atlases(&StartupWork::MakeAtlases) {}

StartupWork::~StartupWork() { Finish(); }

void StartupWork::Finish() {
    // A joined thread is no longer joinable, so Finish may be called by hand and again by the
    // destructor.
    if (m_sounds.joinable()) m_sounds.join();
    if (m_atlases.joinable()) m_atlases.join();
}

void StartupWork::MakeSounds() {
    Guarded([] { Brindo::GameClips::MakeAll(); });
}

void StartupWork::MakeAtlases() {
    Guarded([] {
        Platform::Font::Default();
        Brindo::UI::GameIcons::MakeAtlas();
    });
}

} // namespace Runner
