/*
 * Carries the settings between the preference store and a plain object, one key for each field.
 * Loading and saving must agree on key and stored type: flags travel as the integers 0 and 1,
 * volumes as floats.
 */
#include "data/PlayerPrefDatas.h"

#include "data/PlayerPrefKey.h"
#include "platform/core/PlayerPrefs.h"

namespace Brindo {

using Platform::PlayerPrefs;

namespace {

// A missing key leaves the field as it was, so the member initializers in the class serve as the
// defaults of a first run.
void LoadFlag(const char* key, bool& out) {
    if (PlayerPrefs::HasKey(key)) out = PlayerPrefs::GetInt(key, out ? 1 : 0) != 0;
}

void LoadFloat(const char* key, float& out) {
    if (PlayerPrefs::HasKey(key)) out = PlayerPrefs::GetFloat(key, out);
}

} // namespace

PlayerPrefDatas PlayerPrefDatas::LoadDatas() {
    PlayerPrefDatas datas;
    LoadFlag(PlayerPrefKey::SoundActive, datas.soundActive);
    LoadFlag(PlayerPrefKey::VibrationActive, datas.vibrationActive);
    LoadFloat(PlayerPrefKey::MusicVolume, datas.musicVolume);
    LoadFloat(PlayerPrefKey::SfxVolume, datas.sfxVolume);
    LoadFlag(PlayerPrefKey::EnableOENotifications, datas.enableOENotifications);
    LoadFlag(PlayerPrefKey::FirstTimeOEPopup, datas.firstTimeOEPopup);
    return datas;
}

bool PlayerPrefDatas::SaveDatas() const {
    PlayerPrefs::SetInt(PlayerPrefKey::SoundActive, soundActive ? 1 : 0);
    PlayerPrefs::SetInt(PlayerPrefKey::VibrationActive, vibrationActive ? 1 : 0);
    PlayerPrefs::SetFloat(PlayerPrefKey::MusicVolume, musicVolume);
    PlayerPrefs::SetFloat(PlayerPrefKey::SfxVolume, sfxVolume);
    PlayerPrefs::SetInt(PlayerPrefKey::EnableOENotifications, enableOENotifications ? 1 : 0);
    PlayerPrefs::SetInt(PlayerPrefKey::FirstTimeOEPopup, firstTimeOEPopup ? 1 : 0);
    // Comes last so that the write takes in the values set above. Its result is the only failure
    // reported to the caller.
    return PlayerPrefs::Save();
}

} // namespace Brindo
