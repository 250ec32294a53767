/*
 * Loads and stores the save record and keeps a file it could not read from being overwritten. A
 * load sorts an existing file into read, unreadable or damaged, then rewrites it, blocks it or
 * tries to move it aside, and migrates the record before returning it. Blocked paths sit in a
 * process-wide set that SaveDatas checks before it writes, so the protection starts with the load.
 * The cloud hooks do nothing beyond answering with no record.
 */
#include "data/SavedDatas.h"

#include <filesystem>
#include <set>

#include "data/SaveFileFormat.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Brindo {

using Platform::Files;

namespace {

// Save files this process found but could not read: they are never replaced, so a
// permission problem costs a session's progress, not the whole save.
std::set<std::string>& Unread() {
    // Entries are compared as plain text, so loading and saving must spell a path the same way for
    // the block to work.
    static std::set<std::string> paths;
    return paths;
}

// Unreadable means the contents could not be judged, so the file must stay; Damaged means they are
// no valid save, so the name may be freed for a new one.
enum class ReadOutcome { Read, Unreadable, Damaged };

ReadOutcome ReadSaveFile(const std::string& filePath, SavedDatas& record, std::string& reason) {
    std::error_code ec;
    const auto status = std::filesystem::status(filePath, ec);
    if (ec) {
        reason = ec.message();
        return ReadOutcome::Unreadable;
    }
    if (!std::filesystem::is_regular_file(status)) {
        reason = "not a regular file";
        return ReadOutcome::Unreadable;
    }
    // On failure file_size returns the largest uintmax_t, which passes the size test; !ec,
    // evaluated after the call, keeps such an error from counting as damage.
    if (std::filesystem::file_size(filePath, ec) > SaveFileFormat::kMaxFileSize && !ec) return ReadOutcome::Damaged;
    const std::optional<std::string> bytes = Files::ReadText(filePath, SaveFileFormat::kMaxFileSize, reason);
    if (!bytes) return ReadOutcome::Unreadable;
    return SaveFileFormat::Decode(*bytes, record) ? ReadOutcome::Read : ReadOutcome::Damaged;
}

} // namespace

std::string SavedDatas::path() { return Files::Join(Files::PersistentDataPath(), FILENAME); }

SavedDatas SavedDatas::LoadDatas(size_t contentTypeCount) { return LoadDatas(path(), contentTypeCount); }

SavedDatas SavedDatas::LoadDatas(const std::string& filePath, size_t contentTypeCount) {
    SavedDatas record;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing, ends up
    // Unreadable and is not replaced.
    if (std::filesystem::exists(std::filesystem::symlink_status(filePath, ec))) {
        std::string reason;
        switch (ReadSaveFile(filePath, record, reason)) {
        case ReadOutcome::Read:
            // Must come before SaveDatas, which refuses paths in the set.
            Unread().erase(filePath);
            // Rewrite in the current form. A failed write keeps the old, readable file.
            SaveDatas(filePath, record);
            break;
        case ReadOutcome::Unreadable:
            Unread().insert(filePath);
            Platform::Log::Warning("Save file " + filePath + " can't be read (" + reason +
                                   "); it is kept as it is and this session's progress will not be saved");
            record = SavedDatas();
            break;
        case ReadOutcome::Damaged:
            record = SavedDatas();
            // Moving the file aside would change the folder too, so a copy without write
            // permission leaves it in place.
            if (!Platform::DataFolderLock::writesAllowed()) {
                Platform::Log::Warning("Save file " + filePath + " is damaged; starting afresh");
                break;
            }
            const std::string kept = Files::MoveAside(filePath);
            if (kept.empty()) {
                // The damaged file still has its own name here, so the next save would replace it
                // without this entry.
                Unread().insert(filePath);
                Platform::Log::Warning("Save file " + filePath +
                                       " is damaged and can't be moved aside; it is kept and this session's "
                                       "progress will not be saved");
            } else {
                Platform::Log::Warning("Save file " + filePath + " is damaged; kept as " + kept + ", starting afresh");
            }
            break;
        }
    }
    // Runs after the rewrite above, so entries added here reach the file only with a later save.
    record.UpdateSaveDatas(contentTypeCount);
    return record;
}

bool SavedDatas::SaveDatas(const SavedDatas& record) { return SaveDatas(path(), record); }

bool SavedDatas::SaveDatas(const std::string& filePath, const SavedDatas& record) {
    // A second copy of the game plays without saving; it said so at start.
    if (!Platform::DataFolderLock::writesAllowed() || Unread().count(filePath) > 0) return false;
    return Files::WriteAtomic(filePath, SaveFileFormat::Encode(record));
}

void SavedDatas::LoadCloudDatas(const std::function<void(std::optional<SavedDatas>)>& callback) {
    // The callback runs before this returns; an empty one is skipped because calling it would
    // throw std::bad_function_call.
    if (callback) callback(std::nullopt);
}

void SavedDatas::SaveCloudDatas(const SavedDatas&) {}

} // namespace Brindo
