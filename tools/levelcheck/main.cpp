// levelcheck: loads and rides the authored levels without the engine, and prints per level
// the duration, top speed, gates, switches and pickups of a best-gates ride, how a
// worst-gates ride ends, and the range of speeds any choice of gates gives.
//
//   levelcheck [--verbose] [--start-speed N] [--assets DIR] [--map PATH] [LEVEL.json ...]
//
// Without files it checks every level of the catalogue (DIR/config/game_assets.json,
// `gameLevels`), DIR being the assets folder. --map draws each level from above: PATH is
// the picture (FILE.png) for one level, or a folder that gets <level>.png for each.
// Exit code 0 when every level passes.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "data/ConfigError.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "LevelMap.h"
#include "gameplay/track/LevelChecker.h"
#include "platform/core/Files.h"

namespace {

void Usage() {
    std::cerr << "usage: levelcheck [--verbose] [--start-speed N] [--assets DIR] [--map FILE.png|DIR] [LEVEL.json ...]\n";
}

// The game's own default.
const float kFallbackStartSpeed = float(Brindo::GameSettings{}.playerStartSpeed);

// The start speed of the game configuration, the fallback when it can't be read.
float ConfiguredStartSpeed(const std::string& assets) {
    try {
        const auto config = Brindo::GameConfig::LoadFile(Platform::Files::Join(assets, "config/game_config.json"));
        return float(config->game.playerStartSpeed);
    } catch (const Brindo::ConfigError& e) {
        std::cerr << "levelcheck: " << e.what() << "; start speed " << kFallbackStartSpeed << "\n";
        return kFallbackStartSpeed;
    }
}

bool IsPicture(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

} // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    float startSpeed = -1.0f;
    std::string assets = Platform::Files::ResourcesPath();
    std::vector<std::string> files;
    std::string map;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--start-speed" && i + 1 < argc) {
            startSpeed = std::strtof(argv[++i], nullptr);
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--map" && i + 1 < argc) {
            map = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            Usage();
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (!(startSpeed > 0.0f)) startSpeed = ConfiguredStartSpeed(assets);

    if (files.empty()) {
        try {
            const auto catalogue = Brindo::GameAssets::LoadFile(Platform::Files::Join(assets, "config/game_assets.json"));
            for (const std::string& name : catalogue->gameLevels)
                files.push_back(Platform::Files::Join(assets, "levels/" + name + ".json"));
        } catch (const Brindo::ConfigError& e) {
            std::cerr << "levelcheck: " << e.what() << "\n";
            return 2;
        }
    }

    const bool onePicture = IsPicture(map);
    if (onePicture && files.size() != 1) {
        std::cerr << "levelcheck: --map " << map << " draws one level; give one LEVEL.json, or a folder for all\n";
        return 2;
    }
    int failed = 0;
    std::cout << "start speed " << startSpeed << "\n";
    for (const std::string& file : files) {
        const Brindo::LevelChecker::Report report = Brindo::LevelChecker::CheckFile(file, startSpeed);
        std::cout << Brindo::LevelChecker::Describe(report, verbose);
        if (!report.ok()) ++failed;
        if (!map.empty() && report.level) {
            const std::string picture = onePicture ? map : Platform::Files::Join(map, report.name + ".png");
            std::string error;
            if (LevelMap::Write(picture, *report.level, report, error)) {
                std::cout << "  map " << picture << "\n";
            } else {
                std::cerr << "levelcheck: --map: " << error << "\n";
                return 2;
            }
        }
    }
    std::cout << files.size() - size_t(failed) << " of " << files.size() << " levels pass\n";
    return failed == 0 ? 0 : 1;
}
