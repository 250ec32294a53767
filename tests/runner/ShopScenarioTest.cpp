// The shop played from outside, as a player would: each run's --state-json says where the
// buttons are, the next run's --script taps them there. Claim the gift, open the shop, take
// free coins until the random unlock is affordable, buy at random, claim a free vehicle,
// go home and ride; the save holds both and the ride wears them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/GameAssets.h"
#include "platform/core/Files.h"

namespace {

namespace fs = std::filesystem;

class ShopScenario : public ::testing::Test {
protected:
    ShopScenario() : m_dir(fs::temp_directory_path() / ("sb-shop-" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir);
    }
    ~ShopScenario() override { fs::remove_all(m_dir); }

    // Plays the script so far for `frames`, from a new data folder unless `keep`.
    nlohmann::json Run(int frames, bool keep = false) {
        const fs::path data = m_dir / "data", script = m_dir / "script.txt", state = m_dir / "state.json";
        if (!keep) fs::remove_all(data);
        fs::remove(state);
        std::ofstream(script) << (keep ? std::string() : m_script);
        const std::string command = std::string(SWITCHBACK_EXE) + " --headless --seed 3 --now 1700000000 --frames " +
                                    std::to_string(frames) + " --data-dir " + data.string() + " --script " +
                                    script.string() + " --state-json " + state.string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        const auto text = Platform::Files::ReadText(state.string());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    static const nlohmann::json* Find(const nlohmann::json& state, const std::string& name) {
        for (const auto& button : state["ui"]["buttons"])
            if (button["name"] == name) return &button;
        return nullptr;
    }
    void Tap(const nlohmann::json& state, int frame, const std::string& name) {
        const nlohmann::json* button = Find(state, name);
        ASSERT_NE(button, nullptr) << name << " isn't shown at frame " << frame;
        const auto& r = (*button)["rect"];
        const float x = r["x"].get<float>() + 0.5f * r["width"].get<float>();
        const float y = r["y"].get<float>() + 0.5f * r["height"].get<float>();
        m_script += std::to_string(frame) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    static const nlohmann::json& Category(const nlohmann::json& state, int index) {
        return state["saved"]["unlockableContentDataList"][size_t(index)];
    }

private:
    fs::path m_dir;
    std::string m_script;
};

TEST_F(ShopScenario, BuyAtRandomClaimAFreeVehicleAndRideInThem) {
    const auto assets =
        Brindo::GameAssets::LoadFile(Platform::Files::Resource(std::string("config/") + Brindo::GameAssets::FILENAME));
    ASSERT_TRUE(assets);
    const auto& outfits = assets->unlockableContentInfoArray[0].unlockableContentArray;

    nlohmann::json state = Run(200);
    Tap(state, 200, "ClaimVIPButton");
    state = Run(300);
    ASSERT_TRUE(state["ui"]["popup"].is_null());
    Tap(state, 300, "ShopButton");
    state = Run(360);
    ASSERT_EQ(state["ui"]["panel"], "ShopPanel");

    // Free coins until the random unlock of outfits is paid for.
    const nlohmann::json* random = Find(state, "Shop_UnlockRndBtn_TYPE1");
    ASSERT_NE(random, nullptr);
    const int price = std::stoi((*random)["text"].get<std::string>());
    const int64_t balance = state["balances"]["softCurrency"].get<int64_t>();
    const int gifts = int(std::ceil(double(price - balance) / 250.0));
    int frame = 360;
    for (int i = 0; i < gifts; ++i, frame += 20) Tap(state, frame, "Shop_FreeCoinsBtn");
    state = Run(frame);
    ASSERT_TRUE(Find(state, "Shop_UnlockRndBtn_TYPE1"));
    EXPECT_TRUE((*Find(state, "Shop_UnlockRndBtn_TYPE1"))["usable"].get<bool>());
    const size_t ownedBefore = Category(state, 0)["unlockedContentList"].size();
    const int64_t paid = state["balances"]["softCurrency"].get<int64_t>();

    Tap(state, frame, "Shop_UnlockRndBtn_TYPE1");
    frame += 120;
    state = Run(frame);
    EXPECT_EQ(state["balances"]["softCurrency"].get<int64_t>(), paid - price);
    ASSERT_EQ(Category(state, 0)["unlockedContentList"].size(), ownedBefore + 1);
    const int bought = Category(state, 0)["unlockedContentList"].back().get<int>();
    EXPECT_EQ(Category(state, 0)["currentUnlockableContentID"], bought) << "equipped by its unlock";

    // The vehicles' first free item: the cruiser, claimed and equipped.
    Tap(state, frame, "Shop_TabBtn1");
    state = Run(frame + 30);
    frame += 30;
    Tap(state, frame, "Shop_TYPE20Btn_RV");
    frame += 120;
    state = Run(frame);
    EXPECT_EQ(Category(state, 1)["currentUnlockableContentID"], 3);

    Tap(state, frame, "Shop_HomeBtn");
    frame += 60;
    state = Run(frame);
    ASSERT_EQ(state["ui"]["panel"], "MainPanel");
    Tap(state, frame, "StartButton");
    frame += 120;
    state = Run(frame);
    EXPECT_EQ(state["game"]["state"], "InGame");
    const nlohmann::json& items = state["game"]["rider"]["items"];
    EXPECT_EQ(items["outfit"], outfits[size_t(bought)].contentToLoad);
    EXPECT_EQ(items["vehicle"], "vehicle_cruiser");
    EXPECT_GT(state["game"]["rider"]["speed"].get<float>(), 0.0f);

    // What the file kept, read by the next start.
    state = Run(90, true);
    EXPECT_EQ(Category(state, 0)["currentUnlockableContentID"], bought);
    EXPECT_EQ(Category(state, 1)["currentUnlockableContentID"], 3);
    const auto& vehicles = Category(state, 1)["unlockedContentList"];
    EXPECT_NE(std::find(vehicles.begin(), vehicles.end(), 3), vehicles.end());
    EXPECT_EQ(state["game"]["rider"]["items"]["vehicle"], "vehicle_cruiser") << "and the next ride rides it";
}

} // namespace
