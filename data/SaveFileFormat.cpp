/*
 * Converts a SavedDatas record to the bytes of a save file and back. Encoding writes the record as
 * JSON text and wraps it in a small binary stream: a header, one length-prefixed string record and
 * an end mark. Decoding checks that framing strictly, takes the text out as a view into the input
 * and reads its members over the record passed in. A failure at either stage gives false and
 * leaves that record unchanged.
 */
#include "data/SaveFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "data/ConfigError.h"
#include "data/ConfigReader.h"
#include "data/SavedDatas.h"
#include "platform/text/Utf8.h"

namespace Brindo {

using nlohmann::json;

namespace {

// Record types of the stream.
constexpr uint8_t kSerializedStreamHeader = 0;
constexpr uint8_t kBinaryObjectString = 6;
constexpr uint8_t kMessageEnd = 11;
// Written in both the header and the string record. UnwrapText requires the two to be equal but
// doesn't insist on this value.
constexpr int32_t kRootId = 1;

constexpr const char* kContentList = "unlockableContentDataList";

// Low byte first, whatever the machine's own order: 1 becomes 01 00 00 00 and -1 becomes FF FF FF
// FF. Cursor::Int32 is the inverse.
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
        // m_pos never passes the size, so the subtraction can't wrap. A short read fails without
        // moving the position.
        if (m_bytes.size() - m_pos < 4) return false;
        uint32_t v = 0;
        // The cast to uint8_t comes first because a char of 0x80 or more may be negative, and
        // widening it directly would set the higher bits as well.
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
            // Four groups fill 28 bits, leaving 3 for the fifth byte. The mask refuses higher
            // value bits and also the continuation bit, so no sixth byte is asked for.
            if (i == 4 && (b & 0xF8) != 0) return false;
            // The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
            value |= uint32_t(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                out = value;
                return true;
            }
        }
        return false;
    }
    bool Take(size_t count, std::string_view& out) {
        // Compared with the bytes left rather than by adding to m_pos, so a huge count can't
        // overflow the test.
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
    // JSON has no form for infinity or NaN; written as they are, they would make the whole text
    // unreadable.
    if (!std::isfinite(value)) value = 0.0f;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, size_t(result.ptr - buffer));
    out += text;
    // Keeps a whole number recognizable as a float: 1 is written as 1.0, while 0.5 and 1e+20 stay
    // as they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class T>
void Member(std::string& out, const char* name, const T& value) {
    // The text starts as a lone brace, so a size above 1 means that a member is already there and
    // a comma is due.
    if (out.size() > 1) out += ',';
    out += '"';
    out += name;
    out += "\":";
    // Flags need their own branch, since std::to_string would write true as 1.
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // dump adds the quotes and escapes. Invalid UTF-8 is replaced instead of throwing, which
        // also matters for loading: ReadJson refuses a text that isn't valid UTF-8.
        out += json(value).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += std::to_string(value);
    }
}

// Members present overwrite the record's; unknown ones are skipped.
void ReadMembers(ConfigReader& in, SavedDatas& r) {
    in.Optional("lastApplicationLaunchTime", r.lastApplicationLaunchTime);
    in.Optional("consecutiveDaysLaunches", r.consecutiveDaysLaunches);
    in.Optional("lastApplicationQuitTime", r.lastApplicationQuitTime);
    in.Optional("firstApplicationLaunchTime", r.firstApplicationLaunchTime);
    in.Optional("sessionCount", r.sessionCount);
    in.Optional("lifeTimeCollect", r.lifeTimeCollect);
    in.Optional("rateboxShown", r.rateboxShown);
    in.Optional("fakeRVRetryUsed", r.fakeRVRetryUsed);
    in.Optional("fakeRVclaimMultiplierUsed", r.fakeRVclaimMultiplierUsed);
    in.Optional("playerName", r.playerName);
    in.Optional("softCurrency", r.softCurrency);
    in.Optional("hardCurrency", r.hardCurrency);
    in.Optional("keyCount", r.keyCount);
    in.Optional("levelGiftProgression", r.levelGiftProgression);
    in.Optional("haveGotFirstChestSkin", r.haveGotFirstChestSkin);
    in.Optional("lastDailyGiftDate", r.lastDailyGiftDate);
    in.Optional("levelProgression", r.levelProgression);
    in.Optional("postGameLevelDoneCount", r.postGameLevelDoneCount);
    in.Optional("totalLevelDoneCount", r.totalLevelDoneCount);
    in.Optional("haveCompleteTutorial", r.haveCompleteTutorial);
    // Without the member, the record keeps the list it came with.
    if (!in.Has(kContentList)) return;
    std::vector<UnlockableContentData> list;
    for (ConfigReader& item : in.ObjectArray(kContentList)) {
        UnlockableContentData data;
        item.Optional("currentUnlockableContentID", data.currentUnlockableContentID);
        item.Optional("unlockedContentList", data.unlockedContentList);
        list.push_back(std::move(data));
    }
    // The list is replaced as a whole, not merged by item. Its order must be kept, because an
    // entry's position is the category it belongs to.
    r.unlockableContentDataList = std::move(list);
}

} // namespace

// The names must match those in ReadMembers letter for letter. A name that differs would be
// skipped on loading, and the value would silently stay at what the record held before.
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
    out += ",\"";
    out += kContentList;
    out += "\":[";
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
    // The framing takes at most 28 bytes: 17 for the header, 5 before the length, up to 5 for the
    // length and 1 for the end mark.
    out.reserve(text.size() + 32);
    out.push_back(char(kSerializedStreamHeader));
    PutInt32(out, kRootId);
    PutInt32(out, -1); // header id
    PutInt32(out, 1);  // major version
    PutInt32(out, 0);  // minor version
    out.push_back(char(kBinaryObjectString));
    PutInt32(out, kRootId);
    // Writes the length in 7-bit groups, with the high bit set while more follow: 300 gives AC 02.
    // The test sits after the write so that an empty text still gets its single 0 byte.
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

// The result points into the given bytes and is valid only as long as they are. The header id is
// read to move past it but isn't compared with anything.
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
    // The end mark must be the last byte, so a stream with extra data behind it is refused.
    if (!in.Byte(type) || type != kMessageEnd || !in.AtEnd()) return std::nullopt;
    return text;
}

bool SaveFileFormat::ReadJson(std::string_view text, SavedDatas& record) {
    if (!Platform::Utf8::IsValid(text)) return false;
    try {
        const json root = ConfigReader::ParseText(SavedDatas::FILENAME, text);
        ConfigReader in(SavedDatas::FILENAME, root);
        // Members are read into a copy, so an error halfway leaves the caller's record untouched.
        // Starting from that record lets members absent from the text keep their values.
        SavedDatas read = record;
        ReadMembers(in, read);
        record = std::move(read);
        return true;
    } catch (const ConfigError&) {
        return false;
    }
}

bool SaveFileFormat::Decode(std::string_view bytes, SavedDatas& record) {
    const std::optional<std::string_view> text = UnwrapText(bytes);
    return text && ReadJson(*text, record);
}

} // namespace Brindo
