/*
 * Exercises how GameDatas loads, changes, clamps and saves the player's record and settings, on
 * real files in a temporary folder and a headless mixer. The fixture gives each test a new
 * GameDatas, a catalogue of three empty categories and a clock fixed at kNow. Tests go through the
 * setters and SaveDatas and then read the stores back, or plant stored data first and check what a
 * load makes of it. Clock, services, preferences and the load event are shared by the whole
 * process, so the fixture resets or reloads them around each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "data/GameDatas.h"
#include "data/PlayerPrefKey.h"
#include "data/SaveFileFormat.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/WallClock.h"
#include "platform/services/HeadlessMixerParameters.h"
#include "platform/services/Services.h"
#include "TempDataFolder.h"

using namespace Brindo;
using Platform::Files;
using Platform::PlayerPrefs;

namespace {

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kNow = 1718000000; // June 2024

class GameDatasTest : public ::testing::Test {
protected:
    GameDatasTest() : mixer(Platform::Services::Install<Platform::HeadlessMixerParameters>()), datas(config, assets) {
        assets.unlockableContentInfoArray.resize(3);
        Platform::WallClock::Set(kNow);
    }
    ~GameDatasTest() override {
        Platform::WallClock::Reset();
        Platform::Services::Reset();
        // The event is static, so a handler left here would still be called in later tests, after
        // the locals it captured are gone.
        GameDatas::onLoadComplete.Clear();
    }

    // Takes only the JSON and adds the binary envelope. A failed ASSERT_TRUE leaves just this
    // helper, and the calling test goes on.
    static void WriteSave(const std::string& json) {
        ASSERT_TRUE(Files::WriteAtomic(SavedDatas::path(), SaveFileFormat::WrapText(json)));
    }

    // Starts from 1.0, a level no test here expects, so a parameter that was never set can't pass
    // for 0 dB.
    float Mixer(const char* name) const {
        float value = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(name, value));
        return value;
    }

    // Members are built in this order: the data folder is switched before datas exists and
    // restored after it is gone, and config and assets come before the datas that is constructed
    // from them.
    TempDataFolder folder;
    Platform::HeadlessMixerParameters& mixer;
    GameConfig config;
    GameAssets assets;
    GameDatas datas;
};

} // namespace

TEST_F(GameDatasTest, FirstStartLoadsANewRecordAndWritesOnlyWhenDirty) {
    int loaded = 0;
    auto subscription = GameDatas::onLoadComplete.Subscribe([&] { ++loaded; });
    datas.LoadDatas();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(datas.playerName(), "PLAYER");
    EXPECT_EQ(datas.unlockableContentDataArray(), std::vector<UnlockableContentData>(3));
    EXPECT_FALSE(datas.dirty());

    datas.SaveDatas();
    EXPECT_FALSE(Files::Exists(SavedDatas::path()));

    datas.softCurrency(250);
    EXPECT_TRUE(datas.dirty());
    datas.SaveDatas();
    EXPECT_FALSE(datas.dirty());
    // Decodes the raw bytes rather than loading through SavedDatas, so that no migration can fill
    // in what the save left out.
    SavedDatas onDisk;
    ASSERT_TRUE(SaveFileFormat::Decode(*Files::ReadBytes(SavedDatas::path()), onDisk));
    EXPECT_EQ(onDisk, datas.savedDatas());
    EXPECT_EQ(onDisk.softCurrency, 250u);
}

// One save covers two stores, the record file and the preferences. Key count 1 reaches the disk,
// the write of 2 fails, and the next save writes 2 only because the dirty flag stayed set.
TEST_F(GameDatasTest, AFailedWriteKeepsTheFlagSoTheNextSaveWritesAgain) {
    datas.LoadDatas();
    datas.keyCount(1);
    datas.SaveDatas();
    datas.keyCount(2);
    datas.isVibrationActive(false);
    Platform::Log::Capture quiet;
    // The switch is global and stays on until cleared, so it encloses just the one save meant to
    // fail.
    Files::simulateCrashBeforeRename = true;
    datas.SaveDatas();
    Files::simulateCrashBeforeRename = false;
    EXPECT_TRUE(datas.dirty());
    // Both files still hold the previous save.
    EXPECT_EQ(SavedDatas::LoadDatas(3).keyCount, 1);
    // Drops the values held in memory, so the next read shows the 1 stored by the first save and
    // not the false set since.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::VibrationActive, -1), 1);

    datas.SaveDatas();
    EXPECT_FALSE(datas.dirty());
    EXPECT_EQ(SavedDatas::LoadDatas(3).keyCount, 2);
}

TEST_F(GameDatasTest, SettingsLiveInThePreferenceStoreUnderTheirKeys) {
    datas.LoadDatas();
    datas.isSoundActive(false);
    datas.isVibrationActive(false);
    datas.musicVolume(0.25f);
    datas.sfxVolume(0.75f);
    datas.enableOENotifications(true);
    datas.SaveDatas();

    PlayerPrefs::Reload();
    // The fallback is -1 because a missing key would otherwise look like a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::SoundActive, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::VibrationActive, -1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PlayerPrefKey::MusicVolume, -1), 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PlayerPrefKey::SfxVolume, -1), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::EnableOENotifications, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::FirstTimeOEPopup, -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefKey::Language));

    // Any stored integer but 0 reads as true.
    PlayerPrefs::SetInt(PlayerPrefKey::SoundActive, 5);
    PlayerPrefs::DeleteKey(PlayerPrefKey::MusicVolume);
    const PlayerPrefDatas read = PlayerPrefDatas::LoadDatas();
    EXPECT_TRUE(read.soundActive);
    EXPECT_FALSE(read.vibrationActive);
    EXPECT_FLOAT_EQ(read.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(read.sfxVolume, 0.75f);
    EXPECT_TRUE(read.enableOENotifications);
}

// The expected levels follow -80 + 80 * volume in decibels: 0.5 gives -40, 0.25 gives -60, 0 gives
// -80 and 1 gives 0. The sound switch puts Master at one end of that scale or the other.
TEST_F(GameDatasTest, SoundSettingsDriveTheMixer) {
    datas.musicVolume(0.5f);
    EXPECT_FLOAT_EQ(Mixer("Music"), -40.0f);
    datas.sfxVolume(0.0f);
    EXPECT_FLOAT_EQ(Mixer("Sfx"), -80.0f);
    datas.isSoundActive(false);
    EXPECT_FLOAT_EQ(Mixer("Master"), -80.0f);
    datas.isSoundActive(true);
    EXPECT_FLOAT_EQ(Mixer("Master"), 0.0f);

    PlayerPrefs::SetInt(PlayerPrefKey::SoundActive, 0);
    PlayerPrefs::SetFloat(PlayerPrefKey::MusicVolume, 1.0f);
    PlayerPrefs::SetFloat(PlayerPrefKey::SfxVolume, 0.25f);
    datas.LoadDatas();
    datas.sessionCount(datas.sessionCount() + 1);
    datas.LoadSettings();
    EXPECT_FLOAT_EQ(Mixer("Master"), -80.0f);
    EXPECT_FLOAT_EQ(Mixer("Music"), 0.0f);
    EXPECT_FLOAT_EQ(Mixer("Sfx"), -60.0f);
    EXPECT_FALSE(datas.dirty());
}

// The gift is stamped from the UTC time source, but its age is measured against WallClock, so the
// loop moves only that clock.
TEST_F(GameDatasTest, DailyGiftNeedsAWholeDay) {
    EXPECT_TRUE(datas.hasDailyGiftAvailable()); // nothing recorded yet
    datas.SetUtcTimeSource([] { return uint32_t(kNow); });
    datas.UpdateLastDailyGiftDate();
    EXPECT_TRUE(datas.dirty());
    EXPECT_EQ(datas.lastDailyGiftDate().time_since_epoch().count(), kNow);

    // The limit is inclusive: 86399 seconds are too few, 86400 are enough. With the clock set back
    // two days the age is negative and no gift may be offered; an unsigned difference would make
    // it look huge.
    for (const auto& [later, expected] : std::vector<std::pair<int64_t, bool>>{
             {0, false}, {kDay - 60, false}, {kDay - 1, false}, {kDay, true}, {3 * kDay + 5, true}, {-kDay * 2, false}}) {
        Platform::WallClock::Set(kNow + later);
        EXPECT_EQ(datas.hasDailyGiftAvailable(), expected) << later << " s after the gift";
    }
}

TEST_F(GameDatasTest, ARecordFromTheRemoteHookIsMigratedAndWritten) {
    SavedDatas remote;
    remote.softCurrency = 77;
    int loaded = 0;
    // The file check runs inside the handler, which proves the record is written before listeners
    // are told.
    auto subscription = GameDatas::onLoadComplete.Subscribe([&] {
        ++loaded;
        EXPECT_TRUE(Files::Exists(SavedDatas::path()));
    });
    datas.OnCloudDatasLoaded(remote);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(datas.softCurrency(), 77u);
    EXPECT_EQ(datas.unlockableContentDataArray().size(), 3u);
}

TEST_F(GameDatasTest, OutOfRangeSavedValuesAreClampedOnLoadWithAWarning) {
    assets.unlockableContentInfoArray[0].unlockableContentArray.resize(4);
    assets.unlockableContentInfoArray[1].unlockableContentArray.resize(2);
    const struct {
        const char* saved;  // members of the save's text
        const char* member; // what it becomes
        nlohmann::json value;
    } cases[] = {
        {R"("keyCount":-4)", "keyCount", 0},
        {R"("keyCount":7)", "keyCount", SavedDatas::kMaxKeyCount},
        {R"("levelProgression":-5)", "levelProgression", 0},
        {R"("postGameLevelDoneCount":-1)", "postGameLevelDoneCount", 0},
        {R"("totalLevelDoneCount":-2147483648)", "totalLevelDoneCount", 0},
        {R"("rateboxShown":-3)", "rateboxShown", 0},
        {R"("levelGiftProgression":-0.5)", "levelGiftProgression", 0.0},
        {R"("levelGiftProgression":2.5)", "levelGiftProgression", 1.0},
        {R"("unlockableContentDataList":[{"currentUnlockableContentID":4,"unlockedContentList":[0,3,-1,4,12]}])",
         "unlockableContentDataList", R"([{"currentUnlockableContentID":0,"unlockedContentList":[0,3]},)"
                                      R"({"currentUnlockableContentID":0,"unlockedContentList":[0]},)"
                                      R"({"currentUnlockableContentID":0,"unlockedContentList":[0]}])"_json},
        {R"("unlockableContentDataList":[{},{"currentUnlockableContentID":-1,"unlockedContentList":[2]}])",
         "unlockableContentDataList", R"([{"currentUnlockableContentID":0,"unlockedContentList":[0]},)"
                                      R"({"currentUnlockableContentID":0,"unlockedContentList":[0]},)"
                                      R"({"currentUnlockableContentID":0,"unlockedContentList":[0]}])"_json},
    };
    // Each pass loads into the same datas, replacing what the case before left. In the first list
    // case, category 0 has four items, so current item 4 becomes 0, and of 0, 3, -1, 4 and 12 only
    // 0 and 3 stay. In the second, item 2 doesn't exist in a category of two, and the list falls
    // back to the starting item 0. Categories missing from the save are appended with their
    // defaults.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        WriteSave(std::string("{") + c.saved + "}");
        Platform::Log::Capture log;
        datas.LoadDatas();
        const auto saved = nlohmann::json::parse(SaveFileFormat::ToJson(datas.savedDatas()));
        EXPECT_EQ(saved[c.member], c.value);
        EXPECT_TRUE(log.Contains(std::string("Save file: ") + c.member)) << log.lines().size();
    }

    // Values in range load as saved, without a word.
    WriteSave(R"({"keyCount":3,"levelProgression":11,"levelGiftProgression":1.0,)"
              R"("unlockableContentDataList":[{"currentUnlockableContentID":3,"unlockedContentList":[0,3,2]},)"
              R"({"currentUnlockableContentID":1,"unlockedContentList":[0,1]},)"
              R"({"currentUnlockableContentID":7,"unlockedContentList":[0,7]}]})");
    // The highest allowed values pass untouched: 1.0 for the gift, item 3 of four and item 1 of
    // two.
    Platform::Log::Capture log;
    datas.LoadDatas();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(datas.keyCount(), 3);
    EXPECT_EQ(datas.levelProgression(), 11);
    EXPECT_EQ(datas.unlockableContentDataArray()[0], (UnlockableContentData{3, {0, 3, 2}}));
    // A category the catalogue leaves empty has nothing to check against.
    EXPECT_EQ(datas.unlockableContentDataArray()[2], (UnlockableContentData{7, {0, 7}}));
}
