#include "runner/StartupWork.h"

#include <exception>
#include <string>

#include "gameplay/GameClips.h"
#include "platform/core/Log.h"
#include "platform/text/Font.h"
#include "ui/framework/GameIcons.h"

namespace Runner {

StartupWork::StartupWork() : m_thread(&StartupWork::Run) {}

StartupWork::~StartupWork() { Finish(); }

void StartupWork::Finish() {
    if (m_thread.joinable()) m_thread.join();
}

void StartupWork::Run() {
    try {
        Brindo::GameClips::MakeAll();
        Platform::Font::Default();
        Brindo::UI::GameIcons::MakeAtlas();
    } catch (const std::exception& e) {
        // What failed is made again on first use, where its own error shows.
        Platform::Log::Warning(std::string("Start-up work stopped: ") + e.what());
    }
}

} // namespace Runner
