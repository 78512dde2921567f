#include "storage/KeyValueStore.h"

#include "base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace fw {

namespace {

constexpr const char* kFileName = "userdata.json";

// Writes `text` to `path` so that a crash leaves either the old file or the new one: a
// temporary file is written and synced first, then renamed over the old one.
bool writeAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // The rename itself lives in the folder: sync it too, so the new name survives a power cut.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
    return true;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return &instance;
}

std::string KeyValueStore::defaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return std::string(dataHome) + "/dorvanteel";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/dorvanteel";
}

void KeyValueStore::setFolder(const std::string& folder) {
    folder_ = folder;
    values_.clear();
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        log("cannot create the data folder %s: %s", folder_.c_str(), error.message().c_str());
    }
    load();
}

void KeyValueStore::load() {
    const std::string path = folder_ + "/" + kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // first run
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    if (!data.is_object()) {
        std::error_code error;
        std::filesystem::rename(path, path + ".bad", error);
        log("%s is damaged: starting with empty user data (the old file is kept as %s.bad)",
            path.c_str(), kFileName);
        return;
    }
    for (const auto& [key, value] : data.items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (value.is_number_integer() &&
                   value.get<long long>() >= std::numeric_limits<int>::min() &&
                   value.get<long long>() <= std::numeric_limits<int>::max()) {
            values_[key] = value.get<int>();
        } else {
            log("%s: ignoring key \"%s\", which holds neither an integer nor text", path.c_str(),
                key.c_str());
        }
    }
}

void KeyValueStore::save() const {
    if (folder_.empty()) {
        logOnce("user data has no folder yet: values are kept in memory only");
        return;
    }
    const std::string path = folder_ + "/" + kFileName;
    if (!writeAtomically(path, toJson().dump(2) + "\n")) {
        log("cannot write %s: the last change is kept in memory only", path.c_str());
    }
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const int* number = std::get_if<int>(&found->second)) return *number;
    return std::atoi(std::get<std::string>(found->second).c_str());
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    values_[key] = value;
    save();
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const int* number = std::get_if<int>(&found->second)) return std::to_string(*number);
    return std::get<std::string>(found->second);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void KeyValueStore::removeKey(const std::string& key) {
    if (values_.erase(key) != 0) save();
}

nlohmann::json KeyValueStore::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
    }
    return out;
}

}  // namespace fw
