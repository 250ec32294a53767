#include "platform/core/PlayerPrefs.h"

#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value> values;
    std::string loadedFrom;
    bool loaded = false;
    bool dirty = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

void Load(Store& store) {
    store.values.clear();
    store.dirty = false;
    store.loaded = true;
    store.loadedFrom = PlayerPrefs::FilePath();
    const auto text = Files::ReadText(store.loadedFrom);
    if (!text) return;
    try {
        const auto root = nlohmann::json::parse(*text);
        for (const auto& [key, v] : root.at("ints").items()) store.values[key] = v.get<int>();
        for (const auto& [key, v] : root.at("floats").items()) store.values[key] = v.get<float>();
        for (const auto& [key, v] : root.at("strings").items()) store.values[key] = v.get<std::string>();
    } catch (const std::exception& e) {
        const std::string kept = store.loadedFrom + ".bad";
        Files::Rename(store.loadedFrom, kept);
        Log::Warning("Settings file " + store.loadedFrom + " is damaged (" + e.what() + "); kept as " + kept +
                     ", starting with default settings");
        store.values.clear();
    }
}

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
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Put(const std::string& key, Value value) {
    Store& store = Ready();
    auto it = store.values.find(key);
    if (it != store.values.end() && it->second == value) return;
    store.values[key] = std::move(value);
    store.dirty = true;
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
    if (store.values.erase(key) > 0) store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& store = Ready();
    if (!store.values.empty()) store.dirty = true;
    store.values.clear();
}

bool PlayerPrefs::dirty() { return TheStore().loaded && TheStore().dirty; }

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    if (!store.loaded || !store.dirty) return true;
    nlohmann::json root = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value)) root["ints"][key] = *i;
        if (const float* f = std::get_if<float>(&value)) root["floats"][key] = *f;
        if (const std::string* s = std::get_if<std::string>(&value)) root["strings"][key] = *s;
    }
    if (!Files::WriteAtomic(store.loadedFrom, root.dump())) return false;
    store.dirty = false;
    return true;
}

void PlayerPrefs::Reload() { Load(TheStore()); }

} // namespace Platform
