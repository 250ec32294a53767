#pragma once

namespace Brindo {

// The sound, music and vibration settings, kept in the preference store under PlayerPrefKey.
class PlayerPrefDatas {
public:
    bool soundActive = true;
    bool vibrationActive = true;
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    bool enableOENotifications = false;
    bool firstTimeOEPopup = true;

    bool operator==(const PlayerPrefDatas&) const = default;

    // The defaults, overwritten by each key the store holds (a stored integer other than 0 is true).
    static PlayerPrefDatas LoadDatas();
    // Stores every setting under its key and writes the store; false when the write failed.
    bool SaveDatas() const;
};

} // namespace Brindo
