// levelcheck run as a level maker runs it: the figures of a level and its map from above.
#include <gtest/gtest.h>

#include <sys/wait.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace {

// Makes a new, empty folder and returns its path, or an empty path on failure. mkdtemp writes the
// unique name over the X's in the buffer it is given, so pattern must be a writable string and
// holds the result afterwards. The caller removes the folder.
fs::path FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "sb-levelmap-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// Runs the tool through the shell and returns its exit code. The folder out must exist, since both
// output streams go to out.txt in it, and args must already be in shell form.
int LevelCheck(const std::string& args, const fs::path& out) {
    const std::string command = std::string(LEVELCHECK_EXE) + " --assets " + SB_SOURCE_DIR + "/assets " + args + " >" +
                                (out / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, from which the exit code has to be extracted. A run ended
    // by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Level(const std::string& name) { return std::string(SB_SOURCE_DIR) + "/assets/levels/" + name + ".json"; }

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const fs::path& path) {
        int channels = 0;
        // The last argument asks for three channels whatever the file holds, so rgb has three
        // bytes a pixel. The buffer belongs to stb and is freed once copied.
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + size_t(width) * size_t(height) * 3);
        stbi_image_free(data);
        return true;
    }
    // Pixels near a colour.
    int Count(int r, int g, int b) const {
        int n = 0;
        for (size_t i = 0; i < rgb.size(); i += 3)
            n += std::abs(rgb[i] - r) + std::abs(rgb[i + 1] - g) + std::abs(rgb[i + 2] - b) < 40 ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(LevelMap, DrawsTheLevelFromAbove) {
    const fs::path dir = FreshFolder();
    const fs::path file = dir / "map.png";
    ASSERT_EQ(LevelCheck("--map " + file.string() + " " + Level("level_08"), dir), 0)
        << Platform::Files::ReadText((dir / "out.txt").string()).value_or("");
    Picture map;
    ASSERT_TRUE(map.Load(file));
    EXPECT_GE(map.width, 800);
    EXPECT_LE(std::max(map.width, map.height), 1700);
    // Roads, blue and red gates, an orange jump, gold coins and a cyan key.
    const struct {
        const char* what;
        int r, g, b;
    } colours[] = {{"road", 77, 84, 99}, {"helping gate", 77, 158, 255}, {"hurting gate", 255, 82, 82},
                   {"jump", 255, 168, 31}, {"coin", 255, 209, 51},        {"key", 115, 242, 255}};
    // The closest pair, jump and coin, differ by 0 + 41 + 20 = 61, so neither pure colour is
    // counted as the other.
    for (const auto& c : colours) EXPECT_GT(map.Count(c.r, c.g, c.b), 20) << c.what;
    fs::remove_all(dir);
}

TEST(LevelMap, OnePictureForOneLevelOrAFolderForMany) {
    const fs::path dir = FreshFolder();
    // Two levels cannot share one .png, so the tool exits with 2 and writes no picture. A target
    // without that extension is taken as a folder, which the tool creates, with one picture named
    // after each level.
    EXPECT_EQ(LevelCheck("--map " + (dir / "two.png").string() + " " + Level("level_01") + " " + Level("level_02"), dir), 2);
    EXPECT_FALSE(fs::exists(dir / "two.png"));
    ASSERT_EQ(LevelCheck("--map " + (dir / "maps").string() + " " + Level("level_01") + " " + Level("level_02"), dir), 0);
    EXPECT_TRUE(fs::exists(dir / "maps" / "level_01.png"));
    EXPECT_TRUE(fs::exists(dir / "maps" / "level_02.png"));
    fs::remove_all(dir);
}
