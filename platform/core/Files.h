#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The data and resource folders and safe file replacement.
class Files {
public:
    // The folder for saves and preferences ($XDG_DATA_HOME/switchback by default).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The authored data folder (assets/), beside the executable or in the source tree.
    static const std::string& ResourcesPath();
    static void SetResourcesPath(std::string path);
    // A path under the resources folder.
    static std::string Resource(std::string_view relative);

    static std::optional<std::string> ReadText(const std::string& path);
    static std::optional<std::string> ReadBytes(const std::string& path) { return ReadText(path); }
    // Writes to a temporary file, flushes it to disk and renames it over `path`, so a crash
    // leaves either the old or the new file. Creates missing folders. A failure is logged, or
    // described in `error` instead when one is given.
    static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static std::string Join(std::string_view folder, std::string_view name);

    // Tests: makes WriteAtomic stop after writing the temporary file, as if the process died.
    static inline bool simulateCrashBeforeRename = false;
};

} // namespace Platform
