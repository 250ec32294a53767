#pragma once
#include <string>

namespace Platform {

// Small typed settings by key, kept in "prefs.json" in the data folder. Changes are written
// atomically at the end of the frame in which they happen, and at quit.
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
    // Drops what is in memory and reads the file again (after the data folder changed).
    static void Reload();
    static bool dirty();
    static std::string FilePath();
};

} // namespace Platform
