#include "data/SavedDatas.h"

#include <filesystem>

#include "data/SaveFileFormat.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Brindo {

using Platform::Files;

namespace {

// The file's bytes, or nullopt when it can't be read or is larger than any save can be.
std::optional<std::string> ReadSaveFile(const std::string& filePath) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(filePath, ec);
    if (ec || size > SaveFileFormat::kMaxFileSize) return std::nullopt;
    return Files::ReadBytes(filePath);
}

} // namespace

std::string SavedDatas::path() { return Files::Join(Files::PersistentDataPath(), FILENAME); }

SavedDatas SavedDatas::LoadDatas(size_t contentTypeCount) { return LoadDatas(path(), contentTypeCount); }

SavedDatas SavedDatas::LoadDatas(const std::string& filePath, size_t contentTypeCount) {
    SavedDatas record;
    if (Files::Exists(filePath)) {
        const std::optional<std::string> bytes = ReadSaveFile(filePath);
        if (bytes && SaveFileFormat::Decode(*bytes, record)) {
            // Rewrite in the current form. A failed write keeps the old, readable file.
            SaveDatas(filePath, record);
        } else {
            Platform::Log::Warning("Save file " + filePath + " is damaged; starting afresh");
            Files::Remove(filePath);
            record = SavedDatas();
        }
    }
    record.UpdateSaveDatas(contentTypeCount);
    return record;
}

bool SavedDatas::SaveDatas(const SavedDatas& record) { return SaveDatas(path(), record); }

bool SavedDatas::SaveDatas(const std::string& filePath, const SavedDatas& record) {
    return Files::WriteAtomic(filePath, SaveFileFormat::Encode(record));
}

void SavedDatas::LoadCloudDatas(const std::function<void(std::optional<SavedDatas>)>& callback) {
    if (callback) callback(std::nullopt);
}

void SavedDatas::SaveCloudDatas(const SavedDatas&) {}

} // namespace Brindo
