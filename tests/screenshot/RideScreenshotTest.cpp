// The real game in a window under Xvfb: a few seconds of the bot's ride, then its screenshot.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform_window/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
    int Max() const { return std::max({r, g, b}); }
    int Min() const { return std::min({r, g, b}); }
};

bool IsRoad(Rgb c) { return c.Max() < 160 && c.Max() - c.Min() < 40; }
bool IsSky(Rgb c) { return c.b >= c.r && c.b >= c.g && c.b > 120; }
// Helmet, skin and bike frame: warm colours that neither the road nor the sky has.
bool IsWarm(Rgb c) { return c.r == c.Max() && c.r - c.b > 60; }

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + size_t(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Share of the pixels in a box (fractions from the top left) that pass `test`.
    template <class Test>
    double Share(float x0, float x1, float y0, float y1, Test test) const {
        int hits = 0, all = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y)
            for (int x = int(x0 * width); x < int(x1 * width); ++x, ++all) hits += test(At(x, y)) ? 1 : 0;
        return all ? double(hits) / all : 0.0;
    }
    size_t DistinctColours() const {
        std::set<int> colours;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return colours.size();
    }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RideScreenshot, TheGameDrawsSkyRoadAndRiderAndExitsCleanly) {
    WindowTest::XvfbDisplay xvfb;
    if (!xvfb.Start() && !std::getenv("DISPLAY")) GTEST_SKIP() << "neither Xvfb nor a display to open a window on";

    // Its own folder, so runs side by side on one machine keep apart.
    const fs::path dir = fs::path(testing::TempDir()) / ("sb-ride-screenshot-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shot = dir / "ride.png", state = dir / "state.json", log = dir / "log.txt";
    // The gift claimed, the start tapped, then two seconds of the first level; small so the
    // sanitizer build renders it quickly.
    const std::string command = std::string("LP_NUM_THREADS=0 SDL_VIDEODRIVER=x11 ") + SWITCHBACK_EXE +
                                " --data-dir " + (dir / "data").string() +
                                " --dt 0.0166667 --seed 1 --now 1700000000 --autoplay --window 270x480"
                                " --frames 300 --screenshot " + shot.string() + " --at-frame 300 --state-json " +
                                state.string() + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadAll(log);
    if (output.find("use --headless") != std::string::npos) GTEST_SKIP() << "no window here: " << output;
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;

    // The bot is riding, not waiting in the menu or lying on the ground.
    const auto game = nlohmann::json::parse(ReadAll(state))["game"];
    EXPECT_EQ(game["state"], "InGame");
    EXPECT_GT(game["rider"]["speed"].get<double>(), 0.0);
    EXPECT_FALSE(game["rider"]["crashed"].get<bool>());

    Image image;
    ASSERT_TRUE(image.Load(shot.string())) << stbi_failure_reason();
    EXPECT_EQ(image.width, 270);
    EXPECT_EQ(image.height, 480);
    EXPECT_GT(image.DistinctColours(), 1000u) << "a blank or flat picture";
    EXPECT_GT(image.Share(0.0f, 1.0f, 0.0f, 0.1f, IsSky), 0.6) << "the sky fills the top";
    EXPECT_GT(image.Share(0.3f, 0.7f, 0.82f, 0.95f, IsRoad), 0.8) << "the road runs through the lower middle";
    EXPECT_GT(image.Share(0.2f, 0.6f, 0.55f, 0.8f, IsWarm), 0.005) << "the rider in front of the camera";
    fs::remove_all(dir);
}

} // namespace
