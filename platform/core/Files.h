#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace Platform {

// The data and resource folders and safe file replacement.
class Files {
public:
    // The folder for saves and preferences ($XDG_DATA_HOME/<product name> by default).
    static const std::string& PersistentDataPath();
    // An empty path goes back to the default.
    static void SetPersistentDataPath(std::string path);
    // The authored data folder (assets/), beside the executable or in the source tree.
    static const std::string& ResourcesPath();
    static void SetResourcesPath(std::string path);
    // A path under the resources folder.
    static std::string Resource(std::string_view relative);

    static std::optional<std::string> ReadText(const std::string& path);
    static std::optional<std::string> ReadBytes(const std::string& path) { return ReadText(path); }
    // Reads at most maxBytes: nullopt, with the reason in `error`, when the file can't be read
    // or holds more (a device such as /dev/zero never ends).
    static std::optional<std::string> ReadText(const std::string& path, size_t maxBytes, std::string& error);
    // Writes to a temporary file of this writer's own, flushes it to disk and renames it over
    // `path`, so a crash leaves either the old or the new file. Creates missing folders. Only a
    // regular file is replaced: a link, a device or a folder at `path` is refused. A failure is
    // logged, or described in `error` instead when one is given.
    static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Whether WriteAtomic may replace `path`: nothing there yet, or a regular file; else false
    // with the reason in `error`.
    static bool IsReplaceable(const std::string& path, std::string& error);
    // Deletes the temporary files that WriteAtomic left in `folder` when a writer died before
    // its rename. Only for the folder's one writer.
    static void RemoveLeftoverTemporaries(const std::string& folder);
    // Moves a damaged file aside as `path.bad`, the earlier ones becoming `.bad.1`, `.bad.2`
    // (the oldest dropped); returns the name it now has, empty when it could not be moved.
    static std::string MoveAside(const std::string& path);
    static constexpr int kKeptDamagedCopies = 3;
    // Raised with the path after WriteAtomic replaced a file (the browser then copies the
    // data folder to its lasting storage).
    static inline Event<const std::string&> onReplaced;
    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static std::string Join(std::string_view folder, std::string_view name);

    // Tests: makes WriteAtomic stop after writing the temporary file, as if the process died.
    static inline bool simulateCrashBeforeRename = false;
};

} // namespace Platform
