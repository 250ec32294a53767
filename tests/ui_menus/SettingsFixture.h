#pragma once
#include "MenuFixture.h"

#include "platform/core/PlayerPrefs.h"
#include "platform/input/InputKeys.h"

// The menu with the settings and the rating prompt: typing into the focused field, reading
// the mixer, and the game started again on the same data folder.
class SettingsFixture : public MenuFixture {
protected:
    void Type(std::string_view text) {
        Platform::Input::PushText(text);
        app->Step();
    }
    void Key(Platform::EditKey key) {
        Platform::Input::PushEditKey(key);
        app->Step();
    }
    static float Mixer(const char* parameter) {
        float decibels = 0.0f;
        EXPECT_TRUE(Platform::Services::audioMixer().GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }
    // Quits (the game saves), then starts again from what the data folder holds, with fresh
    // services as a new process would have.
    void Restart(const Edit& edit = {}) {
        app.reset();
        Platform::Input::Reset();
        Platform::PlayerPrefs::Reload();
        Platform::Services::Reset();
        Platform::Services::Install<Platform::HeadlessReachability>();
        haptics = &Platform::Services::Install<Platform::HeadlessHaptics>();
        app = std::make_unique<Platform::HeadlessApp>();
        Boot(edit);
        Settle();
    }
    void OpenSettings() {
        Tap(std::string(Brindo::ButtonNames::kSettings));
        ASSERT_TRUE(StepUntilShown(std::string(Brindo::ButtonNames::kVibration)));
        ASSERT_EQ(Ui()["popup"], "SettingsPopup");
    }
    static std::string ButtonText(std::string_view name) {
        const nlohmann::json button = Button(std::string(name));
        return button.is_null() ? "<not shown>" : button["text"].get<std::string>();
    }
};
