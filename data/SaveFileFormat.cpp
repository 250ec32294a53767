#include "data/SaveFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/SavedDatas.h"

namespace Brindo {

using nlohmann::json;

namespace {

// Record types of the stream.
constexpr uint8_t kSerializedStreamHeader = 0;
constexpr uint8_t kBinaryObjectString = 6;
constexpr uint8_t kMessageEnd = 11;
constexpr int32_t kRootId = 1;

void PutInt32(std::string& out, int32_t value) {
    const uint32_t v = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((v >> shift) & 0xFF));
}

// Reads from a byte range, never past its end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}

    bool Byte(uint8_t& out) {
        if (m_pos >= m_bytes.size()) return false;
        out = uint8_t(m_bytes[m_pos++]);
        return true;
    }
    bool Int32(int32_t& out) {
        if (m_bytes.size() - m_pos < 4) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(m_bytes[m_pos + size_t(i)])) << (8 * i);
        m_pos += 4;
        out = int32_t(v);
        return true;
    }
    // A length of 7-bit groups, low group first, at most 5 bytes and at most 2^31 - 1.
    bool Length(uint32_t& out) {
        uint32_t value = 0;
        for (int i = 0; i < 5; ++i) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            if (i == 4 && (b & 0xF8) != 0) return false;
            value |= uint32_t(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                out = value;
                return true;
            }
        }
        return false;
    }
    bool Take(size_t count, std::string_view& out) {
        if (count > m_bytes.size() - m_pos) return false;
        out = m_bytes.substr(m_pos, count);
        m_pos += count;
        return true;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, size_t(result.ptr - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class T>
void Member(std::string& out, const char* name, const T& value) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += name;
    out += "\":";
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += json(value).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += std::to_string(value);
    }
}

// A JSON integer that fits in T; false for any other value.
template <class T>
bool AsInteger(const json& value, T& out) {
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<T>::max())) return false;
        out = T(v);
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < int64_t(std::numeric_limits<T>::min())) return false;
        if (v > 0 && uint64_t(v) > uint64_t(std::numeric_limits<T>::max())) return false;
        out = T(v);
        return true;
    }
    return false;
}

// Typed reads of one member; absent members leave the target alone.
template <class T>
bool ReadInteger(const json& object, const char* name, T& out) {
    const auto it = object.find(name);
    return it == object.end() || AsInteger(*it, out);
}

bool ReadBool(const json& object, const char* name, bool& out) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadFloat(const json& object, const char* name, float& out) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    out = float(v);
    return true;
}

bool ReadString(const json& object, const char* name, std::string& out) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadIntList(const json& object, const char* name, std::vector<int32_t>& out) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    std::vector<int32_t> list;
    list.reserve(it->size());
    for (const json& item : *it) {
        int32_t v = 0;
        if (!AsInteger(item, v)) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

bool ReadContentList(const json& object, const char* name, std::vector<UnlockableContentData>& out) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    std::vector<UnlockableContentData> list;
    list.reserve(it->size());
    for (const json& item : *it) {
        if (!item.is_object()) return false;
        UnlockableContentData data;
        if (!ReadInteger(item, "currentUnlockableContentID", data.currentUnlockableContentID)) return false;
        if (!ReadIntList(item, "unlockedContentList", data.unlockedContentList)) return false;
        list.push_back(std::move(data));
    }
    out = std::move(list);
    return true;
}

} // namespace

