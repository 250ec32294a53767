// The gallery played from outside: each run's --state-json says where the buttons are, the
// next run's --script taps them there, and its state says what happened.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace {

namespace fs = std::filesystem;

class GalleryScenario : public ::testing::Test {
protected:
    GalleryScenario() : m_dir(fs::temp_directory_path() / ("sb-gallery-" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir);
    }
    ~GalleryScenario() override { fs::remove_all(m_dir); }

    // Runs the gallery headless for `frames` with the script lines so far; its state.
    nlohmann::json Run(int frames) {
        const fs::path data = m_dir / "data", script = m_dir / "script.txt", state = m_dir / "state.json";
        fs::remove_all(data);
        fs::remove(state);
        std::ofstream(script) << m_script;
        const std::string command = std::string(SWITCHBACK_EXE) + " --headless --scene Gallery --frames " +
                                    std::to_string(frames) + " --data-dir " + data.string() + " --script " +
                                    script.string() + " --state-json " + state.string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        const auto text = Platform::Files::ReadText(state.string());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // Appends "<frame> tap X Y" at the centre of the button `name` shown in `state`.
    void Tap(const nlohmann::json& state, int frame, const std::string& name) {
        for (const auto& button : state["ui"]["buttons"]) {
            if (button["name"] != name) continue;
            const auto& r = button["rect"];
            const float x = r["x"].get<float>() + 0.5f * r["width"].get<float>();
            const float y = r["y"].get<float>() + 0.5f * r["height"].get<float>();
            m_script += std::to_string(frame) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
            return;
        }
        ADD_FAILURE() << name << " isn't shown";
    }
    void Line(const std::string& line) { m_script += line + "\n"; }

private:
    fs::path m_dir;
    std::string m_script;
};

static std::vector<std::string> Names(const nlohmann::json& list) {
    std::vector<std::string> out;
    for (const auto& item : list) out.push_back(item.get<std::string>());
    return out;
}

static const nlohmann::json* Find(const nlohmann::json& state, const std::string& name) {
    for (const auto& button : state["ui"]["buttons"])
        if (button["name"] == name) return &button;
    return nullptr;
}

TEST_F(GalleryScenario, PopupsQueuePanelsChangeAndOffersFollowTheConnection) {
    const nlohmann::json start = Run(60);
    ASSERT_EQ(start["ui"]["panel"], "ButtonsPanel");
    EXPECT_EQ(Names(start["ui"]["overlays"]), std::vector<std::string>{"MoneyTopCanvas"});

    Tap(start, 60, "PopupsButton");
    const nlohmann::json popups = Run(100);
    EXPECT_EQ(popups["ui"]["popup"], "InformationPopup");
    EXPECT_EQ(Names(popups["ui"]["queue"]), std::vector<std::string>{"LeaveGamePopup"});

    Tap(popups, 100, "OkButton");
    const nlohmann::json queued = Run(140);
    EXPECT_EQ(queued["ui"]["popup"], "LeaveGamePopup");
    EXPECT_TRUE(queued["ui"]["queue"].empty());

    Tap(queued, 140, "NoButton");
    Tap(start, 180, "PayButton");
    Tap(start, 190, "OffersButton");
    Tap(start, 200, "NextButton");
    const nlohmann::json counters = Run(320);
    EXPECT_EQ(counters["ui"]["popup"], nullptr);
    EXPECT_EQ(counters["ui"]["panel"], "CountersPanel");
    EXPECT_EQ(Names(counters["ui"]["history"]), std::vector<std::string>{"ButtonsPanel"});
    EXPECT_EQ(counters["balances"]["softCurrency"], 250);
    EXPECT_EQ(Find(counters, "OfferButton"), nullptr);  // on the hidden panel

    Tap(counters, 320, "BackButton");
    const nlohmann::json back = Run(400);
    EXPECT_EQ(back["ui"]["panel"], "ButtonsPanel");
    const nlohmann::json* offer = Find(back, "OfferButton");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ((*offer)["usable"], false);  // no connection, no offers
    ASSERT_NE(Find(back, "OffersButton"), nullptr);
    EXPECT_EQ((*Find(back, "OffersButton"))["text"], "Offers off");
}

TEST_F(GalleryScenario, TheBackKeyClosesTheProcessingOverlayThenAsksToLeave) {
    const nlohmann::json start = Run(60);
    Tap(start, 60, "WaitButton");
    const nlohmann::json waiting = Run(80);
    EXPECT_EQ(waiting["ui"]["processing"], true);

    Line("80 back");
    Line("100 back");
    const nlohmann::json asked = Run(140);
    EXPECT_EQ(asked["ui"]["processing"], false);
    EXPECT_EQ(asked["ui"]["popup"], "LeaveGamePopup");

    Tap(asked, 140, "YesButton");
    const nlohmann::json left = Run(1000);
    EXPECT_LT(left["frameCount"].get<int>(), 1000);  // accepting quits
}

} // namespace
