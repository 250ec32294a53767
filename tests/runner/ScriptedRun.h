#pragma once
// The game played from outside: each run's --state-json says where the buttons are, the
// next run's --script taps them there, and its state says what happened.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

class ScriptedRun : public ::testing::Test {
protected:
    ScriptedRun() {
        // A folder of its own: other builds may run the same test at the same time.
        std::string pattern = (std::filesystem::temp_directory_path() / "sb-scripted-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_dir = pattern;
        EXPECT_FALSE(m_dir.empty()) << "no temporary folder";
    }
    ~ScriptedRun() override {
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

    // Runs the game headless from fresh data for `frames` with the script lines so far and
    // the options `args`; its state at exit.
    nlohmann::json Run(int frames, const std::string& args = "") { return Play(frames, args, true); }
    // Starts the game again on the data the last run left, without a script.
    nlohmann::json RunAgain(int frames, const std::string& args = "") { return Play(frames, args, false); }

    nlohmann::json Play(int frames, const std::string& args, bool fresh) {
        const std::filesystem::path data = m_dir / "data", script = m_dir / "script.txt", state = m_dir / "state.json";
        if (fresh) std::filesystem::remove_all(data);
        std::filesystem::remove(state);
        std::ofstream(script) << (fresh ? m_script : std::string());
        const std::string command = std::string(SWITCHBACK_EXE) + " --headless " + args + " --frames " +
                                    std::to_string(frames) + " --data-dir " + data.string() + " --script " +
                                    script.string() + " --state-json " + state.string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        const auto text = Platform::Files::ReadText(state.string());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // Appends "<frame> tap X Y" at the centre of the button `name` shown in `state`.
    void Tap(const nlohmann::json& state, int frame, const std::string& name) {
        const nlohmann::json* button = Find(state, name);
        if (!button) {
            ADD_FAILURE() << name << " isn't shown";
            return;
        }
        const auto& r = (*button)["rect"];
        const float x = r["x"].get<float>() + 0.5f * r["width"].get<float>();
        const float y = r["y"].get<float>() + 0.5f * r["height"].get<float>();
        m_script += std::to_string(frame) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    void Line(const std::string& line) { m_script += line + "\n"; }

    // The shown button of this name in `state`; null when none is.
    static const nlohmann::json* Find(const nlohmann::json& state, const std::string& name) {
        for (const auto& button : state["ui"]["buttons"])
            if (button["name"] == name) return &button;
        return nullptr;
    }
    static std::vector<std::string> Names(const nlohmann::json& list) {
        std::vector<std::string> out;
        for (const auto& item : list) out.push_back(item.get<std::string>());
        return out;
    }

private:
    std::filesystem::path m_dir;
    std::string m_script;
};
