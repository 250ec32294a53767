/*
 * Keeps typed settings in one in-memory store that is read from a JSON file on first use and
 * written back later. Getters and setters reach the store through Ready, which loads it when
 * needed; a real change marks it dirty and starts a countdown. Update runs that countdown and Save
 * skips it, and both end in Write, which clears the dirty mark on success or schedules a retry on
 * failure.
 */
#include "platform/core/PlayerPrefs.h"

#include <algorithm>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/DataFolderLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {
using Value = std::variant<int, float, std::string>;

constexpr double kWriteDelay = 1.0;      // seconds from a change to its write
constexpr double kFirstRetryDelay = 2.0; // after a failed write; doubles with each failure
constexpr double kMaxRetryDelay = 60.0;

struct Store {
    // One map serves all three types, so a key holds a single value and setting it with another
    // type replaces the old one.
    std::map<std::string, Value> values;
    // The path the values were read from; writes go back to it.
    std::string loadedFrom;
    bool loaded = false;
    bool dirty = false;
    double writeIn = -1.0; // seconds until the scheduled write; negative for none
    double retryDelay = 0.0;
    int failedWrites = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

void Load(Store& store) {
    store.values.clear();
    store.dirty = false;
    store.writeIn = -1.0;
    store.retryDelay = 0.0;
    store.failedWrites = 0;
    store.loaded = true;
    store.loadedFrom = PlayerPrefs::FilePath();
    const auto text = Files::ReadText(store.loadedFrom);
    // A missing file is no error: the store just starts empty.
    if (!text) return;
    try {
        const auto root = nlohmann::json::parse(*text);
        // A missing section or a value of the wrong type throws, so the whole file then counts as
        // damaged.
        for (const auto& [key, v] : root.at("ints").items()) store.values[key] = v.get<int>();
        for (const auto& [key, v] : root.at("floats").items()) store.values[key] = v.get<float>();
        for (const auto& [key, v] : root.at("strings").items()) store.values[key] = v.get<std::string>();
    } catch (const std::exception& e) {
        // A copy of the game that doesn't own the data folder leaves its files alone.
        const std::string kept = DataFolderLock::writesAllowed() ? Files::MoveAside(store.loadedFrom) : "";
        Log::Warning("Settings file " + store.loadedFrom + " is damaged (" + e.what() + ")" +
                     (kept.empty() ? std::string() : "; kept as " + kept) + ", starting with default settings");
        // Drops the entries read before the error, so that no half-loaded settings remain.
        store.values.clear();
    }
}

// Loads on first use and again whenever the data path differs from the one loaded.
Store& Ready() {
    Store& store = TheStore();
    if (!store.loaded || store.loadedFrom != PlayerPrefs::FilePath()) Load(store);
    return store;
}

template <class T>
T Get(const std::string& key, const T& fallback) {
    const Store& store = Ready();
    auto it = store.values.find(key);
    if (it == store.values.end()) return fallback;
    // A value stored under another type reads as absent: GetInt on a key set by SetFloat returns
    // the fallback.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void MarkDirty(Store& store) {
    store.dirty = true;
    // A countdown already running is left alone. Changes at 0 and 0.9 seconds share the write due
    // at 1.0, steady changes can't postpone it for ever, and a change during a retry wait doesn't
    // shorten that wait.
    if (store.writeIn < 0.0) store.writeIn = kWriteDelay;
}

void Put(const std::string& key, Value value) {
    Store& store = Ready();
    auto it = store.values.find(key);
    // Setting an equal value schedules no write. The comparison includes the type, so int 1 over
    // float 1 is a change.
    if (it != store.values.end() && it->second == value) return;
    store.values[key] = std::move(value);
    MarkDirty(store);
}

std::string Encode(const Store& store) {
    // All three sections are written even when empty, because Load throws on a missing one. The
    // section also records the type for reading back.
    nlohmann::json root = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value)) root["ints"][key] = *i;
        if (const float* f = std::get_if<float>(&value)) root["floats"][key] = *f;
        if (const std::string* s = std::get_if<std::string>(&value)) root["strings"][key] = *s;
    }
    return root.dump();
}

bool Write(Store& store) {
    // The store stays dirty but loses its countdown, so Update does nothing until another change
    // starts a new one. This doesn't count as a failed write.
    if (!DataFolderLock::writesAllowed()) {
        // Another copy of the game owns the data folder; this one said so at start.
        store.writeIn = -1.0;
        return false;
    }
    std::string error;
    if (Files::WriteAtomic(store.loadedFrom, Encode(store), &error)) {
        store.dirty = false;
        store.writeIn = -1.0;
        store.retryDelay = 0.0;
        store.failedWrites = 0;
        return true;
    }
    // Retrying every frame would only fill the log: wait longer after each failure.
    if (store.failedWrites++ == 0) Log::Warning(error + "; the settings will be saved later");
    // The waits run 2, 4, 8, 16, 32 and then 60 seconds, until a success sets the delay back to
    // zero.
    store.retryDelay = store.retryDelay > 0.0 ? std::min(2.0 * store.retryDelay, kMaxRetryDelay) : kFirstRetryDelay;
    store.writeIn = store.retryDelay;
    return false;
}
} // namespace

std::string PlayerPrefs::FilePath() { return Files::Join(Files::PersistentDataPath(), "prefs.json"); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Ready().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = Ready();
    if (store.values.erase(key) > 0) MarkDirty(store);
}

void PlayerPrefs::DeleteAll() {
    Store& store = Ready();
    // Has to look before the clear, since deleting from an empty store is no change.
    if (!store.values.empty()) MarkDirty(store);
    store.values.clear();
}

// Asks the store directly instead of through Ready, so the question never causes a file read.
bool PlayerPrefs::dirty() { return TheStore().loaded && TheStore().dirty; }

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    // Nothing loaded or nothing changed counts as success, without touching the disk.
    if (!store.loaded || !store.dirty) return true;
    return Write(store);
}

void PlayerPrefs::Update(double unscaledDeltaTime) {
    Store& store = TheStore();
    // A negative countdown means no write is scheduled, even though the store may still be dirty.
    if (!store.loaded || !store.dirty || store.writeIn < 0.0) return;
    store.writeIn -= unscaledDeltaTime;
    if (store.writeIn <= 0.0) Write(store);
}

int PlayerPrefs::failedWrites() { return TheStore().failedWrites; }

void PlayerPrefs::Reload() { Load(TheStore()); }

} // namespace Platform
