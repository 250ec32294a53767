#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Brindo {

class SavedDatas;

// The bytes of the save file: a .NET binary serialization stream (MS-NRBF) whose root
// object is one string, the record's JSON text.
class SaveFileFormat {
public:
    // Largest file the loader reads; anything bigger is damaged.
    static constexpr size_t kMaxFileSize = 8 * 1024 * 1024;

    // The record as compact JSON, members in declaration order.
    static std::string ToJson(const SavedDatas& record);
    // The whole file for a record.
    static std::string Encode(const SavedDatas& record);

    // Header, string record, end record around the text.
    static std::string WrapText(std::string_view text);
    // The root string of a stream, or nullopt when the bytes are not exactly such a stream.
    static std::optional<std::string_view> UnwrapText(std::string_view bytes);

    // Overwrites the members present in the text; members may come in any order, unknown
    // ones are skipped. False (record unchanged) for invalid UTF-8, invalid JSON, a root
    // that is not an object, or a member of the wrong type or range.
    static bool ReadJson(std::string_view text, SavedDatas& record);
    // UnwrapText then ReadJson.
    static bool Decode(std::string_view bytes, SavedDatas& record);
};

} // namespace Brindo
