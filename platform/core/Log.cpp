/*
 * Sends each line to the innermost capture or else to stderr, and also to the log file when one is
 * open. The four level functions all go through Write, which works on shared globals without a
 * lock.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace Platform {
namespace {
std::FILE* g_file = nullptr;
Log::Capture* g_capture = nullptr;
Log::Level g_consoleLevel = Log::Level::Info;

const char* Prefix(Log::Level level) {
    switch (level) {
    case Log::Level::Warning: return "warning: ";
    case Log::Level::Error: return "error: ";
    case Log::Level::Debug: return "debug: ";
    default: return "";
    }
}
} // namespace

void Log::Debug(std::string_view text) { Write(Level::Debug, text); }
void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    // A capture takes lines of every level; the console level filters only what goes to stderr.
    if (g_capture) {
        g_capture->m_lines.push_back({level, std::string(text)});
    } else if (level >= g_consoleLevel) {
        // The view needn't end in a null character, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    }
    if (g_file) {
        std::fprintf(g_file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
        // Flushed per line, so that a crash doesn't lose the lines before it.
        std::fflush(g_file);
    }
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetConsoleLevel(Level level) { g_consoleLevel = level; }

// Captures nest: each remembers the one it replaced and puts it back, so they must end in reverse
// order of their creation.
Log::Capture::Capture() : m_previous(g_capture) { g_capture = this; }
Log::Capture::~Capture() { g_capture = m_previous; }

bool Log::Capture::Contains(std::string_view text) const {
    for (const auto& line : m_lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace Platform