std::string SaveFileFormat::ToJson(const SavedDatas& r) {
    std::string out = "{";
    Member(out, "lastApplicationLaunchTime", r.lastApplicationLaunchTime);
    Member(out, "consecutiveDaysLaunches", r.consecutiveDaysLaunches);
    Member(out, "lastApplicationQuitTime", r.lastApplicationQuitTime);
    Member(out, "firstApplicationLaunchTime", r.firstApplicationLaunchTime);
    Member(out, "sessionCount", r.sessionCount);
    Member(out, "lifeTimeCollect", r.lifeTimeCollect);
    Member(out, "rateboxShown", r.rateboxShown);
    Member(out, "fakeRVRetryUsed", r.fakeRVRetryUsed);
    Member(out, "fakeRVclaimMultiplierUsed", r.fakeRVclaimMultiplierUsed);
    Member(out, "playerName", r.playerName);
    Member(out, "softCurrency", r.softCurrency);
    Member(out, "hardCurrency", r.hardCurrency);
    Member(out, "keyCount", r.keyCount);
    Member(out, "levelGiftProgression", r.levelGiftProgression);
    Member(out, "haveGotFirstChestSkin", r.haveGotFirstChestSkin);
    Member(out, "lastDailyGiftDate", r.lastDailyGiftDate);
    Member(out, "levelProgression", r.levelProgression);
    Member(out, "postGameLevelDoneCount", r.postGameLevelDoneCount);
    Member(out, "totalLevelDoneCount", r.totalLevelDoneCount);
    Member(out, "haveCompleteTutorial", r.haveCompleteTutorial);
    out += ",\"unlockableContentDataList\":[";
    for (size_t i = 0; i < r.unlockableContentDataList.size(); ++i) {
        const UnlockableContentData& data = r.unlockableContentDataList[i];
        if (i > 0) out += ',';
        out += "{\"currentUnlockableContentID\":" + std::to_string(data.currentUnlockableContentID);
        out += ",\"unlockedContentList\":[";
        for (size_t j = 0; j < data.unlockedContentList.size(); ++j) {
            if (j > 0) out += ',';
            out += std::to_string(data.unlockedContentList[j]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

std::string SaveFileFormat::WrapText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 32);
    out.push_back(char(kSerializedStreamHeader));
    PutInt32(out, kRootId);
    PutInt32(out, -1); // header id
    PutInt32(out, 1);  // major version
    PutInt32(out, 0);  // minor version
    out.push_back(char(kBinaryObjectString));
    PutInt32(out, kRootId);
    for (uint32_t length = uint32_t(text.size());;) {
        const uint8_t low = uint8_t(length & 0x7F);
        length >>= 7;
        out.push_back(char(length ? (low | 0x80) : low));
        if (!length) break;
    }
    out.append(text);
    out.push_back(char(kMessageEnd));
    return out;
}

std::string SaveFileFormat::Encode(const SavedDatas& record) { return WrapText(ToJson(record)); }

std::optional<std::string_view> SaveFileFormat::UnwrapText(std::string_view bytes) {
    if (bytes.size() > kMaxFileSize) return std::nullopt;
    Cursor in(bytes);
    uint8_t type = 0;
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in.Byte(type) || type != kSerializedStreamHeader) return std::nullopt;
    if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) return std::nullopt;
    if (major != 1 || minor != 0) return std::nullopt;
    // The root object must be the string record that follows.
    int32_t objectId = 0;
    if (!in.Byte(type) || type != kBinaryObjectString) return std::nullopt;
    if (!in.Int32(objectId) || objectId != rootId) return std::nullopt;
    uint32_t length = 0;
    std::string_view text;
    if (!in.Length(length) || !in.Take(length, text)) return std::nullopt;
    if (!in.Byte(type) || type != kMessageEnd || !in.AtEnd()) return std::nullopt;
    return text;
}

bool SaveFileFormat::ReadJson(std::string_view text, SavedDatas& record) {
    if (!IsValidUtf8(text)) return false;
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    SavedDatas r = record;
    const bool ok = ReadInteger(root, "lastApplicationLaunchTime", r.lastApplicationLaunchTime) &&
                    ReadInteger(root, "consecutiveDaysLaunches", r.consecutiveDaysLaunches) &&
                    ReadInteger(root, "lastApplicationQuitTime", r.lastApplicationQuitTime) &&
                    ReadInteger(root, "firstApplicationLaunchTime", r.firstApplicationLaunchTime) &&
                    ReadInteger(root, "sessionCount", r.sessionCount) &&
                    ReadInteger(root, "lifeTimeCollect", r.lifeTimeCollect) &&
                    ReadInteger(root, "rateboxShown", r.rateboxShown) &&
                    ReadBool(root, "fakeRVRetryUsed", r.fakeRVRetryUsed) &&
                    ReadBool(root, "fakeRVclaimMultiplierUsed", r.fakeRVclaimMultiplierUsed) &&
                    ReadString(root, "playerName", r.playerName) &&
                    ReadInteger(root, "softCurrency", r.softCurrency) &&
                    ReadInteger(root, "hardCurrency", r.hardCurrency) &&
                    ReadInteger(root, "keyCount", r.keyCount) &&
                    ReadFloat(root, "levelGiftProgression", r.levelGiftProgression) &&
                    ReadBool(root, "haveGotFirstChestSkin", r.haveGotFirstChestSkin) &&
                    ReadInteger(root, "lastDailyGiftDate", r.lastDailyGiftDate) &&
                    ReadInteger(root, "levelProgression", r.levelProgression) &&
                    ReadInteger(root, "postGameLevelDoneCount", r.postGameLevelDoneCount) &&
                    ReadInteger(root, "totalLevelDoneCount", r.totalLevelDoneCount) &&
                    ReadBool(root, "haveCompleteTutorial", r.haveCompleteTutorial) &&
                    ReadContentList(root, "unlockableContentDataList", r.unlockableContentDataList);
    if (!ok) return false;
    record = std::move(r);
    return true;
}

bool SaveFileFormat::Decode(std::string_view bytes, SavedDatas& record) {
    const std::optional<std::string_view> text = UnwrapText(bytes);
    return text && ReadJson(*text, record);
}

bool SaveFileFormat::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const uint8_t b = uint8_t(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        uint32_t code = 0, min = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, code = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, code = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, code = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const uint8_t c = uint8_t(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace Brindo
