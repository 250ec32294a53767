/*
 * Points the process-wide data folder at a new temporary directory while the object lives, and
 * reloads the preferences at both switches so that no values carry over from one folder to the
 * other.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/PlayerPrefs.h"

// A fresh persistent data folder for one test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb-data-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters, so it needs a modifiable
        // buffer.
        m_path = mkdtemp(pattern.data());
        m_previous = Platform::Files::PersistentDataPath();
        Platform::Files::SetPersistentDataPath(m_path);
        Platform::PlayerPrefs::Reload();
    }
    ~TempDataFolder() {
        Platform::Files::SetPersistentDataPath(m_previous);
        Platform::PlayerPrefs::Reload();
        std::error_code ec;
        // With an error code passed in, a failed removal is ignored instead of throwing from the
        // destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
    std::string m_previous;
};
