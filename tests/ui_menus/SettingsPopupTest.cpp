// The settings popup: the name typed in capitals, the vibration, music and sound switches.
#include "SettingsFixture.h"

#include "gameplay/GameClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerService.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/framework/GameIcons.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/menus/SettingsPopup.h"

using namespace Brindo;
using Platform::EditKey;
using Scene::MainScene::UI::SettingsPopup;

namespace {

// Works the settings popup as a player would, by typing and tapping, and checks each change in the
// places it must reach: the popup's own text and icon, the save, the menu behind it, and the
// haptics or mixer service. Most checks follow the tap directly, as a switch has to act at once
// and not when the popup closes. The restart and the last test go further, to what is kept in the
// data folder and to the samples that are really mixed.
class SettingsPopupTest : public SettingsFixture {
protected:
    static SettingsPopup* popup() { return ui()->GetPopup<SettingsPopup>(); }
    // The field's own text component shows both the stored name and the text being typed, so one
    // label serves for both checks.
    static Platform::UI::Text* nameLabel() { return popup()->m_inputNameField->textComponent(); }
};

TEST_F(SettingsPopupTest, TheNameIsTypedInCapitalsWithinTwelveCharactersAndAnEmptyEntryKeepsTheOldOne) {
    BootAndClaim();
    OpenSettings();
    EXPECT_EQ(nameLabel()->text(), "PLAYER");
    // The cases share one save and must keep their order: the fourth stores "ABC", and the two
    // blank entries after it expect to find that name again.
    const struct {
        const char* what;
        const char* typed;
        const char* shown;   // while typing
        const char* stored;  // after Return
    } cases[] = {
        {"lower case", "bob", "BOB", "BOB"},
        {"Latin-1 letters", "\xC3\xA9lo\xC3\xAF", "\xC3\x89LO\xC3\x8F", "\xC3\x89LO\xC3\x8F"},  // éloï
        {"a 13th character", "abcdefghijklm", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {"controls and a glyph the font lacks", "a\tb\xF0\x9F\x9A\xB2" "c", "ABC", "ABC"},
        {"empty", "", "", "ABC"},
        {"spaces only", "   ", "   ", "ABC"},
        {"spaces around", " zo\xC3\xAB ", " ZO\xC3\x8B ", "ZO\xC3\x8B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(std::string(ButtonNames::kName));
        ASSERT_TRUE(popup()->m_inputNameField->isFocused());
        EXPECT_EQ(nameLabel()->text(), "") << "the field is emptied to type in";
        EXPECT_EQ(nameLabel()->color(), popup()->m_nameColorOnEdit);
        const std::string_view typed = c.typed;
        // Next() moves the position past a whole character, so the bytes of one letter are pushed
        // together. For éloï the position goes 0, 2, 3, 4, 6: six bytes in four pushes. An empty
        // text skips the loop and goes straight to Return.
        for (size_t at = 0; at < typed.size();) {  // a character a frame
            const size_t start = at;
            Platform::Utf8::Next(typed, at);
            Type(typed.substr(start, at - start));
        }
        EXPECT_EQ(nameLabel()->text(), c.shown);
        // Return is where the spaces around a name are cut and a blank entry is given up; until
        // then the label shows them as typed.
        Key(EditKey::Return);
        EXPECT_EQ(datas().playerName(), c.stored);
        EXPECT_EQ(nameLabel()->text(), c.stored);
        EXPECT_EQ(nameLabel()->color(), Platform::Color::white);
        EXPECT_EQ(menu()->m_playerNameText->text(), c.stored) << "the menu shows it at once";
    }

    // Closing the popup while typing keeps what was typed.
    Tap(std::string(ButtonNames::kName));
    Type("ann");
    Tap(std::string(ButtonNames::kClose));
    Settle();
    EXPECT_TRUE(Ui()["popup"].is_null());
    // Closing goes through the same capitals as Return: "ann" is stored as "ANN".
    EXPECT_EQ(datas().playerName(), "ANN");
}

TEST_F(SettingsPopupTest, VibrationOffSilencesTheButtonsAtOnceAndTheMenuToggleFollows) {
    BootAndClaim();
    OpenSettings();
    EXPECT_EQ(ButtonText(ButtonNames::kVibration), "VIBRATIONS: ON");
    // The buttons tapped so far have been felt too, so later counts are compared with this number
    // and not with zero.
    const size_t felt = haptics->played.size();
    Tap(std::string(ButtonNames::kVibration));
    EXPECT_EQ(ButtonText(ButtonNames::kVibration), "VIBRATIONS: OFF");
    EXPECT_EQ(popup()->m_vibrationImg->sprite(), Brindo::UI::GameIcons::Sprite("vibration_off"));
    EXPECT_FALSE(datas().isVibrationActive());
    EXPECT_FALSE(haptics->hapticsActive());
    Tap(std::string(ButtonNames::kMusic));
    EXPECT_EQ(haptics->played.size(), felt) << "neither the switch's own click nor the next one is felt";
    // Requests are counted even while vibration is off, and only the played list leaves them out.
    // The growth here shows that the buttons still asked and were silenced, not that they stopped
    // asking.
    EXPECT_GT(haptics->requested.size(), felt);

    // The menu's toggle shows it once the popup is gone, and switches it back with a tap felt.
    Tap(std::string(ButtonNames::kClose));
    Settle();
    ASSERT_FALSE(Button(std::string(ButtonNames::kVibrate)).is_null()) << "the vibration toggle is on the menu";
    Platform::UI::Image* vibrateImage = Platform::GameObject::Find(std::string(ButtonNames::kVibrate))
                                            ->GetComponent<Brindo::UI::PushButton>()->m_icons.front().get();
    EXPECT_EQ(vibrateImage->sprite(), Brindo::UI::GameIcons::Sprite("vibration_off"));
    Tap(std::string(ButtonNames::kVibrate));
    EXPECT_TRUE(datas().isVibrationActive());
    EXPECT_TRUE(haptics->hapticsActive());
    EXPECT_EQ(vibrateImage->sprite(), Brindo::UI::GameIcons::Sprite("vibration_on"));
    // Must hold before played[felt] is read: that is the first entry after the count taken
    // earlier, the one from the tap that switched vibration on again.
    ASSERT_GE(haptics->played.size(), felt + 1);
    EXPECT_EQ(haptics->played[felt], Platform::HapticPattern::MediumImpact);
    OpenSettings();
    EXPECT_EQ(ButtonText(ButtonNames::kVibration), "VIBRATIONS: ON");
}

TEST_F(SettingsPopupTest, MusicAndSoundSwitchTheirMixerGroupsAtOnceAndStaySwitchedAfterARestart) {
    BootAndClaim();
    OpenSettings();
    EXPECT_EQ(ButtonText(ButtonNames::kMusic), "MUSIC: ON");
    EXPECT_EQ(ButtonText(ButtonNames::kSound), "SOUND: ON");
    Tap(std::string(ButtonNames::kMusic));
    EXPECT_EQ(ButtonText(ButtonNames::kMusic), "MUSIC: OFF");
    EXPECT_EQ(popup()->m_musicImg->sprite(), Brindo::UI::GameIcons::Sprite("music_off"));
    // -80 dB is a factor of 0.0001 and stands for off; 0 dB leaves the sound as it is.
    EXPECT_FLOAT_EQ(Mixer("Music"), -80.0f);
    Tap(std::string(ButtonNames::kSound));
    EXPECT_EQ(ButtonText(ButtonNames::kSound), "SOUND: OFF");
    EXPECT_FLOAT_EQ(Mixer("Sfx"), -80.0f);
    Tap(std::string(ButtonNames::kSound));
    EXPECT_EQ(ButtonText(ButtonNames::kSound), "SOUND: ON");
    EXPECT_FLOAT_EQ(Mixer("Sfx"), 0.0f);
    EXPECT_FLOAT_EQ(Mixer("Master"), 0.0f) << "the master volume is the sound preference's, untouched";

    // The restart brings new services, so the levels read next cannot be left over from before and
    // have to come from the save.
    Restart();
    EXPECT_FLOAT_EQ(Mixer("Music"), -80.0f) << "applied at start";
    EXPECT_FLOAT_EQ(Mixer("Sfx"), 0.0f);
    OpenSettings();
    EXPECT_EQ(ButtonText(ButtonNames::kMusic), "MUSIC: OFF");
    EXPECT_EQ(ButtonText(ButtonNames::kSound), "SOUND: ON");
}

TEST_F(SettingsPopupTest, ThroughTheGamesOwnMixerMusicOffSilencesTheMusicThatPlaysAtOnce) {
    // Installed before the boot, so the game sets its volumes on this mixer from the start.
    Platform::Services::Install<Platform::MixerService>();
    BootAndClaim();
    Platform::AudioSystem& audio = app->engine().GetModule<Platform::AudioSystem>();
    // Exactly one voice: the music has to be running for the silence below to mean something, and
    // must not be started twice.
    ASSERT_EQ(audio.voiceCount(GameClips::Get(GameClips::kMusic)), 1) << "the menu plays its music";
    // What the sound card is given over the next tenth of a second.
    const auto loudness = [&audio] {
        // One float for each channel of each of the 4800 frames, the amount Mix() is asked to
        // fill.
        std::vector<float> buffer(Platform::AudioSystem::kChannels * 4800);
        audio.Mix(buffer.data(), 4800);
        double sum = 0.0;
        // Samples swing to both sides of zero and would cancel in a plain sum. With absolute
        // values the total is 0.0 only if each sample is zero.
        for (float sample : buffer) sum += std::abs(sample);
        return sum;
    };
    OpenSettings();
    Tap(std::string(ButtonNames::kMusic));
    Settle();  // the click is over
    // Compared with exact zero: music merely turned down to 0.0001 of its level would still add up
    // to something.
    EXPECT_EQ(loudness(), 0.0) << "nothing else plays in the menu";
    Tap(std::string(ButtonNames::kMusic));
    Settle();
    // Switching on again must bring back sound without a restart, so the music was silenced and
    // not lost.
    EXPECT_GT(loudness(), 0.0);
}

} // namespace
