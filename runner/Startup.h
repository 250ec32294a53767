#pragma once
#include <string>
#include <vector>

#include "platform/services/SystemLocale.h"
#include "runner/Options.h"

namespace Platform {
class Engine;
}

namespace Runner {

// The steps every run of the game takes, in the window and in the browser alike. Each
// returns 0 when it went well, else the exit code after printing why.

// Before the engine: the product's name, the log file, the data folder (taken as its one
// writer), the random seed and the culture (the one --lang names, else the first of the
// system's preferred locales, then of the locale environment variables, that the game knows).
int PrepareRun(const Options& o, const std::vector<Platform::LocaleTag>& preferredLocales,
               const Platform::EnvironmentReader& environment);
// The index of the level --level names: a number from 1, or a name of `levels`; -1 and why
// in `error` when there is no such level.
int LevelIndexOf(const std::string& level, const std::vector<std::string>& levels, std::string& error);
// The same for the catalogue's levels.
int ChosenLevelIndex(const std::string& level, std::string& error);
// The game's data and scenes, the level --level chooses, the scene opened after start-up, the
// mixer service.
int LoadGame(const Options& o);
// With the engine made: the wall clock, the first scene and the bot.
int StartGame(Platform::Engine& engine, const Options& o);

// After the engine: the wall clock back, the data folder let go, the log closed.
void FinishRun();

// The run is over: the game quit (or was told to by a signal), or the frames or seconds
// asked for have passed.
bool ShouldStop(const Options& o, Platform::Engine& engine, int frames);
// The observable state (--state-json) after `frames` frames.
std::string StateJson(int frames);

} // namespace Runner
