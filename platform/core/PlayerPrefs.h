#pragma once
#include <string>

namespace Platform {

// Small typed settings by key, kept in "prefs.json" in the data folder. A change schedules an
// atomic write a second later, so the file is written at most once a second; Save writes at
// once (quit, pause). A failed write is retried later and later, with one warning per streak.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now when something changed; false when the write failed.
    static bool Save();
    // Writes when the scheduled write is due; the engine calls it at the end of every frame.
    static void Update(double unscaledDeltaTime);
    // Writes that failed in a row (0 once one succeeds).
    static int failedWrites();
    // Drops what is in memory and reads the file again (after the data folder changed).
    static void Reload();
    static bool dirty();
    static std::string FilePath();
};

} // namespace Platform
